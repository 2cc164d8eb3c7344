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
    std::vector<Said> live;                 // What differs when the database that the script made is read.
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
                "select name from sqlite_master where type = 'view' order by 1",
                "select name || ' checks' from sqlite_master where type = 'table' and sql like '%check%(%' order by 1"};
        case Dbms::PostgreSQL:
            return {
                "select c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                "a.attidentity, pg_get_expr(d.adbin, d.adrelid) from pg_attribute a join pg_class c on c.oid = "
                "a.attrelid join "
                "pg_namespace n on n.oid = c.relnamespace left join pg_attrdef d on d.adrelid = a.attrelid and "
                "d.adnum = a.attnum where n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not "
                "a.attisdropped order by 1, 2",
                "select conrelid::regclass, contype, pg_get_constraintdef(oid) from pg_constraint where "
                "connamespace = 'public'::regnamespace and contype in ('p', 'f', 'u', 'c') order by "
                "conrelid::regclass::text, 2, 3",
                "select tablename, regexp_replace(indexdef, 'INDEX \\S+ ON', 'INDEX ON') from pg_indexes where "
                "schemaname = 'public' order by 1, 2",
                "select viewname from pg_views where schemaname = 'public' order by 1",
                // Comments, but those that a generated script gives a table or column of its name.
                "select c.relname, a.attname, col_description(c.oid, a.attnum) from pg_class c join pg_attribute a on "
                "a.attrelid = c.oid join pg_namespace n on n.oid = c.relnamespace where n.nspname = 'public' and "
                "col_description(c.oid, a.attnum) <> a.attname order by 1, 2",
                "select c.relname, obj_description(c.oid, 'pg_class') from pg_class c join pg_namespace n on n.oid = "
                "c.relnamespace where n.nspname = 'public' and obj_description(c.oid, 'pg_class') <> c.relname order "
                "by 1"};
        case Dbms::MariaDB:
            return {
                "select table_name, ordinal_position, lower(column_name), column_type, is_nullable, column_default, "
                "collation_name, "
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
                "select table_name from information_schema.views where table_schema = 'test' order by 1",
                "select table_name, table_comment from information_schema.tables where table_schema = 'test' and "
                "table_comment not in ('', table_name, 'VIEW') order by 1",
                "select table_name, column_name, column_comment from information_schema.columns where table_schema = "
                "'test' and column_comment <> '' order by 1, 2"};
    }
    return {};
}

// The forum's install script and its dump lose the same: what a model holds no place for.
const std::vector<Said> kForumSaid = {
    {"nextval(", "draws from the sequence"},
    {"forum_user|3|email|", "of Column 'email' of Table 'forum_user' is left out, as a model holds no such type"},
    {"(VALUE)", "is left out of Column 'email' of Table 'forum_user': it says more than bounds"},
    {"post|4|state|", "of Column 'state' of Table 'post' is left out, as a model holds no such type"},
    {"(state)::text = ANY", "of Column 'state' of Table 'post' is left out, as a model holds no such type"},
    {"ban|c|", "of Table 'ban' is left out where it says more than bounds"},
    {"lower((login)", "Index 'forum_user_login' of Table 'forum_user' is left out"},
    {"USING gin", "Index 'post_search' of Table 'post' is left out"},
    {"REFERENCES category(category_id)", "ON DELETE RESTRICT of Reference"}};

// Through ODBC the same database loses other things, each said in its own words.
const std::vector<Said> kForumLiveSaid = {
    {"nextval(", "draws from the sequence"},
    {"forum_user|3|email|", "is a domain that a script of the model does not create"},
    {"(VALUE)", "CHECK (((VALUE)::text"},
    {"post|4|state|", "is an enumeration that a script of the model does not create"},
    {"(state)::text = ANY", "is an enumeration that a script of the model does not create"},
    {"lower((login)", "Index 'forum_user_login' of table 'forum_user' is on expressions"},
    {"USING gin", "Index 'post_search' of table 'post' is a gin index"},
    {"btree (recipient_id)", "Index 'private_message_unread' of table 'private_message' has a condition"},
    {"btree (board_id)", "Index 'topic_sticky' of table 'topic' has a condition"},
    {"REFERENCES category(category_id)", "says ON DELETE RESTRICT"},
    {"forum_user|c|", "Table 'forum_user' has the check"},
    {"attachment|c|", "Table 'attachment' has the check"},
    {"ban|c|", "Table 'ban' has the check"},
    // A unique constraint comes back as a unique index, which takes the same rows.
    {"|u|UNIQUE", ""}};

