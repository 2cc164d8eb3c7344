/*
 * Checks the lists from which a script's author picks names to insert: which categories a set of
 * flags opens, what each one lists for a model, and what text a picked value describes or inserts.
 * The fixture builds one model with a small definition and three tables. Values and Value both go
 * through SedListValues; the first keeps only the texts, the second returns the whole value that
 * the describing, inserting and second-list calls take. The trigger library gets its items before
 * the definition is moved into the model, where the template tests look them up.
 */
#include "engine/pdm/script_help.h"

#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

using enum SedCategory;
using Texts = std::vector<std::string>;

// ORDERS is the child of CUSTOMER by two columns, and of PRODUCT by one.
class ScriptHelpTest : public HostTest {
protected:
    ScriptHelpTest() {
        // Each function list starts with its key and ends at the "#" line. Only these two are
        // given, so the Functions category has just Number and Date.
        DbmDefinition definition = DefinitionOf(
            "EnableTrigger = Yes\n"
            "NumberFunc =\nabs()\nround()\n#\n"
            "DateFunc =\nnow()\n#\n");
        // Has to come before the move below, after which the local definition no longer holds the
        // library.
        TrgEnsureItems(definition.triggerLibrary);
        PdmSetDbmsDefinition(model, std::move(definition));
        db.Table("CUSTOMER").Key("ID").Key("REGION", "char(2)").Column("NAME");
        db.Table("PRODUCT").Key("SKU");
        db.Table("ORDERS").Key("NUM").Column("ID").Column("REGION", "char(2)").Column("SKU");
        // The name differs from the generated code FK_ORDERS_CUSTOMER, so the tests can see which
        // of the two a text uses.
        ObjSetName(db.Reference("CUSTOMER", "ORDERS", {"ID", "REGION"}), "Ordered by");
        db.Reference("PRODUCT", "ORDERS", {"SKU"});
    }

    PdmTable& Table(std::string_view code) { return db.Table(code); }
    // The code must exist in the model, since the found pointer is dereferenced unchecked.
    PdmReference& Reference(std::string_view code) { return *MdlFindObjectByCode<PdmReference>(model, code); }
    Texts Values(SedCategory category, const PdmTable* table = nullptr, Flags<TrgUse> mask = {}) {
        Texts texts;
        for (const SedValue& value : SedListValues({model, table, mask}, category)) texts.push_back(value.text);
        return texts;
    }
    SedValue Value(SedCategory category, std::string_view text, const PdmTable* table = nullptr) {
        for (const SedValue& value : SedListValues({model, table, {}}, category)) {
            if (value.text == text) return value;
        }
        // The failure is recorded without stopping the test, and the caller goes on with an empty
        // value.
        ADD_FAILURE() << text << " is not listed";
        return {};
    }

    // These three must stay in this order: the reference binds to the owned model and the builder
    // is made from that reference.
    std::unique_ptr<PdmModel> owned = PdmCreateModel();
    PdmModel& model = *owned;
    PdmBuilder db{model};
};

TEST_F(ScriptHelpTest, TablesBringTheirCategoriesAndParentsNeedATable) {
    const ScriptHelpFlags tables{ScriptHelp::Tables, ScriptHelp::Operators};
    using Categories = std::vector<SedCategory>;
    // The Tables flag alone brings Columns and Joins. Parent and child tables depend on the second
    // argument, which says whether there is a current table: without one even an explicit
    // ParentTables flag adds nothing.
    EXPECT_EQ(SedCategories(tables, false, {}), (Categories{Tables, Columns, Joins, Operators}));
    EXPECT_EQ(SedCategories(tables | ScriptHelp::ParentTables, false, {}),
              (Categories{Tables, Columns, Joins, Operators}));
    EXPECT_EQ(SedCategories(tables, true, {}),
              (Categories{Tables, Columns, ParentTables, ChildTables, Joins, Operators}));
    const ScriptHelpFlags trigger{ScriptHelp::Variables, ScriptHelp::Macros, ScriptHelp::TemplateItems,
                                  ScriptHelp::Functions, ScriptHelp::Preview};
    // Template items need a trigger use as well as their flag, so the empty mask leaves them out.
    // Preview opens no category in either case.
    EXPECT_EQ(SedCategories(trigger, false, {}), (Categories{Variables, Macros, Functions}));
    EXPECT_EQ(SedCategories(trigger, false, TrgUse::InsertTrigger),
              (Categories{Variables, Macros, TemplateItems, Functions}));
    EXPECT_EQ(SedCategories(kSedQueryHelpWithRules, true, {}).back(), Rules);
}

