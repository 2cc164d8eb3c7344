/*
 * Checks that the three style libraries, for edit styles, formats and validation rules, come
 * through the model file unchanged. Models are saved to one path and read back into fresh desks,
 * and Describe turns the records into strings so that two libraries can be compared whole. Where
 * the sections are cut out of the file, a registered function rebuilds the libraries from the
 * columns' attributes and checks. The last test needs no model: it cuts single sections out of a
 * written stream and reads them in various orders.
 */
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/core/table_file.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/kf_sections.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kPath = "C:\\STYLES.PDM";

// A model of the edition with the tool's attributes, saved and read again.
class KfStyleFile : public HostTest, public PdmDesk {
protected:
    KfStyleFile() {
        InstallDefinitions(host);
        UseSqlite();
        model.path = kPath;
        // The hook is set without naming a model, so it would outlive this fixture; the destructor
        // takes it back before another test runs. The rebuild of missing sections goes through it.
        PdmSetKfLibraryRebuild(KfRebuildLibrariesFromAttributes);
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
    }

    ~KfStyleFile() override { PdmSetKfLibraryRebuild(nullptr); }

    void Style(KfEditStyleKind kind, std::string_view name, uint32_t options, std::string_view codeTable = "") {
        KfEditStyleLayout layout{.name = NameText(name), .kind = kind, .options = options};
        layout.text = StrCat(name, " text");
        layout.reserved = "r";
        // Row 1 of a style is its head, so fixed slot 0 is named after row 2: "check row 2" with
        // the reserved text 0. Different texts in the slots make swapped rows show up.
        for (std::size_t row = 0; row < layout.fixedText.size(); ++row) {
            layout.fixedText[row] = StrCat(name, " row ", StrFromLong(static_cast<int64_t>(row + 2)));
            layout.fixedReserved[row] = StrFromLong(static_cast<int64_t>(row));
        }
        layout.codeTable = codeTable;
        KfWriteEditStyle(libraries, layout);
    }

    // What a reader sees of every record, deleted ones included.
    static std::vector<std::string> Describe(const KfStyleLibraries& libraries) {
        std::vector<std::string> rows;
        // The id and the state bits are part of the text, so a renumbered record or a lost New,
        // Modified or deleted flag breaks the comparison.
        const auto state = [](const ExaRecord& record) {
            return StrCat(StrFromLong(record.id), "/", StrFromLong(record.state.ToBits()));
        };
        for (const KfEditStyle& row : libraries.editRows) {
            rows.push_back(StrCat("E ", state(row), " ", row.name, "|", row.text, "|", StrFromLong(row.type), "|",
                                  StrFromLong(row.counter), "|", StrFromLong(row.sequence), "|", StrFromLong(row.flag),
                                  "|", row.reserved));
        }
        for (const KfFormat& format : libraries.formats) {
            rows.push_back(StrCat("F ", state(format), " ", format.name, "|", format.text, "|",
                                  StrFromLong(format.type), "|", StrFromLong(format.counter), "|",
                                  StrFromLong(format.generator)));
        }
        for (const KfValidRule& rule : libraries.validRules) {
            rows.push_back(StrCat("V ", state(rule), " ", rule.name, "|", rule.text, "|", StrFromLong(rule.type), "|",
                                  StrFromLong(rule.counter), "|", rule.message, "|", StrFromLong(rule.generator)));
        }
        return rows;
    }

    PdmModel& model = document.Root();
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    KfStyleLibraries& libraries = set.styles;
};

