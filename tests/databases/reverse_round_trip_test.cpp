// The round trip through each live database: the model made there by Create Database, run directly, then read back
// through ODBC gives the same tables, columns, keys, indexes and references. What a server cannot carry is a row with
// its reason.
#include "catalog_compare.h"
#include "engine/core/strings.h"
#include "engine/reverse/catalog/readers.h"
#include "generated_database.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

struct LiveLimits {
    Dbms dbms;
    RevDescription compared;
    std::string_view reason;
    // The type as the definition writes it, and as the driver names it, both in lower case.
    std::vector<std::pair<std::string_view, std::string_view>> types;
};

// On every server: alternate keys come back as unique indexes, checked apart; views and comments are read from the
// Sybase, Oracle and Watcom catalogs only, for the standard calls give no view's query.
constexpr RevDescription kCompared{.checks = false, .altKeys = false, .views = false};

const LiveLimits kLiveLimits[] = {
    {Dbms::SQLite,
     {.checks = false, .order = false, .altKeys = false, .views = false},
     "SQLite's driver reports no descending index column, and no table comment",
     {}},
    {Dbms::PostgreSQL, kCompared, "", {{"integer", "int4"}}},
    {Dbms::MariaDB, kCompared, "", {{"integer", "int"}}},
};

class ReverseRoundTrip : public GeneratedDatabase {
protected:
    const LiveLimits& Limits() const { return *std::ranges::find(kLiveLimits, GetParam(), &LiveLimits::dbms); }

    // The servers fold names to their own case and keep an index for each primary and foreign key, which the model
    // has as keys alone: "table: columns" of each key.
    static std::string Normalized(const PdmModel& model, const RevDescription& compared) {
        const auto codes = [](const auto& columns) {
            std::string text;
            for (const PdmColumn& column : columns) text.append(text.empty() ? "" : ", ").append(column.Code());
            return text;
        };
        std::vector<std::string> keys;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
            keys.push_back(StrToLower(StrCat(table.Code(), ": ", codes(table.PrimaryKey()))));
        }
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(model)) {
            std::string columns;
            for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
                columns.append(columns.empty() ? "" : ", ").append(joined.child.Code());
            }
            keys.push_back(StrToLower(StrCat(reference.Child()->Code(), ": ", columns)));
        }
        const std::string description = RevDescribeModel(model, compared);
        std::string text;
        for (const std::string_view line : StrSplit(description, "\n")) {
            const std::string lower = StrToLower(line);
            if (lower.starts_with("index ")) {
                // "index table.name unique: columns"
                const std::size_t dot = lower.find('.');
                const std::size_t colon = lower.find(": ", dot);
                const std::string key = StrCat(lower.substr(6, dot - 6), lower.substr(colon));
                if (std::ranges::find(keys, key) != keys.end()) continue;
            }
            text.append(lower).append("\n");
        }
        return text;
    }
};

INSTANTIATE_TEST_SUITE_P(, ReverseRoundTrip, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseRoundTrip, TheModelMadeOnTheServerComesBackThroughOdbc) {
    RevBuildRoundTripModel(db);
    options.primaryKey = options.foreignKey = options.alternateKey = true;
    CreateDirectly();

    const LiveLimits& limits = Limits();
    std::string expected = Normalized(model, limits.compared);
    for (const auto& [written, named] : limits.types) expected = StrReplaceAll(expected, written, named);

    std::unique_ptr<PdmModel> read = PdmCreateModel();
    RecordingRevPrompter log;
    RevRun run(model.definition, *read, log);
    RevOdbcRun odbc(run, database.connection);
    odbc.options.owner = ForDbms("", "public", "");
    ASSERT_TRUE(RevLoadTableList(odbc, false)) << log.log;
    std::vector<RevTableEntry*> chosen;
    const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = odbc.options.owner};
    for (RevTableEntry& entry : odbc.entries) {
        if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
    }
    odbc.Select(chosen);
    ASSERT_TRUE(RevReadCatalog(odbc)) << log.log;
    EXPECT_EQ(Normalized(*read, limits.compared), expected) << limits.reason << "\n" << log.log;
    // The alternate key comes back as a unique index of its column, which the catalog calls cannot tell from one.
    bool alternate = false;
    for (const PdmIndex& index : MdlListOfClass<PdmIndex>(*read)) {
        const auto columns = index.IndexColumns();
        alternate |= index.unique && columns.Count() == 1 && StrEqualNoCase(columns.First()->Column()->Code(), "CODE");
    }
    EXPECT_TRUE(alternate) << RevDescribeModel(*read);
    EXPECT_TRUE(log.questions.empty()) << log.log;
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A schema of each server's own, with the types and objects that its users have: read through ODBC, generated again
// from the model and run by the server's own client on an emptied database, it gives the same catalog, but for what a
// model cannot hold, which the log tells.
struct LiveSchema {
    Dbms dbms;
    std::vector<std::string_view> statements;
    // What the server's catalog says of tables, columns, keys, references and indexes, one row a line.
    std::vector<std::string_view> catalog;
    // Made on the emptied database before the script: the types of the database's own, which a script does not create.
    std::vector<std::string_view> types;
    std::vector<KnownDifference> known;
    // Rows that leave out the columns with defaults, which the original and the database made again both take, and
    // what they then hold.
    std::vector<std::string_view> inserts;
    std::string_view rows;
};

