// A schema made on each live database, written out by the server's own dump tool, read back from that script into a
// model, generated again and run by the server's client on an emptied database: it gives the same catalog, but for
// what a model cannot hold, which the log tells.
#include <span>

#include "catalog_compare.h"
#include "engine/core/strings.h"
#include "engine/reverse/script/script_run.h"
#include "generated_database.h"
#include "support/model_prompters.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

struct DumpedSchema {
    Dbms dbms;
    std::vector<std::string_view> statements;
    // What the server's catalog says of tables, columns with their defaults, keys, references, checks, comments,
    // indexes and views, one row a line; and the rows of each view, which must select.
    std::vector<std::string_view> catalog;
    std::vector<KnownDifference> known;
    bool foldsCase = false;  // The server tells no names apart by case, and keeps them as the script writes them.
    // Rows that leave out the columns with defaults, which the original and the database made again both take, and
    // what they then hold.
    std::vector<std::string_view> inserts;
    std::string_view rows;
};

const DumpedSchema kDumpedSchemas[] = {
    {Dbms::SQLite,
     {"create table artist (artist_id integer primary key, name varchar(120) not null default 'unknown')",
      "create table album (album_id integer not null primary key, title varchar(160) not null, artist_id integer "
      "not null references artist (artist_id) on delete cascade)",
      "create table track (album_id integer not null, num integer not null, name varchar(200), primary key "
      "(album_id, num), foreign key (album_id) references album (album_id) on delete cascade on update cascade)",
      "create table play (album_id integer, num integer, played date, times integer check (times >= 0), foreign key "
      "(album_id, num) references track "
      "(album_id, num) on delete set null)",
      "create table tag (name text primary key, added datetime default current_timestamp) without rowid",
      "create index album_artist on album (artist_id)", "create unique index album_title on album (title, artist_id)",
      "create view album_names as select al.title, ar.name from album al join artist ar on ar.artist_id = "
      "al.artist_id",
      // A unique index over a column that may be null is no key; a name that is no plain identifier stays.
      "create table dictionary (user_id integer, language char(2) not null, \"reply-to\" varchar(128))",
      "create unique index dictionary_user on dictionary (user_id, language)",
      "create table users (user_id integer primary key, username varchar(64) not null default '', pad char(1) "
      "default ' ', total integer default (1+2), added text default (datetime('now')), body blob sub_type text, "
      "sup_native boolean not null default '0', code varchar(5) default '0')",
      // A key in another order than its table's columns, and a reference to it.
      "create table pair (a integer not null, b integer not null, note text, primary key (b, a))",
      "create table pair_use (x integer, y integer, foreign key (x, y) references pair (b, a))",
      // A reference whose check waits for the end of the transaction.
      "create table later (id integer primary key, artist_id integer references artist (artist_id) deferrable "
      "initially deferred)",
      // A key that SQLite lets hold NULL, declared without NOT NULL.
      "create table tagged (name text primary key, note text)",
      // An index whose name, cut to a code, is its table's.
      "create table guacamole_connection_parameter (connection_id integer not null, parameter_name varchar(128) not "
      "null, primary key (connection_id, parameter_name))",
      "create index guacamole_connection_parameter_connection_id on guacamole_connection_parameter (connection_id)"},
     // The tables that the server keeps for itself, which no script makes, are not compared.
     {"select m.name, p.cid, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk from sqlite_master m join "
      "pragma_table_info(m.name) p where m.type = 'table' and m.name not like 'sqlite%' order by 1, 2",
      "select name from sqlite_master where sql like '%check (times >= 0)%' or sql like '%without rowid%' or sql like "
      "'%deferrable initially deferred%' order by 1",
      "select m.name, f.\"from\", f.\"table\", f.\"to\", f.on_update, f.on_delete from sqlite_master m join "
      "pragma_foreign_key_list(m.name) f where m.type = 'table' order by 1, 2",
      "select m.name, i.\"unique\", i.origin, group_concat(c.name) from sqlite_master m join "
      "pragma_index_list(m.name) i join pragma_index_info(i.name) c where m.type = 'table' group by m.name, i.name "
      "order by 1, 4",
      "select name from sqlite_master where type = 'view' order by 1", "select count(*) from album_names"},
     // An integer primary key holds no null, whether it says so or not.
     {{"artist|0|artist_id|integer|0||1", "artist|0|artist_id|integer|1||1", ""},
      {"users|0|user_id|integer|0||1", "users|0|user_id|integer|1||1", ""},
      {"later|0|id|integer|0||1", "later|0|id|integer|1||1", ""},
      {"", "",
       "the name of Index 'guacamole_connection_parameter_connection_id' of Table "
       "'guacamole_connection_parameter' is left out"}},
     true,
     {"insert into users (user_id) values (1)", "insert into users (user_id, body) values (2, 5)",
      "insert into guacamole_connection_parameter values (1, 'hostname')",
      "insert into tagged (note) values ('no name')", "insert into tagged (note) values ('none either')",
      // Rows without a value where a unique index is, as many as wanted; a column of a name that is no identifier.
      "insert into dictionary (language) values ('en')", "insert into dictionary (language) values ('en')",
      "insert into dictionary (language, \"reply-to\") values ('de', 'a@b.c')"},
     "select user_id, quote(username), quote(pad), total, added is not null, typeof(body), quote(sup_native), "
     "quote(code) from users order by 1"},
    {Dbms::PostgreSQL,
     {"create table language (language_id integer primary key, name char(20) not null default 'English')",
      "create table film (film_id serial primary key, title varchar(255) not null, rental_rate numeric(4,2) not "
      "null default 4.99, language_id integer not null references language on update cascade on delete restrict)",
      "create table actor (actor_id integer primary key, first_name varchar(45) not null, last_name varchar(45) not "
      "null, last_update timestamp without time zone default now() not null, rating smallint[])",
      "create table film_actor (actor_id integer not null references actor on delete cascade, film_id integer not "
      "null references film on delete cascade, primary key (actor_id, film_id))",
      "create table film_note (actor_id integer, film_id integer, note text, foreign key (actor_id, film_id) "
      "references film_actor on delete set null)",
      "create index film_by_title on film (title)", "create unique index actor_name on actor (last_name, first_name)",
      "alter table film add constraint film_rate check (rental_rate >= 0)",
      "alter table film add constraint film_title_key unique (title, language_id)",
      "create index film_cheap on film (rental_rate) where rental_rate < 1",
      "create index film_lower on film (lower(title))", "create index actor_last on actor (last_name desc)",
      "comment on table film is 'The films'", "comment on column film.title is 'Its title'",
      "create view film_language as select f.title, l.name from film f join language l on l.language_id = "
      "f.language_id",
      "create table dictionary (user_id integer, language char(2) not null, \"reply-to\" varchar(128))",
      "create unique index dictionary_user on dictionary (user_id, language)",
      // The dump qualifies the view's table by its schema, and its columns by the table's alias.
      "create view dictionary_users as select d.user_id, d.language from dictionary d",
      // Types of the script's own, which a model holds in the columns that have them.
      "create type mpaa_rating as enum ('G', 'PG', 'PG-13')",
      "create domain year as integer constraint year_check check (value >= 1901 and value <= 2155)",
      "create table release (film_id integer not null references film, rating mpaa_rating default 'G', "
      "released year)",
      "create table users (user_id integer primary key, username varchar(64) not null default '', pad char(1) "
      "default ' ', total integer default (1+2), day date default ('now'::text)::date, stamp timestamp default "
      "(now() at time zone 'UTC'), sup_native boolean not null default '0', code varchar(5) default '0')",
      // A key in another order than its table's columns, and a reference to it that names no columns.
      "create table pair (a integer not null, b integer not null, note text, primary key (b, a))",
      "create table pair_use (x integer, y integer, foreign key (x, y) references pair)",
      // References whose checks wait for the end of the transaction, or may be made to.
      "create table later (id integer primary key, language_id integer references language deferrable initially "
      "deferred, film_id integer references film deferrable)",
      // An index whose name, cut to a code, is its table's; names quoted with capitals as ORMs write them, and a view
      // over them.
      "create table guacamole_connection_parameter (connection_id integer not null, parameter_name varchar(128) not "
      "null, primary key (connection_id, parameter_name))",
      "create index guacamole_connection_parameter_connection_id on guacamole_connection_parameter (connection_id)",
      "create table \"Kunde\" (\"KundeId\" integer primary key, \"createdAt\" timestamp, \"Name\" text)",
      "create view \"KundenListe\" as select \"Name\" from \"Kunde\""},
     // A generated script gives each table and column without a comment its name as one.
     {"select conrelid::regclass::text, pg_get_constraintdef(oid) from pg_constraint where contype = 'c' order by 1, 2",
      "select c.relname, obj_description(c.oid, 'pg_class') from pg_class c join pg_namespace n on n.oid = "
      "c.relnamespace where n.nspname = 'public' and c.relkind = 'r' and obj_description(c.oid, 'pg_class') <> "
      "c.relname order by 1",
      "select c.relname, a.attname, col_description(c.oid, a.attnum) from pg_class c join pg_attribute a on "
      "a.attrelid = c.oid join pg_namespace n on n.oid = c.relnamespace where n.nspname = 'public' and c.relkind = "
      "'r' and a.attnum > 0 and col_description(c.oid, a.attnum) <> a.attname order by 1, 2",
      "select c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
      "pg_get_expr(d.adbin, d.adrelid) from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace "
      "n on n.oid = c.relnamespace left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum where "
      "n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped order by 1, 2",
      "select conrelid::regclass, contype, pg_get_constraintdef(oid) from pg_constraint where connamespace = "
      "'public'::regnamespace and contype in ('p', 'f', 'u') order by conrelid::regclass::text, 2, 3",
      "select tablename, regexp_replace(indexdef, 'INDEX \\S+ ON', 'INDEX ON') from pg_indexes where schemaname = "
      "'public' order by 1, 2",
      "select viewname from pg_views where schemaname = 'public' order by 1", "select count(*) from film_language",
      "select count(*) from dictionary_users"},
     // A model's rule of restricting is written as none, NO ACTION, which PostgreSQL checks at the end of the
     // statement, not at each row, and puts off with the transaction where the key is deferred.
     {{"film|f|FOREIGN KEY (language_id) REFERENCES language(language_id) ON UPDATE CASCADE ON DELETE RESTRICT",
       "film|f|FOREIGN KEY (language_id) REFERENCES language(language_id) ON UPDATE CASCADE",
       "ON DELETE RESTRICT of Reference 'film_language_id_fkey' of Table 'film' is left out"},
      // The sequence of a serial column is passed over, and the default that calls it left out.
      {"film|1|film_id|integer|t|nextval('film_film_id_seq'::regclass)", "film|1|film_id|integer|t|",
       "the default of column 'film_id' of Table 'film' is left out"},
      {"film|CREATE INDEX ON public.film USING btree (lower((title)::text))", "",
       "Index 'film_lower' of Table 'film' is left out: the table has no column 'lower((title)::text)'"},
      // The script's own types are made no more; their columns hold what they said. An enumeration's values and a
      // domain's check are then the checks of the columns, listed after the check of film.
      {"-|CHECK (((VALUE >= 1901) AND (VALUE <= 2155)))", "", ""},
      {"film|CHECK ((rental_rate >= (0)::numeric))",
       "film|CHECK ((rental_rate >= (0)::numeric))\nrelease|CHECK (((rating)::text = ANY ((ARRAY['G'::character "
       "varying, 'PG'::character varying, 'PG-13'::character varying])::text[])))\nrelease|CHECK (((released >= "
       "1901) AND (released <= 2155)))",
       ""},
      {"release|2|rating|mpaa_rating|f|'G'::mpaa_rating",
       "release|2|rating|character varying(5)|f|'G'::character "
       "varying",
       "the enumeration public.mpaa_rating of Column 'rating' of Table 'release' is left out"},
      {"release|3|released|year|f|", "release|3|released|integer|f|",
       "the domain public.year of Column 'released' of Table 'release' is left out"},
      // The dump spells the zone's literal with its type, which makes the default too long for a model.
      {"users|6|stamp|timestamp without time zone|f|(now() AT TIME ZONE 'UTC'::text)",
       "users|6|stamp|timestamp without time zone|f|", "the default of column 'stamp' of Table 'users' is left out"},
      {"", "",
       "the name of Index 'guacamole_connection_parameter_connection_id' of Table "
       "'guacamole_connection_parameter' is left out"}},
     false,
     {"insert into users (user_id) values (1)", "insert into users (user_id, pad) values (2, 'x')",
      "insert into guacamole_connection_parameter values (1, 'hostname')",
      "insert into \"Kunde\" (\"KundeId\", \"Name\") values (1, 'Anna')",
      "insert into dictionary (language) values ('en')", "insert into dictionary (language) values ('en')",
      "insert into dictionary (language, \"reply-to\") values ('de', 'a@b.c')",
      // The values of the enumeration and the domain, as the columns take them now.
      "insert into language (language_id) values (1)",
      "insert into film (film_id, title, language_id) values (7, 'Seven', 1)",
      "insert into release (film_id, rating, released) values (7, 'PG-13', 2001)",
      "insert into release (film_id) values (7)"},
     "select user_id, quote_literal(username), quote_literal(pad), total, day = current_date, sup_native, code from "
     "users order by 1"},
    {Dbms::MariaDB,
     {"create table language (language_id tinyint unsigned not null primary key, name char(20) not null default "
      "'English')",
      "create table film (film_id smallint unsigned not null primary key, title varchar(128) not null, rental_rate "
      "decimal(4,2) not null default 4.99 check (rental_rate >= 0), language_id tinyint unsigned not null, "
      "constraint fk_film_language foreign key (language_id) references language (language_id) on delete restrict "
      "on update cascade) comment 'The films'",
      "create table actor (actor_id smallint unsigned not null auto_increment primary key, first_name varchar(45) "
      "not null, last_name varchar(45) not null, rating enum('G','PG','PG-13','R','NC-17') default 'G', "
      "last_update timestamp not null default current_timestamp on update current_timestamp, born year, "
      "picture blob, full_name varchar(91) as (concat(first_name, ' ', last_name)) virtual)",
      "create table film_actor (actor_id smallint unsigned not null, film_id smallint unsigned not null, primary key "
      "(actor_id, film_id), foreign key (actor_id) references actor (actor_id) on delete cascade, foreign key "
      "(film_id) references film (film_id) on delete cascade)",
      "create table film_note (actor_id smallint unsigned, film_id smallint unsigned, note text, foreign key "
      "(actor_id, film_id) references film_actor (actor_id, film_id) on delete set null)",
      "create index film_by_title on film (title)", "create unique index actor_name on actor (last_name, first_name)",
      "create index actor_first on actor (first_name(10))", "alter table film add unique key film_once (title)",
      "create view film_language as select f.title, l.name from film f join language l on l.language_id = "
      "f.language_id",
      "create table dictionary (user_id int, language char(2) not null, `reply-to` varchar(128), unique key "
      "dictionary_user (user_id, language))",
      // Indexes over a foreign key's columns that are not the one that the server makes for it: a unique one, one
      // over some of its columns, one over more.
      "create table store (store_id smallint unsigned not null primary key, manager_id smallint unsigned not null, "
      "unique key idx_unique_manager (manager_id), foreign key (manager_id) references actor (actor_id))",
      "create table inventory (inventory_id int not null primary key, film_id smallint unsigned not null, store_id "
      "smallint unsigned not null, key idx_fk_film_id (film_id), key idx_store_id_film_id (store_id, film_id), "
      "foreign key (store_id) references store (store_id), foreign key (film_id) references film (film_id))",
      "create table rental (actor_id smallint unsigned not null, film_id smallint unsigned not null, day date not "
      "null, key rental_film (film_id), foreign key (actor_id, film_id) references film_actor (actor_id, "
      "film_id))",
      "create table users (user_id int unsigned not null primary key, age smallint unsigned default 7, balance "
      "decimal(10,2) unsigned not null default 0, username varchar(64) not null default '', pad char(1) default ' ', "
      "total int default (1+2), gender enum ('M','F') not null default 'F', sup_native tinyint(1) not null default "
      "'0', code varchar(5) default '0')",
      // A key in another order than its table's columns, and a reference to it.
      "create table pair (a int not null, b int not null, note text, primary key (b, a))",
      "create table pair_use (x int, y int, foreign key (x, y) references pair (b, a))",
      // A unique key of a name of its own beside an index named after its first column.
      "create table wordmatch (id int not null primary key, post_id int, word_id int not null, unique unq_mtch "
      "(word_id, post_id), key word_id (word_id))"},
     // Tables in the case of their names, columns without it, as the server tells them apart. A generated script
     // gives each table without a comment its name as one; the definition writes none on columns.
     {"select table_name, lower(check_clause) from information_schema.check_constraints where constraint_schema = "
      "'test' order by 1, 2",
      "select table_name, table_comment from information_schema.tables where table_schema = 'test' and "
      "table_comment not in ('', table_name) order by 1",
      "select table_name, ordinal_position, lower(column_name), column_type, is_nullable, column_default, extra from "
      "information_schema.columns where table_schema = 'test' order by 1, 2",
      "select c.table_name, lower(group_concat(k.column_name order by k.ordinal_position)), k.referenced_table_name, "
      "lower(group_concat(k.referenced_column_name order by k.ordinal_position)), r.update_rule, r.delete_rule from "
      "information_schema.referential_constraints r join information_schema.table_constraints c on "
      "c.constraint_schema = r.constraint_schema and c.constraint_name = r.constraint_name join "
      "information_schema.key_column_usage k on k.constraint_schema = r.constraint_schema and k.constraint_name = "
      "r.constraint_name and k.table_name = c.table_name where r.constraint_schema = 'test' group by "
      "c.table_name, r.constraint_name, k.referenced_table_name, r.update_rule, r.delete_rule order by 1, 2",
      "select table_name, non_unique, index_type, lower(group_concat(column_name order by seq_in_index)) from "
      "information_schema.statistics where table_schema = 'test' group by table_name, index_name, non_unique, "
      "index_type order by 1, 4, 2, 3",
      "select table_name from information_schema.views where table_schema = 'test' order by 1",
      "select count(*) from film_language"},
     {{"actor\t1\tactor_id\tsmallint(5) unsigned\tNO\tNULL\tauto_increment",
       "actor\t1\tactor_id\tsmallint(5) unsigned\tNO\tNULL\t",
       "AUTO_INCREMENT of Column 'actor_id' of Table 'actor' is left out"},
      {"actor\t4\trating\tenum('G','PG','PG-13','R','NC-17')\tYES\t'G'\t", "actor\t4\trating\tvarchar(5)\tYES\t'G'\t",
       "the type of Column 'rating' of Table 'actor' is too long for a model, enum('G','PG','PG-13','R','NC-17'): it "
       "is "
       "kept as VARCHAR(5)"},
      {"actor\t5\tlast_update\ttimestamp\tNO\tcurrent_timestamp()\ton update current_timestamp()",
       "actor\t5\tlast_update\ttimestamp\tNO\tcurrent_timestamp()\t",
       "ON UPDATE current_timestamp() of Column 'last_update' of Table 'actor' is left out"},
      {"actor\t8\tfull_name\tvarchar(91)\tYES\tNULL\tVIRTUAL GENERATED",
       "actor\t8\tfull_name\tvarchar(91)\tYES\tNULL\t", "of Column 'full_name' of Table 'actor' is left out"},
      {"actor\t1\tBTREE\tfirst_name", "", "Index 'actor_first' of Table 'actor' is left out"}},
     false,
     {"insert into users (user_id) values (1)", "insert into users (user_id, age, gender) values (2, 65535, 'M')",
      "insert into dictionary (language) values ('en')", "insert into dictionary (language) values ('en')",
      "insert into dictionary (language, `reply-to`) values ('de', 'a@b.c')"},
     "select user_id, age, balance, quote(username), quote(pad), total, gender, sup_native, quote(code) from users "
     "order by 1"},
};

