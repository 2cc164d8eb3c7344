/*
 * Tests the logic behind the attribute editing dialogs without any window: type checks, font
 * pickers, object lists, rows of constants, definitions and values, and the choice of a default
 * file. The row tests share one pattern: take rows that mirror the records, change them as a user
 * would, apply them, and look at the records and the model's modified flag. The fixture gives
 * columns and domains an attribute of the same name, because these two are edited as a pair.
 * Records start with an empty state, so a Modified flag on one comes from the edit under test.
 */
#include "engine/exattr/editing.h"

#include "engine/core/settings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/texts.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr int32_t kColumns = PdmColumn::kClass.id;
constexpr int32_t kDomains = PdmDomain::kClass.id;
constexpr int32_t kTables = PdmTable::kClass.id;

class EditingTest : public HostTest {
protected:
    // Colour exists for both columns and domains and has the constant RED as its default, so
    // renaming or deleting RED has to reach defaults as well as values.
    EditingTest() {
        colour = &Define(kColumns, "Colour", "(Color)", "RED");
        Define(kDomains, "Colour", "(Color)", "RED");
        red = &Constant("RED", "(Color)", "255 0 0");
        Constant("BLUE", "(Color)", "0 0 255");
    }

    ExaAttribute& Define(int32_t objectType, std::string_view name, std::string_view type, std::string_view value) {
        ExaAttribute& definition = ExaNewDef(set);
        definition.objectType = objectType;
        definition.name = name;
        definition.type = type;
        definition.defaultValue = value;
        // Drops whatever ExaNewDef set, so that a later Modified state can only stem from the
        // applied rows.
        definition.state = {};
        return definition;
    }

    ExaConstant& Constant(std::string_view name, std::string_view type, std::string_view value) {
        ExaConstant& constant = ExaNewConstant(set);
        constant.name = name;
        constant.type = type;
        constant.value = value;
        constant.state = {};
        return constant;
    }

    // Stores the text as given, without the comparison with the default that ExaSetValueText
    // makes. That allows a value equal to the default, such as RED for Colour.
    ExaValue& Value(ExaAttribute& definition, ObjHeader& object, std::string_view text) {
        ExaValue& value = ExaNewValue(definition, object, {});
        value.text = text;
        return value;
    }

    // Mirrors a record as a row whose final flag marks it as changed, even if no field differs.
    // The fields are filled by position and must follow the order of the struct.
    ExaConstantRow RowOf(const ExaConstant& constant) const {
        return {constant.id, constant.name, constant.type, constant.value, constant.reserved, true};
    }

    ExaDefRow RowOf(const ExaAttribute& definition) const {
        return {definition.id,           definition.name, definition.type,     definition.label,
                definition.defaultValue, false,           definition.reserved, true};
    }

    // Gives the default first and then each live value, parted by blanks: a default RED with the
    // values RED and BLUE reads as RED RED BLUE. Deleted values are left out.
    std::string Texts(const ExaAttribute& definition) const {
        std::string texts(definition.defaultValue);
        for (const ExaValue& value : ExaLive(definition.values.All())) texts += StrCat(" ", value.text);
        return texts;
    }

    // Reading also clears the flag, so each call tells only of changes since the call before.
    bool Modified() {
        const bool modified = MdlIsModified(db.Model());
        MdlSetModified(db.Model(), false);
        return modified;
    }

    static bool Build(PdmBuilder& db) {
        db.Table("ORDERS").Key("NUM").Column("DAY", "date");
        db.Table("CUSTOMER").Key("ID");
        return true;
    }

    PdmBuilder db;
    // A member only for its place in the order: Build must run after db is made and before set,
    // num and day are initialised from the tables it adds. Moving this declaration would leave the
    // columns without anything to find.
    bool built = Build(db);
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmColumn& num = db.Column("ORDERS", "NUM");
    PdmColumn& day = db.Column("ORDERS", "DAY");
    ExaAttribute* colour = nullptr;
    ExaConstant* red = nullptr;
};