const LiveSchema kLiveSchemas[] = {
    {Dbms::PostgreSQL,
     {"create domain year as integer check (value >= 1901 and value <= 2155)",
      "create type mpaa_rating as enum ('G', 'PG', 'R')",
      "create table language (language_id integer primary key, name char(20) not null default 'English', "
      "added date default current_date, rank smallint default -1)",
      "create table film (film_id integer primary key, title varchar(255) not null, release_year year, "
      "rating mpaa_rating, special_features text[], codes varchar(8)[], fulltext tsvector not null, details jsonb, "
      "rental_duration interval, price numeric, rental_rate numeric(4,2) not null default 4.99, "
      "last_update timestamp(3) not null, created timestamp, starts time(2), language_id integer not null "
      "references language on update cascade, original_language_id integer references language on delete set null, "
      "seq_no serial)",
      "create index film_title_lower on film (lower(title))",
      "create index film_rated on film (rating) where rating is not null",
      "create unique index film_title on film (title, release_year desc)",
      "create table \"Order\" (\"user\" integer primary key, \"first name\" text, film_id integer references film)",
      "create index film_words on film using gin (fulltext)",
      // Defaults that are the empty or the blank text, a number in quotes, and expressions that a script must write
      // bare; one that draws from a sequence, which a model does not hold.
      "create sequence ticket_seq",
      "create table account (account_id integer primary key, username varchar(64) not null default '', flag char(1) "
      "not null default ' ', opened date default ('now'::text)::date, total integer default (1+2), sup_native "
      "boolean not null default '0', code varchar(5) default '0', ticket integer default nextval('ticket_seq'))",
      "create table pair (a integer not null, b integer not null, note text, primary key (b, a))",
      // References whose checks wait for the commit, or may be made to, and one that restricts at each row.
      "create table later (id integer primary key, language_id integer references language deferrable initially "
      "deferred, film_id integer references film deferrable, tight integer references language on delete "
      "restrict)",
      "create table measurement (logdate date not null, peak int) partition by range (logdate)",
      "create table measurement_2024 partition of measurement for values from ('2024-01-01') to ('2025-01-01')",
      "create view film_titles as select f.title, l.name from film f join language l on l.language_id = "
      "f.language_id where f.rental_rate > 1",
      // An index whose name, cut to a code, is its table's; names quoted with capitals as ORMs write them, and a view
      // over them.
      "create table guacamole_connection_parameter (connection_id integer not null, parameter_name varchar(128) not "
      "null, primary key (connection_id, parameter_name))",
      "create index guacamole_connection_parameter_connection_id on guacamole_connection_parameter (connection_id)",
      "create table \"Kunde\" (\"KundeId\" integer primary key, \"createdAt\" timestamp, \"Name\" text)",
      "create view \"KundenListe\" as select \"Name\" from \"Kunde\"",
      // An operator class, and NULL where the order would not put it: the index stays, without them.
      "create index kunde_name_like on \"Kunde\" (\"Name\" text_pattern_ops)",
      "create index kunde_created on \"Kunde\" (\"createdAt\" nulls first)",
      "create index kunde_recent on \"Kunde\" (\"createdAt\" desc nulls last)"},
     {"select c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
      "pg_get_expr(d.adbin, d.adrelid) from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n "
      "on n.oid = c.relnamespace left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum where "
      "n.nspname = 'public' and c.relkind in ('r', 'p', 'v') and a.attnum > 0 and not a.attisdropped order by 1, 2",
      "select conrelid::regclass, contype, pg_get_constraintdef(oid) from pg_constraint where connamespace = "
      "'public'::regnamespace and contype in ('p', 'f', 'u') order by conrelid::regclass::text, 2, 3",
      "select tablename, regexp_replace(indexdef, 'INDEX \\S+ ON', 'INDEX ON') from pg_indexes where schemaname = "
      "'public' order by 1, 2",
      "select viewname from pg_views where schemaname = 'public' order by 1"},
     {},
     {{"film|17|seq_no|integer|t|nextval('film_seq_no_seq'::regclass)", "film|17|seq_no|integer|t|",
       "The default of column 'film.seq_no' is left out: it draws from the sequence 'film_seq_no_seq', which the "
       "model does not hold"},
      {"account|8|ticket|integer|f|nextval('ticket_seq'::regclass)", "account|8|ticket|integer|f|",
       "The default of column 'account.ticket' is left out: it draws from the sequence 'ticket_seq'"},
      {"later|f|FOREIGN KEY (tight) REFERENCES language(language_id) ON DELETE RESTRICT",
       "later|f|FOREIGN KEY (tight) REFERENCES language(language_id)",
       "Reference 'later_tight_fkey' says ON DELETE RESTRICT, which a model writes as no rule"},
      {"film|3|release_year|year|f|", "film|3|release_year|integer|f|",
       "The type 'year' of column 'film.release_year' is a domain that a script of the model does not create: the "
       "column is kept as integer with its check"},
      {"film|4|rating|mpaa_rating|f|", "film|4|rating|character varying(2)|f|",
       "The type 'mpaa_rating' of column 'film.rating' is an enumeration that a script of the model does not "
       "create: the column is kept as VARCHAR(2) with its values"},
      {"film|CREATE INDEX ON public.film USING gin (fulltext)", "",
       "Index 'film_words' of table 'film' is a gin index, which a model does not keep: it is left out"},
      {"", "", "PARTITION BY of table 'measurement' is left out"},
      {"", "", "PARTITION OF of table 'measurement_2024' is left out"},
      // Types of the server that its driver does not list, and which come back alike.
      {"", "", "The data source lists no type 'tsvector'"},
      {"", "", "The data source lists no type 'jsonb'"},
      {"", "", "The data source lists no type 'interval'"},
      {"film|CREATE INDEX ON public.film USING btree (lower((title)::text))", "",
       "Index 'film_title_lower' of table 'film' is on expressions, not columns: it is left out"},
      {"film|CREATE INDEX ON public.film USING btree (rating) WHERE (rating IS NOT NULL)",
       "film|CREATE INDEX ON public.film USING btree (rating)",
       "Index 'film_rated' of table 'film' has a condition, which a model does not keep"},
      {"", "",
       "The name of Index 'guacamole_connection_parameter_connection_id' of table "
       "'guacamole_connection_parameter' is longer than a code"},
      {"Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"Name\" text_pattern_ops)",
       "Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"Name\")",
       "Index 'kunde_name_like' of table 'Kunde' has an operator class of its own, which a model does not keep: the "
       "index comes back without it"},
      {"Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"createdAt\" NULLS FIRST)",
       "Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"createdAt\")",
       "Index 'kunde_created' of table 'Kunde' has NULLS FIRST or LAST where its order puts them otherwise, which a "
       "model does not keep: the index comes back without it"},
      {"Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"createdAt\" DESC NULLS LAST)",
       "Kunde|CREATE INDEX ON public.\"Kunde\" USING btree (\"createdAt\" DESC)",
       "Index 'kunde_recent' of table 'Kunde' has NULLS FIRST or LAST where its order puts them otherwise"}},
     {"insert into account (account_id, ticket) values (1, 1)",
      "insert into guacamole_connection_parameter values (1, 'host')",
      "insert into \"Kunde\" (\"KundeId\", \"Name\") values (1, 'Anna')"},
     "select account_id, username, '[' || flag || ']', opened = current_date, total, sup_native, code from account "
     "order by 1"},
    {Dbms::MariaDB,
     {"create table category (category_id tinyint unsigned not null auto_increment primary key, name varchar(25) not "
      "null default 'none', last_update timestamp not null default current_timestamp, shown tinyint default 1)",
      "create table film (film_id smallint unsigned not null auto_increment primary key, title varchar(128) not "
      "null, description text, rating enum('G', 'PG', 'PG-13', 'R', 'NC-17') default 'G', special_features "
      "set('Trailers', 'Commentaries', 'Deleted Scenes'), media enum('dvd', 'tape') not null, rental_rate "
      "decimal(4,2) not null, score double, ratio float, released datetime(3), category_id tinyint unsigned, "
      "fulltext key film_text (title, description), key film_by_title (title), constraint fk_film_category "
      "foreign key (category_id) references category (category_id) on delete set null on update set null)",
      "create table `Order` (`key` int primary key, `first name` int, `user` int, film_id smallint unsigned, "
      "foreign key (film_id) references film (film_id))",
      // Indexes over a foreign key's columns that are not the one that the server makes for the key come back
      // and are made again: a unique one on its column, one that begins with it and goes on.
      "create table shop (shop_id smallint unsigned not null primary key, manager_id smallint unsigned not null, "
      "unique key idx_unique_manager (manager_id), foreign key (manager_id) references film (film_id))",
      "create table stock (stock_id int not null primary key, film_id smallint unsigned not null, shop_id smallint "
      "unsigned not null, key idx_fk_film_id (film_id), key idx_shop_film (shop_id, film_id), foreign key (shop_id) "
      "references shop (shop_id), foreign key (film_id) references film (film_id))",

      "create table customer (customer_id int unsigned not null primary key, age smallint unsigned default 7, "
      "balance decimal(10,2) unsigned not null default 0, gender enum ('M','F') not null default 'F')",
      "create table store (store_id int primary key, opened tinyint(1) not null default 0, changed timestamp not "
      "null default current_timestamp on update current_timestamp, mood enum('cheerful and bright', 'calm and "
      "quiet', 'busy and loud', 'closed for the season', 'open around the clock', 'under new management', 'moving "
      "elsewhere before the spring'))",
      "create table pair (a int not null, b int not null, note text, primary key (b, a))",
      "create table account (account_id int primary key, username varchar(64) not null default '', flag char(1) not "
      "null default ' ', total int default (1+2), sup_native tinyint(1) not null default '0', code varchar(5) "
      "default '0')",
      // A unique key of a name of its own beside an index named after its first column.
      "create table wordmatch (id int not null primary key, post_id int, word_id int not null, unique unq_mtch "
      "(word_id, post_id), key word_id (word_id))",
      // The server's own index of a key, a unique index on a key's column, and an index that begins with one.
      "create table inventory (inventory_id int primary key, store_id int not null, film_id smallint unsigned not "
      "null, shelf int, key idx_store_id_film_id (store_id, film_id), unique key uq_shelf (shelf), foreign key "
      "(film_id) references film (film_id), foreign key (store_id) references store (store_id), foreign key (shelf) "
      "references `Order` (`key`))",
      "create view film_titles as select f.title, c.name from film f join category c on c.category_id = "
      "f.category_id where f.rental_rate > 1"},
     {"select table_name, ordinal_position, column_name, column_type, is_nullable, extra, column_default from "
      "information_schema.columns where table_schema = 'test' order by 1, 2",
      "select c.table_name, group_concat(k.column_name order by k.ordinal_position), k.referenced_table_name, "
      "group_concat(k.referenced_column_name order by k.ordinal_position), r.update_rule, r.delete_rule from "
      "information_schema.referential_constraints r join information_schema.table_constraints c on "
      "c.constraint_schema = r.constraint_schema and c.constraint_name = r.constraint_name join "
      "information_schema.key_column_usage k on k.constraint_schema = r.constraint_schema and k.constraint_name = "
      "r.constraint_name and k.table_name = c.table_name where r.constraint_schema = 'test' group by "
      "c.table_name, r.constraint_name, k.referenced_table_name, r.update_rule, r.delete_rule order by 1, 2",
      "select table_name, non_unique, index_type, group_concat(column_name order by seq_in_index) from "
      "information_schema.statistics where table_schema = 'test' group by table_name, index_name, non_unique, "
      "index_type order by 1, 4, 2, 3",
      "select table_name from information_schema.views where table_schema = 'test' order by 1"},
     {},
     {{"category\t1\tcategory_id\ttinyint(3) unsigned\tNO\tauto_increment\tNULL",
       "category\t1\tcategory_id\ttinyint(3) unsigned\tNO\t\tNULL",
       "Column 'category.category_id' numbers its rows by itself, which a model does not keep"},
      {"film\t1\tfilm_id\tsmallint(5) unsigned\tNO\tauto_increment\tNULL",
       "film\t1\tfilm_id\tsmallint(5) unsigned\tNO\t\tNULL", "Column 'film.film_id' numbers its rows by itself"},
      {"film\t4\trating\tenum('G','PG','PG-13','R','NC-17')\tYES\t\t'G'", "film\t4\trating\tvarchar(5)\tYES\t\t'G'",
       "The type of column 'film.rating' is too long for a model, enum('G','PG','PG-13','R','NC-17'): it is kept as "
       "VARCHAR(5)"},
      {"film\t5\tspecial_features\tset('Trailers','Commentaries','Deleted Scenes')\tYES\t\tNULL",
       "film\t5\tspecial_features\tvarchar(36)\tYES\t\tNULL", "it is kept as VARCHAR(36)"},
      {"film\tcategory_id\tcategory\tcategory_id\tSET NULL\tSET NULL",
       "film\tcategory_id\tcategory\tcategory_id\tRESTRICT\tSET NULL",
       "Reference 'fk_film_category' does set null on update, which a model does not keep"},
      {"film\t1\tFULLTEXT\ttitle,description", "",
       "Index 'film_text' of table 'film' is a FULLTEXT index, which a model does not keep: it is left out"},
      {"store\t3\tchanged\ttimestamp\tNO\ton update current_timestamp()\tcurrent_timestamp()",
       "store\t3\tchanged\ttimestamp\tNO\t\tcurrent_timestamp()",
       "Column 'store.changed' takes current_timestamp() on each update, which a model does not keep"},
      // Read whole, however long the type is.
      {"store\t4\tmood\tenum('cheerful and bright','calm and quiet','busy and loud','closed for the season','open "
       "around the clock','under new management','moving elsewhere before the spring')\tYES\t\tNULL",
       "store\t4\tmood\tvarchar(34)\tYES\t\tNULL", "it is kept as VARCHAR(34)"}},
     {"insert into customer (customer_id) values (1)",
      "insert into customer (customer_id, age, balance, gender) values (2, 65535, 99999999.99, 'M')",
      "insert into account (account_id) values (3)"},
     "select customer_id, age, balance, gender from customer union all select account_id, sup_native, code, "
     "username from account order by 1"},
    {Dbms::SQLite,
     {"create table artist (artist_id integer primary key, name nvarchar(120) default 'unknown', picture blob, added "
      "datetime default current_timestamp, rank integer default 0)",
      "create table album (album_id integer not null primary key, title nvarchar(160) not null, artist_id integer "
      "not null, cover blob not null, foreign key (artist_id) references artist (artist_id) on delete cascade on "
      "update no action)",
      "create index album_artist on album (artist_id)",
      "create table \"order\" (\"group\" integer primary key, \"first name\" text, album_id integer references "
      "album)",
      "create table pair (a integer not null, b integer not null, note text, primary key (b, a))",
      // References whose checks wait for the commit, and one that restricts at each row.
      "create table later (id integer primary key, artist_id integer references artist deferrable initially "
      "deferred, tight integer references artist on delete restrict)",
      "create table account (account_id integer primary key, username varchar(64) not null default '', flag char(1) "
      "not null default ' ', total integer default (1+2), sup_native boolean not null default '0', code varchar(5) "
      "default '0')",
      "create view album_titles as select a.title, r.name from album a join artist r on r.artist_id = a.artist_id"},
     {"select m.name, p.cid, p.name, p.type, p.\"notnull\", p.pk, p.dflt_value from sqlite_master m join "
      "pragma_table_info(m.name) p where m.type = 'table' order by 1, 2",
      // A key that names no parent column refers to the parent's primary key.
      "select m.name, f.\"from\", f.\"table\", coalesce(f.\"to\", (select k.name from pragma_table_info(f.\"table\") "
      "k where k.pk = f.seq + 1)), f.on_update, f.on_delete from sqlite_master m join pragma_foreign_key_list(m.name) "
      "f where m.type = 'table' order by 1, 2",
      "select m.name, i.\"unique\", i.origin, group_concat(c.name) from sqlite_master m join "
      "pragma_index_list(m.name) i join pragma_index_info(i.name) c where m.type = 'table' group by m.name, i.name "
      "order by 1, 4",
      "select name from sqlite_master where type = 'view' order by 1",
      "select 'deferred: ' || count(*) from sqlite_master where sql like '%deferrable initially deferred%'"},
     {},
     {{"", "", "Reference 'REF_"},
      {"", "", "The data source lists no type 'BLOB'"},
      {"later|tight|artist|artist_id|NO ACTION|RESTRICT", "later|tight|artist|artist_id|NO ACTION|NO ACTION",
       "says ON DELETE RESTRICT, which a model writes as no rule"},
      {"deferred: 1", "deferred: 0",
       "Table 'later' puts the check of a reference off to the commit, which SQLite's driver does not say"}},
     {"insert into account (account_id) values (1)"},
     "select account_id, username, '[' || flag || ']', total, quote(sup_native), quote(code) from account order by "
     "1"},
};