// Install scripts as the projects that ship them write them: types in capitals and in several words, a list after a
// blank, defaults of every kind.
const DumpedSchema kInstallScripts[] = {
    {Dbms::SQLite,
     {"CREATE TABLE users (\n  user_id INTEGER PRIMARY KEY,\n  username VARCHAR(64) NOT NULL DEFAULT '',\n"
      "  pad CHAR(1) DEFAULT ' ',\n  total INTEGER DEFAULT (1+2),\n  added TEXT DEFAULT (datetime('now')),\n"
      "  body BLOB SUB_TYPE TEXT,\n  sup_native BOOLEAN NOT NULL DEFAULT '0'\n)"},
     {"select m.name, p.cid, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk from sqlite_master m join "
      "pragma_table_info(m.name) p where m.type = 'table' order by 1, 2"},
     {{"users|0|user_id|integer|0||1", "users|0|user_id|integer|1||1", ""}},
     true,
     {"insert into users (user_id) values (1)", "insert into users (user_id, body) values (2, 5)"},
     "select user_id, quote(username), quote(pad), total, added is not null, typeof(body), quote(sup_native) from "
     "users order by 1"},
    {Dbms::PostgreSQL,
     {"CREATE TABLE users (\n  user_id INTEGER PRIMARY KEY,\n  username VARCHAR(64) NOT NULL DEFAULT '',\n"
      "  pad CHAR(1) DEFAULT ' ',\n  total INTEGER DEFAULT (1+2),\n  day DATE DEFAULT ('now'::text)::date,\n"
      "  stamp TIMESTAMP DEFAULT (current_timestamp AT TIME ZONE 'UTC'),\n"
      "  local TIMESTAMP DEFAULT (now() AT TIME ZONE 'UTC'),\n  sup_native BOOLEAN DEFAULT '0' NOT NULL\n)",
      // A model holds no sequence: the default that draws from one is left out, and the script made again loads.
      "CREATE SEQUENCE attachments_id_seq",
      "CREATE TABLE attachments (\n  id INTEGER DEFAULT nextval('attachments_id_seq') NOT NULL,\n"
      "  name VARCHAR(20),\n  PRIMARY KEY (id)\n)"},
     {"select c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
      "pg_get_expr(d.adbin, d.adrelid) from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace "
      "n on n.oid = c.relnamespace left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum where "
      "n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped order by 1, 2"},
     {{"users|6|stamp|timestamp without time zone|f|(CURRENT_TIMESTAMP AT TIME ZONE 'UTC'::text)",
       "users|6|stamp|timestamp without time zone|f|", "the default of column 'stamp' of Table 'users' is left out"},
      {"attachments|1|id|integer|t|nextval('attachments_id_seq'::regclass)", "attachments|1|id|integer|t|",
       "the default of column 'id' of Table 'attachments' is left out: it draws from the sequence "
       "'attachments_id_seq'"}},
     false,
     {"insert into users (user_id) values (1)", "insert into users (user_id, pad) values (2, 'x')",
      "insert into attachments (id, name) values (1, 'a')"},
     "select user_id, quote_literal(username), quote_literal(pad), total, day = current_date, local is not null, "
     "sup_native from users order by 1"},
    {Dbms::MariaDB,
     {"CREATE TABLE users (\n  user_id INT UNSIGNED NOT NULL,\n  age SMALLINT UNSIGNED DEFAULT 7,\n"
      "  balance DECIMAL(10,2) UNSIGNED NOT NULL DEFAULT 0,\n  username VARCHAR(64) NOT NULL DEFAULT '',\n"
      "  pad CHAR(1) DEFAULT ' ',\n  total INT DEFAULT (1+2),\n  gender ENUM ('M','F') NOT NULL DEFAULT 'F',\n"
      "  sup_native TINYINT(1) NOT NULL DEFAULT '0',\n  code VARCHAR(5) DEFAULT '0',\n"
      "  PRIMARY KEY (user_id)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
      // A unique key of a name of its own beside an index named after its first column.
      "CREATE TABLE wordmatch (\n  id INT NOT NULL,\n  post_id INT UNSIGNED DEFAULT NULL,\n"
      "  word_id INT UNSIGNED NOT NULL DEFAULT '0',\n  PRIMARY KEY (id),\n  UNIQUE unq_mtch (word_id, post_id),\n"
      "  KEY word_id (word_id)\n) ENGINE=InnoDB"},
     {"select table_name, ordinal_position, lower(column_name), column_type, is_nullable, column_default, extra from "
      "information_schema.columns where table_schema = 'test' order by 1, 2",
      "select table_name, non_unique, index_type, lower(group_concat(column_name order by seq_in_index)) from "
      "information_schema.statistics where table_schema = 'test' group by table_name, index_name, non_unique, "
      "index_type order by 1, 4, 2, 3"},
     {},
     false,
     {"insert into users (user_id) values (1)", "insert into users (user_id, age, gender) values (2, 65535, 'M')",
      "insert into wordmatch (id, word_id) values (1, 5)", "insert into wordmatch (id, word_id) values (2, 5)"},
     "select user_id, age, balance, quote(username), quote(pad), total, gender, sup_native, quote(code) from users "
     "order by 1"},
};

