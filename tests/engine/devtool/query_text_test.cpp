/*
 * Checks the query text that is generated from a view, and the run that writes such queries into a
 * library. The first fixture builds two tables and a reference, and its tests compare the whole
 * text for a parsed or hand-made query. The second adds the in-memory library interface, a home
 * folder and a scripted prompter. Its tests follow a run through its questions to the entries that
 * it leaves, with the answers set before each run.
 */
#include "engine/devtool/query_text.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/devtool/texts.h"
#include "support/kfl_library.h"
#include "support/model_prompters.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

class KfQueryTextTest : public HostTest {
protected:
    // Both tables have to exist before the reference between them is looked up.
    KfQueryTextTest() {
        db.Table("CUSTOMER").Key("CUST_ID").Column("NAME", "varchar(30)").Column("CITY", "varchar(30)");
        db.Table("ORDERS").Key("ORDER_NO").Column("CUST_ID").Column("TOTAL", "numeric(8,2)");
        reference = &db.Reference("CUSTOMER", "ORDERS");
    }

    std::string Text(PdmView& view, KfQueryStyle style = {}) {
        return PlainLines(KfBuildQueryText(view, style).value_or("<none>"));
    }

    PdmBuilder db;
    PdmReference* reference = nullptr;
};

TEST_F(KfQueryTextTest, AJoinOfAReferenceIsAJoinPartAndTheOtherRowsAreConditions) {
    PdmView& view = db.View("CUSTORD",
                            "select c.NAME, upper(o.TOTAL), CITY from CUSTOMER c, ORDERS o "
                            "where c.CUST_ID = o.CUST_ID and o.TOTAL > 10 OR (CITY = 'Paris' or CITY is null) "
                            "order by NAME DESC, o.TOTAL",
                            {"CUSTOMER", "ORDERS"});
    // The reference among the view's objects is what turns the row c.CUST_ID = o.CUST_ID into a
    // JOIN.
    view.objects.Append(*reference);
    // The aliases c and o are replaced by table names, and the bare CITY finds its table. LOGIC
    // holds the connector of the row that follows, so "> 10" carries the "or" and the last row has
    // none. Parentheses stay attached to the operands, and "is null" is split into the operator
    // "is" and the value "null". The sort rows come after the closing parenthesis.
    EXPECT_EQ(Text(view),
              "KFSELECT(\n"
              " TABLE(NAME=\"customer\")\n"
              " TABLE(NAME=\"orders\")\n"
              " COLUMN(NAME=\"customer.name\")\n"
              " COMPUTE(NAME=\"upper(o.total)\")\n"
              " COLUMN(NAME=\"customer.city\")\n"
              " JOIN(LEFT=\"customer.cust_id\" OP=\"=\" RIGHT=\"orders.cust_id\")\n"
              " WHERE(EXP1=\"orders.total\" OP=\">\" EXP2=\"10\" LOGIC=\"or\")\n"
              " WHERE(EXP1=\"(customer.city\" OP=\"=\" EXP2=\"'Paris'\" LOGIC=\"or\")\n"
              " WHERE(EXP1=\"customer.city\" OP=\"is\" EXP2=\"null)\")\n"
              ")\n"
              " ORDER(NAME=\"customer.name\" ASC=no)\n"
              " ORDER(NAME=\"orders.total\" ASC=yes)");

    // Without the reference among the view's objects the row is a condition like the others.
    view.objects = ObjList<>();
    // The tables are put back, so that the reference is the only thing missing.
    view.objects.Append(static_cast<PdmTable&>(db.Table("CUSTOMER")));
    view.objects.Append(static_cast<PdmTable&>(db.Table("ORDERS")));
    EXPECT_NE(Text(view).find(" WHERE(EXP1=\"customer.cust_id\" OP=\"=\" EXP2=\"orders.cust_id\" LOGIC=\"and\")"),
              std::string::npos)
        << Text(view);
}

