/*
 * Compares what the code under test did to the host with what the test scripted, and turns boxes,
 * log and files into plain values for expectations.
 */
#include "support/test_host.h"

namespace qv {

// Runs after the test body and after the destructors of derived fixtures, so questions asked while
// those clean up are checked too.
HostTest::~HostTest() {
    EXPECT_EQ(host.messages.unanswered, 0) << "A question had no scripted answer. The last box: " << LastBoxText();
    EXPECT_EQ(host.messages.answers.size(), 0U) << "A scripted answer was never asked for.";
}

void HostTest::Answer(std::initializer_list<MsgAnswer> answers) {
    host.messages.answers.insert(host.messages.answers.end(), answers);
}

// Moves an index and leaves the boxes in place, so LastBoxText still finds the last one
// afterwards.
BoxIds HostTest::TakeBoxes() {
    BoxIds ids;
    const std::vector<MsgBox>& boxes = host.messages.boxes;
    for (; boxesTaken_ < boxes.size(); ++boxesTaken_) ids.push_back(boxes[boxesTaken_].id);
    return ids;
}

std::string HostTest::LastBoxText() const {
    return host.messages.boxes.empty() ? "" : host.messages.boxes.back().text;
}

std::string HostTest::LogText() const {
    std::string text;
    for (const std::string& line : host.log.lines) text += line + '\n';
    return text;
}

bool HostTest::LogContains(std::string_view text) const {
    return LogText().find(text) != std::string::npos;
}

std::string HostTest::FileText(std::string_view path) {
    return PlainLines(host.files.Get(path).value_or("<missing>"));
}

std::string PlainLines(std::string_view text) {
    if (text.ends_with(FilStream::kEndMark)) text.remove_suffix(1);
    return StrReplaceAll(text, "\r", "");
}

}  // namespace qv