// Literals whose blanks, tabs, escapes and quotes are their values: in an enumeration, a default, a check and a view,
// as a project's own script writes them. The database made again from the model takes the original's rows.
const DumpedSchema kLiteralScripts[] = {
    {Dbms::SQLite,
     {"create table lit (id integer primary key, d varchar(80) default 'x\ty  z', k varchar(9) check (k in ('a  b', "
      "'c')))"},
     {"select name, type, dflt_value from pragma_table_info('lit') order by cid"},
     {},
     true,
     {"insert into lit (id, k) values (1, 'a  b')", "insert into lit (id) values (2)"},
     "select id, quote(d), quote(k) from lit order by 1"},
    {Dbms::PostgreSQL,
     {"create table lit (id integer primary key, d varchar(80) default 'x\ty  z', k varchar(9) check (k in ('a  b', "
      "'c')), v text default ($$a   b$$))",
      "create view lit_v as select $$a   b$$ as x, id from lit"},
     {"select column_name, data_type, column_default from information_schema.columns where table_name = 'lit' order "
      "by ordinal_position",
      "select pg_get_constraintdef(oid) from pg_constraint where contype = 'c'",
      "select definition from pg_views where viewname = 'lit_v'"},
     {},
     false,
     {"insert into lit (id, k) values (1, 'a  b')", "insert into lit (id) values (2)"},
     "select id, quote_literal(d), k, v from lit order by 1"},
    {Dbms::MariaDB,
     // The server reads the script in its default mode, where a backslash takes the next character.
     {"SET SESSION sql_mode = 'STRICT_TRANS_TABLES'",
      "CREATE TABLE lit (id INT NOT NULL, e ENUM('a  b','c','d\\'s') NOT NULL DEFAULT 'c', s SET('x  "
      "y','it''s','b\\'s'), d "
      "VARCHAR(80) DEFAULT 'x\\ty  z', k VARCHAR(9) CHECK (k IN ('a  b','c')), PRIMARY KEY (id))"},
     {"select column_name, column_type, column_default from information_schema.columns where table_schema = 'test' "
      "order by ordinal_position",
      "select check_clause from information_schema.check_constraints where constraint_schema = 'test'"},
     {},
     true,
     {"insert into lit (id, e, s, k) values (1, 'a  b', 'x  y,it''s', 'a  b')",
      "insert into lit (id, e, s) values (3, 'd''s', 'b''s')", "insert into lit (id) values (2)"},
     "select id, e, s, quote(d), k from lit order by 1"},
};

