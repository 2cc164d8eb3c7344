/*
 * Feeds table dumps in text form to the import and checks which domains and data items a model
 * gains, replaces or keeps, which questions are asked and which outcome comes back. The tests go
 * through Import, which runs PviImportTables on a string with prepared answers, except the last,
 * which runs PviImportFile on files of the test host and checks the message boxes. Imports within
 * one test share the model, so a later one meets what an earlier one left.
 */
#include "engine/import/process_modeller.h"

#include "engine/core/settings.h"
#include "support/cdm_diagram.h"
#include "support/model_prompters.h"
#include "support/test_host.h"

namespace qv {
namespace {

using enum MergeButton;

constexpr std::string_view kShop = "C:\\WORK\\SHOP.OFM";

// The fixture has domains MONEY and CODE (and GONE, deleted), then data items PRICE (of MONEY), CLIENT_CODE (of CODE)
// and AMOUNT, and then a domain LATE that comes too late to be read.
std::string ShopFile() {
    return ReadCheckoutFile("tests/engine/import/fixtures/shop.ofm").value();
}

// Joins the codes in list order with single blanks, so one comparison checks count, order and
// spelling at once; an empty list gives "".
std::string CodesOf(const MdlModel& model, ClassId id) {
    std::string codes;
    for (const ObjHeader& object : MdlListOfClass(model, id)) codes += StrCat(codes.empty() ? "" : " ", object.Code());
    return codes;
}

class ProcessImport : public HostTest {
protected:
    // Each call starts with a new prompter, so the questions checked afterwards are those of the
    // latest import. The model is not reset.
    PviOutcome Import(std::string text, std::deque<MergeButton> answers = {}) {
        prompter = ScriptedMergePrompter(std::move(answers));
        FilStream stream(std::move(text));
        return PviImportTables(stream, model.document.model, prompter);
    }

    std::string Domains() const { return CodesOf(model.document.model, CdmDomain::kClass.id); }
    std::string DataItems() const { return CodesOf(model.document.model, CdmDataItem::kClass.id); }
    // The code must be in the model, since the result of the lookup is dereferenced unchecked. The
    // same holds for ItemOf.
    CdmDomain& DomainOf(std::string_view code) const {
        return *MdlFindObjectByCode<CdmDomain>(model.document.model, code);
    }
    CdmDataItem& ItemOf(std::string_view code) const {
        return *MdlFindObjectByCode<CdmDataItem>(model.document.model, code);
    }