TEST_F(ScriptHelpTest, EachCategoryListsWhatTheModelAndTheDefinitionHave) {
    // Sorted by code: ORDERS was created after PRODUCT but is listed before it.
    EXPECT_EQ(Values(Tables), (Texts{"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_EQ(Values(ParentTables, &Table("ORDERS")), (Texts{"CUSTOMER", "PRODUCT"}));
    EXPECT_EQ(Values(ChildTables, &Table("CUSTOMER")), (Texts{"ORDERS"}));
    // Without a table there is nothing to be a parent of, so the list is empty.
    EXPECT_EQ(Values(ParentTables), Texts{});
    // References are listed by code, not by a name such as "Ordered by".
    EXPECT_EQ(Values(Joins), (Texts{"FK_ORDERS_CUSTOMER", "FK_ORDERS_PRODUCT"}));
    // Only the categories whose list the definition has.
    EXPECT_EQ(Values(Functions), (Texts{"Number", "Date"}));
    // The second list holds what belongs to the picked value: the functions up to the "#" line, or
    // a table's columns in the order they were created.
    EXPECT_EQ(SedSecondList(Value(Functions, "Number"), Functions), (Texts{"abs()", "round()"}));
    EXPECT_EQ(SedSecondList(Value(Columns, "CUSTOMER"), Columns), (Texts{"ID", "REGION", "NAME"}));
    // Without its own list, the definition gets the query builder's.
    EXPECT_EQ(Values(Operators).front(), "=");
    EXPECT_EQ(Values(Variables).front(), "%TRIGGER%");
    EXPECT_EQ(Values(Macros).front(), ".DEFINE");
}

TEST_F(ScriptHelpTest, RulesAreListedWhenTheyHaveAnExpression) {
    // It never gets an expression and so must not be listed.
    PdmNamed(PdmCreateRule(model), "EMPTY");
    PdmRule& client = PdmNamed(PdmCreateRule(model), "POSITIVE");
    client.clientExpression = "QTY > 0";
    EXPECT_EQ(Values(Rules), Texts{"POSITIVE"});
    // The macros only quote the rule's code, so the server one can be written although just the
    // client expression was set. The ClientExpression part gives the expression itself.
    EXPECT_EQ(SedRuleText(client, SedRulePart::ClientMacro), ".ClientExpression(POSITIVE)");
    EXPECT_EQ(SedRuleText(client, SedRulePart::ServerMacro), ".ServerExpression(POSITIVE)");
    EXPECT_EQ(SedRuleText(client, SedRulePart::ClientExpression), "QTY > 0");
    // The heading is followed by the name and the code, which PdmNamed made the same.
    EXPECT_EQ(SedDescribeValue(Value(Rules, "POSITIVE"), Rules), "Business Rule:\r\nPOSITIVE\r\nPOSITIVE");
}

TEST_F(ScriptHelpTest, TemplateItemsLeaveOutTableTemplatesOpenItemsAndOtherKinds) {
    const Texts insertItems = Values(TemplateItems, nullptr, TrgUse::InsertTrigger);
    EXPECT_EQ(insertItems.front(), "InsertChildParentExist");
    // InsertTrigger is itself a table's template, and DeleteParentCascade is an item of another
    // kind of trigger; neither is offered inside an insert trigger.
    EXPECT_EQ(std::ranges::count(insertItems, "InsertTrigger"), 0);
    EXPECT_EQ(std::ranges::count(insertItems, "DeleteParentCascade"), 0);
    // Without procedures, the procedure template is of no use.
    EXPECT_EQ(std::ranges::count(Values(TemplateItems, nullptr, TrgUse::CustomProc), "CustomProc"), 0);
    // Marking the item as Zoomed takes it off the list, and the entry after it becomes the first.
    TrgFindTemplateItem(model.definition.triggerLibrary, "InsertChildParentExist")->uses.Set(TrgUse::Zoomed);
    EXPECT_EQ(Values(TemplateItems, nullptr, TrgUse::InsertTrigger).front(), "DeclInsertChildParentExist");

    TrgTemplateItem& item = *TrgFindTemplateItem(model.definition.triggerLibrary, "UseErrorMsgText");
    item.definitionText = "raise";
    // An item is inserted as a macro call, with a dot before its name.
    EXPECT_EQ(SedValueInsertion({.text = "UseErrorMsgText", .item = &item}, TemplateItems), ".UseErrorMsgText");
    EXPECT_EQ(SedTemplateItemValue(item), "raise");
    // Once set, the text for all models wins over the definition's own.
    item.allModelsText = "raise again";
    EXPECT_EQ(SedTemplateItemValue(item), "raise again");
}

TEST_F(ScriptHelpTest, DescriptionsNameTheObjects) {
    // Name, code and label all differ here, so the expected text shows their order.
    ObjSetName(Table("CUSTOMER"), "Customer");
    Table("CUSTOMER").label = "Who buys";
    EXPECT_EQ(SedDescribeValue(Value(Tables, "CUSTOMER"), Tables), "Table:\r\nCustomer\r\nCUSTOMER\r\nWho buys");
    const std::string reference =
        "Reference \"Ordered by\" between\r\nParent Table \"CUSTOMER\" and\r\nChild Table \"ORDERS\":"
        "\r\n\"ID\" = \"ID\"\r\n\"REGION\" = \"REGION\"";
    EXPECT_EQ(SedDescribeValue(Value(Joins, "FK_ORDERS_CUSTOMER"), Joins), reference);
    // A parent table is described through the reference that ties it to the current table, hence
    // the same text as for the join itself.
    EXPECT_EQ(SedDescribeValue(Value(ParentTables, "CUSTOMER", &Table("ORDERS")), ParentTables), reference);
    // Only the first 15 characters are compared, leaving the rest of the description free to
    // change.
    EXPECT_EQ(SedDescribeValue(Value(Macros, ".DEFINE"), Macros).substr(0, 15), "Define a variab");
    // A macro with parameters is inserted with placeholder arguments; a variable goes in as it is
    // listed.
    EXPECT_EQ(SedValueInsertion(Value(Macros, ".ERROR()"), Macros), ".ERROR(0, \"\")");
    EXPECT_EQ(SedValueInsertion(Value(Variables, "%TABLE%"), Variables), "%TABLE%");
}

TEST_F(ScriptHelpTest, JoinsAreWrittenEitherWayRound) {
    const PdmReference& reference = Reference("FK_ORDERS_CUSTOMER");
    EXPECT_EQ(SedReferenceText(reference, SedReferencePart::ParentCode), "CUSTOMER");
    EXPECT_EQ(SedReferenceText(reference, SedReferencePart::ChildCode), "ORDERS");
    EXPECT_EQ(SedReferenceText(reference, SedReferencePart::Code), "FK_ORDERS_CUSTOMER");
    // Each pair of joined columns takes a line, and every line after the first starts with "and".
    // The one-column reference below therefore has no "and", whichever side comes first.
    EXPECT_EQ(SedReferenceText(reference, SedReferencePart::JoinParentFirst),
              "CUSTOMER.ID = ORDERS.ID\r\nand CUSTOMER.REGION = ORDERS.REGION");
    EXPECT_EQ(SedReferenceText(Reference("FK_ORDERS_PRODUCT"), SedReferencePart::JoinChildFirst),
              "ORDERS.SKU = PRODUCT.SKU");
}

TEST(ScriptInsertionTest, ContinuationLinesStartUnderTheFirstCharacter) {
    const std::string tenBlanks(10, ' ');
    // The first line is left alone because it already starts at the insertion column. Later lines
    // get that many blanks, and a lone "\n" becomes "\r\n": with 2, "one\ntwo\r\n" ends in two
    // blanks, since the empty line after the last break is indented too.
    EXPECT_EQ(SedIndentContinuation("one", 10), "one");
    EXPECT_EQ(SedIndentContinuation("one\r\ntwo", 10), "one\r\n" + tenBlanks + "two");
    EXPECT_EQ(SedIndentContinuation("one\ntwo\r\n", 2), "one\r\n  two\r\n  ");
    EXPECT_EQ(SedIndentContinuation("a\r\n\r\nb", 0), "a\r\n\r\nb");
}

}  // namespace
}  // namespace qv
