// Twenty tables of a thousand rows go through every kind of alteration at once. Before and after, every row of every
// column that an alteration leaves is compared, and the keys, indexes and views of every table with those of a database
// created afresh from the model: nothing is lost, and nothing is there twice. The tables have the triggers that the
// templates give their references, and keep them.
#include <algorithm>
#include <functional>
#include <map>

#include "engine/dbaccess/statement.h"
#include "engine/pdm/key_indexes.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "generated_database.h"

namespace qv {
namespace {

constexpr int kTables = 20;
constexpr int kRows = 1000;

std::string TableCode(int number) {
    return "T" + StrFromLong(number);
}

// What the catalog says of a table, without the names that the server makes up for keys and indexes.
struct TableShape {
    std::string primaryKey;
    // One entry for each key, its column pairs written like "up>t1.id ", in the order of the key
    // names.
    std::vector<std::string> foreignKeys;
    std::vector<std::string> indexes;  // Twice when there are two.
    std::string triggers;

    friend bool operator==(const TableShape&, const TableShape&) = default;
};

// Lets GoogleTest print a shape readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const TableShape& shape) {
    out << "key (" << shape.primaryKey << ")";
    for (const std::string& key : shape.foreignKeys) out << ", " << key;
    for (const std::string& index : shape.indexes) out << ", " << index;
    out << ", triggers " << shape.triggers;
    return out;
}

// One change to the model and what the comparison needs to know of it. Here table is the code
// before the change; an empty renamedTo or droppedColumn means that the table keeps its name or
// its columns.
struct Alteration {
    std::string_view what;
    std::function<void(PdmBuilder&)> apply;
    std::string_view table;
    std::string_view renamedTo = {};
    std::string_view droppedColumn = {};
};

// A leaf each, but T3, whose children T8, T9 and T10 keep their rows while it is rebuilt.
const Alteration kAlterations[] = {
    {"rename", [](PdmBuilder& db) { PdmNamed<PdmTable>(db.Table("T8"), "R8"); }, "T8", "R8"},
    {"wider type", [](PdmBuilder& db) { db.Column("T9", "C2").dataType = "varchar(40)"; }, "T9"},
    {"new mandatory column", [](PdmBuilder& db) { db.Table("T10").Column("C4").Mandatory().Default("7"); }, "T10"},
    {"dropped column", [](PdmBuilder& db) { ObjDelete(db.Column("T11", "C1")); }, "T11", {}, "C1"},
    {"new index", [](PdmBuilder& db) { db.Table("T12").Index("T12_C1", {"C1"}); }, "T12"},
    {"changed key",
     [](PdmBuilder& db) {
         // The index of the old key goes first, and the new one is made only once the primary
         // flags have moved, since it is built from them. C3 can serve as a key because Fill gives
         // it a different value in each row.
         ObjDelete(*db.Table("T13")->FindIndex("T13_PK"));
         db.Column("T13", "ID").primary = false;
         db.Column("T13", "C3").primary = true;
         ASSERT_TRUE(PdmCreatePrimaryKeyIndex(*db.Table("T13").operator->()));
     },
     "T13"},
    {"new alternate key", [](PdmBuilder& db) { db.Table("T14").AltKey("AK_T14", {"C3"}); }, "T14"},
    {"rebuilt with two views", [](PdmBuilder& db) { db.Table("T20").Column("C4").Mandatory().Default("1"); }, "T20"},
    {"rebuilt parent", [](PdmBuilder& db) { db.Column("T3", "C2").mandatory = true; }, "T3"},
};

class NothingLost : public GeneratedDatabase {
protected:
    // The order matters: tables are created and filled before the triggers exist, and the model is
    // archived last but before any alteration, so that the archive describes the database that the
    // alter script starts from.
    void SetUp() override {
        for (int number = 1; number <= kTables; ++number) {
            PdmTableBuilder table = db.Table(TableCode(number));
            table.Key("ID").Column("C1").Column("C2", "varchar(20)").Column("C3").Mandatory();
            if (number > 1) db.Table(TableCode(number)).Column("UP");
            // Gives each parent up to three children: T2, T3 and T4 refer to T1, T8 to T10 refer
            // to T3, and T20 refers to T7. Tables from T8 on have no children.
            if (number > 1) db.Reference(TableCode((number - 2) / 3 + 1), TableCode(number), {"UP"});
        }
        PdmGenerateKeyIndexes(model, 0);
        db.View("V1", "select ID, C2 from T20", {"T20"});
        db.View("V2", "select ID, C1 from T20 where C1 = 3", {"T20"});
        ASSERT_NO_FATAL_FAILURE(CreateDirectly());
        // A parent always has a lower number than its child, so filling in ascending order puts
        // the referred rows in place first.
        for (int number = 1; number <= kTables; ++number) Fill(number);
        options.triggers.scriptName = "triggers.sql";
        ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
        options.alterScriptName = "alter.sql";
        options.archivePath = "C:\\WORK\\FIRM.APM";
        ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    }