    CdmDiagram model;
    ScriptedMergePrompter prompter;
};

TEST_F(ProcessImport, DomainsAndDataItemsJoinTheModelWithTheirValues) {
    EXPECT_EQ(Import(ShopFile()), PviOutcome::Imported);
    EXPECT_EQ(Domains(), "MONEY CODE");
    EXPECT_EQ(DataItems(), "PRICE CLIENT_CODE AMOUNT");
    const CdmDomain& money = DomainOf("MONEY");
    EXPECT_EQ(money.Name(), "Money");
    EXPECT_EQ(std::string(money.dataType), "DC");
    EXPECT_EQ(money.length, 8);
    EXPECT_EQ(money.precision, 2);
    EXPECT_EQ(std::string(money.Checks().minimum), "0");
    EXPECT_EQ(std::string(money.Checks().listOfValues), "1 One");
    EXPECT_EQ(std::string(money.Checks().serverRule), "money >= 0");
    const CdmDataItem& price = ItemOf("PRICE");
    EXPECT_EQ(price.domain.Get(), &money);
    EXPECT_EQ(std::string(price.label), "Unit price");
    EXPECT_EQ(std::string(price.description), "What one costs");
    EXPECT_EQ(ItemOf("CLIENT_CODE").domain.Get(), &DomainOf("CODE"));
    EXPECT_EQ(ItemOf("AMOUNT").domain.Get(), nullptr);
    EXPECT_TRUE(MdlIsModified(model.document.model));
    EXPECT_TRUE(prompter.questions.empty());
}

// After No the existing domain keeps its name and length, yet CLIENT_CODE from the file is still
// linked to it. CODE comes first in the list because it was there before MONEY was added.
TEST_F(ProcessImport, NoKeepsTheDomainForTheFilesDataItems) {
    CdmDomain& kept = model.build.Domain("Our code", "A4");
    ObjSetCode(kept, "CODE");
    EXPECT_EQ(Import(ShopFile(), {No}), PviOutcome::Imported);
    ASSERT_EQ(prompter.questions.size(), 1U);
    EXPECT_EQ(prompter.questions[0], "The Domain \"CODE\" already exists. Do you want to replace it ?");
    EXPECT_EQ(Domains(), "CODE MONEY");
    EXPECT_EQ(kept.Name(), "Our code");
    EXPECT_EQ(kept.length, 4);
    EXPECT_EQ(ItemOf("CLIENT_CODE").domain.Get(), &kept);
}

// The one question is for the domain MONEY; the answer then also covers the data item CLIENT_CODE,
// so it carries over from one table to the next. The item clashes through the code made from its
// name "Client code".
TEST_F(ProcessImport, YesToAllReplacesEveryLaterClashWithoutAsking) {
    CdmDomain& money = model.build.Domain("Cash", "N");
    ObjSetCode(money, "MONEY");
    money.EditChecks().clientRule = "ours";
    CdmDataItem& client = model.build.DataItem("Client code");
    client.label = "Who";
    // Building the objects may have marked them modified; clearing the whole tree first means that
    // the flag checked at the end comes from the import.
    MdlSetModifiedTree(model.document.model, false);
    EXPECT_EQ(Import(ShopFile(), {YesToAll}), PviOutcome::Imported);
    EXPECT_EQ(prompter.questions.size(), 1U);
    EXPECT_EQ(Domains(), "MONEY CODE");
    EXPECT_EQ(money.Name(), "Money");
    EXPECT_EQ(std::string(money.dataType), "DC");
    EXPECT_EQ(std::string(money.Checks().clientRule), "ours") << "a rule that the row lacks stays";
    EXPECT_EQ(client.domain.Get(), &DomainOf("CODE"));
    EXPECT_EQ(std::string(client.label), "Who") << "an empty label leaves the item its own";
    EXPECT_TRUE(client.flags.Has(ObjFlag::Modified));
}

// Only replacing, nothing new: the model must still be modified, or Close would not ask to save.
TEST_F(ProcessImport, ReplacingMarksTheModelModified) {
    model.build.Domain("Code");
    MdlSetModifiedTree(model.document.model, false);
    // The values of a row stand one to a line in the order of the columns: 0 for @, 1 for OID, 2
    // for DOMN, then name, code and 12 for MLEN, which becomes the length.
    const std::string onlyCode =
        "/BEGIN_TABLE DFDDOMN\n@ N5\nOID N8\nDOMN N8\nNAME A30\nCODE A30\nMLEN N8\n/BEGIN_DATA DFDDOMN\n"
        "0\n1\n2\nCode\nCODE\n12\n/END_TABLE DFDDOMN\n";
    EXPECT_EQ(Import(onlyCode, {Yes}), PviOutcome::Imported);
    EXPECT_EQ(DomainOf("CODE").length, 12);
    EXPECT_TRUE(MdlIsModified(model.document.model));
}

// Nothing is rolled back: MONEY precedes CODE in the file and stays in the model, while the clash
// on CODE ends the import before any data item is read.
TEST_F(ProcessImport, CancelFailsAndKeepsWhatWasTaken) {
    ObjSetCode(model.build.Domain("Ours"), "CODE");
    EXPECT_EQ(Import(ShopFile(), {Cancel}), PviOutcome::Failed);
    EXPECT_EQ(Domains(), "CODE MONEY");
    EXPECT_EQ(DataItems(), "");
}

TEST_F(ProcessImport, CodesAreComparedWithTheirCase) {
    ObjSetCode(model.build.Domain("Small money"), "money");
    EXPECT_EQ(Import(ShopFile()), PviOutcome::Imported);
    EXPECT_EQ(Domains(), "money MONEY CODE");
}

TEST_F(ProcessImport, TablesWithoutRowsHoldNoData) {
    // The 4 in the @ column marks the row as deleted, where a live row has 0, so the table counts
    // as empty.
    const std::string deletedOnly =
        "/BEGIN_TABLE DFDDOMN\n@ N5\nOID N8\nDOMN N8\nCODE A30\n/BEGIN_DATA DFDDOMN\n4\n1\n2\nX\n/END_TABLE DFDDOMN\n";
    EXPECT_EQ(Import(deletedOnly), PviOutcome::NoData);
    EXPECT_EQ(Import("/BEGIN_TABLE DFDFLOW\nNAME A30\n/BEGIN_DATA DFDFLOW\nx\n/END_TABLE DFDFLOW\n"),
              PviOutcome::NoData);
    EXPECT_EQ(Domains(), "");
}

// The marker must occur in the fixture: if find gave npos, substr would keep the whole text and
// nothing would be cut.
TEST_F(ProcessImport, ACutTableFails) {
    const std::string shop = ShopFile();
    EXPECT_EQ(Import(shop.substr(0, shop.find("/END_TABLE DFDINFO"))), PviOutcome::Failed);
}

// The steps build on each other, as all four use one model and one path. A file with nothing to
// import still returns true, with box 1221 instead of 1220; a missing header and a cancelled merge
// both return false and end with box 1222.
TEST_F(ProcessImport, TheCommandTellsHowItEnded) {
    host.files.Put(kShop, ShopFile());
    EXPECT_TRUE(PviImportFile(model.document, kShop, prompter));
    EXPECT_EQ(TakeBoxes(), BoxIds{1220});
    EXPECT_EQ(IniReadAppString(kDfdPathKey), "C:\\WORK\\");

    const std::string shop = ShopFile();
    const std::string noHeader = shop.substr(shop.find("/BEGIN_TABLE DFDMODL"));
    host.files.Put(kShop, noHeader);
    EXPECT_FALSE(PviImportFile(model.document, kShop, prompter));
    EXPECT_EQ(TakeBoxes(), (BoxIds{26011, 1222}));

    host.files.Put(kShop, shop.substr(0, shop.find("/BEGIN_TABLE DFDDOMN")));
    EXPECT_TRUE(PviImportFile(model.document, kShop, prompter));
    EXPECT_EQ(TakeBoxes(), BoxIds{1221});

    // Cancel gets its question because the first step already put the same codes into the model.
    prompter = ScriptedMergePrompter({Cancel});
    host.files.Put(kShop, shop);
    EXPECT_FALSE(PviImportFile(model.document, kShop, prompter));
    EXPECT_EQ(TakeBoxes(), BoxIds{1222});
}

}  // namespace
}  // namespace qv
