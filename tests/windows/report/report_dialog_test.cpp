// The report dialogs of both kinds of model and the options dialogs of their cards.
#include "windows/report/report_dialog.h"

#include "engine/cdm/objects.h"
#include "engine/core/settings.h"
#include "support/cdm_builder.h"
#include "support/pdm_document.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/report/report_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// The two settings, cdm and pdm, are declared before the reports that are built from them and must
// stay so. Tests run a dialog on cdmKind or pdmKind and then read the outcome from cdm or pdm,
// from the shared settings, or from the ini file.
class ReportDialogs : public DialogTest {
protected:
    // saved_ is filled before the body resets the type settings, so the destructor gives back what
    // was there before the test.
    ReportDialogs() : saved_(RptGetSettings()) { RptResetTypeSettings(RptGetSettings()); }
    ~ReportDialogs() override { RptGetSettings() = saved_; }

    static std::string Read(std::string_view file, std::string_view section, std::string_view key) {
        return IniReadString(file, section, key, "<none>");
    }

    // As Edit Report prepares the kind.
    RptReportEnd Run(RptModelReport& report, MdlModel& model) {
        // The list is read from the ini file on every call, so a second Run in one test sees what
        // the first dialog wrote. The current type is loaded before RptGiveEngineSettings, which
        // therefore works with the loaded values and not with those of an earlier run.
        types = RptReadTypeList(report);
        RptLoadCurrentType(types, RptGetSettings(), report);
        RptGiveEngineSettings(report.Settings(), RptGetSettings());
        return RptRunReportDialog(nullptr, report, types, model);
    }

    RptTypeList types;
    RptModelSettings cdm{RptModelKind::Conceptual};
    RptModelSettings pdm{RptModelKind::Physical};
    RptModelReport cdmKind{cdm, RptGetSettings()};
    RptModelReport pdmKind{pdm, RptGetSettings()};

private:
    RptSettings saved_;
};

// Save acts on the name in the type field: a new name creates a type, an empty one deletes the
// type that was current. Both write to the ini file at once, while the dialog is still open.
TEST_F(ReportDialogs, ATypedNameSavesATypeAndAnEmptyOneDeletesIt) {
    PdmDesk desk;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), " Edit a Physical Data Model Report ");
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_TITLE_PAGE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_GLOBAL_MODEL));  // The model has no sub-models.
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_PDM_EXTENDED_OPTIONS));
        EXPECT_TRUE(dialog.IsEnabled(IDC_RPT_PDM_TABLE_OPTIONS));
        // The options button of a card follows its check box, and the view card starts unticked.
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_PDM_VIEW_OPTIONS));
        dialog.Click(IDC_RPT_PDM_VIEW_CARD);
        EXPECT_TRUE(dialog.IsEnabled(IDC_RPT_PDM_VIEW_OPTIONS));
        dialog.SetText(IDC_RPT_TYPE, "Short");
        dialog.Click(IDC_RPT_TITLE_PAGE);
        // The answer is given in advance, because the question appears within the click on Save
        // and the click returns only after it is answered.
        Answer(MsgAnswer::Yes);
        dialog.Click(IDC_RPT_PDM_SAVE);
        EXPECT_EQ(TakeBoxes(), BoxIds{22320});
        EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Number"), "1");
        EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Type1"), "Short");
        EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Default"), "Short");
        // The title page was ticked when the dialog opened, and the one click above cleared it.
        EXPECT_EQ(Read("pdmrpt.ini", "Short", "PdmCardTitl"), "no");
        EXPECT_EQ(Read("pdmrpt.ini", "Short", "PdmCardView"), "yes");
        EXPECT_EQ(Read("pdmrpt.ini", "Short", "RptFont"), "Arial,20");
        EXPECT_EQ(Read("pdmrpt.ini", "Short", "RptLeft"), "510");
        EXPECT_EQ(dialog.Items(IDC_RPT_TYPE), std::vector<std::string>{"Short"});
        dialog.Screenshot("report_physical");

        dialog.SetText(IDC_RPT_TYPE, "");
        Answer(MsgAnswer::Yes);
        dialog.Click(IDC_RPT_PDM_SAVE);
        EXPECT_EQ(TakeBoxes(), BoxIds{22321});
        EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Number"), "0");
        // Deleting removes the settings of the type too, not just its entry in the list.
        EXPECT_EQ(Read("pdmrpt.ini", "Short", "PdmCardTitl"), "<none>");
        dialog.Click(IDCANCEL);
    });
    // Cancel and OK both end with None, so the tests tell them apart by what is in the ini file.
    EXPECT_EQ(Run(pdmKind, desk.document.Root()), RptReportEnd::None);
}