    // C1 repeats every ten rows; C3 does not.
    void Fill(int number) {
        std::string insert =
            StrCat("insert into ", TableCode(number), " (ID, C1, C2, C3", number > 1 ? ", UP" : "", ") values ");
        for (int row = 1; row <= kRows; ++row) {
            insert += StrCat(row > 1 ? ", " : "", "(", StrFromLong(row), ", ", StrFromLong(row % 10), ", 'r",
                             StrFromLong(row * number), "', ", StrFromLong(row + kRows));
            insert += number > 1 ? StrCat(", ", StrFromLong(kRows + 1 - row), ")") : ")";
        }
        Accept(insert);
    }

    // PostgreSQL folds the names that the scripts leave unquoted.
    std::string CatalogName(std::string_view name) const {
        return GetParam() == Dbms::PostgreSQL ? StrToLower(name) : std::string(name);
    }

    // Followed by the table's name.
    std::string_view TriggersOf() const {
        switch (GetParam()) {
            case Dbms::SQLite: return "select name from sqlite_master where type = 'trigger' and tbl_name = ";
            case Dbms::PostgreSQL:
                return "select tgname from pg_trigger t join pg_class c on c.oid = t.tgrelid "
                       "where not t.tgisinternal and c.relname = ";
            case Dbms::MariaDB:
                return "select trigger_name from information_schema.triggers "
                       "where trigger_schema = database() and event_object_table = ";
        }
        return "";
    }

    // A failed or incomplete read is recorded as a test failure, and the caller still gets
    // whatever rows there are, or none.
    std::vector<std::vector<std::string>> Catalog(OdbStatement statement) {
        const std::optional<OdbResultSet> results = OdbOpenResultSet(database.connection, statement);
        EXPECT_TRUE(results && results->complete) << database.connection.error.text;
        return results ? results->rows : std::vector<std::vector<std::string>>();
    }

    TableShape Shape(std::string_view table) {
        const OdbTableFilter filter{.table = CatalogName(table)};
        TableShape shape;
        std::map<int, std::string> key;
        // Field 4 is the column's place in the key and field 3 its name; the map puts the columns
        // in key order whatever order the driver returns.
        for (const auto& row : Catalog(OdbPrimaryKeys(database.connection, filter))) key[std::stoi(row[4])] = row[3];
        for (const auto& [order, column] : key)
            shape.primaryKey += (shape.primaryKey.empty() ? "" : " ") + StrToLower(column);
        std::map<std::string, std::string> foreign;  // By the key's name, which is the same in both databases.
        // Field 11 is the key's name, so the columns of a compound key gather in one entry. Field
        // 7 is the child's column, fields 2 and 3 the parent's table and column.
        for (const auto& row : Catalog(OdbForeignKeys(database.connection, filter))) {
            foreign[StrToLower(row[11])] += StrToLower(StrCat(row[7], ">", row[2], ".", row[3], " "));
        }
        for (const auto& [name, columns] : foreign) shape.foreignKeys.push_back(columns);
        std::map<std::string, std::string> indexes;
        for (const auto& row : Catalog(OdbStatistics(database.connection, filter))) {
            if (row[5].empty()) continue;  // The table's own statistics.
            // A field 3 of "0" marks a unique index. One over ID and C3 reads "unique id,c3"; the
            // prefix is added only with the first column.
            indexes[row[5]] +=
                StrCat(indexes[row[5]].empty() ? (row[3] == "0" ? "unique " : "") : ",", StrToLower(row[8]));
        }
        for (const auto& [name, columns] : indexes) shape.indexes.push_back(columns);
        // Index names can differ between two databases, so the order must come from the contents
        // and not from the names.
        std::ranges::sort(shape.indexes);
        shape.triggers = database.Query(StrCat(TriggersOf(), StrQuote(CatalogName(table), '\''), " order by 1"));
        return shape;
    }

    // Keyed by the model's present code, so once the rename is applied the table is found under R8
    // and no longer under T8.
    std::map<std::string, TableShape> Shapes() {
        std::map<std::string, TableShape> shapes;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) shapes[table.Code().str()] = Shape(table.Code());
        return shapes;
    }

