// Whole schemas of a few kinds of project, each in the forms that its server knows: the project's own install script
// and the server's dump of it. Each is loaded on the real server, read back into a model, generated again and loaded on
// an emptied database. The two catalogs may differ only where the log says why, and the database made again takes the
// rows that the original takes.
#include <set>
#include <span>

#include "engine/core/strings.h"
#include "engine/reverse/script/script_run.h"
#include "generated_database.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

// A catalog line that may differ after the trip, by a part of it, and what the log says of it.
struct Said {
    std::string_view object;
    std::string_view told;
};

struct WholeSchema {
    Dbms dbms;
    std::string_view file;
    std::vector<Said> said;
    std::vector<std::string_view> inserts;  // Taken by the original, after it is loaded, and by the one made again.
};

// What each server's catalog says of tables, columns with their types, nullability and defaults, keys, references with
// their rules, checks, indexes and views, one row a line.
std::vector<std::string_view> CatalogQueries(Dbms dbms) {
    switch (dbms) {
        case Dbms::SQLite:
            return {
                "select m.name, p.cid, p.name, lower(p.type), p.\"notnull\", p.dflt_value, p.pk from sqlite_master m "
                "join pragma_table_info(m.name) p where m.type = 'table' and m.name not like 'sqlite%' order by "
                "1, 2",
                "select m.name, f.\"from\", f.\"table\", f.\"to\", f.on_update, f.on_delete from sqlite_master m "
                "join pragma_foreign_key_list(m.name) f where m.type = 'table' order by 1, 2, 3",
                "select m.name, i.\"unique\", i.partial, group_concat(c.name) from sqlite_master m join "
                "pragma_index_list(m.name) i join pragma_index_info(i.name) c where m.type = 'table' and "
                "i.origin <> 'pk' group by m.name, i.name order by 1, 4, 2",
                "select name from sqlite_master where type = 'view' order by 1"};
        case Dbms::PostgreSQL:
            return {
                "select c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                "pg_get_expr(d.adbin, d.adrelid) from pg_attribute a join pg_class c on c.oid = a.attrelid join "
                "pg_namespace n on n.oid = c.relnamespace left join pg_attrdef d on d.adrelid = a.attrelid and "
                "d.adnum = a.attnum where n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not "
                "a.attisdropped order by 1, 2",
                "select conrelid::regclass, contype, pg_get_constraintdef(oid) from pg_constraint where "
                "connamespace = 'public'::regnamespace and contype in ('p', 'f', 'u', 'c') order by "
                "conrelid::regclass::text, 2, 3",
                "select tablename, regexp_replace(indexdef, 'INDEX \\S+ ON', 'INDEX ON') from pg_indexes where "
                "schemaname = 'public' order by 1, 2",
                "select viewname from pg_views where schemaname = 'public' order by 1"};
        case Dbms::MariaDB:
            return {
                "select table_name, ordinal_position, lower(column_name), column_type, is_nullable, column_default, "
                "extra from information_schema.columns where table_schema = 'test' order by 1, 2",
                "select c.table_name, lower(group_concat(k.column_name order by k.ordinal_position)), "
                "k.referenced_table_name, lower(group_concat(k.referenced_column_name order by "
                "k.ordinal_position)), r.update_rule, r.delete_rule from information_schema.referential_constraints "
                "r join information_schema.table_constraints c on c.constraint_schema = r.constraint_schema and "
                "c.constraint_name = r.constraint_name join information_schema.key_column_usage k on "
                "k.constraint_schema = r.constraint_schema and k.constraint_name = r.constraint_name and "
                "k.table_name = c.table_name where r.constraint_schema = 'test' group by c.table_name, "
                "r.constraint_name, k.referenced_table_name, r.update_rule, r.delete_rule order by 1, 2",
                "select table_name, non_unique, index_type, lower(group_concat(column_name order by seq_in_index)) "
                "from information_schema.statistics where table_schema = 'test' group by table_name, index_name, "
                "non_unique, index_type order by 1, 4, 2, 3",
                "select table_name, lower(check_clause) from information_schema.check_constraints where "
                "constraint_schema = 'test' order by 1, 2",
                "select table_name from information_schema.views where table_schema = 'test' order by 1"};
    }
    return {};
}

// The forum's install script and its dump lose the same: what a model holds no place for.
const std::vector<Said> kForumSaid = {
    {"nextval(", "draws from the sequence"},
    {"forum_user|3|email|", "of Column 'email' of Table 'forum_user' is left out, as a model holds no such type"},
    {"(VALUE)", "of Table 'forum_user' is left out where it says more than bounds"},
    {"post|4|state|", "of Column 'state' of Table 'post' is left out, as a model holds no such type"},
    {"(state)::text = ANY", "of Column 'state' of Table 'post' is left out, as a model holds no such type"},
    {"ban|c|", "of Table 'ban' is left out where it says more than bounds"},
    {"lower((login)", "Index 'forum_user_login' of Table 'forum_user' is left out"},
    {"USING gin", "Index 'post_search' of Table 'post' is left out"},
    {"REFERENCES category(category_id)", "ON DELETE RESTRICT of Reference"}};