TEST_F(ReportDialogs, DefaultThenCancelSavesNothingAndOkSavesTheCurrentType) {
    PdmDesk desk;
    // The file is written by hand with one type and no "Default" key, to show what the dialog does
    // when none is marked.
    IniWriteString("pdmrpt.ini", "Report Types", "Number", "1");
    IniWriteString("pdmrpt.ini", "Report Types", "Type1", "Long");
    IniWriteString("pdmrpt.ini", "Long", "PdmListColn", "yes");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_RPT_TYPE), "Long");  // Shown, and loaded, though no type is the default.
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_PDM_COLUMN_LIST));
        // Default changes the boxes in the dialog only; the type in the file keeps its values
        // unless OK or Save follows.
        dialog.Click(IDC_RPT_PDM_DEFAULT);
        EXPECT_FALSE(dialog.IsChecked(IDC_RPT_PDM_COLUMN_LIST));
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(Run(pdmKind, desk.document.Root()), RptReportEnd::None);
    EXPECT_EQ(Read("pdmrpt.ini", "Long", "PdmListColn"), "yes");
    EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Default"), "<none>");

    OnDialog([&](DialogDriver& dialog) {
        // The index list is ticked at first, since one click leads to the "no" read from the file
        // below.
        dialog.Click(IDC_RPT_PDM_INDEX_LIST);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Run(pdmKind, desk.document.Root()), RptReportEnd::None);
    EXPECT_EQ(Read("pdmrpt.ini", "Long", "PdmListIndx"), "no");
    // OK asks nothing: it saves under the name shown and makes that type the default for the next
    // time.
    EXPECT_EQ(Read("pdmrpt.ini", "Report Types", "Default"), "Long");
}

