// Help pages, read from their HTML and shown in the program's own window.
#include <richedit.h>

#include "engine/core/files.h"
#include "support/test_host.h"
#include "windows/shell/help.h"
#include "windows/shell/help_page.h"
#include "windows/shell/help_window.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// A block flattened for comparison: its runs are joined into one text, and their styles and
// targets are checked separately.
struct ExpectedBlock {
    HlpBlockKind kind;
    std::string id;
    std::string text;
};

std::vector<ExpectedBlock> Blocks(const HlpPage& page) {
    std::vector<ExpectedBlock> blocks;
    for (const HlpBlock& block : page.blocks) blocks.push_back({block.kind, block.id, HlpBlockText(block)});
    return blocks;
}

bool operator==(const ExpectedBlock& a, const ExpectedBlock& b) {
    return a.kind == b.kind && a.id == b.id && a.text == b.text;
}

// GoogleTest finds this function by its name and argument types, and uses it to print blocks that
// differ.
void PrintTo(const ExpectedBlock& block, std::ostream* out) {
    *out << static_cast<int>(block.kind) << " " << block.id << " \"" << block.text << "\"";
}

TEST(HelpPageTest, ReadsTheBlocksAndTheirRuns) {
    const HlpPage page = HlpParsePage(R"(<!DOCTYPE html><html lang="en"><meta charset="utf-8">
<title>The  main
window</title><link rel="stylesheet" href="help.css"><style>p { color: red; }</style>
<nav><a href="index.html">Help index</a></nav>
<H1>The main window</H1>
<!-- <p>not shown</p> -->
<p>Hold <kbd>Shift</kbd>   to
  open a PDM &amp; more &lt;x&gt; &#233;&#xE9; &bogus;</p>
<h2 id="topic-20007">Choosing a printer</h2>
<ul><li>One <a href='models.html#topic-5' id=inner>link</a>.</li><li></li></ul>
loose <code>text</code>)");
    EXPECT_EQ(page.title, "The main window");
    // Runs of spaces and line breaks shrink to one space, comments and styles vanish, and the
    // empty list item gives no block. Both forms of the numeric reference become the same two
    // UTF-8 bytes, while the unknown "&bogus;" stays as written. An id within a block serves as
    // the id of the block, and text outside any element becomes a paragraph.
    const std::vector<ExpectedBlock> expected = {
        {HlpBlockKind::Navigation, "", "Help index"},
        {HlpBlockKind::Title, "", "The main window"},
        {HlpBlockKind::Paragraph, "", "Hold Shift to open a PDM & more <x> \xC3\xA9\xC3\xA9 &bogus;"},
        {HlpBlockKind::Heading, "topic-20007", "Choosing a printer"},
        {HlpBlockKind::Item, "inner", "One link."},
        {HlpBlockKind::Paragraph, "", "loose text"},
    };
    EXPECT_EQ(Blocks(page), expected);
    ASSERT_EQ(page.blocks.size(), expected.size());
    const std::vector<HlpRun>& runs = page.blocks[2].runs;
    // The text before the key, the key itself and all the text after it.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].style, HlpRunStyle::Key);
    EXPECT_EQ(runs[1].text, "Shift");
    const HlpRun& link = page.blocks[4].runs.at(1);
    EXPECT_EQ(link.style, HlpRunStyle::Link);
    EXPECT_EQ(link.target, "models.html#topic-5");
    EXPECT_EQ(page.blocks[5].runs.at(1).style, HlpRunStyle::Code);
}

TEST(HelpPageTest, SurvivesPagesCutShort) {
    // The inputs break off within a tag, a reference, an attribute, a comment and a style sheet;
    // the last one names a character beyond the Unicode range. Having no blocks at all is
    // acceptable, an empty block is not.
    for (const std::string_view html : {"<p", "<p>a &amp", "<a href=\"x", "<!-- open", "<style>p {", "&#99999999;"}) {
        const HlpPage page = HlpParsePage(html);
        for (const HlpBlock& block : page.blocks) EXPECT_FALSE(block.runs.empty()) << html;
    }
}

class HelpWindowTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(FilMakeDirectory(R"(C:\help)"));
        // The id topic-120 begins with topic-12, which stands only on the other page. A search
        // that compared just the beginning would find the wrong page.
        ASSERT_TRUE(FilSaveFile(R"(C:\help\a.html)", R"(<title>Page A</title><h1>Page A</h1>
<p>See <a href="b.html#topic-12">twelve</a>.</p><h2 id="topic-120">Topic 120</h2>)"));
        std::string longPage = "<title>Page B</title><h1>Page B</h1>";
        // Filler before the topic forces the view to scroll, and filler after it leaves enough
        // text below for the heading to reach the top line.
        for (int line = 0; line < 200; ++line) longPage += "<p>Filler line.</p>";
        longPage += R"(<h2 id="topic-12">Topic twelve</h2>)";
        for (int line = 0; line < 200; ++line) longPage += "<p>More filler.</p>";
        ASSERT_TRUE(FilSaveFile(R"(C:\help\b.html)", longPage));
    }
    void TearDown() override {
        // The help window is not owned by the fixture, so one left open would be found again by
        // the next test.
        if (const HWND help = Help()) DestroyWindow(help);
    }

    // Finds the window by its class on every call and gives null while no help is open.
    static HWND Help() { return FindWindowA(kHelpWindowClassName, nullptr); }
    static HWND Text() { return GetWindow(Help(), GW_CHILD); }

    static std::string Selected() {
        // The message copies the selection with its terminating zero and returns the length
        // without it, so a selection must stay below 256 characters.
        std::string text(256, '\0');
        text.resize(SendMessageA(Text(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data())));
        return text;
    }

    // Turns the number of the first visible line into the index of its first character, which can
    // be compared with what Find returns.
    static LONG FirstVisibleLineStart() {
        const auto line = SendMessageA(Text(), EM_GETFIRSTVISIBLELINE, 0, 0);
        return static_cast<LONG>(SendMessageA(Text(), EM_LINEINDEX, line, 0));
    }

    static LONG Find(const char* text) {
        // The range from 0 to -1 covers the whole text. The result is the index of the first
        // match, or -1 if there is none.
        FINDTEXTA find{{0, -1}, text};
        return static_cast<LONG>(SendMessageA(Text(), EM_FINDTEXT, FR_DOWN, reinterpret_cast<LPARAM>(&find)));
    }
};

TEST_F(HelpWindowTest, ShowsTheTopicAtTheTopAndFollowsLinks) {
    EXPECT_EQ(HlpFindTopicPage(R"(C:\help)", 12), R"(C:\help\b.html)");
    EXPECT_EQ(HlpFindTopicPage(R"(C:\help)", 1), std::nullopt);

    ASSERT_TRUE(HlpShowPage(R"(C:\help\a.html)", "topic-120"));
    ASSERT_TRUE(Help());
    EXPECT_EQ(WndGetText(Help()), "Topic 120 - Q-Vantelor Studio Help");
    EXPECT_EQ(Selected(), "Topic 120");

    // The page exists but has no such topic: it is shown from its start, under its own title.
    ASSERT_TRUE(HlpShowPage(R"(C:\help\a.html)", "topic-999"));
    EXPECT_EQ(WndGetText(Help()), "Page A - Q-Vantelor Studio Help");
    EXPECT_EQ(FirstVisibleLineStart(), 0);

    const LONG link = Find("twelve");
    ASSERT_GT(link, 0);
    // Imitates the notification the rich edit control sends for a click on a link. The range
    // covers one character within the link, which must be enough to find the target.
    ENLINK click{{Text(), 0, EN_LINK}, WM_LBUTTONUP, 0, 0, {link, link + 1}};
    SendMessageA(Help(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(WndGetText(Help()), "Topic twelve - Q-Vantelor Studio Help");
    EXPECT_EQ(Selected(), "Topic twelve");
    EXPECT_EQ(FirstVisibleLineStart(), Find("Topic twelve"));
    // Searches for another window of the class behind the first: following the link must reuse the
    // open window.
    EXPECT_EQ(FindWindowExA(nullptr, Help(), kHelpWindowClassName, nullptr), nullptr) << "one window serves";
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(HelpWindowTest, SaysWhichPageIsMissing) {
    EXPECT_FALSE(HlpShowPage(R"(C:\help\none.html)", ""));
    EXPECT_EQ(TakeBoxes(), BoxIds{20518});
    EXPECT_NE(LastBoxText().find(R"(C:\help\none.html)"), std::string::npos);
    // The failure is reported in a box that names the path, and no empty window is left behind.
    EXPECT_EQ(Help(), nullptr);
}

}  // namespace
}  // namespace qv