TEST_F(KfQueryTextTest, AConnectorInCapitalsIsRead) {
    PdmView& view = db.View("V", "select NAME from CUSTOMER", {"CUSTOMER"});
    // Set directly, past the parser, to give a connector in capitals and an operator that holds
    // "is null" with an empty right side. The text must come out as if both had been parsed.
    view.query.whereItems = {{"", "NAME", "=", "'A'", ""}, {"OR", "CITY", "is null", "", ""}};
    EXPECT_EQ(Text(view),
              "KFSELECT(\n"
              " TABLE(NAME=\"customer\")\n"
              " COLUMN(NAME=\"customer.name\")\n"
              " WHERE(EXP1=\"customer.name\" OP=\"=\" EXP2=\"'A'\" LOGIC=\"or\")\n"
              " WHERE(EXP1=\"customer.city\" OP=\"is\" EXP2=\"null\")\n"
              ")");
}

TEST_F(KfQueryTextTest, CaseQuotesGroupsAndHavingRows) {
    PdmView& view = db.View("V",
                            "select CITY, count(*) from CUSTOMER group by CITY having count(*) > 1 "
                            "and count(*) is not null",
                            {"CUSTOMER"});
    PdmNamed(static_cast<PdmTable&>(db.Table("CUSTOMER")), "My\"Table");
    // The table was renamed after the query was read, so the query's own mention of it needs the
    // same name for the two to match.
    view.query.fromItems[0].table = "My\"Table";
    // With case kept, the names stay in capitals, and the quote inside the table's name is written
    // as ~" so that it does not end the value.
    EXPECT_EQ(Text(view, {.caseSensitive = true}),
              "KFSELECT(\n"
              " TABLE(NAME=\"My~\"Table\")\n"
              " COLUMN(NAME=\"My~\"Table.CITY\")\n"
              " COMPUTE(NAME=\"count(*)\")\n"
              " GROUP(NAME=\"My~\"Table.CITY\")\n"
              " HAVING(EXP1=\"count(*)\" OP=\">\" EXP2=\"1\" LOGIC=\"and\")\n"
              " HAVING(EXP1=\"count(*)\" OP=\"is not\" EXP2=\"null\")\n"
              ")");
    // The quote of the name opens a quoted stretch, whose case stays.
    EXPECT_TRUE(
        Text(view, {.embedded = true}).starts_with("KFSELECT(\n TABLE(NAME=~\"my~\"Table~\")\n COLUMN(NAME=~\""))
        << Text(view, {.embedded = true});
}

TEST_F(KfQueryTextTest, AViewWithoutTablesHasNoQuery) {
    PdmView& empty = db.View("EMPTY", "");
    // A view without a query gives no entry at all, rather than one with an empty text.
    EXPECT_EQ(KfMakeQueryEntry(empty, {}), std::nullopt);
    PdmView& plain = db.View("PLAIN", "select NAME from CUSTOMER", {"CUSTOMER"});
    plain.label = "Plain names";
    const std::optional<UlkEntry> entry = KfMakeQueryEntry(plain, {});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "PLAIN");
    EXPECT_EQ(entry->comment, "Plain names");
    EXPECT_EQ(entry->kind, kUlkQuery);
    EXPECT_EQ(PlainLines(*entry->text), "KFSELECT(\n TABLE(NAME=\"customer\")\n COLUMN(NAME=\"customer.name\")\n)");
}

class KfQueryRunTest : public KfQueryTextTest {
protected:
    // The base constructor has already made CUSTOMER, which the view CUSTVIEW needs. The interface
    // is loaded here, so the tests can use the library calls at once.
    KfQueryRunTest() {
        files[std::string(kDefaults)] = KflLibrary{"defaults", {{"default", 0, "Default", "app"}}};
        UlkInstallPlatform({.load = [this] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; },
                            .showCompileError =
                                [this](const UlkCompileError* error, const UlkEntry& entry) {
                                    shown.push_back(StrCat(entry.name, error ? ":" + StrFromLong(error->line) : ""));
                                }});
        EXPECT_TRUE(UlkLoadInterface());
        // The default library kDefaults lies in this folder.
        IniWriteAppString(kHomeKey, "C:\\tool");
        db.View("CUSTVIEW", "select NAME from CUSTOMER", {"CUSTOMER"});
    }
    // The installed functions point to this fixture and must not outlive it.
    ~KfQueryRunTest() override { UlkInstallPlatform({}); }

    std::vector<std::string> Entries(std::string_view library) {
        // Looking up a library by index adds an empty one when it is absent, so call this only for
        // a library that should exist.
        std::vector<std::string> names;
        for (const KflEntry& entry : files[std::string(library)].entries) names.push_back(entry.name);
        return names;
    }

    static constexpr std::string_view kDefaults = "C:\\tool\\qvdef.kfl";
    KflFiles files;
    std::vector<std::string> shown;
    ScriptedMergePrompter prompter;
    // Declared last, since it is made from db and prompter.
    KfQueryRun run{db.Model(), prompter, "C:\\work\\shop.kfl", "shop"};
};

