/*
 * Runs the exchange of column attributes between a model and a TeamWindows repository against real
 * databases, in both directions. Generation writes the model's SW_ values into column_x_property;
 * reverse turns the repository's properties, lists and values into attributes, constants and
 * values of the model. The fixture fills a PostgreSQL repository and a one-table model, and the
 * tests run both directions through one TwSession. They then compare the rows, the model's
 * modified flag and the ids of the message boxes. TakeBoxes also hands over the boxes of earlier
 * runs that nobody took, so its place among the runs decides what a test expects. A last group
 * needs no repository and checks how data type names are mapped.
 */
#include "engine/devtool/teamwindows.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"
#include "support/tw_repository.h"

namespace qv {
namespace {

constexpr int32_t kColumnType = PdmColumn::kClass.id;

// The TeamWindows repository on PostgreSQL, whose tables have owners, read back with its own client.
class TwRepository : public HostTest {
protected:
    // The body runs after all the members below are built, so the model, the connection and the
    // session already exist here. The label, type and length given to the two columns are what the
    // placeholders in the first generation test expand to.
    TwRepository() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("POSTGRES.DEF"));
        db.Table("customer").Key("id").Column("name", "VARCHAR");
        PdmColumn& name = Name();
        name.label = "Name";
        name.length = 30;
        Id().label = "Id";
        Id().dataType = "integer";
        EXPECT_EQ(database.RunClient(StrCat(TwRepositoryDdl(), kRepositoryRows)), "");
        session.owner = "public";
        session.workingDatabase = "sales";
        TwBeginSession(session);
    }

    // Database 1 belongs to tester, so its tables appear as tester.customer, while database 2
    // gives rows that a run on sales must not touch. Hidden is the one property with an item index
    // other than 0, and reverse is expected to pass it over. Width has a list entry although it is
    // a Number, which must not become a constant.
    static constexpr std::string_view kRepositoryRows =
        "insert into database_details values (0, 'SYSTEM', 'SYSADM'), (1, 'sales', 'tester'), (2, 'stock', 'keeper');\n"
        "insert into sqlwin_properties values ('Width', 0, null, 'Number', 'Y', 'Display width'), "
        "('Visible', 0, null, 'Boolean', 'Y', 'Shown'), ('Base Colour', 0, null, 'List', 'Y', 'Colour'), "
        "('Remark', 0, null, 'String', 'Y', 'Remark'), ('Hidden', 1, null, 'String', 'Y', 'Of an item');\n"
        "insert into tw_validate_list values ('Base Colour', 'red'), ('Base Colour', 'green'), "
        "('Width', 'wide');\n";

    PdmColumn& Id() { return db.Column("customer", "id"); }
    PdmColumn& Name() { return db.Column("customer", "name"); }

    // Defines the attributes by hand for tests that generate without a reverse first. The names
    // are those of the repository with SW_ in front, and a list property has a type named after
    // itself with the blank replaced: Base Colour gives Base_Colour. SW_Missing has no row in
    // sqlwin_properties, so it stands for an attribute that the repository does not know.
    void DefineProperties() {
        // Only the first element names std::pair, because it fixes the element type of the list;
        // the braces after it are converted to that type.
        for (const auto& [name, type] : {std::pair{"SW_Width", "Number"},
                                         {"SW_Visible", "Boolean"},
                                         {"SW_Base Colour", "Base_Colour"},
                                         {"SW_Remark", "String"},
                                         {"SW_Missing", "String"}}) {
            KfDefineAttribute(set, name, kColumnType, type, "");
        }
    }

    // A failed ASSERT_TRUE leaves this helper only, not the test that called it, so the test goes
    // on with the value unset.
    void Set(PdmColumn& column, std::string_view attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, column, attribute, value, ExaExpand::Yes)) << attribute;
    }

    // Reads the value without expanding it. An attribute that yields no value at all shows as
    // (undefined), which keeps it apart from one that is defined but empty.
    std::string Value(PdmColumn& column, std::string_view attribute) {
        return ExaGetValueText(set, column, attribute, ExaExpand::No).value_or("(undefined)");
    }

    std::string Rows(std::string_view query) { return database.ClientRows(query); }
    std::string Values() {
        return Rows(
            "select database_no, tbname, colname, property_name, attribute_value from column_x_property "
            "order by colname, property_name");
    }
    // Which row versions there are: a row rewritten, even with the same value, gets a new one.
    std::string Versions() { return Rows("select xmin from column_x_property order by colname, property_name"); }

    // The order of these members matters: they are built from top to bottom, the set needs the
    // model of db, and the session needs both that model and the connection of database. Moving
    // session up would hand it objects that are not built yet.
    TestDatabase database{Dbms::PostgreSQL};
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    TwSession session{db.Model(), database.connection};
};