TEST_F(EditingTest, TypesArePseudoTypesDataTypesOrOnesInUse) {
    // Brings (KF_Edit) into use, which puts it at the end of the list and makes it acceptable
    // below without force.
    Define(kTables, "Style", "(KF_Edit)", "");
    const std::vector<std::string> listed = ExaTypeList(set);
    EXPECT_EQ(listed.size(), 15U);
    EXPECT_EQ(listed.back(), "(KF_Edit)");
    struct Case {
        std::string_view typed;
        bool forced;
        std::string_view type;
        int32_t refusal;
    };
    // The first element names Case because the type of the list is deduced from it. Blanks around
    // a type are cut and a listed type takes its listed spelling, so " (color) " becomes (Color).
    // A parenthesis on one side only is refused, and a closed but unlisted type such as
    // (KF_Format) passes only when forced.
    for (const Case& c : {Case{" (color) ", false, "(Color)", 0},
                          {"CHAR", false, "CHAR", 0},
                          {"(Color", false, "(Color", 26756},
                          {"Color)", false, "Color)", 26756},
                          {"(KF_Format)", false, "(KF_Format)", 26757},
                          {"(KF_Format)", true, "(KF_Format)", 0},
                          {"(KF_Edit)", false, "(KF_Edit)", 0},
                          {"  ", false, "", 26755}}) {
        const ExaTypeCheck check = ExaCheckType(c.typed, listed, c.forced);
        EXPECT_EQ(check.type, c.type) << c.typed;
        // Zero stands for a type that was accepted.
        EXPECT_EQ(check.refusal ? check.refusal->id : 0, c.refusal) << c.typed;
    }
}

TEST_F(EditingTest, PickersReadAndWriteTheirPartOfAFont) {
    EXPECT_EQ(ExaPickerOf("(fontsize)"), ExaPicker::FontSize);
    EXPECT_EQ(ExaPickerOf("(Path)"), ExaPicker::Path);
    EXPECT_EQ(ExaPickerOf("(Boolean)"), ExaPicker::None);
    EXPECT_EQ(ExaPickerOf("CHAR"), ExaPicker::None);

    // Parts that the text does not give come from the fallback Arial, 8, no style: a bare size
    // keeps the name Arial, and a text that is no font at all yields the whole fallback.
    EXPECT_EQ(ExaFontOfText(ExaPicker::FontSize, "12"), (FntSpec{"Arial", 12, {}}));
    EXPECT_EQ(ExaFontOfText(ExaPicker::Font, "nonsense"), (FntSpec{"Arial", 8, {}}));
    const FntSpec font = ExaFontOfText(ExaPicker::Font, "Times New Roman,12,BI");
    EXPECT_EQ(font, (FntSpec{"Times New Roman", 12, {FntStyle::Bold, FntStyle::Italic}}));
    EXPECT_EQ(ExaTextOfFont(ExaPicker::Font, font), "Times New Roman,12,BI");
    EXPECT_EQ(ExaTextOfFont(ExaPicker::FontName, font), "Times New Roman");
    EXPECT_EQ(ExaTextOfFont(ExaPicker::FontSize, font), "12");
    EXPECT_EQ(ExaTextOfFont(ExaPicker::FontStyle, font), "BI");
    // A plain font has an empty style text, and in the full text the style is left out together
    // with its comma.
    EXPECT_EQ(ExaTextOfFont(ExaPicker::FontStyle, FntSpec{"Arial", 8, {}}), "");
    EXPECT_EQ(ExaTextOfFont(ExaPicker::Font, FntSpec{"Arial", 8, {}}), "Arial,8");
}

TEST_F(EditingTest, ObjectsAreListedByLabelWithTheirTableInFront) {
    // Without a name the label falls back on the code, so DAY appears in both lists. The column ID
    // shows its name in one list and its code in the other.
    ObjSetName(day, "");
    ObjSetName(db.Column("CUSTOMER", "ID"), "Élan");
    const ExaObjectType& columns = *ExaFindObjectType(set, kColumns);
    const auto labels = [&](bool byName) {
        std::vector<std::string> texts;
        for (const ObjHeader* object : ExaListObjects(set, columns, byName))
            texts.push_back(ExaObjectLabel(columns, *object, byName));
        return texts;
    };
    // The order is that of the labels and not of creation: NUM was made before DAY but is listed
    // after it.
    EXPECT_EQ(labels(true), (std::vector<std::string>{"CUSTOMER.Élan", "ORDERS.DAY", "ORDERS.NUM"}));
    EXPECT_EQ(labels(false), (std::vector<std::string>{"CUSTOMER.ID", "ORDERS.DAY", "ORDERS.NUM"}));
    EXPECT_EQ(ExaObjectLabel(*ExaFindObjectType(set, kTables), db.Table("ORDERS"), true), "ORDERS");
    const std::vector<ObjHeader*> model = ExaListObjects(set, *ExaFindObjectType(set, PdmModel::kClass.id), true);
    // For the type of the model itself the list holds just the model.
    EXPECT_EQ(model, std::vector<ObjHeader*>{&db.Model()});

    Value(*colour, num, "BLUE");
    Value(*colour, day, "1 2 3");
    // The values were added for NUM first, yet the references come back sorted by label, which
    // puts DAY in front.
    const std::vector<ExaReference> references = ExaListReferences(set, *colour, false);
    ASSERT_EQ(references.size(), 2U);
    EXPECT_EQ(references[0].label, "ORDERS.DAY");
    EXPECT_EQ(references[1].value, "BLUE");
}

