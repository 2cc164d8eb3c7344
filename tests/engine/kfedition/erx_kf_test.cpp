/*
 * Imports ERX files that carry a development tool's formats, edit styles, validation rules and
 * domain properties, and checks what the model holds afterwards. The fixture adds such sections to
 * a small ERX file, whose rows refer to each other by number, and prepares a model that already
 * has the tool's attribute definitions. After the import, the style libraries are compared record
 * by record, and the values are read from a domain and from a column that uses it. Further tests
 * import a larger generated file and compare totals, also after saving and reopening and in a
 * freshly made model.
 */
#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/import/kf_attributes.h"
#include "engine/import/physical.h"
#include "engine/import/texts.h"
#include "engine/pdm/attributes.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

using namespace erx;

// The rewriting functions share one signature, text and room, so a single table drives them.
TEST(ErxKfTexts, ColumnReferencesListRulesAndMessagesAreRewrittenWithinTheirRoom) {
    struct Case {
        std::string (*rewrite)(std::string_view, std::size_t);
        std::string_view text;
        std::size_t room;
        std::string_view expected;
    };
    // Where the room runs out, a whole piece is left out, never part of one. Two list terms of 11
    // characters joined by " OR " need 26, so a room of 24 keeps only "@column = A". In "x @col"
    // the new name needs 2 + 7 = 9 characters, one more than the 8 allowed. A name that already
    // reads "@column" must not be lengthened again.
    for (const Case& each : {
             Case{ErxKfRewriteColumnRef, "@col > 0", 254, "@column > 0"},
             Case{ErxKfRewriteColumnRef, "@column > 0 and @col < 9", 254, "@column > 0 and @column < 9"},
             Case{ErxKfRewriteColumnRef, "@Col > 0", 254, "@Col > 0"},
             Case{ErxKfRewriteColumnRef, "x @col", 8, "x "},  // No room for the whole name.
             Case{ErxKfMakeListRule, "A\tAlpha\r\nB\tBeta", 254, "@column = A OR @column = B"},
             Case{ErxKfMakeListRule, "A\tAlpha\r\n\r\nB", 254, "@column = A OR @column = B"},
             Case{ErxKfMakeListRule, "A\tAlpha\r\nB\tBeta", 24, "@column = A"},
             Case{ErxKfRewriteMessage, "Enter %AttDef", 80, "Enter %ColumnLabel%"},
             Case{ErxKfRewriteMessage, "%AttName", 80, "%ColumnName%"},
             Case{ErxKfRewriteMessage, "ab %AttName", 10, "ab "},
         }) {
        EXPECT_EQ(each.rewrite(each.text, each.room), each.expected) << each.text;
    }
    // The same two sizes go into the fixture's domain below and come out as "1.00" for the width
    // and "5.00" for the height.
    EXPECT_DOUBLE_EQ(ErxKfConvertSize(173, true), 1.0);
    EXPECT_DOUBLE_EQ(ErxKfConvertSize(757, false), 5.0);
}

// Quotes inside the text are not doubled, so callers must pass texts without them.
std::string Q(std::string_view text) {
    return StrCat("\"", text, "\"");
}

