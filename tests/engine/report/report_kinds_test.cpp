/*
 * Checks how the conceptual and physical report kinds describe their switches, store them as named
 * report types in an INI file, and choose which model and objects a report covers. The fixture
 * ties one settings object per kind to a reader and writer that also works on the engine settings
 * inherited from ReportTest. A type therefore travels from those two objects into pdmrpt.ini and
 * back. The last two tests leave the INI file alone and work on small models built through
 * PdmDesk.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/settings.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/report/report_kinds.h"
#include "engine/report/texts.h"
#include "report_test.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

class ReportKinds : public ReportTest {
protected:
    // The fallback text lets a test tell a key that is absent from one stored as "no".
    std::string Read(std::string_view section, std::string_view key) {
        return IniReadString("pdmrpt.ini", section, key, "<none>");
    }

    // The two settings objects must stay declared above the two reports, because members are built
    // in declaration order and the reports are bound to them: reading a type through pdmKind
    // changes pdm.
    RptModelSettings cdm{RptModelKind::Conceptual};
    RptModelSettings pdm{RptModelKind::Physical};
    RptModelReport cdmKind{cdm, settings};
    RptModelReport pdmKind{pdm, settings};
};

// Looks a switch up by its INI key. An unknown key is recorded as a failure without stopping the
// test, so a valid reference still has to be returned; the first entry serves, which requires a
// table that is not empty.
const RptFlagField& Field(RptModelKind kind, std::string_view key) {
    for (const RptFlagField& field : RptFlagFields(kind)) {
        if (field.key == key) return field;
    }
    ADD_FAILURE() << key;
    return RptFlagFields(kind).front();
}

TEST_F(ReportKinds, EachSwitchHasOneKeyOneMemberAndOneCheckBoxOfItsDialog) {
    for (const RptModelKind kind : {RptModelKind::Conceptual, RptModelKind::Physical}) {
        std::set<std::string_view> keys;
        std::set<std::pair<int32_t, int32_t>> boxes;
        // Hides the fixture's settings on purpose: member.Of needs an object of the kind in hand
        // to turn a table entry into a bool inside it.
        RptModelSettings settings(kind);
        std::set<const bool*> members;
        for (const RptFlagField& field : RptFlagFields(kind)) {
            EXPECT_TRUE(keys.insert(field.key).second) << field.key;
            // Compares addresses, not values, so two keys that point at the same bool fail here
            // even though both read the same.
            EXPECT_TRUE(members.insert(&field.member.Of(settings)).second) << field.key;
            // Zero marks a switch without a check box. The dialog is part of the pair because the
            // same control number may occur in several dialogs, as 140 does below.
            if (field.checkBox != 0) EXPECT_TRUE(boxes.insert({field.dialog, field.checkBox}).second) << field.key;
            EXPECT_EQ(field.key.substr(0, 3), kind == RptModelKind::Physical ? "Pdm" : "Cdm");
        }
        for (const RptCardRow& row : RptCardRows(kind)) {
            // Ties the two tables together: a card's section box must belong to a switch listed in
            // the kind's main dialog, 413 or 315, or ticking it would change no setting.
            EXPECT_TRUE(boxes.contains({kind == RptModelKind::Physical ? 413 : 315, row.sectionBox})) << row.title;
            EXPECT_TRUE(boxes.contains({row.optionsDialog, 140})) << row.title;  // Every card has Page Break.
        }
    }
    // Pins the table sizes, so adding or removing a switch means changing these counts as well.
    EXPECT_EQ(RptFlagFields(RptModelKind::Conceptual).size(), 63U);
    EXPECT_EQ(RptFlagFields(RptModelKind::Physical).size(), 80U);
}

TEST_F(ReportKinds, AConceptualKindWithoutTypesStartsAtTheDefaultsOfItsTable) {
    EXPECT_TRUE(cdm.sections.titlePage && cdm.sections.contents && cdm.sections.modelCard && cdm.sections.ruleList &&
                cdm.sections.relationshipList && cdm.sections.associationList);
    EXPECT_FALSE(cdm.sections.graphics || cdm.sections.notes);
    const RptCardOptions& entity = cdm.Card(RptCard::Entity);
    EXPECT_TRUE(entity.section && entity.pageBreak && entity.rules && entity.description && entity.members);
    EXPECT_FALSE(entity.annotation || entity.memberRules || entity.checks || entity.reference);
    EXPECT_FALSE(cdm.Card(RptCard::Domain).section);
    // The doubled backslash keeps \t and \l as two-character marks in the string. They are band
    // layout marks for tabs and a line break, not control characters, and the % names are still
    // unexpanded here.
    EXPECT_EQ(cdm.header, "Conceptual Data Model\\t\\t%RPTTYPE%\\l%MODLNAME%\\t\\t%RPTITEM%");
    EXPECT_EQ(cdm.footer, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%");
    EXPECT_EQ(pdm.header, "Physical Data Model\\t\\t%RPTTYPE%\\l%MODLNAME%\\t\\t%RPTITEM%");
}

TEST_F(ReportKinds, AMissingKeyAndTheDefaultButtonMayDiffer) {
    // The section holds just this key, so the other switches take their value for a missing key,
    // which can differ from their default: indexes ends up false here and true after the reset.
    IniWriteString("pdmrpt.ini", "Short", "PdmCardTitl", "no");
    pdmKind.ReadType("pdmrpt.ini", "Short");
    EXPECT_FALSE(pdm.sections.titlePage);
    EXPECT_FALSE(pdm.Card(RptCard::Table).indexes);
    EXPECT_FALSE(pdm.Card(RptCard::Table).reference);
    EXPECT_TRUE(pdm.Card(RptCard::Table).pageBreak);
    // Turns on two switches whose default is off, so the reset has to clear switches as well as
    // set them.
    pdm.sections.columnList = pdm.Card(RptCard::Rule).section = true;
    RptResetModelSettings(pdm);
    EXPECT_TRUE(pdm.sections.titlePage);
    EXPECT_TRUE(pdm.Card(RptCard::Table).indexes);
    EXPECT_TRUE(pdm.Card(RptCard::Table).reference);
    EXPECT_FALSE(pdm.sections.columnList || pdm.Card(RptCard::Rule).section);
    EXPECT_TRUE(Field(RptModelKind::Physical, "PdmTablIndx").byDefault);
    EXPECT_FALSE(Field(RptModelKind::Physical, "PdmTablIndx").missing);
}

TEST_F(ReportKinds, ATypeWrittenReadsBackAndHandsItsBandsAndOnePageFlagToTheEngine) {
    pdm.Card(RptCard::View).annotation = true;
    pdm.sections.tableList = false;
    // Has to come before the header is edited, since it copies the kind's bands into the engine
    // settings. The later checks show that WriteType takes the edited header from there, while the
    // untouched footer is still the kind's own.
    RptGiveEngineSettings(pdm, settings);
    settings.headerText = "My header %MODLNAME%";
    settings.graphicsOnePage = false;
    pdmKind.WriteType("pdmrpt.ini", "Mine");
    EXPECT_EQ(Read("Mine", "PdmRptHeader"), "My header %MODLNAME%");
    EXPECT_EQ(Read("Mine", "PdmRptFooter"), "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%");
    EXPECT_EQ(Read("Mine", "PdmViewNote"), "yes");
    EXPECT_EQ(Read("Mine", "PdmListTabl"), "no");
    EXPECT_EQ(Read("Mine", "PdmPageGrph"), "no");

    // Starts from fresh objects, so what they hold afterwards can have come only from their
    // defaults and the file.
    RptModelSettings other(RptModelKind::Physical);
    RptSettings engine;
    RptModelReport(other, engine).ReadType("pdmrpt.ini", "Mine");
    for (const RptFlagField& field : RptFlagFields(RptModelKind::Physical)) {
        EXPECT_EQ(field.member.Of(other), field.member.Of(pdm)) << field.key;
    }
    EXPECT_EQ(engine.headerText, "My header %MODLNAME%");
    EXPECT_FALSE(engine.graphicsOnePage);

    // An empty band definition is the kind's own.
    IniWriteString("pdmrpt.ini", "Mine", "PdmRptHeader", "");
    RptModelReport(other, engine).ReadType("pdmrpt.ini", "Mine");
    EXPECT_EQ(engine.headerText, text::kPdmRptHeader.wording);

    pdmKind.DeleteType("pdmrpt.ini", "Mine");
    for (const std::string_view key : {"PdmRptHeader", "PdmViewNote", "PdmCardExtv"}) {
        EXPECT_EQ(Read("Mine", key), "<none>") << key;
    }
}

TEST_F(ReportKinds, SelectionsDropWhatIsGoneAndKeepToTheSubModelWhereObjectsCanBe) {
    PdmDesk desk;
    PdmTable& alpha = desk.db.Table("ALPHA");
    PdmTable& beta = desk.db.Table("BETA");
    PdmTable& gamma = desk.db.Table("GAMMA");
    PdmTable& gone = desk.db.Table("GONE");
    PdmProcedure& procedure = PdmCreateProcedure(desk.document.Root());
    PdmTablespace& space = PdmCreateTablespace(desk.document.Root());
    MdlModel& sub = SubCreate(desk.document.model, desk.document.NewModel());
    SubAddObject(sub, gamma);
    SubAddObject(sub, alpha);

    // Mixes in what must go: gone is deleted below, procedure is not a table, and beta is not in
    // the sub-model. What is left, gamma then alpha, comes back sorted by name as alpha, gamma.
    pdm.Selection(RptCard::Table) = ObjList<>{&gamma, &beta, &gone, &alpha, &procedure};
    // The procedure was never added to sub and still stays, while alpha, a member of sub, is
    // dropped for being of the wrong kind.
    pdm.Selection(RptCard::Procedure) = ObjList<>{&procedure, &alpha};
    pdm.Selection(RptCard::Tablespace) = ObjList<>{&space};
    ObjDelete(gone);
    RptPrepareSelections(pdm, sub, ObjSortKey::Name);
    EXPECT_EQ(pdm.Selection(RptCard::Table)->Pointers(), (std::vector<ObjHeader*>{&alpha, &gamma}));
    EXPECT_EQ(pdm.Selection(RptCard::Procedure)->Pointers(), (std::vector<ObjHeader*>{&procedure}));
    // Tablespaces are never in sub-models: a sub-model report keeps the user's choice of them.
    EXPECT_EQ(pdm.Selection(RptCard::Tablespace)->Pointers(), (std::vector<ObjHeader*>{&space}));
    // A card without a selection stays without one; it is not turned into an empty list.
    EXPECT_FALSE(pdm.Selection(RptCard::View).has_value());
}

TEST_F(ReportKinds, TheReportedModelIsTheRootTheNamedSubModelOrTheWindowsOwn) {
    PdmDesk desk;
    MdlModel& root = desk.document.model;
    MdlModel& first = SubCreate(root, desk.document.NewModel());
    MdlModel& second = SubCreate(root, desk.document.NewModel());
    ObjSetName(second, "SECOND");
    // With globalModel at its initial value the root is chosen, even though the window's model
    // passed in is a sub-model.
    EXPECT_EQ(&RptReportedModel(pdm, second), &root);
    pdm.globalModel = false;
    pdm.subModelName = "SECOND";
    // The window shows first, so getting second proves that the name decided.
    EXPECT_EQ(&RptReportedModel(pdm, first), &second);
    pdm.subModelName = "NONE";
    EXPECT_EQ(&RptReportedModel(pdm, first), &first);
}

}  // namespace
}  // namespace qv