TEST_F(EditingTest, RenamedAndDeletedConstantsLeaveTheirReferencesRight) {
    Value(*colour, num, "RED");
    ExaConstant& blue = *ExaFindConstant(set, "BLUE", "(Color)");
    Value(*colour, day, "BLUE");
    ExaConstant& green = Constant("GREEN", "(Color)", "0 255 0");

    // RED and BLUE exchange names; GREEN goes, and a new constant takes its name.
    ExaConstantRow redRow = RowOf(*red);
    ExaConstantRow blueRow = RowOf(blue);
    redRow.name = "BLUE";
    blueRow.name = "RED";
    ExaConstantRow newGreen{.name = "GREEN", .type = "(Color)", .value = "1 1 1", .changed = true};
    Define(kTables, "Ink", "(Color)", "GREEN");
    // All rows go in one call, since the exchange only works if references are renamed together:
    // one after the other, RED would become BLUE and then RED again.
    const ExaConstantRow rows[] = {redRow, blueRow, newGreen};
    const ExaConstantRow removed[] = {RowOf(green)};
    ExaApplyConstantRows(set, rows, removed);
    // The default and the value of NUM went from RED to BLUE, the value of DAY from BLUE to RED.
    EXPECT_EQ(Texts(*colour), "BLUE BLUE RED");
    // Ink held the deleted GREEN and must keep its old value as plain text. The new constant of
    // that name has the value 1 1 1 and must not take the reference over.
    EXPECT_EQ(Texts(*ExaFindDef(set, kTables, "Ink")), "0 255 0");
    EXPECT_TRUE(green.IsDeleted());
    EXPECT_EQ(ExaGetConstantValue(set, "GREEN", "(color)"), "1 1 1");
    // The records keep their identity: red is the same record, now named BLUE, and blue is now
    // named RED.
    EXPECT_TRUE(red->state.Has(ExaState::Modified));
    EXPECT_TRUE(Modified());

    // A constant moved to another type leaves its value behind, also where a type differs in letter case.
    ExaAttribute& lower = Define(kTables, "Tint", "(color)", "BLUE");
    // Read afresh, because the row from before the exchange still holds the old name and type.
    redRow = RowOf(*red);
    redRow.type = "(String)";
    ExaApplyConstantRows(set, std::span(&redRow, 1), {});
    // Only references to BLUE, the present name of red, turn into 255 0 0. The value RED of DAY
    // belongs to the other constant and stays.
    EXPECT_EQ(Texts(*colour), "255 0 0 255 0 0 RED");
    EXPECT_EQ(Texts(lower), "255 0 0");

    ExaReplaceConstantRefs(set, blue);
    // The constant blue is now called RED, so the last remaining name gives way to 0 0 255.
    EXPECT_EQ(Texts(*colour), "255 0 0 255 0 0 0 0 255");
    ExaRenameConstantRefs(set, blue, "NAVY", "(COLOR)");
    // No text names the constant any more, so renaming its references finds nothing to change.
    EXPECT_EQ(Texts(*colour), "255 0 0 255 0 0 0 0 255");
}

TEST_F(EditingTest, UnchangedConstantRowsChangeNothing) {
    // Called for its side effect: it clears the flag that the fixture's own changes may have set.
    Modified();
    ExaApplyConstantRows(set, ExaConstantRows(set), {});
    EXPECT_FALSE(red->state.Has(ExaState::Modified));
    EXPECT_FALSE(Modified());
}

