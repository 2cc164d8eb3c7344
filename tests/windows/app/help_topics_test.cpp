// Every help context that the program names is a topic of the help pages, so that no Help button falls back to the
// index. The contexts are the IDH_ names of the id headers, which templates and dialogs share, and the constants
// named kHelp... of the choosers.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/core/strings.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Each number of each match's first group, a number or a list of them.
std::set<int> NumbersIn(const std::filesystem::path& folder, std::string_view extension, const std::regex& pattern) {
    std::set<int> numbers;
    const std::regex number("[0-9]+");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != extension) continue;
        const std::string text = ReadWhole(entry.path());
        for (std::sregex_iterator match(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match) {
            const std::string group = (*match)[1].str();
            for (std::sregex_iterator each(group.begin(), group.end(), number); each != std::sregex_iterator(); ++each)
                numbers.insert(std::stoi(each->str()));
        }
    }
    return numbers;
}

std::set<int> HelpTopics() {
    return NumbersIn(JourneyCheckoutPath("data/help"), ".html", std::regex(R"re(id="topic-([0-9]+)")re"));
}

TEST(HelpTopicsTest, EveryContextThatADialogNamesIsATopic) {
    std::set<int> named = NumbersIn(JourneyCheckoutPath("src"), ".cpp",
                                    std::regex(R"re(constexpr int kHelp\w*(?:\[\])? = \{?([0-9, ]+)\}?;)re"));
    named.merge(NumbersIn(JourneyCheckoutPath("src"), ".h", std::regex(R"re(#define IDH_\w+ ([0-9]+))re")));
    const std::set<int> topics = HelpTopics();
    ASSERT_GT(named.size(), 50u) << "the dialogs' help contexts were not found";
    for (const int context : named) EXPECT_TRUE(topics.contains(context)) << "no topic " << context;
}

// The Kestrelforge edition's topics are a block of their own: some are named by no dialog, only linked from the others.
TEST(HelpTopicsTest, EveryTopicOfTheKestrelforgeEditionIsWritten) {
    const std::set<int> topics = HelpTopics();
    for (int context = 2201; context <= 2231; ++context)
        EXPECT_TRUE(topics.contains(context)) << "no topic " << context;
}

}  // namespace
}  // namespace qv
