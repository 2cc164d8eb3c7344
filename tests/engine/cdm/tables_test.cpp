/*
 * Writes a model as text tables and reads the text back in three ways: into a new model, as a
 * paste into a model that already has the same codes, and as a merge that asks before it replaces
 * an object. The fixture builds the same small shop for each test, and the helpers turn models
 * into text and back. The last test copies objects directly, without tables, and passes one map
 * through its calls so that later copies find the earlier ones.
 */
#include "engine/cdm/tables.h"

#include "engine/cdm/duplicate.h"
#include "support/cdm_builder.h"
#include "support/model_prompters.h"
#include "support/test_host.h"

namespace qv {
namespace {

using enum MergeButton;

// The tests rely on the order and codes made here: the entities are CLIENT, ORDER and then PERSON,
// which the inheritance brings in. Tabs and line breaks are put into some values because the
// tables are themselves lines of text.
void BuildShop(CdmBuilder& shop) {
    CdmDomain& money = shop.Domain("Money", "DC8,2");
    money.EditChecks().minimum = "0";
    money.EditChecks().listOfValues = "1\tOne\r\n2\tTwo";
    shop.Entity("Client").Attribute("Credit").InDomain("Money").Id("Client no")->label = "Who pays";
    shop.Entity("Order").Id("Order no")->description = "Two\r\nlines";
    shop.Relationship("Places", "Client", "Order").Roles("places", "is placed by").Dependent();
    shop.Inheritance("Kind", "Client", {"Person"}).specifierCode = "KIND";
    shop.Rule("Solvent", {shop.Find<CdmEntity>("Client"), &money}).serverExpression = "credit > 0";
}

// Writing can change the model despite the const reference: attributes whose numbers do not
// increase are renumbered on the way.
std::string Written(const MdlModel& model) {
    FilStream stream;
    EXPECT_TRUE(CdmWriteModelTables(stream, model));
    return std::string(stream.Contents());
}

// Lists the codes in the model's order with a space between them. Objects marked as deleted are
// left out, as the list call includes them only on request.
template <typename T>
std::string Codes(const MdlModel& model) {
    std::string codes;
    for (const T& object : MdlListOfClass<T>(model)) codes += StrCat(codes.empty() ? "" : " ", object.Code());
    return codes;
}

class CdmTables : public HostTest {
protected:
    CdmTables() { BuildShop(shop); }

    static std::unique_ptr<CdmModel> Load(const std::string& text) {
        auto model = CdmCreateModel();
        FilStream stream(text);
        OidMaps maps;
        // Held until the function returns, so the whole read runs in the loading state.
        const auto loading = ObjSetLoading();
        EXPECT_TRUE(CdmReadModelTables(stream, *model, maps));
        return model;
    }

    // Sends the source through its written form, so a merge sees only what the tables carry. The
    // answers are used up one for each question, and the result is false when the merge was
    // cancelled.
    bool Merge(const MdlModel& source, MdlModel& target, std::deque<MergeButton> answers) {
        prompter = ScriptedMergePrompter(std::move(answers));
        FilStream stream(Written(source));
        OidMaps maps;
        // Cleared first so that a modified target afterwards can only be the merge's doing.
        MdlSetModified(target, false);
        return CdmReadMergeTables(stream, target, maps, prompter);
    }