class ReverseDump : public GeneratedDatabase {
protected:
    static const DumpedSchema& Of(std::span<const DumpedSchema> schemas) {
        return *std::ranges::find(schemas, GetParam(), &DumpedSchema::dbms);
    }
    const DumpedSchema& Schema() const { return *schema_; }

    std::string Catalog(TestDatabase& on) const {
        const std::string text = CatalogRows(on, Schema().catalog);
        return Schema().foldsCase ? StrToLower(text) : text;
    }

    // Reads the script into an empty model of the server's definition, as the user does, makes the database again
    // from the model's script and compares it with the one that the schema made.
    void ReadBuildAndCompare(std::string_view before, std::string_view rows, std::string_view text) {
        model.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
        host.files.Put("C:\\WORK\\dump.sql", text);
        RecordingRevPrompter log;
        ScriptedMergePrompter merge;
        ASSERT_TRUE(RevReverseScriptFile(desk.document, "C:\\WORK\\dump.sql", log, merge)) << text << log.log;

        options.primaryKey = options.foreignKey = options.alternateKey = true;
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        const std::string script = host.files.Get("create.sql").value();
        TestDatabase fresh(GetParam());
        EXPECT_EQ(fresh.RunClient(script), "") << text << script << log.log;
        EXPECT_EQ(Catalog(fresh), CatalogAgain(before, Schema().known)) << text << script << "\n"
                                                                        << RevDescribeModel(model) << "\n"
                                                                        << log.log;
        // The database made again takes the same rows as the original, and fills them alike.
        EXPECT_EQ(InsertRows(fresh), rows) << script;
        // Each difference is told, as a loss, and no other loss is.
        std::size_t losses = 0;
        for (const KnownDifference& known : Schema().known) {
            if (known.told.empty()) continue;
            EXPECT_NE(log.log.find(known.told), std::string::npos) << known.told << "\n" << log.log;
            losses += known.told.find(" is left out") != std::string_view::npos;
        }
        std::size_t logged = 0;
        for (std::size_t at = log.log.find(" is left out"); at != std::string::npos;
             at = log.log.find(" is left out", at + 1)) {
            ++logged;
        }
        EXPECT_EQ(logged, losses) << log.log;
        if (losses > 0) EXPECT_EQ(log.log.find("successfully"), std::string::npos) << log.log;
        EXPECT_TRUE(merge.questions.empty()) << log.log;
    }