const std::vector<Said> kShopSaid = {
    {"auto_increment", "AUTO_INCREMENT of Column"},
    {"on update current_timestamp()", "of Column 'updated_at' of Table 'customer' is left out"},
    {"enum('new','paid'", "of Column 'status' of Table 'order' is too long for a model"},
    {"enum('draft','active'", "of Column 'status' of Table 'product' is too long for a model"},
    {"FULLTEXT", "a FULLTEXT index of Table 'product' is left out"},
    // The view shows the column's default, which was the counter's.
    {"product_rating\t1\tproduct_id", ""},
    // The definition writes no comments on columns, as the usage of its scripts says; the model keeps them.
    {"address\tcountry\tISO 3166 code", ""}};

const std::vector<Said> kShopLiveSaid = {
    {"auto_increment", "numbers its rows by itself"},
    {"on update current_timestamp()", "takes current_timestamp() on each update"},
    {"enum('new','paid'", "The type of column 'order.status' is too long for a model"},
    {"enum('draft','active'", "The type of column 'product.status' is too long for a model"},
    {"FULLTEXT", "Index 'ft_product_text' of table 'product' is a FULLTEXT index"},
    {"`stock` >= -100", "Table 'product' has the check"},
    {"`rating` between", "Table 'review' has the check"},
    {"product_rating\t1\tproduct_id", ""},
    {"address\tcountry\tISO 3166 code", ""}};

// An integer key holds no null, whether it says so or not; a default of NULL is none.
const std::vector<Said> kWikiSaid = {
    {"|integer|0||1", ""},
    {"image|4|media_type|", ""},
    {"site_stats checks", "the check (ss_row_id = 1) of Table 'site_stats' is left out"}};
const std::vector<Said> kWikiLiveSaid = {{"image|4|media_type|", ""},
                                         {"revision|0|", "Index 'revision_user' of table 'revision' has a condition"},
                                         {"user checks", "Table 'user' has checks in its statement"},
                                         {"recent_change checks", "Table 'recent_change' has checks in its statement"},
                                         {"site_stats checks", "Table 'site_stats' has checks in its statement"}};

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

// The rows that the forum takes in every form.
const std::vector<std::string_view> kForumRows = {
    "insert into forum_user (user_id, login, email) values (5001, 'cleo', 'cleo@example.org')",
    "insert into category (category_id, title) values (5001, 'More')",
    "insert into board (board_id, category_id, title) values (5001, 5001, 'Welcome')",
    "insert into topic (topic_id, board_id, author_id, subject) values (5001, 5001, 5001, 'Hello')",
    "insert into post (post_id, topic_id, author_id, body) values (5001, 5001, 5001, 'First!')"};

const std::vector<std::string_view> kShopRows = {
    "insert into customer (customer_id, email, password_hash) values (5001, 'cleo@example.org', 'z')",
    "insert into product (product_id, sku, name, flags, stock) values (5001, 'C-3', 'Pot', 'sale,featured', 9)",
    "insert into `order` (order_id, customer_id) values (5001, 5001)",
    "insert into order_line (order_id, line_no, product_id, unit_price) values (5001, 1, 5001, 2.5)"};

const std::vector<Said> kCmsSaid = {
    {"auto_increment", "AUTO_INCREMENT of Column"},
    {"on update current_timestamp()", "of Column 'modified' of Table 'cms_post' is left out"},
    {"STORED GENERATED", "of Column 'word_count' of Table 'cms_post' is left out"},
    {"enum('post','page'", "of Column 'kind' of Table 'cms_post' is too long for a model"},
    {"json_valid(`settings`)", "the check (json_valid(`settings`)) of Table 'cms_post' is left out"},
    {"utf8mb4_bin", "COLLATE utf8mb4_bin of Column 'settings'"},
    {"ascii_bin", "COLLATE ascii_bin of Column 'token'"},
    // Indexes over the first characters of a column.
    {"BTREE\tslug", "Index 'slug' of Table '"},
    {"BTREE\tmeta_key", "Index 'meta_key' of Table '"},
    {"BTREE\tdisplay_name", "Index 'name_prefix' of Table 'cms_user' is left out"},
    {"cms_redirect\t0\tBTREE\tsource", "of Table 'cms_redirect' is left out: the table has no column"},
    {"cms_published\t1\tid", ""}};