// The small model with the development tool's formats, edit styles, rules and domain properties.
class ErxKfImport : public HostTest {
protected:
    ErxKfImport() {
        InstallDefinitions(host);
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        ExaAttributeSet& set = ExaCreatePdmSet(Model());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // Has to follow the import, since before it the set has no definitions to carry over. The
        // import under test stores values on domains as well as on columns.
        ExaMirrorColumnDomainDefs(Model());
        // Numbered texts that the rows below refer to: 710 is a rule's expression, and 711 and 712
        // belong to the default 550.
        file.Text(710, "@col > 0").Text(711, "0").Text(712, "now");
        // "Client" takes its expression from text 710. "Server" points to the same text but is
        // expected to give no rule. "Three" has neither expression nor message, so its rule is
        // made from the valid values listed under 603 and its message is the default wording.
        file.Rows(kCsValidationRuleSection,
                  {"1,601,\"VR_SVR\",\"Client\",710,0,0,\"Too small\"", "1,602,\"VR_SVR\",\"Server\",710,700,1,\"\"",
                   "1,603,\"VR_SVR\",\"Three\",0,0,0,\"\""});
        file.Rows(kCsValidValuesSection, {"1,603,\"VR_SVR\",\"a\",0,\"A\"", "1,603,\"VR_SVR\",\"b\",0,\"B\"",
                                          "1,603,\"VR_SVR\",\"c\",0,\"C\""});
        // Of the two texts named here, the later checks expect 712, "now", as the initial value,
        // and not the "0" of 711.
        file.Rows(kErwinDefaultSection, {"1,550,\"DEFVAL\",\"now\",712,711"});
        std::vector<std::string> objects;
        const auto object = [&](int32_t id, std::string_view type, std::string_view name) {
            objects.push_back(StrCat(StrFromLong(id), ",", Q(type), ",1,0,\"TD_OR\",", Q(name)));
        };
        object(900, "CP_DFM", "money");
        object(901, "CP_EST", "check");
        object(902, "CP_EST", "radio");
        object(903, "CP_EST", "list");
        object(904, "CP_EST", "panel");
        object(905, "CP_EST", "edit");
        object(906, "CP_EST", "mask");
        objects.push_back("907,\"CP_DFM\",1,0,\"TD_IN\",\"elsewhere\"");  // Another target's.
        file.Rows(kPhysicalObjectSection, objects);
        std::vector<std::string> properties;
        // A property carries its content in one of three places: a reference to another row's
        // number, a plain number, or a text. The unused ones stay 0 or empty.
        const auto property = [&](int32_t id, std::string_view type, std::string_view name, int32_t value,
                                  int32_t number, std::string_view text) {
            properties.push_back(StrCat(StrFromLong(id), ",", Q(type), ",1,0,", Q(name), ",", StrFromLong(value), ",",
                                        StrFromLong(number), ",", Q(text)));
        };
        property(900, "CP_DFM", "DF_FOR", 0, 0, "#,##0.00");
        // The number is taken over as the format's type, 81.
        property(900, "CP_DFM", "DF_TYP", 0, 81, "");
        property(901, "CP_EST", "ESC3D", 0, 0, "");  // Before its kind: ignored.
        // ES_TYP picks the kind: 0 to 5 become the kinds 85 to 90. It has to come before the
        // style's other properties, because they are read according to the kind.
        property(901, "CP_EST", "ES_TYP", 0, 0, "");
        property(901, "CP_EST", "ESCLFT", 0, 0, "");
        // Attaches the valid values of rule 603. The check box takes its own text from the first
        // display text, "A", and stores the values a, b and c as records 2 to 4.
        property(901, "CP_EST", "ES_VLD", 603, 0, "");
        property(902, "CP_EST", "ES_TYP", 0, 1, "");
        property(902, "CP_EST", "ESRACR", 0, 3, "");
        // Rule 600 comes with the small model. Its list has a display text for M but none for F,
        // so the record before F stays empty.
        property(902, "CP_EST", "ES_VLD", 600, 0, "");
        property(903, "CP_EST", "ES_TYP", 0, 2, "");
        property(903, "CP_EST", "ESLCAS", 0, 27, "");
        property(903, "CP_EST", "ESLACC", 0, 'L', "");
        property(903, "CP_EST", "ESLLIM", 0, 12, "");
        property(904, "CP_EST", "ES_TYP", 0, 3, "");
        property(904, "CP_EST", "ESDNAM", 0, 0, "vp_customer");
        property(904, "CP_EST", "ESDDAT", 0, 0, "id");
        property(904, "CP_EST", "ESDDSP", 0, 0, "name");
        // The width is stored with a percent sign, "50%", next to the display column.
        property(904, "CP_EST", "ESDWID", 0, 50, "");
        property(904, "CP_EST", "ESDACC", 0, 'P', "");
        property(905, "CP_EST", "ES_TYP", 0, 4, "");
        property(905, "CP_EST", "ESECOD", 0, 0, "");
        property(905, "CP_EST", "ESEFOR", 0, 0, "999");
        property(905, "CP_EST", "ESEFOC", 0, 0, "");
        property(905, "CP_EST", "ES_VLD", 600, 0, "");
        property(906, "CP_EST", "ES_TYP", 0, 5, "");
        property(906, "CP_EST", "ESMSPN", 0, 0, "");
        property(906, "CP_EST", "ESMMAX", 0, 0, "10");
        property(906, "CP_EST", "ESMMIN", 0, 0, "1");
        property(906, "CP_EST", "ESMTYP", 0, 81, "");
        property(906, "CP_EST", "ESMACC", 0, 'M', "");
        property(906, "CP_EST", "ESMINC", 0, 2, "");
        file.Rows(kPhysObjPropValueSection, properties);
        std::vector<std::string> domains;
        // As with the properties, a row uses the number, the reference or the text, according to
        // its type.
        const auto domain = [&](int32_t id, std::string_view type, int32_t number, int32_t reference,
                                std::string_view text) {
            domains.push_back(StrCat("1,", StrFromLong(id), ",\"DT_USR\",\"TD_OR\",", Q(type), ",0,0,",
                                     StrFromLong(number), ",", StrFromLong(reference), ",", Q(text), ",0"));
        };
        domain(500, "CD_PED", 0, 905, "");  // The parent lends its edit style.
        // Refers to the format "money" by its object number, as the parent above refers to the
        // style "edit".
        domain(501, "CD_PMK", 0, 900, "");
        domain(501, "CD_PWD", 173, 0, "");
        domain(501, "CD_PHT", 757, 0, "");
        // 26 and the 25 on the next line are not accepted for these two properties, while 24 for
        // the header gives "Right". The rejected numbers must leave no stored value behind.
        domain(501, "CD_PJT", 26, 0, "");
        domain(501, "CD_PLP", 25, 0, "");
        domain(501, "CD_PHP", 24, 0, "");
        domain(501, "CD_KFM", 89, 0, "");
        domain(501, "CD_PCS", 27, 0, "");
        domain(501, "CD_PIN", 0, 550, "");
        domain(501, "CD_PLB", 0, 0, "Enter %AttDef");
        domain(501, "CD_PHD", 0, 0, "%AttName");
        file.Rows(kDomainPropValueSection, domains);
    }

