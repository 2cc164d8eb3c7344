/*
 * Runs the domain, check parameter and business rule dialogs against small conceptual and physical
 * models, then examines the model they leave. A test queues a script with OnDialog before the call
 * that opens the dialog, and a script queues another one before the click that opens a nested
 * dialog. Answers to message boxes are queued in the same way, ahead of the click that raises
 * them. Each of the two fixtures holds a domain in use, by a data item or by a column, so that a
 * change to the domain can be followed to its user.
 */
#include "windows/modelkit/kit_dialogs.h"

#include "engine/cdm/domains.h"
#include "engine/pdm/domains.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// Returns the object it was given, so a fixture can create and name one in a member initializer.
// "AMOUNT" gives the name amount and the code AMOUNT.
template <typename Object>
Object& Named(Object& object, std::string_view code) {
    ObjSetName(object, StrToLower(code));
    ObjSetCode(object, code);
    return object;
}

class ConceptualKit : public DialogTest {
protected:
    ConceptualKit() {
        amount.Values() = {{}, "DC", 8, 2};
        CdmApplyDomain(price, amount);
    }

    // Must stay first: the members below are created inside this model, and members are
    // initialized in the order of their declaration.
    std::unique_ptr<CdmModel> model = MdlCreate<CdmModel>();
    CdmDomain& amount = Named(CdmCreateDomain(*model), "AMOUNT");
    CdmDataItem& price = Named(CdmCreateDataItem(*model), "PRICE");
};

TEST_F(ConceptualKit, AChangedDomainIsCarriedOverToItsDataItems) {
    OnDialog([&](DialogDriver& list) {
        OnDialog([](DialogDriver& types) {
            EXPECT_EQ(types.Text(IDC_TYPES_CODE), "DC");
            types.Click(IDC_TYPES_FIRST + 12);
            // Only the length is typed. The 2 decimals from the fixture stay, so DC 8,2 becomes
            // MN12,2.
            types.SetText(IDC_TYPES_LENGTH, "12");
            types.Screenshot("data_types");
            types.Click(IDOK);
        });
        list.Click(IDC_CDM_DOMAINS_CHOOSE_TYPE);
        EXPECT_EQ(list.Cell(IDC_CDM_DOMAINS_GRID, 2, 0), "MN12,2");
        list.Click(IDC_NEW);
        list.Type("Blob\r");
        list.Screenshot("cdm_domains");
        Answer(MsgAnswer::Yes);
        list.Click(IDOK);
    });
    EXPECT_TRUE(KitListDomains(nullptr, *model));
    EXPECT_EQ(TakeBoxes(), BoxIds{1119});
    EXPECT_EQ(CdmFormatDataType(price), "MN12,2");
    EXPECT_EQ(CdmFormatDataType(*MdlFindObjectByCode<CdmDomain>(*model, "BLOB")), "MN12,2");
}

// Cancel goes first, while the domain is still untouched. After an OK the comparison with empty
// values could not hold.
TEST_F(ConceptualKit, CheckParametersReachTheObjectOnlyAtOk) {
    for (const int ending : {IDCANCEL, IDOK}) {
        OnDialog([&](DialogDriver& checks) {
            checks.SetText(IDC_CHECKS_MINIMUM, "10");
            checks.Click(IDC_NEW);
            checks.Type("O'Brien\t");
            checks.Screenshot("check_parameters");
            checks.Press('V', {VK_MENU});
            // The rule is put together from the minimum and the list of values, joined by "and",
            // with the quote in O'Brien doubled for SQL.
            EXPECT_EQ(checks.Text(IDC_CHECKS_SERVER_DEFAULT), "AMOUNT >= 10 and \r\nAMOUNT in ('O''Brien')");
            checks.Screenshot("check_rules");
            checks.Click(IDC_CHECKS_SHOW_SERVER_RULE);
            checks.Type("AMOUNT <> 13");
            checks.Click(ending);
        });
        CheckParamsDraft draft{NameAndCode(amount), amount.Values()};
        KitEditCheckParameters(nullptr, amount, draft);
        EXPECT_EQ(StrCat(amount.Checks().minimum, "/", amount.Checks().serverRule),
                  ending == IDOK ? "10/AMOUNT <> 13" : "/");
    }
}