TEST_F(EditingTest, AttributesOfColumnsAndDomainsChangeInPairs) {
    ExaAttribute& shade = Define(kColumns, "Shade", "(String)", "dark");
    ExaAttribute& domainShade = Define(kDomains, "Shade", "(String)", "dark");
    ExaAttribute& domainColour = *ExaFindDef(set, kDomains, "Colour");
    ExaDefRow colourRow = RowOf(*colour);
    ExaDefRow shadeRow = RowOf(shade);
    colourRow.name = "Shade";
    colourRow.label = "Was colour";
    shadeRow.name = "Colour";
    const ExaDefRow added{.name = "Weight", .type = "(Integer)", .defaultValue = "1", .changed = true};
    // Only column attributes are listed; the domain attributes are expected to follow by
    // themselves. As two names are exchanged, each twin must be found by the name it had before
    // any row was applied.
    const ExaDefRow rows[] = {colourRow, shadeRow, added};
    ExaApplyDefRows(set, ExaDefScopeOf(kColumns), rows, {});
    EXPECT_EQ(domainColour.name, "Shade");
    EXPECT_EQ(domainColour.label, "Was colour");
    EXPECT_EQ(domainShade.name, "Colour");
    // The type shows that the record moved along with shade: it carries the new name Colour but is
    // still a (String).
    EXPECT_EQ(domainShade.type, "(String)");
    EXPECT_TRUE(domainShade.state.Has(ExaState::Modified));
    ASSERT_NE(ExaFindDef(set, kColumns, "Weight"), nullptr);
    // A new column attribute does not create one for domains.
    EXPECT_EQ(ExaFindDef(set, kDomains, "Weight"), nullptr);
    EXPECT_TRUE(Modified());

    Value(shade, num, "light");
    // Mirrors shade under its present name Colour, by which its domain twin is found and deleted
    // too.
    const ExaDefRow removed[] = {RowOf(shade)};
    ExaApplyDefRows(set, ExaDefScopeOf(kColumns), {}, removed);
    EXPECT_TRUE(shade.IsDeleted());
    EXPECT_TRUE(domainShade.IsDeleted());
    // The value record outlasts the deletion of its attribute.
    EXPECT_EQ(shade.values.All().size(), 1U);
    EXPECT_EQ(ExaDefScopeOf(kTables).twinType, 0);
}

TEST_F(EditingTest, ValueRowsStoreOnlyWhatDiffersFromTheDefault) {
    ExaAttribute& note = Define(kColumns, "Note", "(String)", "none");
    Value(note, num, "saved");
    std::vector<ExaValueRow> rows = ExaValueRows(set, num);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].text, "RED");
    EXPECT_EQ(rows[1].filled, "saved");
    // Building the rows fills in the default for display but creates no value.
    EXPECT_FALSE(colour->values.HasLive());

    ExaApplyValueRows(set, num, rows);
    // The row still reads RED, which is the default, so applying it stores nothing.
    EXPECT_FALSE(colour->values.HasLive());
    EXPECT_TRUE(Modified()) << "a value was kept";

    rows[0].text = "BLUE";
    // Typing the default takes the stored value away: the record stays in the list, marked as
    // deleted and modified.
    rows[1].text = "none";
    ExaApplyValueRows(set, num, rows);
    EXPECT_EQ(ExaGetValueText(set, num, "Colour", ExaExpand::No), "BLUE");
    ASSERT_EQ(note.values.All().size(), 1U);
    EXPECT_TRUE(note.values.All().front().IsDeleted());
    EXPECT_TRUE(note.values.All().front().state.Has(ExaState::Modified));
    EXPECT_TRUE(Modified());

    // After the default changed elsewhere, untouched rows keep following it.
    rows = ExaValueRows(set, day);
    rows[1].text = "typed";
    colour->defaultValue = "BLUE";
    // The first row still holds RED from the old default. As it is untouched,
    // ExaRowsToApply::Changed skips it; applied, RED would differ from the new default BLUE and be
    // stored as a value.
    ExaApplyValueRows(set, day, rows, ExaRowsToApply::Changed);
    EXPECT_EQ(colour->values.Find(day), nullptr);
    EXPECT_EQ(ExaGetValueText(set, day, "Note", ExaExpand::No), "typed");
}

TEST_F(EditingTest, TheDefaultFileMustHoldAttributes) {
    ASSERT_TRUE(ExaExportCommand(set, "C:\\WORK\\GOOD.EXA"));
    host.files.Put("C:\\WORK\\BAD.EXA", "nothing\n");
    // The result has three states: nullopt for a refused file, true when the path or the flag is
    // new, false when both already stand. A refused file leaves the setting empty.
    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "C:\\WORK\\BAD.EXA", true), std::nullopt);
    EXPECT_EQ(TakeBoxes(), BoxIds{26758});
    EXPECT_EQ(ExaGetDefFile("Pdm"), "");

    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "C:\\WORK\\GOOD.EXA", false), true);
    // Paths are compared without regard to letter case, so this is the file already chosen.
    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "c:\\work\\good.exa", false), false);
    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "c:\\work\\good.exa", true), true);
    EXPECT_TRUE(ExaGetUseDefFile("Pdm"));
    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "c:\\work\\good.exa", true), false);

    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(ExaOfferDefaultFileImport(set));
    EXPECT_EQ(TakeBoxes(), (BoxIds{26729, 26724}));

    // An empty path clears both settings, even though the flag is passed as true, and there is
    // nothing left to offer.
    EXPECT_EQ(ExaChooseDefaultFile("Pdm", "", true), false);
    EXPECT_EQ(ExaGetDefFile("Pdm"), "");
    EXPECT_FALSE(ExaGetUseDefFile("Pdm"));
    EXPECT_FALSE(ExaOfferDefaultFileImport(set));
}

}  // namespace
}  // namespace qv