const std::vector<Said> kCmsLiveSaid = {
    {"auto_increment", "numbers its rows by itself"},
    {"on update current_timestamp()", "takes current_timestamp() on each update"},
    {"STORED GENERATED", "is computed (STORED GENERATED)"},
    {"enum('post','page'", "The type of column 'cms_post.kind' is too long for a model"},
    {"json_valid(`settings`)", "Table 'cms_post' has the check"},
    {"`code` between 300", "Table 'cms_redirect' has the check"},
    {"utf8mb4_bin", "Column 'cms_post.settings' has the collation"},
    {"ascii_bin", "Column 'cms_session.token' has the collation"},
    {"cms_published\t1\tid", ""},
    // The width in which the client shows a number.
    {"cms_term\t4\tterm_group", ""}};

const std::vector<std::string_view> kCmsRows = {
    "insert into cms_user (id, login) values (5001, 'cleo')",
    "insert into cms_post (id, author, content, title, settings) values (5001, 5001, 'x', 'Cleo', '{}')",
    "insert into cms_media (id, post_id, path) values (5001, 5001, '/b.png')",
    "insert into cms_menu (id, location, name) values (5001, 'top', 'Top')",
    "insert into cms_menu_item (id, menu_id, post_id, label) values (5001, 5001, 5001, 'Home')",
    "insert into cms_redirect (source, target) values ('/old', '/new')"};