// A damaged file of report styles: names far longer than the field, and a count far above the keys that are there.
TEST_F(ReportDialogs, ADamagedStyleListOpensWithItsNamesCutToTheField) {
    CdmBuilder builder;
    const std::string cut(kRptMaxTypeName, 'L');
    IniWriteString("cdmrpt.ini", "Report Types", "Number", "99999999");
    IniWriteString("cdmrpt.ini", "Report Types", "Type1", std::string(550, 'L'));
    IniWriteString("cdmrpt.ini", "Report Types", "Type2", "Short");
    // Far longer than the name in Type1, yet cut to the same length both become the same text, so
    // the default still finds its type.
    IniWriteString("cdmrpt.ini", "Report Types", "Default", std::string(100'000, 'L'));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_RPT_TYPE), (std::vector<std::string>{cut, "Short"}));
        EXPECT_EQ(dialog.Text(IDC_RPT_TYPE), cut);
        dialog.Screenshot("report_damaged_styles");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Run(cdmKind, builder.Model()), RptReportEnd::None);
    // The four keys are Number, Type1, Type2 and Default. The count is limited by what the section
    // holds, so the dialog does not try to read 99999999 names.
    EXPECT_TRUE(LogContains("announces 99999999 report styles but holds only 4 keys"));
    // OK writes the list back repaired, with the true count and the cut name, which is also the
    // name of the section for its settings.
    EXPECT_EQ(Read("cdmrpt.ini", "Report Types", "Number"), "2");
    EXPECT_EQ(Read("cdmrpt.ini", "Report Types", "Default"), cut);
    EXPECT_EQ(Read("cdmrpt.ini", cut, "RptLeft"), "510");
}

// Without page breaks no card starts a page of its own, also for cards whose options are never opened.
TEST_F(ReportDialogs, CardOptionsFollowThePageBreakOfTheReport) {
    PdmDesk desk;
    // Both start as true, so the false at the end is a change. The options of the table card are
    // opened below, those of the storage card are not.
    pdm.Card(RptCard::Table).pageBreak = true;
    pdm.Card(RptCard::Storage).pageBreak = true;
    OnDialog([&](DialogDriver& dialog) {
        OnDialog([&](DialogDriver& options) {
            options.Click(IDC_RPT_PAGE_BREAK);
            options.Click(IDOK);
        });
        dialog.Click(IDC_RPT_REPORT_OPTIONS);
        // Each nested handler is registered just before the click that opens its dialog, so the
        // handlers and the dialogs stay in step.
        OnDialog([&](DialogDriver& card) {
            EXPECT_EQ(card.Caption(), " Tables Card Options ");
            EXPECT_FALSE(card.IsEnabled(IDC_RPT_CARD_PAGE_BREAK));
            EXPECT_FALSE(card.IsChecked(IDC_RPT_CARD_PAGE_BREAK));
            EXPECT_TRUE(card.IsChecked(IDC_RPT_CARD_INDEXES));
            card.Click(IDC_RPT_CARD_INDEXES);
            card.Screenshot("report_table_card");
            card.Click(IDOK);
        });
        dialog.Click(IDC_RPT_PDM_TABLE_OPTIONS);
        // The box must be ticked first, because the button for the extended options is disabled
        // without it.
        dialog.Click(IDC_RPT_PDM_EXTENDED);
        OnDialog([&](DialogDriver& extended) {
            EXPECT_TRUE(extended.IsChecked(IDC_RPT_ATTRIBUTE_CARD));
            extended.Click(IDC_RPT_ATTRIBUTE_CARD);
            extended.Screenshot("report_extended_attributes");
            extended.Click(IDOK);
        });
        dialog.Click(IDC_RPT_PDM_EXTENDED_OPTIONS);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(Run(pdmKind, desk.document.Root()), RptReportEnd::None);
    // The card dialog stored its choice on its own OK, so cancelling the report dialog afterwards
    // does not undo it.
    EXPECT_FALSE(pdm.Card(RptCard::Table).indexes);
    EXPECT_FALSE(pdm.Card(RptCard::Table).pageBreak);
    EXPECT_FALSE(pdm.Card(RptCard::Storage).pageBreak);
    EXPECT_FALSE(pdm.sections.attributeCards);  // The options dialog stored it; the report dialog was cancelled.
    // This box belongs to the report dialog itself, so its tick is lost with the cancel.
    EXPECT_FALSE(pdm.sections.extendedAttributes);
}

// A model with three entities and two sub-models: "First" is empty, "Part" holds Order and Line,
// and Client is in the whole model only. The number of entities offered thus shows which scope is
// in use: 3 for the whole model, 2 for "Part".
class ConceptualScope : public ReportDialogs {
protected:
    ConceptualScope() {
        CdmRegisterObjectClasses();
        ObjSetName(first, "First");
        ObjSetName(part, "Part");
        model.Entity("Client");
        SubAddObject(part, model.Entity("Order"));
        SubAddObject(part, model.Entity("Line"));
    }

    // The initialisers of first and part use model, so it has to be declared above them.
    CdmBuilder model;
    MdlModel& first = MdlAttachSubModel(model.Model(), CdmCreateModel());
    MdlModel& part = MdlAttachSubModel(model.Model(), CdmCreateModel());
};

TEST_F(ConceptualScope, ASubModelWindowStartsOnItsSubModelAndItsCardsOfferItsObjects) {
    // Set beforehand, so that the false after the run shows that OK clears a section which this
    // dialog cannot show.
    cdm.sections.associationList = true;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_FALSE(dialog.IsChecked(IDC_RPT_GLOBAL_MODEL));
        EXPECT_EQ(dialog.Text(IDC_RPT_SUB_MODEL), "Part");
        OnDialog([&](DialogDriver& card) {
            EXPECT_EQ(card.Caption(), " Entities Card Options ");
            OnDialog([&](DialogDriver& select) {
                // Order and Line; Client is not in the sub-model and is not offered.
                EXPECT_EQ(select.Items(IDC_OBJSEL_AVAILABLE).size(), 2U);
                select.ClickItem(IDC_OBJSEL_AVAILABLE, 0);
                select.Click(IDC_OBJSEL_ADD);
                select.Click(IDOK);
            });
            card.Click(IDC_RPT_CARD_LIST);
            card.Click(IDCANCEL);  // The choice stays.
        });
        dialog.Click(IDC_RPT_CDM_ENTITY_OPTIONS);
        dialog.Screenshot("report_conceptual");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Run(cdmKind, part), RptReportEnd::None);
    // A selection exists only once objects have been chosen, so this is asserted before it is
    // dereferenced.
    ASSERT_TRUE(cdm.Selection(RptCard::Entity));
    EXPECT_EQ(cdm.Selection(RptCard::Entity)->Count(), 1U);
    EXPECT_FALSE(cdm.globalModel);
    EXPECT_EQ(std::string_view(cdm.subModelName), "Part");
    EXPECT_FALSE(cdm.sections.associationList);  // The dialog has no box for it.
}

TEST_F(ConceptualScope, TheRootWindowStartsOnTheWholeModelAndChoosingASubModelLeavesIt) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_GLOBAL_MODEL));
        // The list of sub-models shows its first entry even while the whole model is chosen.
        EXPECT_EQ(dialog.Text(IDC_RPT_SUB_MODEL), "First");
        OnDialog([&](DialogDriver& card) {
            OnDialog([&](DialogDriver& select) {
                EXPECT_EQ(select.Items(IDC_OBJSEL_AVAILABLE).size(), 3U);
                select.Click(IDCANCEL);
            });
            card.Click(IDC_RPT_CARD_LIST);
            card.Click(IDOK);
        });
        dialog.Click(IDC_RPT_CDM_ENTITY_OPTIONS);
        // Choosing a sub-model is enough to leave the whole model; no click on the box is needed.
        dialog.Choose(IDC_RPT_SUB_MODEL, "Part");
        EXPECT_FALSE(dialog.IsChecked(IDC_RPT_GLOBAL_MODEL));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Run(cdmKind, model.Model()), RptReportEnd::None);
    // The list of objects was cancelled, so no selection came about, although the card itself was
    // closed with OK.
    EXPECT_FALSE(cdm.Selection(RptCard::Entity));
    EXPECT_FALSE(cdm.globalModel);
    EXPECT_EQ(std::string_view(cdm.subModelName), "Part");
}

}  // namespace
}  // namespace qv