    // Takes the rows that leave defaults to the database, and gives what it then holds.
    std::string InsertRows(TestDatabase& on) const {
        for (const std::string_view insert : Schema().inserts) {
            EXPECT_TRUE(on.Execute(insert)) << insert << ": " << on.connection.error.text;
        }
        return Schema().rows.empty() ? std::string() : on.ClientRows(Schema().rows);
    }

    const DumpedSchema* schema_ = &Of(kDumpedSchemas);
};

INSTANTIATE_TEST_SUITE_P(, ReverseDump, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseDump, TheGeneratedScriptOfAReversedDumpBuildsItAgain) {
    for (const std::string_view statement : Schema().statements) Accept(statement);
    const std::string before = Catalog(database);
    const std::string rows = InsertRows(database);
    const std::string dump = database.Dump();
    ASSERT_FALSE(dump.empty());
    ReadBuildAndCompare(before, rows, dump);
}

// A project's own install script, as its users write it, read in place of the server's dump.
TEST_P(ReverseDump, TheGeneratedScriptOfAReversedInstallScriptBuildsItAgain) {
    schema_ = &Of(kInstallScripts);
    // Tables without references: the offer to make them is declined.
    if (GetParam() != Dbms::SQLite) Answer(MsgAnswer::No);
    std::string script;
    for (const std::string_view statement : Schema().statements) {
        Accept(statement);
        script.append(statement).append(";\n");
    }
    const std::string before = Catalog(database);
    ReadBuildAndCompare(before, InsertRows(database), script);
}

