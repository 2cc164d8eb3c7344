/*
 * Saves, renames, deletes and loads named report types in an INI file, with the answers to message
 * boxes queued beforehand. The section Report Types holds the numbered names and the default,
 * while each type has a section of its own with the general layout keys plus those its RptKind
 * adds. RptReadTypeList fills a list from the file, RptLoadCurrentType loads the list's current
 * entry into the settings and the kind, and RptSaveType changes list and file together.
 */
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/report/report_types.h"
#include "report_test.h"

namespace qv {
namespace {

// A kind with one switch of its own.
class TitleKind : public RptKind {
public:
    // The name selects the INI file: the fixture's helpers read and write pdmrpt.ini, so a
    // different name here would part them from the list functions.
    std::string_view Name() const override { return "pdm"; }
    void ReadType(std::string_view file, std::string_view type) override {
        // Passes the present value as the fallback, so a missing key leaves the switch as it was.
        title = IniReadBool(file, type, "PdmCardTitl", title);
    }
    void WriteType(std::string_view file, std::string_view type) const override {
        IniWriteBool(file, type, "PdmCardTitl", title);
    }
    void DeleteType(std::string_view file, std::string_view type) const override {
        IniDeleteKey(file, type, "PdmCardTitl");
    }
    bool title = true;
};

class ReportTypes : public ReportTest {
protected:
    std::string Read(std::string_view section, std::string_view key) {
        return IniReadString("pdmrpt.ini", section, key, "<none>");
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) {
        IniWriteString("pdmrpt.ini", section, key, value);
    }

    TitleKind kind;
};

TEST_F(ReportTypes, SavingATypedNameAddsItAndAnEmptyNameDeletesIt) {
    RptTypeList list = RptReadTypeList(kind);
    kind.title = false;
    Answer(MsgAnswer::Yes);
    // The blanks around the name are there to be trimmed: both the list entry and the section name
    // come out as "Short".
    ASSERT_TRUE(RptSaveType(list, settings, kind, "  Short  "));
    EXPECT_EQ(TakeBoxes(), BoxIds{22320});
    EXPECT_EQ(Read("Report Types", "Number"), "1");
    EXPECT_EQ(Read("Report Types", "Type1"), "Short");
    EXPECT_EQ(Read("Report Types", "Default"), "Short");
    EXPECT_EQ(Read("Short", "RptFont"), "Arial,20");
    EXPECT_EQ(Read("Short", "RptLeft"), "510");
    EXPECT_EQ(Read("Short", "PdmCardTitl"), "no");

    Answer(MsgAnswer::Yes);
    // An empty name deletes the current type, which is Short since the save above made it so. The
    // keys of the list, of the layout and of the kind must all go.
    ASSERT_TRUE(RptSaveType(list, settings, kind, ""));
    EXPECT_EQ(TakeBoxes(), BoxIds{22321});
    EXPECT_EQ(Read("Report Types", "Number"), "0");
    EXPECT_EQ(Read("Report Types", "Type1"), "<none>");
    EXPECT_EQ(Read("Report Types", "Default"), "<none>");
    for (const std::string_view key : {"RptFont", "RptLeft", "RptPageBreak", "PdmCardTitl"}) {
        EXPECT_EQ(Read("Short", key), "<none>") << key;
    }
    EXPECT_TRUE(RptReadTypeList(kind).names.empty());
    // With the list empty there is no current type left to delete, so the call reports that it did
    // nothing.
    EXPECT_FALSE(RptSaveType(list, settings, kind, ""));
}

TEST_F(ReportTypes, NoRenamesTheCurrentTypeAndCancelKeepsEverything) {
    RptTypeList list;
    // One answer per save, used in order: Yes adds Short, Yes adds Full, No renames the current
    // Full to Long, and Cancel refuses Other.
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel});
    ASSERT_TRUE(RptSaveType(list, settings, kind, "Short"));
    ASSERT_TRUE(RptSaveType(list, settings, kind, "Full"));
    ASSERT_TRUE(RptSaveType(list, settings, kind, "Long"));
    EXPECT_EQ(list.names, (std::vector<std::string>{"Long", "Short"}));
    EXPECT_EQ(Read("Full", "RptFont"), "<none>");
    EXPECT_FALSE(RptSaveType(list, settings, kind, "Other"));
    // Reading the file again shows that the cancelled save left it in step with the list in
    // memory.
    EXPECT_EQ(RptReadTypeList(kind).names, list.names);
    EXPECT_EQ(Read("Report Types", "Default"), "Long");
    TakeBoxes();
}