    // Every row of every column of the archive that the alterations leave, and the views.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        for (int number = 1; number <= kTables; ++number) {
            const Alteration* planned = planned_ ? Find(TableCode(number)) : nullptr;
            std::string columns = "ID, C2, C3";
            if (!planned || planned->droppedColumn != "C1") columns += ", C1";
            if (number > 1) columns += ", UP";
            // T8 is read as R8 only after the alterations; an empty name falls back to the old
            // code below.
            const std::string_view table = planned && altered_ ? planned->renamedTo : "";
            rows[TableCode(number)] = database.Query(
                StrCat("select ", columns, " from ", table.empty() ? TableCode(number) : table, " order by ID"));
        }
        rows["V1"] = database.Query("select * from V1 order by ID");
        rows["V2"] = database.Query("select * from V2 order by ID");
        return rows;
    }

    // Without printing a thousand rows.
    static void ExpectSameRows(const std::map<std::string, std::string>& rows,
                               const std::map<std::string, std::string>& before) {
        for (const auto& [table, text] : before) {
            const std::string& now = rows.at(table);
            // The query text separates rows with semicolons, so the number of them before the
            // first difference, plus one, is the row: two semicolons before it mean row 3.
            const auto [at, unused] = std::ranges::mismatch(now, text);
            EXPECT_TRUE(now == text) << table << " differs from row " << std::count(now.begin(), at, ';') + 1 << ": "
                                     << now.substr(0, 200);
        }
    }

    // Looks up the code from before the alterations and gives null for a table that none of them
    // names, which includes R8.
    static const Alteration* Find(std::string_view table) {
        const auto* found = std::ranges::find(kAlterations, table, &Alteration::table);
        return found == std::end(kAlterations) ? nullptr : found;
    }

    // Changes only the model; the database follows when the alter script is generated and run.
    void AlterAll() {
        altered_ = true;
        for (const Alteration& alteration : kAlterations) {
            ASSERT_NO_FATAL_FAILURE(alteration.apply(db)) << alteration.what;
        }
    }

    // The database that Generate Database makes of the model as it is now.
    std::map<std::string, TableShape> ShapesOfANewDatabase() {
        TestDatabase fresh(GetParam());
        options.dropTable = true;
        // This method returns a value, so it cannot use fatal assertions; a failed generation is
        // recorded and the shapes are still read.
        EXPECT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        EXPECT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
        return Shapes();
    }

    bool planned_ = false;  // Only the columns that stay are compared.
    bool altered_ = false;
};

INSTANTIATE_TEST_SUITE_P(, NothingLost, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(NothingLost, EveryAlterationKeepsEveryRowKeyIndexAndView) {
    planned_ = true;
    const std::map<std::string, std::string> before = Rows();
    const std::map<std::string, TableShape> shapesBefore = Shapes();
    // A thousand rows have 999 separators. Without this check, two empty results would compare as
    // equal and prove nothing.
    ASSERT_EQ(std::ranges::count(before.at("T20"), ';'), kRows - 1);
    AlterAll();
    Answer(MsgAnswer::Yes);  // The dropped column goes with its values.
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText() << FileText("C:\\WORK\\alter.sql");
    const auto question = std::ranges::find(host.messages.boxes, 3941, &MsgBox::id);
    ASSERT_NE(question, host.messages.boxes.end());
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "drops the column(s) T11.C1 with all their values", question->text);
    EXPECT_EQ(question->defaultButton, MsgDefault::Second) << "Enter must keep the data";
    ExpectSameRows(Rows(), before);
    // The new mandatory column must be filled with its default in the rows that were already
    // there.
    EXPECT_EQ(database.Query("select count(*) from T10 where C4 = 7"), StrFromLong(kRows));
    const std::map<std::string, TableShape> altered = Shapes();
    for (const auto& [table, shape] : shapesBefore) {
        // Tables without an alteration must match their own earlier shape, triggers included.
        if (!Find(table)) EXPECT_EQ(altered.at(table), shape) << table;
    }
    const std::map<std::string, TableShape> created = ShapesOfANewDatabase();
    // Altered tables are compared here with a fresh creation from the same model, T8 under its new
    // code R8.
    for (const auto& [table, shape] : created) EXPECT_EQ(altered.at(table), shape) << table;
    EXPECT_EQ(altered.at("T13").primaryKey, "c3");
    // The alternate key must add exactly one index; a second one over the same columns would make
    // the list longer.
    EXPECT_EQ(altered.at("T14").indexes.size(), shapesBefore.at("T14").indexes.size() + 1) << altered.at("T14");
    EXPECT_NE(altered.at("T3").triggers, "");
}

// A new unique key over repeating values stops the copy back into T3, whose children then hold rows.
TEST_P(NothingLost, AFailedRunLeavesTheDatabaseAsItWasOrSaysWhatItLeft) {
    const std::map<std::string, std::string> before = Rows();
    const std::map<std::string, TableShape> shapesBefore = Shapes();
    // C1 holds only the values 0 to 9 over a thousand rows, so the unique key cannot be built.
    db.Table("T3").AltKey("AK_T3", {"C1"});
    db.Table("T20").Column("C4").Mandatory().Default("1");
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    // MariaDB commits implicitly at statements that alter tables, so the run cannot be rolled back
    // there; the test requires instead that the message names where the rows are and which
    // children depend on them.
    if (GetParam() == Dbms::MariaDB) {
        EXPECT_EQ(TakeBoxes().back(), 3168);
        EXPECT_NE(LastBoxText().find("kept in tmp_T3, and until they are back, rows of T8, T9, T10 refer"),
                  std::string::npos)
            << LastBoxText();
        // The columns are listed in the order that Rows uses, so that the two texts can be
        // compared directly.
        EXPECT_EQ(database.Query("select ID, C2, C3, C1, UP from tmp_T3 order by ID"), before.at("T3"));
        return;
    }
    EXPECT_EQ(TakeBoxes().back(), 3159);
    // The rollback must also remove the table that held the copy.
    Refuse("select * from tmp_T3");
    // planned_ is still false here, so the comparison covers C1 of T11 as well.
    ExpectSameRows(Rows(), before);
    EXPECT_EQ(Shapes(), shapesBefore);
}

}  // namespace
}  // namespace qv
