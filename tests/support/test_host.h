// The fixture of every engine test that reaches outside: derive from HostTest, or name it with `using`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_host.h"

namespace qv {

using BoxIds = std::vector<int32_t>;

// A test fails when it meets a question that it did not script, or leaves an answer unused.
class HostTest : public testing::Test {
protected:
    ~HostTest() override;

    void Answer(MsgAnswer answer) { host.messages.answers.push_back(answer); }
    void Answer(std::initializer_list<MsgAnswer> answers);

    // The text ids of the boxes shown since the last call: EXPECT_EQ(TakeBoxes(), BoxIds{22151}).
    BoxIds TakeBoxes();
    std::string LastBoxText() const;

    std::string LogText() const;  // Each line followed by "\n".
    bool LogContains(std::string_view text) const;

    // The file with its line ends as "\n" and without its end mark; "<missing>" when there is none.
    std::string FileText(std::string_view path);

    TestHost host;

private:
    std::size_t boxesTaken_ = 0;
};

// Drops every CR and a final end mark, so that what was written compares with a plain literal.
std::string PlainLines(std::string_view text);

}  // namespace qv