const std::vector<Said> kShopSaid = {
    {"auto_increment", "AUTO_INCREMENT of Column"},
    {"on update current_timestamp()", "of Column 'updated_at' of Table 'customer' is left out"},
    {"enum('new','paid'", "of Column 'status' of Table 'order' is too long for a model"},
    {"enum('draft','active'", "of Column 'status' of Table 'product' is too long for a model"},
    {"FULLTEXT", "a FULLTEXT index of Table 'product' is left out"},
    // The view shows the column's default, which was the counter's.
    {"product_rating\t1\tproduct_id", ""}};

// An integer key holds no null, whether it says so or not; a default of NULL is none.
const std::vector<Said> kWikiSaid = {{"|integer|0||1", ""}, {"image|4|media_type|", ""}};

// Rows that every form of the wiki takes, whatever rows its script holds.
const std::vector<std::string_view> kWikiRows = {
    "pragma foreign_keys = on",
    "insert into namespace (ns_id, name) values (5001, 'Help')",
    "insert into user (user_id, name) values (5001, 'Cleo')",
    "insert into text (text_id, content) values (5001, 'x')",
    "insert into page (page_id, ns_id, title) values (5001, 5001, 'Cleo')",
    "insert into revision (rev_id, page_id, text_id, user_id) values (5001, 5001, 5001, 5001)",
    "insert into category (cat_title) values ('Nowhere')",
    "insert into category_link (page_id, cat_title) values (5001, 'Nowhere')",
    "insert into page_link values (5001, 0, 'Main_Page')"};

const WholeSchema kWholeSchemas[] = {
    {Dbms::PostgreSQL,
     "forum_postgresql.sql",
     kForumSaid,
     {"insert into forum_user (user_id, login, email) values (5001, 'cleo', 'cleo@example.org')",
      "insert into category (category_id, title) values (5001, 'More')",
      "insert into board (board_id, category_id, title) values (5001, 5001, 'Welcome')",
      "insert into topic (topic_id, board_id, author_id, subject) values (5001, 5001, 5001, 'Hello')",
      "insert into post (post_id, topic_id, author_id, body) values (5001, 5001, 5001, 'First!')"}},
    {Dbms::PostgreSQL,
     "forum_postgresql_dump.sql",
     kForumSaid,
     {"insert into forum_user (user_id, login, email) values (5001, 'cleo', 'cleo@example.org')",
      "insert into category (category_id, title) values (5001, 'More')",
      "insert into board (board_id, category_id, title) values (5001, 5001, 'Welcome')",
      "insert into topic (topic_id, board_id, author_id, subject) values (5001, 5001, 5001, 'Hello')",
      "insert into post (post_id, topic_id, author_id, body) values (5001, 5001, 5001, 'First!')"}},
    {Dbms::MariaDB,
     "shop_mariadb.sql",
     kShopSaid,
     {"insert into customer (customer_id, email, password_hash) values (5001, 'cleo@example.org', 'z')",
      "insert into product (product_id, sku, name, flags, stock) values (5001, 'C-3', 'Pot', 'sale,featured', 9)",
      "insert into `order` (order_id, customer_id) values (5001, 5001)",
      "insert into order_line (order_id, line_no, product_id, unit_price) values (5001, 1, 5001, 2.5)"}},
    {Dbms::MariaDB,
     "shop_mariadb_dump.sql",
     kShopSaid,
     {"insert into customer (customer_id, email, password_hash) values (5001, 'cleo@example.org', 'z')",
      "insert into product (product_id, sku, name, flags, stock) values (5001, 'C-3', 'Pot', 'sale,featured', 9)",
      "insert into `order` (order_id, customer_id) values (5001, 5001)",
      "insert into order_line (order_id, line_no, product_id, unit_price) values (5001, 1, 5001, 2.5)"}},
    {Dbms::SQLite, "wiki_sqlite.sql", kWikiSaid, kWikiRows},
    {Dbms::SQLite, "wiki_sqlite_dump.sql", kWikiSaid, kWikiRows},
};

std::set<std::string_view> Lines(std::string_view catalog) {
    std::set<std::string_view> lines;
    for (const std::string_view line : StrSplit(catalog, "\n")) lines.insert(line);
    return lines;
}