// Nine values are set and six arrive. For id, 1.5 is not taken as a Number, pink is not in the
// list of Base Colour, and SW_Missing has no property. The rest are stored as they were typed, so
// FALSE, true and 1 000 keep their case and their blank.
TEST_F(TwRepository, GenerationWritesTheAcceptedValuesUnderTheUsersTableNames) {
    DefineProperties();
    Set(Id(), "SW_Width", "1.5");
    Set(Id(), "SW_Visible", "FALSE");
    Set(Id(), "SW_Base Colour", "pink");
    Set(Id(), "SW_Remark", "%ColumnLabel%/%DataType%/%Length%");
    Set(Id(), "SW_Missing", "x");
    Set(Name(), "SW_Width", "1 000");
    Set(Name(), "SW_Visible", "true");
    Set(Name(), "SW_Base Colour", "red");
    Set(Name(), "SW_Remark", "%ColumnLabel%/%DataType%/%Length%");
    ASSERT_TRUE(TwRunGeneration(session));
    // Throughout these tests a generation that succeeds ends with box 15003 and one that fails
    // with 15004; a reverse ends with 15005 or 15006. Values that are left out bring boxes of
    // their own but do not make the run fail.
    EXPECT_EQ(TakeBoxes(), (BoxIds{15502, 15504, 15501, 15003}));
    // The rows are ordered by column and property. The data type of name expands to String, while
    // the lower-case integer of id expands to nothing, which leaves the two slashes side by side;
    // TwDataTypeOf is likewise case-sensitive.
    EXPECT_EQ(Values(),
              "1|tester.customer|id|Remark|Id//10\n"
              "1|tester.customer|id|Visible|FALSE\n"
              "1|tester.customer|name|Base Colour|red\n"
              "1|tester.customer|name|Remark|Name/String/30\n"
              "1|tester.customer|name|Visible|true\n"
              "1|tester.customer|name|Width|1 000");
    EXPECT_EQ(XlkIniReadString(kTwIniSection, "RepositoryOwner"), "public");
    EXPECT_EQ(XlkIniReadString(kTwIniSection, "WorkingDatabase"), "sales");

    // Unchanged values are left as they are; a changed one replaces its row.
    const std::string versions = Versions();
    ASSERT_TRUE(TwRunGeneration(session));
    EXPECT_EQ(Versions(), versions);
    Set(Name(), "SW_Visible", "False");
    ASSERT_TRUE(TwRunGeneration(session));
    EXPECT_EQ(Rows("select attribute_value from column_x_property where property_name = 'Visible' order by colname"),
              "FALSE\nFalse");
    // Still two rows for id and four for name: the new Visible took the place of the old one
    // instead of being added beside it.
    EXPECT_EQ(Rows("select count(*) from column_x_property"), "6");
}

TEST_F(TwRepository, AValueGoesOutAndComesBackAsFarAsTheRepositoryHoldsIt) {
    DefineProperties();
    const std::string fifty(50, 'f');
    // 60 letters and 10 digits make 70 characters, of which the repository keeps the first 60. The
    // digits differ from the letters so that a cut value cannot be mistaken for the whole one.
    const std::string seventy = StrCat(std::string(60, 's'), "0123456789");
    Set(Name(), "SW_Remark", fifty);
    Set(Id(), "SW_Remark", seventy);
    ASSERT_TRUE(TwRunGeneration(session));
    EXPECT_EQ(Rows("select attribute_value from column_x_property order by colname"),
              StrCat(std::string(60, 's'), "\n", fifty));
    const std::string versions = Versions();
    ASSERT_TRUE(TwRunGeneration(session));
    // The stored row has to be compared with the value as cut to 60 characters. Compared with all
    // 70, the row of id would look changed and be rewritten on every run.
    EXPECT_EQ(Versions(), versions);

    session.imports = {.values = true, .userAttributes = false, .listsOfValues = false};
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(TwRunReverse(session));
    // The 60 characters that come back are the start of the model's 70, so they count as
    // unchanged: the longer text survives and the model is not marked as modified.
    EXPECT_EQ(Value(Id(), "SW_Remark"), seventy);
    EXPECT_EQ(Value(Name(), "SW_Remark"), fifty);
    EXPECT_FALSE(MdlIsModified(db.Model()));

    // 49 letters and a quote make 50 characters. The quote is doubled only in the SQL below, and
    // the model must receive it single.
    const std::string edited = StrCat(std::string(49, 'e'), "'");
    ASSERT_EQ(database.RunClient(StrCat("update column_x_property set attribute_value = '", std::string(49, 'e'),
                                        "''' where colname = 'name';")),
              "");
    ASSERT_TRUE(TwRunReverse(session));
    EXPECT_EQ(Value(Name(), "SW_Remark"), edited);
    EXPECT_TRUE(MdlIsModified(db.Model()));
    EXPECT_EQ(TakeBoxes(), (BoxIds{15003, 15003, 15005, 15005}));
}