TEST_P(ReverseDump, TheLiteralsOfAReversedScriptKeepTheirValues) {
    schema_ = &Of(kLiteralScripts);
    std::string script;
    for (const std::string_view statement : Schema().statements) {
        Accept(statement);
        script.append(statement).append(";\n");
    }
    const std::string before = Catalog(database);
    ReadBuildAndCompare(before, InsertRows(database), script);
}

// A transaction that adds a child before its parent commits where the reference's check waits for the commit: on the
// database that an install script made, and on the one made again from the model read from that script.
class ReverseDeferral : public ReverseDump {};

INSTANTIATE_TEST_SUITE_P(, ReverseDeferral, testing::Values(Dbms::SQLite, Dbms::PostgreSQL),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseDeferral, AChildComesBeforeItsParentWhereTheCheckWaitsForTheCommit) {
    const std::string_view script =
        "CREATE TABLE parent (id INTEGER PRIMARY KEY);\n"
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent (id) DEFERRABLE "
        "INITIALLY DEFERRED);\n";
    const std::string transaction = StrCat(GetParam() == Dbms::SQLite ? "PRAGMA foreign_keys = ON;\n" : "",
                                           "BEGIN;\nINSERT INTO child VALUES (1, 7);\nINSERT INTO parent VALUES (7);\n"
                                           "COMMIT;\n");
    ASSERT_EQ(database.RunClient(script), "");
    ASSERT_EQ(database.RunClient(transaction), "");

    model.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
    host.files.Put("C:\\WORK\\install.sql", script);
    RecordingRevPrompter log;
    ScriptedMergePrompter merge;
    ASSERT_TRUE(RevReverseScriptFile(desk.document, "C:\\WORK\\install.sql", log, merge)) << log.log;
    options.primaryKey = options.foreignKey = true;
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    const std::string created = host.files.Get("create.sql").value();
    TestDatabase fresh(GetParam());
    EXPECT_EQ(fresh.RunClient(created), "") << created;
    EXPECT_EQ(fresh.RunClient(transaction), "") << created;
    EXPECT_EQ(fresh.ClientRows("select count(*) from child"), "1");
}

}  // namespace
}  // namespace qv