TEST_F(ReportTypes, LoadingReadsWhatIsThereAndRefusesMarginsWithoutRoom) {
    Write("Odd", "RptLeft", "1000");
    Write("Odd", "RptPageBreak", "YES");
    Write("Odd", "RptWithHeader", "1");
    // The stored size is twice the one held in the settings. An odd value is halved in whole
    // numbers, so 17 gives 8.
    Write("Odd", "RptFont", "Courier New,17");
    Write("Odd", "PdmCardTitl", "no");
    // Has no key in the section, so it must survive the load unchanged.
    settings.sortByName = false;
    RptLoadType(settings, kind, "Odd");
    EXPECT_EQ(settings.layout.leftMargin, 1000);
    EXPECT_EQ(settings.layout.rightMargin, 680);
    EXPECT_TRUE(settings.pageBreak);
    // The value 1 does not count as true, whereas YES does in spite of its capitals.
    EXPECT_FALSE(settings.withHeader);
    EXPECT_FALSE(settings.sortByName);
    EXPECT_EQ(settings.bodyFont, (RptFont{"Courier New", 8}));
    EXPECT_FALSE(kind.title);
    // Together the margins take 18000, more than the page is wide. Both are refused and go back to
    // the defaults 510 and 680, not to the 1000 loaded just before.
    Write("Wide", "RptLeft", "9000");
    Write("Wide", "RptRight", "9000");
    RptLoadType(settings, kind, "Wide");
    EXPECT_EQ(settings.layout.leftMargin, 510);
    EXPECT_EQ(settings.layout.rightMargin, 680);
}

TEST_F(ReportTypes, TheTypeShownIsTheTypeLoaded) {
    Write("Report Types", "Number", "2");
    Write("Report Types", "Type1", "B");
    Write("Report Types", "Type2", "A");
    // Names a type that is missing from the list although its section exists. The current type
    // falls back to the first name in sorted order, A, and the margin 700 rather than 900 shows
    // that A is also what was loaded.
    Write("Report Types", "Default", "Gone");
    Write("A", "RptLeft", "700");
    Write("Gone", "RptLeft", "900");
    RptTypeList list = RptReadTypeList(kind);
    RptLoadCurrentType(list, settings, kind);
    EXPECT_EQ(list.names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.current, "A");
    EXPECT_EQ(settings.layout.leftMargin, 700);
}

// A damaged file: names far longer than the field, and a count far above the keys that are there.
TEST_F(ReportTypes, ADamagedTypeListIsReadWithinItsKeysAndNamesAreCutToTheField) {
    // The second count is one more than a signed 32-bit integer can hold. The section has four
    // keys, Number, Type1, Type2 and Default, which is the figure the log must name.
    for (const std::string_view count : {"99999999", "2147483648"}) {
        Write("Report Types", "Number", count);
        Write("Report Types", "Type1", std::string(550, 'L'));
        Write("Report Types", "Type2", "Short");
        Write("Report Types", "Default", std::string(100'000, 'L'));
        // The messages about long keys are the same in both rounds, so lines left from the first
        // would satisfy the second.
        host.log.lines.clear();
        RptTypeList list = RptReadTypeList(kind);
        const std::string cut(kRptMaxTypeName, 'L');
        EXPECT_EQ(list.names, (std::vector<std::string>{cut, "Short"})) << count;
        EXPECT_EQ(list.current, cut);
        EXPECT_TRUE(LogContains("announces " + std::string(count) + " report styles but holds only 4 keys"));
        EXPECT_TRUE(LogContains("key Type1 is longer than 30 characters"));
        EXPECT_TRUE(LogContains("key Default is longer than 30 characters"));

        RptLoadCurrentType(list, settings, kind);
        // Saving under the current name puts the file right: the count becomes 2 and the shortened
        // name replaces the long one in both keys.
        ASSERT_TRUE(RptSaveType(list, settings, kind, list.current));
        EXPECT_EQ(Read("Report Types", "Number"), "2");
        EXPECT_EQ(Read("Report Types", "Type1"), cut);
        EXPECT_EQ(Read("Report Types", "Default"), cut);
        EXPECT_EQ(Read(cut, "RptLeft"), "510");
    }
}

}  // namespace
}  // namespace qv