TEST_F(TwRepository, ReverseDefinesThePropertiesAndMakesConstantsOfTheLists) {
    // The same table and column occur under two databases. The session works on sales, which is
    // number 1 and owned by tester, so 12 must be read and the 99 of keeper.customer ignored.
    ASSERT_EQ(database.RunClient("insert into column_x_property values (1, 'tester.customer', 'name', 'Width', '12'), "
                                 "(2, 'keeper.customer', 'name', 'Width', '99'), "
                                 "(1, 'tester.customer', 'name', 'Base Colour', 'green');"),
              "");
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(TwRunReverse(session));
    EXPECT_EQ(TakeBoxes(), BoxIds{15005});
    const ExaAttribute* width = ExaFindDef(set, kColumnType, "SW_Width");
    ASSERT_TRUE(width);
    EXPECT_EQ(width->type.view(), "Number");
    EXPECT_EQ(width->label.view(), "Display width");
    const ExaAttribute* colour = ExaFindDef(set, kColumnType, "SW_Base Colour");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->type.view(), "Base_Colour");
    EXPECT_FALSE(ExaFindDef(set, kColumnType, "SW_Hidden"));
    EXPECT_EQ(ExaGetConstantValue(set, "red", "Base_Colour"), "red");
    EXPECT_EQ(ExaGetConstantValue(set, "green", "Base_Colour"), "green");
    EXPECT_FALSE(ExaGetConstantValue(set, "wide", "Number"));
    EXPECT_EQ(Value(Name(), "SW_Width"), "12");
    EXPECT_EQ(Value(Name(), "SW_Base Colour"), "green");
    // The property is now defined for every column, so id has an empty value here and not
    // (undefined).
    EXPECT_EQ(Value(Id(), "SW_Width"), "");
    EXPECT_TRUE(MdlIsModified(db.Model()));
    // The default passed is false, so true can come only from an entry that the run wrote.
    EXPECT_TRUE(XlkIniReadBool(kTwIniSection, "LOVImport", false));

    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(TwRunReverse(session));
    // A second reverse over the same repository finds its definitions, constants and values
    // already there and must not mark the model as modified.
    EXPECT_FALSE(MdlIsModified(db.Model()));
}