const WholeSchema kWholeSchemas[] = {
    {Dbms::PostgreSQL, "forum_postgresql.sql", kForumSaid, kForumRows, kForumLiveSaid},
    {Dbms::PostgreSQL, "forum_postgresql_dump.sql", kForumSaid, kForumRows},
    {Dbms::PostgreSQL,
     "tracker_postgresql.sql",
     {{"|t|d|", "GENERATED BY DEFAULT AS IDENTITY of Column 'Id'"},
      {"\"TicketLink\"|c|", "of Table 'TicketLink' is left out where it says more than bounds"},
      {"\"TimeEntry\"|c|", "of Table 'TimeEntry' is left out where it says more than bounds"},
      // A script made from the model gives a column without a comment its name as one.
      {"Priority|ORDER|", ""}},
     {"insert into \"USER\" (\"Id\", \"UserName\") values (5001, 'cleo')",
      "insert into \"Project\" (\"Id\", \"Key\", \"Name\", \"LeadId\") values (5001, 'T', 'Tools', 5001)",
      "insert into \"Status\" (\"Id\", \"Name\") values (1, 'Open')",
      "insert into \"Priority\" (\"Id\", \"Name\", \"ORDER\") values (1, 'High', 1)",
      "insert into \"Ticket\" (\"Id\", \"ProjectId\", \"Number\", \"Title\", \"PriorityId\") values (5001, "
      "5001, 1, 'Broken', 1)",
      "insert into \"TimeEntry\" (\"Id\", \"TicketId\", \"UserId\", \"Minutes\") values (5001, 5001, 5001, 30)"},
     {{"|u|UNIQUE", ""},
      {"\"TicketLink\"|c|", "Table 'TicketLink' has the check"},
      {"\"TimeEntry\"|c|", "Table 'TimeEntry' has the check"},
      {"|t|d|", "numbers its rows by itself"}}},
    {Dbms::MariaDB, "shop_mariadb.sql", kShopSaid, kShopRows, kShopLiveSaid},
    {Dbms::MariaDB, "shop_mariadb_dump.sql", kShopSaid, kShopRows},
    {Dbms::MariaDB, "cms_mariadb.sql", kCmsSaid, kCmsRows, kCmsLiveSaid},
    {Dbms::MariaDB, "cms_mariadb_dump.sql", kCmsSaid, kCmsRows},
    {Dbms::SQLite, "wiki_sqlite.sql", kWikiSaid, kWikiRows, kWikiLiveSaid},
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
        // SQLite tells no names apart by case, and keeps them as the script writes them; MariaDB's client heads the
        // rows of a query with the names of their cells, where it has any.
        if (GetParam() == Dbms::SQLite) return StrToLower(text);
        std::string rows;
        for (const std::string_view line : StrSplit(text, "\n")) {
            if (!StrStartsWithNoCase(line, "table_name")) rows.append(line).append("\n");
        }
        return rows;
    }

    void Insert(TestDatabase& on, const WholeSchema& schema) {
        for (const std::string_view insert : schema.inserts) {
            EXPECT_TRUE(on.Execute(insert)) << schema.file << ": " << insert << ": " << on.connection.error.text;
        }
    }

    // Loads the schema's script on an emptied database; its catalog, before the rows are inserted.
    std::string Load(const WholeSchema& schema, TestDatabase& original, std::string& text) {
        const std::optional<std::string> read = ReadCheckoutFile(StrCat("tests/databases/schemas/", schema.file));
        EXPECT_TRUE(read) << schema.file;
        text = read.value_or("");
        EXPECT_EQ(original.RunClient(text), "") << schema.file;
        std::string before = Catalog(original);
        Insert(original, schema);
        return before;
    }

    // Reads the script into an empty model of the server's definition, as the user does.
    void ReadScript(std::string_view text, PdmDesk& reading, RecordingRevPrompter& log) {
        host.files.Put("C:\\WORK\\schema.sql", text);
        ScriptedMergePrompter merge;
        ASSERT_TRUE(RevReverseScriptFile(reading.document, "C:\\WORK\\schema.sql", log, merge)) << log.log;
        EXPECT_TRUE(merge.questions.empty()) << log.log;
    }

    // Makes the database again from the model read, and compares it with the original: every line that differs is
    // one that the log speaks of, as often as its lines differ.
    void Rebuild(const WholeSchema& schema, std::span<const Said> said, std::string_view before, PdmModel& read,
                 const RecordingRevPrompter& log) {
        read.genOptions = options;
        read.genOptions.primaryKey = read.genOptions.foreignKey = read.genOptions.alternateKey = true;
        ASSERT_TRUE(SqlGenerateDatabase(read, prompter)) << LogText();
        const std::string script = host.files.Get("create.sql").value();
        TestDatabase fresh(GetParam());
        EXPECT_EQ(fresh.RunClient(script), "") << schema.file << "\n" << script << log.log;
        const std::string after = Catalog(fresh);
        Insert(fresh, schema);

        const std::vector<std::string> unsaid = Unsaid(before, after, said);
        std::string listed;
        for (const std::string& line : unsaid) listed.append(line).append("\n");
        EXPECT_TRUE(unsaid.empty()) << schema.file << ": differs without a word:\n"
                                    << listed << "--- log:\n"
                                    << log.log << "--- script:\n"
                                    << script;
        for (const Said& known : said) {
            const std::size_t lines = Differing(before, after, known.object);
            EXPECT_GT(lines, 0U) << schema.file << ": nothing differs at " << known.object;
            if (known.told.empty()) continue;
            EXPECT_EQ(Count(log.log, known.told), lines) << schema.file << ": " << known.told << "\n" << log.log;
        }
        if (!said.empty()) EXPECT_EQ(log.log.find("successful"), std::string::npos) << log.log;
    }

    // Each schema of the server, as its script or its dump is read; or the database that the install script made,
    // read back through ODBC.
    void TripEach(bool live) {
        for (const WholeSchema& schema : kWholeSchemas) {
            if (schema.dbms != GetParam() || (live && schema.file.find("_dump") != std::string_view::npos)) continue;
            SCOPED_TRACE(schema.file);
            TestDatabase original(GetParam());
            std::string text;
            const std::string before = Load(schema, original, text);
            PdmDesk reading;
            PdmModel& read = Empty(reading);
            RecordingRevPrompter log;
            if (live) {
                ReadLive(original, read, log);
            } else {
                ReadScript(text, reading, log);
            }
            Rebuild(schema, live ? schema.live : schema.said, before, read, log);
        }
    }

    static PdmModel& Empty(PdmDesk& reading) {
        PdmModel& read = PdmNamed(reading.db.Model(), "FIRM");
        read.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
        PdmSetDbmsDefinition(read, ShippedDefinition(read.definitionFile));
        return read;
    }
};

INSTANTIATE_TEST_SUITE_P(, WholeSchemaTrip, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(WholeSchemaTrip, EveryDifferenceAfterTheRoundTripOfAScriptIsSaid) {
    TripEach(false);
}

// The database that the install script made, read back through ODBC.
TEST_P(WholeSchemaTrip, EveryDifferenceAfterTheRoundTripOfTheLiveDatabaseIsSaid) {
    TripEach(true);
}

}  // namespace
}  // namespace qv