TEST_F(KfQueryRunTest, MissingLibraryAndApplicationAreMadeWhenTheUserWants) {
    // Its parenthesis is never closed, so this view fails to compile while CUSTVIEW beside it
    // succeeds.
    db.View("BADVIEW", "select NAME from CUSTOMER where (NAME = 'x'", {"CUSTOMER"});
    Answer(MsgAnswer::No);
    EXPECT_EQ(KfGenerateQueries(run), KfQueryOutcome::NotGenerated);
    EXPECT_EQ(TakeBoxes(), BoxIds{14061});
    // Tests with contains, because an index would itself add the library that must not be there.
    EXPECT_FALSE(files.contains(run.library));

    // The library is made, and the application in it without a further question, from the template since the
    // default library has no "shop". The view that does not compile is shown, and the run has failed.
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(KfGenerateQueries(run), KfQueryOutcome::CompileFailed);
    EXPECT_EQ(TakeBoxes(), BoxIds{14061});
    // The failed view does not undo the run: the application and the good query stay in the
    // library.
    EXPECT_EQ(Entries(run.library), (std::vector<std::string>{"shop", "CUSTVIEW"}));
    EXPECT_TRUE(files[run.library].comment.starts_with("Library Created from model ")) << files[run.library].comment;
    EXPECT_EQ(shown, std::vector<std::string>{"BADVIEW:1"});
    Answer(MsgAnswer::No);
    // The wrapper turns the outcome into true or false and adds a closing box, 14031 here and
    // 14030 after a run that went well.
    EXPECT_FALSE(KfRunQueryGeneration(run));
    EXPECT_EQ(TakeBoxes(), (BoxIds{14061, 14031}));
}

TEST_F(KfQueryRunTest, AListedQueryIsReplacedOnlyWhenTheUserSaysSo) {
    // The run asks for the library again unless the host has a file of that name, so both the file
    // and the content in files are needed here.
    host.files.Put(run.library, "");
    files[run.library] = KflLibrary{"", {{"shop", 0, "", "app"}, {"custview", 4, "", "KFSELECT()"}}};
    ASSERT_FALSE(UlkListEntries(run.library, kUlkApplication).empty());

    prompter.answers = {MergeButton::No};
    // Refusing one replacement skips that query but does not fail the run. Cancel, tried next,
    // ends it as not generated.
    EXPECT_TRUE(KfRunQueryGeneration(run));
    EXPECT_EQ(TakeBoxes(), BoxIds{14030});
    // The entry is "custview" and the view CUSTVIEW, so the clash is found without regard to case.
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"Do you want to replace the query CUSTVIEW?"});
    EXPECT_EQ(files[run.library].entries[1].source, "KFSELECT()");

    prompter.answers = {MergeButton::Cancel};
    EXPECT_EQ(KfGenerateQueries(run), KfQueryOutcome::NotGenerated);
    prompter.answers = {MergeButton::Yes};
    EXPECT_EQ(KfGenerateQueries(run), KfQueryOutcome::Generated);
    // Replaced in its place: the query is still the second entry.
    EXPECT_TRUE(files[run.library].entries[1].source.starts_with("KFSELECT(\r\n TABLE(NAME=\"customer\")"));

    // An application of the library that is not there is asked for.
    run.application = "other";
    Answer(MsgAnswer::No);
    EXPECT_EQ(KfGenerateQueries(run), KfQueryOutcome::NotGenerated);
    EXPECT_EQ(TakeBoxes(), BoxIds{14070});
}

}  // namespace
}  // namespace qv