TEST_F(KfStyleFile, LibrariesOfEveryKindAreSavedAndReadBackEqual) {
    Style(KfEditStyleKind::CheckBox, "check", KfBit(KfCheckBoxBit::ThreeStates) | KfBit(KfCheckBoxBit::Look3D));
    Style(KfEditStyleKind::Radio, "radio", KfBit(KfRadioBit::Scaled), "1\tOne\r\n2\tTwo");
    Style(KfEditStyleKind::List, "list", KfBit(KfListBit::Upper) | KfBit(KfListBit::Required), "a\tAlpha");
    Style(KfEditStyleKind::ViewPanel, "panel", KfBit(KfViewPanelBit::AlwaysShowArrow));
    Style(KfEditStyleKind::Edit, "edit", KfBit(KfEditBit::CodeTable) | KfBit(KfEditBit::Upper), "x\tEx");
    Style(KfEditStyleKind::EditMask, "mask", KfBit(KfEditMaskBit::Spin) | KfBit(KfEditMaskBit::Required), "5\tFive");
    KfEditStyle& wide = KfCreateEditStyle(libraries);
    wide.name = "wide";
    wide.sequence = 1;
    wide.flag = 0xFFFFFFFFU;  // All 32 bits, written unsigned.
    KfFormat& format = KfCreateFormat(libraries);
    format.name = "money";
    format.text = "#,##0.00";
    format.type = 81;
    format.generator = db.Column("CUSTOMER", "ID").key;
    KfValidRule& rule = KfCreateValidRule(libraries);
    rule.name = "positive";
    rule.text = "@column > 0";
    rule.type = 81;
    rule.counter = 7;
    rule.message = "'Item ~'' + @column + '~' is not positive.'";
    rule.state = ExaState::Modified;  // As a rule that some earlier save made.
    KfCreateFormat(libraries).name = "gone";
    KfDeleteFormat(libraries, *KfFindFormat(libraries, "gone"));  // New, so never written.
    ASSERT_TRUE(PdmSaveFile(document));
    // The edit styles give 23 rows (4 check, 5 radio, 3 list, 3 panel, 4 edit, 4 mask), and wide,
    // money and positive make 26. A code table line counts twice, once for its text and once for
    // its value, and gone adds nothing.
    EXPECT_EQ(Describe(libraries).size(), 26U);

    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, kPath));
    EXPECT_FALSE(MdlIsModified(other.document.Root()));
    KfStyleLibraries& read = other.document.Root().attributes->styles;
    // The state bits are compared too, so saving has to leave the records in memory in the state
    // that a fresh read gives them.
    EXPECT_EQ(Describe(read), Describe(libraries));
    EXPECT_EQ(KfReadEditStyle(read, "mask")->codeTable, "5\tFive");
    EXPECT_EQ(KfGetCodeTableText(read, "radio"), "1\tOne\r\n2\tTwo");

    // Deleted once it is no longer new: written with its flag, and read back with it.
    KfDeleteValidRule(read, *KfFindValidRule(read, "positive"));
    ASSERT_TRUE(PdmSaveFile(other.document));
    PdmDesk third;
    ASSERT_TRUE(PdmLoadFile(third.document, kPath));
    KfStyleLibraries& again = third.document.Root().attributes->styles;
    ASSERT_EQ(again.validRules.size(), 1U);
    EXPECT_TRUE(again.validRules.front().IsDeleted());
    EXPECT_FALSE(KfFindValidRule(again, "positive"));
    // The numbering goes on above the ids that the file gave.
    EXPECT_EQ(KfCreateFormat(again).id, format.id + 1);
}