class ReverseLiveSchema : public GeneratedDatabase {
protected:
    const LiveSchema& Schema() const { return *std::ranges::find(kLiveSchemas, GetParam(), &LiveSchema::dbms); }

    std::string Catalog(TestDatabase& on) const { return CatalogRows(on, Schema().catalog); }

    // Takes the rows that leave defaults to the database, and gives what it then holds.
    std::string InsertRows(TestDatabase& on) const {
        for (const std::string_view insert : Schema().inserts) {
            EXPECT_TRUE(on.Execute(insert)) << insert << ": " << on.connection.error.text;
        }
        return Schema().rows.empty() ? std::string() : on.ClientRows(Schema().rows);
    }
};

INSTANTIATE_TEST_SUITE_P(, ReverseLiveSchema, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseLiveSchema, TheGeneratedScriptOfAReversedDatabaseBuildsItAgain) {
    for (const std::string_view statement : Schema().statements) Accept(statement);
    const std::string before = Catalog(database);
    const std::string rows = InsertRows(database);

    std::unique_ptr<PdmModel> read = PdmCreateModel();
    PdmSetDbmsDefinition(*read, model.definition);
    RecordingRevPrompter log;
    ASSERT_NO_FATAL_FAILURE(ReadLive(database, *read, log));

    read->genOptions = options;
    read->genOptions.primaryKey = read->genOptions.foreignKey = read->genOptions.alternateKey = true;
    ASSERT_TRUE(SqlGenerateDatabase(*read, prompter)) << LogText();
    const std::string script = host.files.Get("create.sql").value();
    TestDatabase fresh(GetParam());
    for (const std::string_view type : Schema().types) ASSERT_TRUE(fresh.Execute(type)) << type;
    EXPECT_EQ(fresh.RunClient(script), "") << script << log.log;
    EXPECT_EQ(Catalog(fresh), CatalogAgain(before, Schema().known)) << script << "\n"
                                                                    << RevDescribeModel(*read) << "\n"
                                                                    << log.log;
    // The database made again takes the same rows as the original, and fills them alike.
    EXPECT_EQ(InsertRows(fresh), rows) << script;
    // Each difference is told, and no other type is said to be unknown, nor another rule to restrict otherwise, nor
    // another index to put NULL otherwise than its order.
    const auto count = [](std::string_view text, std::string_view part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    // A descending column whose NULLs come first, as its order puts them, is no difference.
    const std::string_view counted[] = {"lists no type", "RESTRICT, which a model", "where its order puts them"};
    for (const std::string_view part : counted) {
        std::size_t told = 0;
        for (const KnownDifference& known : Schema().known) told += count(known.told, part);
        EXPECT_EQ(count(log.log, part), told) << part << "\n" << log.log;
    }
    for (const KnownDifference& known : Schema().known) {
        EXPECT_NE(log.log.find(known.told), std::string::npos) << known.told << "\n" << log.log;
    }
    EXPECT_TRUE(log.questions.empty()) << log.log;
}

}  // namespace
}  // namespace qv
