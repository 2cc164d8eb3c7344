/*
 * Checks the option editor from template and option text through to edited text, and on into a
 * generated creation script. The fixture opens one editor on a small template. Each test loads
 * object text against the model, changes rows through apply or set-used calls, then compares the
 * row state or the text given back. Loading reads the model as it stands, so tablespaces have to
 * be added before the load that should propose them.
 */
#include "engine/pdm/option_editing.h"

#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kTemplate = R"(pctfree %d : default=10
<log> : list=LOGGING|NOLOGGING
tablespace %s : category=tablespace
filegroup : composite=yes, category=tablespace
{
size %d
}
storage : composite=yes, separator=yes, parenthesis=yes
{
initial %d
next %d
}
)";
// Indexes into the editor's rows, one per template line. Brace lines take a row too, hence the
// jumps: filegroup is 3, its opening brace 4, size 5, its closing brace 6 and storage 7. Changing
// the template means renumbering these.
enum Row { kPctfree, kLog, kTablespace, kFilegroup, kSize = 5, kStorage = 7, kInitial = 9, kNext };

class OptionEditing : public HostTest {
protected:
    OptionEditing() { editor = OptOpenEditor(kTemplate); }

    PdmTablespace& Tablespace(std::string_view code, std::string_view options = {}) {
        PdmTablespace& space = PdmNamed(PdmCreateTablespace(db.Model()), code);
        space.options = options;
        return space;
    }
    void Load(std::string_view text) { OptLoadEditor(editor, db.Model(), kTemplate, text); }
    std::string Text() const { return PlainLines(OptEditorText(editor)); }

    PdmBuilder db;
    OptEditor editor;
};

TEST_F(OptionEditing, RowsStartFromWhatTheModelAndTheTemplatePropose) {
    Load("");
    EXPECT_EQ(editor.rows[kPctfree].value, "10");
    EXPECT_EQ(editor.rows[kLog].value, "LOGGING");
    EXPECT_EQ(editor.rows[kTablespace].value, "");
    EXPECT_EQ(editor.rows[kInitial].value, "");
    // A proposed value is not a used one: pctfree already shows 10, yet no text is written until a
    // row is marked used.
    EXPECT_EQ(Text(), "");
    Tablespace("USERS");
    Tablespace("INDEXES");
    Load("");
    // The first tablespace in the model becomes the proposal, which is why creation order matters
    // here.
    EXPECT_EQ(editor.rows[kTablespace].value, "USERS");
    EXPECT_EQ(OptOfferedValues(editor.rows[kTablespace], db.Model()), (std::vector<std::string>{"USERS", "INDEXES"}));
    EXPECT_EQ(OptOfferedValues(editor.rows[kLog], db.Model()), (std::vector<std::string>{"LOGGING", "NOLOGGING"}));
    EXPECT_TRUE(OptOfferedValues(editor.rows[kPctfree], db.Model()).empty());
    EXPECT_TRUE(OptHasChooser(editor.rows[kTablespace], {}));
    EXPECT_FALSE(OptHasChooser(editor.rows[kTablespace], {.tablespaces = false}));
    EXPECT_FALSE(OptHasChooser(editor.rows[kLog], {}));
}

TEST_F(OptionEditing, AnObjectsTextIsReadAndGivenBackWithItsOtherOptions) {
    // A 150-character value shows that long names come back whole.
    const std::string path(150, 'p');
    Load(StrCat("nologging tablespace ", path, " storage (next 5)  partition (a, b) 7 "));
    EXPECT_TRUE(editor.rows[kLog].used);
    EXPECT_EQ(editor.rows[kTablespace].value.view(), path);
    EXPECT_TRUE(editor.rows[kStorage].used);
    EXPECT_FALSE(editor.rows[kInitial].used);
    // Text matching no template row is kept, trimmed at its ends, and written after the recognised
    // options.
    EXPECT_EQ(editor.otherOptions, "partition (a, b) 7");
    EXPECT_EQ(Text(), StrCat("<log> NOLOGGING\ntablespace ", path, "\nstorage\n(\n   next 5\n)\npartition (a, b) 7"));
    // A second object starts afresh.
    Load("pctfree 20");
    EXPECT_EQ(Text(), "pctfree 20");
    EXPECT_EQ(editor.otherOptions, "");
}