    PdmModel& Model() { return desk.document.Root(); }
    // Sums up a model in one line, so that two models can be compared by text. Being static and
    // taking the model, it also serves documents other than the fixture's. The model must already
    // have an attribute set. Only live definitions whose names start with "KF_" add to the count
    // of values.
    static std::string Counts(const PdmModel& model) {
        const KfStyleLibraries& libraries = model.attributes->styles;
        std::size_t values = 0;
        for (const ExaAttribute& definition : ExaLive(model.attributes->definitions)) {
            if (definition.name.view().starts_with("KF_")) values += definition.values.All().size();
        }
        return StrCat("formats ", StrFromLong(static_cast<int64_t>(libraries.formats.size())), ", edit-style rows ",
                      StrFromLong(static_cast<int64_t>(libraries.editRows.size())), ", tool rules ",
                      StrFromLong(static_cast<int64_t>(libraries.validRules.size())), ", KF_ values ",
                      StrFromLong(static_cast<int64_t>(values)));
    }
    KfStyleLibraries& Libraries() { return Model().attributes->styles; }
    // Gives a style's records as "sequence:text:reserved text:flag word:kind", joined in the order
    // the library holds them. The records are not sorted, so the expectations check their order
    // too. An unknown style gives an empty string.
    std::string Rows(std::string_view style) {
        std::vector<std::string> rows;
        for (const KfEditStyle& row : Libraries().editRows) {
            if (row.name != style) continue;
            rows.push_back(StrCat(StrFromLong(row.sequence), ":", row.text, ":", row.reserved, ":",
                                  StrFromLong(row.flag), ":", StrFromLong(row.type)));
            // Makes the tab inside a spin range visible in the expected text.
            rows.back() = StrReplaceAll(rows.back(), "\t", "<tab>");
        }
        std::string joined;
        for (const std::string& row : rows) joined += StrCat(joined.empty() ? "" : " | ", row);
        return joined;
    }
    std::string Value(const ObjHeader& object, std::string_view name) {
        return ExaGetValueText(*Model().attributes, object, name, ExaExpand::No).value_or("<none>");
    }

    PdmDesk desk;
    // Starts from the small model; the constructor appends the tool's sections to it.
    ErxFile file = ErxSmallModel();
};