// Each failure leaves the repository as it was, and the next run from the same dialog starts afresh.
TEST_F(TwRepository, AFailedRunIsRolledBack) {
    DefineProperties();
    Set(Id(), "SW_Remark", "first");
    Set(Name(), "SW_Remark", "first");
    ASSERT_TRUE(TwRunGeneration(session));
    // Sets up two ways to fail. The check refuses a row at the statement itself, while the
    // deferred trigger raises its error at the commit, after each statement has succeeded. The
    // trigger fires on inserts only, so the late case relies on a changed value being inserted
    // anew and not updated in place.
    ASSERT_EQ(database.RunClient("alter table column_x_property add check (attribute_value <> 'refused');\n"
                                 "create function refuse_late() returns trigger as $$ begin "
                                 "if new.attribute_value = 'late' then raise exception 'too late'; end if; "
                                 "return new; end $$ language plpgsql;\n"
                                 "create constraint trigger late after insert on column_x_property "
                                 "deferrable initially deferred for each row execute function refuse_late();"),
              "");
    TakeBoxes();
    Set(Id(), "SW_Remark", "second");
    Set(Name(), "SW_Remark", "refused");
    EXPECT_FALSE(TwRunGeneration(session));
    EXPECT_EQ(TakeBoxes().back(), 15004);
    // Id was to become second in the same run, and its own value is acceptable. That it still
    // reads first shows that the whole run is undone, not just the refused row.
    EXPECT_EQ(Rows("select attribute_value from column_x_property order by colname"), "first\nfirst");

    // The insert is refused only when the transaction commits.
    Set(Name(), "SW_Remark", "late");
    EXPECT_FALSE(TwRunGeneration(session));
    const BoxIds boxes = TakeBoxes();
    ASSERT_GE(boxes.size(), 2U);
    EXPECT_EQ(boxes.back(), 15004);
    EXPECT_EQ(Rows("select attribute_value from column_x_property order by colname"), "first\nfirst");

    Set(Name(), "SW_Remark", "accepted");
    ASSERT_TRUE(TwRunGeneration(session));
    // The value of id was kept in the model through both failed runs, so it is written now
    // together with the accepted one.
    EXPECT_EQ(Rows("select attribute_value from column_x_property order by colname"), "second\naccepted");

    session.workingDatabase = "";
    EXPECT_FALSE(TwRunGeneration(session));
    session.workingDatabase = "unknown";
    EXPECT_FALSE(TwRunReverse(session));
    session.owner = "nobody";
    EXPECT_FALSE(TwRunGeneration(session));
    // The first box is from the accepted run above. The working database stays unknown when the
    // owner becomes nobody, so the last run has both of them wrong.
    EXPECT_EQ(TakeBoxes(), (BoxIds{15003, 15004, 15006, 15500, 15004}));
}

TEST_F(TwRepository, OwnersAreListedAndQuoted) {
    // The schema is named we"ird. Inside a quoted SQL identifier the quote is doubled, while the
    // session and the list of owners use the plain name. Its sales has number 3 and owner odd, so
    // a row tells which repository it was written through.
    ASSERT_EQ(database.RunClient(StrCat("create schema \"we\"\"ird\";\n", TwRepositoryDdl("\"we\"\"ird\"."),
                                        "insert into \"we\"\"ird\".database_details values (3, 'sales', 'odd');\n")),
              "");
    std::vector<std::string> owners;
    ASSERT_TRUE(TwListOwners(session, owners));
    // Sorted so that the test does not depend on the order in which the owners are listed.
    std::ranges::sort(owners);
    EXPECT_EQ(owners, (std::vector<std::string>{"public", "we\"ird"}));
    std::vector<std::string> databases;
    ASSERT_TRUE(TwListDatabases(session, databases));
    // The owner is still public here. Its database 0, SYSTEM, is not offered as a working
    // database.
    EXPECT_EQ(databases, (std::vector<std::string>{"sales", "stock"}));

    DefineProperties();
    Set(Name(), "SW_Remark", "odd one");
    session.owner = "we\"ird";
    // The DDL made this schema's tables without properties. Without this row SW_Remark would have
    // no property to be written under.
    ASSERT_TRUE(
        database.Execute("insert into \"we\"\"ird\".sqlwin_properties values ('Remark', 0, null, 'String', "
                         "'Y', '')"));
    ASSERT_TRUE(TwRunGeneration(session));
    EXPECT_EQ(Rows("select database_no, tbname from \"we\"\"ird\".column_x_property"), "3|odd.customer");
    EXPECT_EQ(Rows("select count(*) from public.column_x_property"), "0");

    // Where the data source quotes nothing, an owner that is no plain name is refused; no owner names bare tables.
    session.quote = ' ';
    EXPECT_FALSE(TwRunGeneration(session));
    EXPECT_EQ(TakeBoxes(), (BoxIds{15003, 20512, 15004}));
    session.owner = "";
    ASSERT_TRUE(TwRunGeneration(session));
    // Bare names are resolved by PostgreSQL's search path, here to public, where sales is number 1
    // and its owner is tester again.
    EXPECT_EQ(Rows("select tbname from public.column_x_property"), "tester.customer");
}