    CdmBuilder shop;
    // Replaced by each Merge call, and kept here so that a test can read the questions that were
    // asked.
    ScriptedMergePrompter prompter;
};

TEST_F(CdmTables, AModelIsReadBackAsItWasWritten) {
    shop.Model().author = "Ann";
    const std::string text = Written(shop.Model());
    const auto loaded = Load(text);
    EXPECT_EQ(Written(*loaded), text);
    // Equal texts would not show something that the writer itself leaves out, so the links are
    // also followed in the loaded objects.
    const CdmBuilder read(*loaded);
    EXPECT_EQ(read.Find<CdmDataItem>("Credit")->domain->Values(), shop.Domain("Money").Values());
    // The identifier comes first among the attributes although Credit was added before it.
    EXPECT_EQ(read.Find<CdmEntity>("Client")->Attributes().First()->DataItem()->Code(), "CLIENT_NO");
    EXPECT_EQ(read.Find<CdmRule>("Solvent")->AttachedObjects().Count(), 2U);
    EXPECT_EQ(read.Find<CdmInheritance>("Kind")->Code(), "KIND");
}

TEST_F(CdmTables, AttributeRowsHaveTheirColumnsAndIncreasingNumbers) {
    CdmBuilder model;
    const auto attributes = model.Entity("E").Id("a").Attribute("b").Attribute("c")->Attributes().Pointers();
    attributes[1]->number = 5;
    attributes[2]->number = 2;
    EXPECT_NE(PlainLines(Written(model.Model()))
                  .find("@       N5\nOID     N8\nPENT    N8\nENTT    N8\nINFO    N8\nIDTF    N1\nMAND    N1\n"
                        "DISP    N1\nNUMR    N8\n"),
              std::string::npos);
    // A number that is not above the one before it becomes that one plus 1: 1 and 5 stay, and 2
    // becomes 6. Only the renumbered attribute is flagged as modified.
    EXPECT_EQ((std::vector{attributes[0]->number, attributes[1]->number, attributes[2]->number}),
              (std::vector{1, 5, 6}));
    EXPECT_FALSE(attributes[1]->flags.Has(ObjFlag::Modified));
    EXPECT_TRUE(attributes[2]->flags.Has(ObjFlag::Modified));
}

TEST_F(CdmTables, OnlyObjectsThatWereNotMadeHereLeaveADeletionMark) {
    // Built objects start out as new. Without that flag Order counts as known elsewhere, so its
    // deletion is written, while Person, still new, vanishes without a trace. The count of 2 below
    // is Client and the mark for Order.
    shop.Entity("Order")->flags.Clear(ObjFlag::New);
    ObjDelete(shop.Entity("Order"));
    ObjSoftDelete(shop.Entity("Person"));
    const auto loaded = Load(Written(shop.Model()));
    EXPECT_EQ(Codes<CdmEntity>(*loaded), "CLIENT");
    EXPECT_EQ(MdlListOfClass<CdmEntity>(*loaded, Deleted::Include).Count(), 2U);
}

TEST_F(CdmTables, AKeyOfAnotherClassIsNotFound) {
    // References to Order now carry the key of a domain. The reader wants an entity there, so it
    // drops the relationship and leaves Order without its attribute instead of linking the wrong
    // object.
    shop.Entity("Order")->key = shop.Domain("Money").key;
    const auto loaded = Load(Written(shop.Model()));
    EXPECT_EQ(Codes<CdmRelationship>(*loaded), "");
    EXPECT_TRUE(CdmBuilder(*loaded).Entity("Order")->Attributes().empty());
}

TEST_F(CdmTables, PastedObjectsGetCodesOfTheirOwn) {
    FilStream stream(Written(shop.Model()));
    OidMaps maps;
    ASSERT_TRUE(CdmReadPastedTables(stream, shop.Model(), maps));
    // The paste goes into the model it came from, so the codes all clash and the copies get a 2 at
    // the end. Names may repeat and stay as they are, and links between pasted objects lead to the
    // copies: CREDIT2 uses MONEY2.
    EXPECT_EQ(Codes<CdmEntity>(shop.Model()), "CLIENT ORDER PERSON CLIENT2 ORDER2 PERSON2");
    EXPECT_EQ(Codes<CdmInheritance>(shop.Model()), "KIND KIND2");
    const auto* credit = MdlFindObjectByCode<CdmDataItem>(shop.Model(), "CREDIT2");
    EXPECT_EQ(credit->Name(), "Credit");
    EXPECT_EQ(credit->domain->Code(), "MONEY2");
    EXPECT_EQ(RulRulesOf(shop.Entity("Client2")).First()->Code(), "SOLVENT2");
}

TEST_F(CdmTables, AMergeIntoAnEmptyModelAsksNothingAndTakesItsName) {
    ObjSetName(shop.Model(), "Shop");
    CdmBuilder target;
    // With no answers scripted, the merge has to get through without a question.
    ASSERT_TRUE(Merge(shop.Model(), target.Model(), {}));
    EXPECT_EQ(target.Model().Name(), "Shop");
    EXPECT_EQ(MdlCountObjects(target.Model()), MdlCountObjects(shop.Model()));
}

TEST_F(CdmTables, NoToAllKeepsEveryObjectAndFoldsTheFileOntoIt) {
    CdmBuilder file;
    BuildShop(file);
    file.Entity("Client").Attribute("Debt").InDomain("Money")->occurrences = 9;
    const std::size_t before = MdlCountObjects(shop.Model());
    // No covers the domain only, and NoToAll, given for the data item, silences the questions that
    // would follow.
    ASSERT_TRUE(Merge(file.Model(), shop.Model(), {No, NoToAll}));
    EXPECT_EQ(prompter.questions,
              (std::vector<std::string>{"The Domain \"MONEY\" already exists. Do you want to replace it ?",
                                        "The Data Item \"CREDIT\" already exists. Do you want to replace it ?"}));
    // The two additions are the data item Debt and the attribute that puts it into Client. Debt's
    // link to the file's Money ends at the Money already in the model, as a kept object stands in
    // for the file's one.
    EXPECT_EQ(MdlCountObjects(shop.Model()), before + 2);
    EXPECT_EQ(shop.Entity("Client")->occurrences, 0);
    EXPECT_EQ(shop.DataItem("Debt").domain, &shop.Domain("Money"));
}

TEST_F(CdmTables, AReplacedObjectKeepsWhatTheFileLacks) {
    CdmBuilder file;
    file.Entity("Client").Attribute("Credit", "I")->occurrences = 9;
    file.Relationship("Places", "Client", "Order").Roles("", "belongs to");
    shop.Find<CdmRelationship>("Places")->description = "Old";
    const std::size_t before = MdlCountObjects(shop.Model());
    ASSERT_TRUE(Merge(file.Model(), shop.Model(), {YesToAll}));
    EXPECT_TRUE(MdlIsModified(shop.Model()));
    EXPECT_EQ(MdlCountObjects(shop.Model()), before);
    EXPECT_EQ(shop.Entity("Client")->occurrences, 9);
    EXPECT_EQ(shop.Entity("Client")->label, "Who pays");
    EXPECT_EQ(shop.Entity("Order")->description, "Two\r\nlines");
    EXPECT_EQ(shop.DataItem("Credit").dataType, "I");
    EXPECT_EQ(shop.DataItem("Credit").domain, &shop.Domain("Money"));
    const CdmRelationship& places = *shop.Find<CdmRelationship>("Places");
    // An empty role in the file leaves the old role in place, but an empty description on a
    // relationship clears "Old", and the dependence is taken from the file too.
    EXPECT_EQ(StrCat(places.role1, "/", places.role2, "/", places.description), "places/belongs to/");
    EXPECT_FALSE(places.dependent);
}

TEST_F(CdmTables, CancelStopsAMergeAtThatRow) {
    CdmBuilder file;
    for (const char* name : {"First", "Client", "Last"}) file.Entity(name);
    EXPECT_FALSE(Merge(file.Model(), shop.Model(), {Cancel}));
    // First is new and goes in without a question, Client raises the question that is cancelled,
    // and Last is not reached. What was merged before the cancel stays.
    EXPECT_EQ(Codes<CdmEntity>(shop.Model()), "CLIENT ORDER PERSON FIRST");
}

TEST_F(CdmTables, ADuplicateHasItsOwnIdentifiersAndJoinsTheOtherCopies) {
    OidMaps copies;
    const CdmEntity& client = CdmDuplicateEntity(shop.Entity("Client"), copies);
    // An identifier belongs to one entity, so "Client no" is copied for the new client, while
    // Credit is shared between both.
    EXPECT_EQ(Codes<CdmDataItem>(shop.Model()), "CREDIT CLIENT_NO ORDER_NO CLIENT_NO2");
    EXPECT_EQ(client.Attributes().Count(), 2U);
    EXPECT_TRUE(shop.Find<CdmRule>("Solvent")->IsAttachedTo(client));
    const CdmRelationship* places = CdmDuplicateRelationship(*shop.Find<CdmRelationship>("Places"), copies);
    // Client is in the map, so its end moves to the copy. Order was not copied, so the new
    // relationship keeps the original.
    EXPECT_EQ(StrCat(places->Entity1()->Code(), " ", places->Entity2()->Code()), "CLIENT2 ORDER");

    const CdmInheritance& kind = *shop.Find<CdmInheritance>("Kind");
    // The inheritance cannot be copied before its root link, nor can the child link at this point.
    // Once the root has been duplicated with the same map, the same call succeeds and its parent
    // is the copied client.
    EXPECT_EQ(CdmDuplicateInheritance(kind, copies), nullptr);
    EXPECT_EQ(CdmDuplicateInheritanceLink(*kind.ChildLinks().First(), copies), nullptr);
    CdmDuplicateInheritanceRoot(*kind.Root(), copies);
    EXPECT_EQ(CdmDuplicateInheritance(kind, copies)->Parent(), &client);
}

}  // namespace
}  // namespace qv