TEST_F(OptionEditing, UsingAnItemUsesItsGroupAndDroppingTheCompositeDropsTheItems) {
    Load("");
    // Only the item is applied, yet the storage group appears in the text around it. The comma
    // between the two items comes from separator=yes in the template.
    OptApplyRow(editor, kInitial, {.value = "64K", .used = true}, db.Model(), {});
    OptApplyRow(editor, kNext, {.value = "32K", .used = true}, db.Model(), {});
    EXPECT_EQ(Text(), "storage\n(\n   initial 64K,\n   next 32K\n)");
    // The value is stored even though the row stays unused, so switching the row on later writes
    // 30 rather than the default 10.
    OptApplyRow(editor, kPctfree, {.value = "30", .used = false}, db.Model(), {});
    EXPECT_EQ(editor.rows[kPctfree].value, "30");
    OptSetUsed(editor, kStorage, false);
    EXPECT_EQ(Text(), "");
    OptSetUsed(editor, kPctfree, true);
    EXPECT_EQ(Text(), "pctfree 30");
}

TEST_F(OptionEditing, ChoosingATablespaceForACompositeTakesInItsOptions) {
    Tablespace("FAST", "size 8\r\nautoextend");
    Load("");
    // Lower case on purpose: it must still find the tablespace FAST.
    const OptRowInput chosen{.value = "fast", .used = true, .chosen = true};
    OptApplyRow(editor, kFilegroup, chosen, db.Model(), {.tablespaces = false});
    EXPECT_FALSE(editor.rows[kSize].used);
    OptApplyRow(editor, kFilegroup, chosen, db.Model(), {});
    EXPECT_TRUE(editor.rows[kSize].used);
    EXPECT_EQ(editor.rows[kSize].value, "8");
    // The tablespace's autoextend matches no item of the group, and it does not spill into the
    // object's other options.
    EXPECT_EQ(editor.otherOptions, "");
    // Typed into a plain value, the same code is only a value.
    Load("");
    OptApplyRow(editor, kFilegroup, {.value = "FAST", .used = true}, db.Model(), {});
    EXPECT_FALSE(editor.rows[kSize].used);
}

// What the editor gives an object is what the creation script writes after its statement.
TEST_F(OptionEditing, EditedOptionsReachTheCreationScript) {
    PdmSetDbmsDefinition(db.Model(), ShippedDefinition("ORACLE7.DEF"));
    PdmNamed(db.Model(), "SHOP");
    PdmTable& table = db.Table("ORDERS").Key("NUM");
    Tablespace("USERS");
    const DbmOptions& kind = db.Model().definition.tableOptions;
    OptEditor tableEditor = OptOpenEditor(kind.optionTemplate);
    OptLoadEditor(tableEditor, db.Model(), kind.optionTemplate, table.options);
    const auto row = [&](std::string_view name) {
        // Row names are trimmed before comparing. An unmatched name would give the row count, one
        // past the last valid index, so callers must pass names the template has.
        return static_cast<std::size_t>(
            std::ranges::find(tableEditor.rows, name, [](const OptRow& r) { return StrTrim(r.name); }) -
            tableEditor.rows.begin());
    };
    OptApplyRow(tableEditor, row("tablespace"), {.value = "USERS", .used = true, .chosen = true}, db.Model(), {});
    OptApplyRow(tableEditor, row("initial"), {.value = "64K", .used = true}, db.Model(), {});
    table.options = OptEditorText(tableEditor);

    SqlGenOptions& options = db.Model().genOptions;
    // Generation options are derived from the definition, so it must already be set on the model.
    options = SqlInitGenOptions(db.Model().definition);
    options.scriptName = "shop.sql";
    ScriptedScxPrompter prompter;
    ASSERT_TRUE(SqlGenerateDatabase(db.Model(), prompter)) << LogText();
    // Line breaks and runs of blanks are collapsed so the search below depends on the order of the
    // words, not on the script's layout.
    const std::string script = StrSqueezeBlanks(StrReplaceAll(FileText("shop.sql"), "\r\n", " "));
    EXPECT_NE(script.find(") tablespace USERS storage ( initial 64K );"), std::string::npos) << script;
}

}  // namespace
}  // namespace qv