TEST_F(ErxKfImport, FormatsEditStylesAndRulesBecomeTheModelsLibraries) {
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, file.Contents()));
    KfStyleLibraries& libraries = Libraries();
    // A single format shows that the object of the other target was passed over. The check stops
    // the test here if the list is empty, as front() would then be undefined.
    ASSERT_EQ(libraries.formats.size(), 1U);
    EXPECT_EQ(libraries.formats.front().name, "money");
    EXPECT_EQ(libraries.formats.front().text, "#,##0.00");
    EXPECT_EQ(libraries.formats.front().type, 81);
    // A format made from a column holds that column's key here; an imported one holds 0.
    EXPECT_EQ(libraries.formats.front().generator, 0);

    // Sequence, text, reserved text, flag word, kind. The check box's three-line list makes a fourth row.
    EXPECT_EQ(Rows("check"),
              StrCat("1:A::", StrFromLong(4 | (uint32_t{1} << 31)), ":85 | 2:a::0:85 | 3:b::0:85 | 4:c::0:85"));
    EXPECT_EQ(Rows("radio"), "1:3::8:86 | 2:Male::0:86 | 3:M::0:86 | 4:::0:86 | 5:F::0:86");
    EXPECT_EQ(Rows("list"), StrCat("1:12:L:", StrFromLong(2 | (1 << 25)), ":87"));
    // The panel stores the data column "id" before the shown column "name", although the file
    // gives them in that order only by chance of its properties; the accelerator P goes with the
    // first and the width with the second.
    EXPECT_EQ(Rows("panel"), "1:vp_customer::16:88 | 2:id:P:0:88 | 3:name:50%:0:88");
    EXPECT_EQ(Rows("edit"), StrCat("1:::", StrFromLong(1 | (1 << 23)), ":89 | 2:999:1:0:89 | 3:Male::0:89 | ",
                                   "4:M::0:89 | 5:::0:89 | 6:F::0:89"));
    // The range's minimum came after its maximum, and still comes first.
    EXPECT_EQ(Rows("mask"), StrCat("1::10M:", StrFromLong(32 | (1 << 29)), ":90 | 2:1<tab>~10:2:0:90"));
    // The second record of a mask can be a range, and it must not be read back as a code table
    // line.
    EXPECT_EQ(KfReadEditStyle(libraries, "mask")->codeTable, "");

    std::vector<std::string> rules;
    for (const KfValidRule& rule : libraries.validRules) {
        rules.push_back(StrCat(rule.name, ":", rule.text, ":", rule.message, ":", StrFromLong(rule.type)));
    }
    // The order follows the rule numbers 600, 601 and 603, with "Server" absent. The "@col" of
    // text 710 has become "@column" on the way.
    EXPECT_EQ(rules,
              (std::vector<std::string>{
                  "Positive:@column = M OR @column = F:'Item ~'' + @column + '~' does not pass validation test.':80",
                  "Client:@column > 0:Too small:80",
                  "Three:@column = a OR @column = b OR @column = c:" + std::string(text::kErxKfDefaultMessage.wording) +
                      ":80"}));
    EXPECT_TRUE(MdlIsModified(Model()));
}

TEST_F(ErxKfImport, DomainsAndTheirColumnsCarryTheToolsAttributes) {
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, file.Contents()));
    const PdmDomain& domain = *MdlListOfClass<PdmDomain>(Model()).First();
    PdmColumn* key = nullptr;
    // The name alone may not be enough to find the column, so it must also belong to the primary
    // key.
    for (PdmColumn& column : MdlListOfClass<PdmColumn>(Model())) {
        if (column.Name() == "cust_id" && column.primary) key = &column;
    }
    ASSERT_TRUE(key);
    // The column must show the same values as its domain, including the edit style that the domain
    // itself only has from its parent.
    for (const ObjHeader* object : {static_cast<const ObjHeader*>(&domain), static_cast<const ObjHeader*>(key)}) {
        EXPECT_EQ(Value(*object, "KF_EditCode"), "edit");
        EXPECT_EQ(Value(*object, "KF_FormatCode"), "money");
        EXPECT_EQ(Value(*object, "KF_InitValue"), "now");
        EXPECT_EQ(Value(*object, "KF_ValidCode"), "Positive");
        EXPECT_EQ(Value(*object, "KF_ValidText"), "@column = M OR @column = F");
        EXPECT_EQ(Value(*object, "KF_Width"), "1.00");
        EXPECT_EQ(Value(*object, "KF_Height"), "5.00");
        // 26 is no justification, and labels are only left or right: both keep their defaults.
        for (const std::string_view unset : {"KF_DataJustify", "KF_LabelJustify"}) {
            EXPECT_EQ(Value(*object, unset),
                      ExaGetDefaultText(*Model().attributes, object->Class().id, unset, ExaExpand::No));
            // Reading the default text is not enough proof, because a stored copy of the default
            // would read the same. This makes sure that nothing was stored.
            EXPECT_FALSE(ExaFindDef(*Model().attributes, object->Class().id, unset)->values.Find(*object));
        }
        EXPECT_EQ(Value(*object, "KF_HeaderJustify"), "Right");
        EXPECT_EQ(Value(*object, "KF_BitMap"), "TRUE");
        EXPECT_EQ(Value(*object, "KF_Label"), "Enter %ColumnLabel%");
        EXPECT_EQ(Value(*object, "KF_Header"), "%ColumnName%");
    }
    EXPECT_TRUE(domain.Checks().upperCase && key->Checks().upperCase);
    EXPECT_FALSE(domain.Checks().lowerCase);
}