// The rebuilt libraries are not in the file yet, so the model opens as modified, still bound to its file; a model
// whose columns give no entry opens as it was.
TEST_F(KfStyleFile, AFileWithoutTheSectionsRebuildsTheLibrariesFromTheColumns) {
    // The library sections stand together in the file, KFEDTS first and KFVALD last, so one cut
    // from the first header to the end of the last line removes them, newline included.
    const auto withoutSections = [](std::string text) {
        const std::size_t begin = text.find("/BEGIN_TABLE KFEDTS");
        const std::size_t end = text.find("/END_TABLE KFVALD");
        EXPECT_TRUE(begin != std::string::npos && end != std::string::npos);
        text.erase(begin, text.find('\n', end) + 1 - begin);
        return text;
    };
    ASSERT_TRUE(PdmSaveFile(document));
    ASSERT_TRUE(FilSaveFile(kPath, withoutSections(*FilLoadFile(kPath))));
    PdmDesk plain;
    ASSERT_TRUE(PdmLoadFile(plain.document, kPath));
    // No column names a style yet, so the rebuild finds nothing and has no reason to mark the
    // model as modified.
    EXPECT_TRUE(plain.document.Root().attributes->styles.formats.empty());
    EXPECT_FALSE(MdlIsModified(plain.document.Root()));

    PdmColumn& name = db.Column("CUSTOMER", "NAME");
    // A rebuilt style takes its name from the attribute and its text from the column's checks: the
    // format !!! goes to fmt_name, and the minimum A to vld_name. The message comes from
    // KF_ValidMsg.
    name.EditChecks().format = "!!!";
    name.EditChecks().minimum = "A";
    ASSERT_TRUE(ExaSetValueText(set, name, "KF_FormatCode", "fmt_name", ExaExpand::Yes));
    ASSERT_TRUE(ExaSetValueText(set, name, "KF_ValidCode", "vld_name", ExaExpand::Yes));
    ASSERT_TRUE(ExaSetValueText(set, name, "KF_ValidMsg", "Too small", ExaExpand::Yes));
    // A constant that no style stands behind; the rebuild brings the constants into line, so it is
    // gone after loading.
    KfSetConstantValue(set, "stale", "stale", kKfFormatType);
    Answer(MsgAnswer::Yes);  // The file was cut since the model saved it.
    ASSERT_TRUE(PdmSaveFile(document));
    ASSERT_TRUE(FilSaveFile(kPath, withoutSections(*FilLoadFile(kPath))));

    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, kPath));
    EXPECT_TRUE(MdlIsModified(other.document.Root()));
    EXPECT_EQ(other.document.Root().path, kPath);
    ExaAttributeSet& read = *other.document.Root().attributes;
    // In 1/3 the 1 is the id and the 3 the state bits. The type 80 fits the varchar column, and
    // the closing 0 is the generator, so a rebuilt style is not tied to the column it came from.
    EXPECT_EQ(Describe(read.styles),
              (std::vector<std::string>{"F 1/3 fmt_name|!!!|80|0|0", "V 1/3 vld_name|@col >= 'A'|80|0|Too small|0"}));
    EXPECT_TRUE(ExaFindConstant(read, "fmt_name", kKfFormatType));
    EXPECT_TRUE(ExaFindConstant(read, "vld_name", kKfValidType));
    EXPECT_FALSE(ExaFindConstant(read, "stale", kKfFormatType));
}

// The sections end where the rules are, or at the first section that is no library's.
TEST(KfStyleSections, ReadingStopsAtTheRulesOrAtAnotherSection) {
    ExaAttributeSet set;
    KfCreateEditStyle(set.styles).name = "edit";
    KfCreateFormat(set.styles).name = "format";
    KfCreateValidRule(set.styles).name = "rule";
    FilStream written;
    ASSERT_TRUE(PdmWriteKfTables(written, set));
    const std::string all(written.Contents());
    const auto section = [&](std::string_view name) {
        const std::size_t begin = all.find(StrCat("/BEGIN_TABLE ", name));
        const std::size_t end = all.find(StrCat("/END_TABLE ", name));
        return all.substr(begin, all.find('\n', end) + 1 - begin);
    };
    const std::string other = "/BEGIN_TABLE VXTJRNL\r\r\n/BEGIN_DATA VXTJRNL\r\r\n/END_TABLE VXTJRNL\r\r\n";
    struct Case {
        std::string text;
        std::size_t edits, formats, rules;
        std::string_view next;
    };
    // In the first case KFEDTS comes after the rules and is left unread, although it is a library
    // section; in the second no rules come and the foreign section ends the reading. In the last
    // nothing is read and the result is false.
    for (const Case& each :
         {Case{section("KFVALD") + section("KFEDTS"), 0, 0, 1, "KFEDTS"},
          Case{section("KFFRMT") + other, 0, 1, 0, "VXTJRNL"},
          Case{section("KFFRMT") + section("KFVALD") + other, 0, 1, 1, "VXTJRNL"}, Case{other, 0, 0, 0, "VXTJRNL"}}) {
        ExaAttributeSet read;
        FilStream stream(each.text);
        EXPECT_EQ(PdmReadKfTables(stream, read), each.edits + each.formats + each.rules > 0);
        EXPECT_EQ(read.styles.editRows.size(), each.edits);
        EXPECT_EQ(read.styles.formats.size(), each.formats);
        EXPECT_EQ(read.styles.validRules.size(), each.rules);
        // Reading must stop in front of the next section's header, not behind it, or the reader
        // that follows would miss the name.
        EXPECT_EQ(TblReadNextTableName(stream), std::string(each.next));
    }
}

}  // namespace
}  // namespace qv