class PhysicalKit : public DialogTest {
protected:
    PhysicalKit() {
        PdmSetDbmsDefinition(*model, ShippedDefinition("SQLITE.DEF"));
        db.Table("ITEM").Column("PRICE");
        PdmApplyDomainToColumn(db.Column("ITEM", "PRICE"), db.Domain("AMOUNT", "decimal(8,2)"));
    }

    std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmBuilder db{*model};
};

TEST_F(PhysicalKit, TheTypeFollowsItsSizesAndADeletedDomainLeavesItsColumns) {
    OnDialog([&](DialogDriver& list) {
        // Length 1 with 2 decimals gives decimal(1,2), and the next click brings box 1507 instead
        // of the columns. Length 2 gives decimal(2,2), and the list opens.
        list.SetText(IDC_PDM_DOMAINS_LENGTH, "1");
        EXPECT_EQ(list.Text(IDC_PDM_DOMAINS_TYPE), "decimal(1,2)");
        list.Click(IDC_REFERENCE);
        EXPECT_EQ(TakeBoxes(), BoxIds{1507});
        list.SetText(IDC_PDM_DOMAINS_LENGTH, "2");
        OnDialog([](DialogDriver& columns) {
            columns.Screenshot("domain_columns");
            columns.Click(IDOK);
        });
        list.Click(IDC_REFERENCE);
        list.Screenshot("pdm_domains");
        list.Click(IDC_DELETE);
        list.Click(IDOK);
    });
    EXPECT_TRUE(KitListDomains(nullptr, *model));
    EXPECT_FALSE(db.Column("ITEM", "PRICE").domain);
    // The column keeps the type it had before the dialog, not the decimal(2,2) that the domain was
    // given just before its deletion.
    EXPECT_EQ(db.Column("ITEM", "PRICE").dataType, "decimal(8,2)");
}

TEST_F(PhysicalKit, ARuleIsCreatedDefinedAndAttachedFromItsObject) {
    PdmColumn& price = db.Column("ITEM", "PRICE");
    const Script define = [](DialogDriver& rule) {
        EXPECT_FALSE(rule.IsEnabled(IDC_RULE_NAME));
        rule.SetText(IDC_RULE_SERVER, "PRICE > 0");
        rule.Screenshot("rule_definition");
        rule.Click(IDOK);
    };
    OnDialog([&](DialogDriver& attached) {
        OnDialog([&](DialogDriver& all) {
            all.Click(IDC_NEW);
            all.Type("Positive\t");
            all.Choose(IDC_RULES_TYPE, "Validation");
            OnDialog(define);
            all.Click(IDC_RULES_DEFINE);
            EXPECT_EQ(all.Cell(IDC_RULES_GRID, 3, 0), "x");
            all.Screenshot("rule_list");
            all.Click(IDOK);
        });
        attached.Click(IDC_OBJECT_RULES_ALL);
        // Making a rule in the full list is one step and attaching it another: New offers the
        // rules to pick from, and row 0 is Positive.
        OnDialog([](DialogDriver& choice) {
            choice.ClickItem(IDC_PICK_LIST, 0);
            choice.Click(IDOK);
        });
        attached.Click(IDC_NEW);
        attached.SetText(IDC_OBJECT_RULES_DESCRIPTION, "Nothing is free.");
        attached.Screenshot("object_rules");
        attached.Click(IDOK);
    });
    EXPECT_TRUE(KitEditObjectRules(nullptr, price));
    const BusinessRule* rule = RulRulesOf(price).First();
    ASSERT_TRUE(rule);
    EXPECT_EQ(StrCat(rule->Code(), "/", rule->description), "POSITIVE/Nothing is free.");
    EXPECT_EQ(rule->type, RuleType::Validation);
    EXPECT_EQ(rule->flagWord, 0x50);
}

}  // namespace
}  // namespace qv