TEST_F(TwRepository, ATableWhoseRepositoryNameDoesNotFitIsReportedOnceAndLeftOut) {
    DefineProperties();
    // The code has 26 characters, and with tester. in front the repository name has 33, against 15
    // for tester.customer. Both columns carry a value, yet a single 15505 is expected, and the run
    // still succeeds with the other table's row.
    db.Table("a_table_code_of_twenty_six").Key("k").Column("c", "integer");
    for (const std::string_view code : {"k", "c"}) {
        Set(db.Column("a_table_code_of_twenty_six", code), "SW_Remark", "too long");
    }
    Set(Name(), "SW_Remark", "fits");
    ASSERT_TRUE(TwRunGeneration(session));
    EXPECT_EQ(TakeBoxes(), (BoxIds{15505, 15003}));
    EXPECT_EQ(Rows("select tbname, attribute_value from column_x_property"), "tester.customer|fits");
}

class TwRepositoryWithoutOwners : public HostTest {};

// SQLite has no owners, so the tables are named bare. A list that fails after its first row ends, and the run goes
// on but is reported as failed.
TEST_F(TwRepositoryWithoutOwners, AListThatFailsHalfwayFailsTheRun) {
    TestDatabase database(Dbms::SQLite);
    // The tables are made through one connection and the session reads through another, opened on
    // a data source of its own.
    OdbLogin stepped = TestLogin(Dbms::SQLite);
    stepped.source.name = "SteppedSQLite";
    OdbConnection connection;
    ASSERT_TRUE(OdbConnect(connection, stepped)) << connection.error.text;
    std::string ddl = TwRepositoryDdl();
    // Cuts the table of properties out of the DDL so that a view can take its name. This relies on
    // its statement standing before that of tw_validate_list; whatever lies between the two goes
    // as well.
    ddl.erase(ddl.find("create table sqlwin_properties"),
              ddl.find("create table tw_validate_list") - ddl.find("create table sqlwin_properties"));
    // SQLite's abs raises an integer overflow for -9223372036854775808, which has no positive
    // counterpart in 64 bits. The view works out its rows as they are fetched, so Remark is
    // delivered before Broken fails.
    ddl +=
        "create view sqlwin_properties as select property_name, abs(n) as property_it_index, "
        "null as property_it_name, 'String' as validation_type, 'Y' as default_allowed, '' as description from "
        "(select 'Remark' as property_name, 0 as n union all select 'Broken', -9223372036854775808);\n"
        "insert into database_details values (1, 'sales', 'tester');\n";
    for (const std::string_view statement : StrSplit(ddl, ";\n")) {
        ASSERT_TRUE(database.Execute(statement)) << statement << ": " << database.connection.error.text;
    }
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    TwSession session(db.Model(), connection);
    TwBeginSession(session);
    session.workingDatabase = "sales";
    // Only the definitions are imported, so the failing list is the one under test and no missing
    // value or list can be the reason for the result.
    session.imports = {.values = false, .userAttributes = true, .listsOfValues = false};
    EXPECT_FALSE(TwRunReverse(session));
    EXPECT_TRUE(ExaFindDef(set, kColumnType, "SW_Remark"));
    const BoxIds boxes = TakeBoxes();
    // The size is unsigned, so without this check the index of the last box but one could wrap
    // around.
    ASSERT_GE(boxes.size(), 2U);
    EXPECT_EQ(boxes[boxes.size() - 2], 9221);
    EXPECT_EQ(boxes.back(), 15006);
}

// The names are matched by their beginning and in upper case: the 8 of FLOAT8 and the lengths in
// brackets do not matter, while varchar(20) in lower case gives an empty text, as does BOOLEAN,
// which matches no prefix.
TEST(TwDataTypeOf, TakesTheFirstPrefixInTheListsOrder) {
    for (const auto& [dataType, type] : {std::pair{"CHAR(10)", "String"},
                                         {"DATETIME", "Date/Time"},
                                         {"DATE", "Date/Time"},
                                         {"DECIMAL(8,2)", "Number"},
                                         {"DOUBLE PRECISION", "Number"},
                                         {"FLOAT8", "Number"},
                                         {"INTEGER", "Number"},
                                         {"TIMESTAMP", "Date/Time"},
                                         {"TIME", "Date/Time"},
                                         {"LONG VARCHAR", "String"},
                                         {"CLOB", "String"},
                                         {"varchar(20)", ""},
                                         {"BOOLEAN", ""}}) {
        EXPECT_EQ(TwDataTypeOf(dataType), type) << dataType;
    }
}

}  // namespace
}  // namespace qv