// The lines of one catalog that the other lacks, but those of an object that the log speaks of. A line that changed
// (the same first three cells: a table and a column) is said where either of its forms is.
std::vector<std::string> Unsaid(std::string_view before, std::string_view after, std::span<const Said> said) {
    const auto key = [](std::string_view line) {
        std::size_t end = 0;
        for (int cell = 0; cell < 3 && end != std::string_view::npos; ++cell) {
            end = line.find_first_of("|\t", end == 0 ? 0 : end + 1);
        }
        return line.substr(0, end);
    };
    const auto mentioned = [&](std::string_view line) {
        return std::ranges::any_of(said, [&](const Said& known) { return line.find(known.object) != line.npos; });
    };
    const auto was = Lines(before), is = Lines(after);
    std::vector<std::string> unsaid;
    const auto compare = [&](const auto& from, const auto& in) {
        for (const std::string_view line : from) {
            if (in.contains(line) || mentioned(line)) continue;
            const bool changedAndSaid = std::ranges::any_of(in, [&](std::string_view other) {
                return !from.contains(other) && key(other) == key(line) && mentioned(other);
            });
            if (!changedAndSaid) unsaid.emplace_back(line);
        }
    };
    compare(was, is);
    compare(is, was);
    return unsaid;
}

std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// How many lines that hold the object one catalog has and the other lacks, on the side where there are more.
std::size_t Differing(std::string_view before, std::string_view after, std::string_view object) {
    const auto was = Lines(before), is = Lines(after);
    const auto count = [&](const auto& from, const auto& in) {
        return std::ranges::count_if(from, [&](std::string_view line) {
            return !in.contains(line) && line.find(object) != std::string_view::npos;
        });
    };
    return static_cast<std::size_t>(std::max(count(was, is), count(is, was)));
}

class WholeSchemaTrip : public GeneratedDatabase {
protected:
    std::string Catalog(TestDatabase& on) const {
        std::string text;
        for (const std::string_view query : CatalogQueries(GetParam())) text.append(on.ClientRows(query)).append("\n");
        // SQLite tells no names apart by case, and keeps them as the script writes them.
        return GetParam() == Dbms::SQLite ? StrToLower(text) : text;
    }

    void Insert(TestDatabase& on, const WholeSchema& schema) {
        for (const std::string_view insert : schema.inserts) {
            EXPECT_TRUE(on.Execute(insert)) << schema.file << ": " << insert << ": " << on.connection.error.text;
        }
    }

    // Reads the script into an empty model, makes the database again from it and compares the two.
    void Trip(const WholeSchema& schema) {
        const std::optional<std::string> text = ReadCheckoutFile(StrCat("tests/databases/schemas/", schema.file));
        ASSERT_TRUE(text) << schema.file;
        TestDatabase original(GetParam());
        ASSERT_EQ(original.RunClient(*text), "") << schema.file;
        const std::string before = Catalog(original);
        Insert(original, schema);

        PdmDesk reading;
        PdmModel& read = PdmNamed(reading.db.Model(), "FIRM");
        read.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
        PdmSetDbmsDefinition(read, ShippedDefinition(read.definitionFile));
        host.files.Put("C:\\WORK\\schema.sql", *text);
        RecordingRevPrompter log;
        ScriptedMergePrompter merge;
        ASSERT_TRUE(RevReverseScriptFile(reading.document, "C:\\WORK\\schema.sql", log, merge)) << log.log;
        EXPECT_TRUE(merge.questions.empty()) << log.log;

        read.genOptions = options;
        read.genOptions.primaryKey = read.genOptions.foreignKey = read.genOptions.alternateKey = true;
        read.genOptions.commentOnTable = read.genOptions.commentOnColumn = false;
        ASSERT_TRUE(SqlGenerateDatabase(read, prompter)) << LogText();
        const std::string script = host.files.Get("create.sql").value();
        TestDatabase fresh(GetParam());
        EXPECT_EQ(fresh.RunClient(script), "") << schema.file << "\n" << script << log.log;
        const std::string after = Catalog(fresh);
        Insert(fresh, schema);

        const std::vector<std::string> unsaid = Unsaid(before, after, schema.said);
        std::string listed;
        for (const std::string& line : unsaid) listed.append(line).append("\n");
        EXPECT_TRUE(unsaid.empty()) << schema.file << ": differs without a word:\n"
                                    << listed << "--- log:\n"
                                    << log.log << "--- script:\n"
                                    << script;
        // Each thing said is said as often as its lines differ.
        for (const Said& known : schema.said) {
            const std::size_t lines = Differing(before, after, known.object);
            EXPECT_GT(lines, 0U) << schema.file << ": nothing differs at " << known.object;
            if (known.told.empty()) continue;
            EXPECT_EQ(Count(log.log, known.told), lines) << schema.file << ": " << known.told << "\n" << log.log;
        }
        if (!schema.said.empty()) EXPECT_EQ(log.log.find("successful"), std::string::npos) << log.log;
    }
};

INSTANTIATE_TEST_SUITE_P(, WholeSchemaTrip, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(WholeSchemaTrip, EveryDifferenceAfterTheRoundTripIsSaid) {
    for (const WholeSchema& schema : kWholeSchemas) {
        if (schema.dbms == GetParam()) Trip(schema);
    }
}

}  // namespace
}  // namespace qv