// The realistic file with the tool's part: what the edition makes of it, and what a save and a reopening keep.
TEST_F(ErxKfImport, TheGeneratedModelGivesItsStylesRulesAndValues) {
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, ErxGeneratedModel().Contents()));
    // These totals are tied to the generated file and the shipped definitions; a change to either
    // may move them.
    EXPECT_EQ(Counts(Model()), "formats 3, edit-style rows 22, tool rules 4, KF_ values 2582");
    std::vector<std::string> rules;
    for (const KfValidRule& rule : Model().attributes->styles.validRules)
        rules.push_back(StrCat(rule.name, ": ", rule.text));
    EXPECT_EQ(rules, (std::vector<std::string>{"Rule 0: @column > 0", "Rule 2: @column = A OR @column = B",
                                               "Rule 4: @column >= 0 and @column < 9", "Client only: @column > 1"}));

    // The save takes its target from the model's path, so the path is set first.
    desk.document.model.path = "SAVED.PDM";
    ASSERT_TRUE(PdmSaveFile(desk.document));
    // A second document makes sure that the totals come from the saved file and not from memory.
    PdmDesk again;
    ASSERT_TRUE(PdmLoadFile(again.document, "SAVED.PDM"));
    EXPECT_EQ(Counts(again.document.Root()), Counts(Model()));
}

// A new model of the edition has the tool's attributes for its domains as well, so the domains keep their values.
TEST_F(ErxKfImport, ANewModelOfTheEditionTakesTheDomainsValuesToo) {
    PdmDesk fresh;
    ExaCreatePdmSet(fresh.document.Root());
    // Takes the place of the import and mirroring that the fixture's constructor does by hand. The
    // totals equal those of the fixture's model, so no values are lost for want of a definition.
    ASSERT_TRUE(ExaLoadDefaultAttributes(fresh.document.Root()));
    ASSERT_TRUE(ErxImportIntoPdm(fresh.document, ErxGeneratedModel().Contents()));
    EXPECT_EQ(Counts(fresh.document.Root()), "formats 3, edit-style rows 22, tool rules 4, KF_ values 2582");
}

// A damaged file of the tool's attributes gives a new model none of them, rather than those read before the damage.
TEST_F(ErxKfImport, ANewModelTakesNothingFromADamagedAttributeFile) {
    // The fixture's own model has already read the whole file, so replacing it affects only the
    // load below. The cut has to fall inside the definitions for the load to fail partway.
    host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value().substr(0, 1500));
    PdmDesk fresh;
    const ExaAttributeSet& set = ExaCreatePdmSet(fresh.document.Root());
    EXPECT_FALSE(ExaLoadDefaultAttributes(fresh.document.Root()));
    // One message is shown, and collecting it here also accounts for it.
    EXPECT_EQ(TakeBoxes(), BoxIds{26759});
    // The set itself stays in place, so the reference taken before the load is still good; only
    // its definitions are gone, and the model does not count as changed.
    EXPECT_TRUE(set.definitions.empty());
    EXPECT_FALSE(MdlIsModified(fresh.document.Root()));
}

}  // namespace
}  // namespace qv
