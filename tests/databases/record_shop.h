// A record shop of our own, in the shape of the sample databases that servers come with: eleven tables, two keys of
// two columns, a reflexive reference, an index on each foreign key, a unique index and a few rows, in the SQL that
// SQLite, PostgreSQL, MariaDB and Firebird all take. And what the tests of an alteration read in a script.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/strings.h"

namespace qv {

// Creates a small linked schema, fills it and picks out of a script the lines that change a
// database. The statements must run in the order they stand: a table comes after the tables that
// its foreign keys name, so artist precedes record, and record, media and genre precede song. The
// indexes follow the tables, and the rows in kRecordShopRows go in last, parents first again. The
// same table names return in kRecordShopTables, and ChangingLines needs no database, as it works
// on the script's text alone.
inline constexpr std::string_view kRecordShop[] = {
    "create table artist (artist_id integer not null, name varchar(120), constraint pk_artist primary key (artist_id))",
    "create table record (record_id integer not null, title varchar(160) not null, artist_id integer not null, "
    "constraint pk_record primary key (record_id), constraint fk_record_artist foreign key (artist_id) references "
    "artist (artist_id))",
    "create table genre (genre_id integer not null, name varchar(120), constraint pk_genre primary key (genre_id))",
    "create table media (media_id integer not null, name varchar(120), constraint pk_media primary key (media_id))",
    "create table song (song_id integer not null, name varchar(200) not null, record_id integer, media_id integer not "
    "null, genre_id integer, composer varchar(220), millis integer not null, price numeric(10,2) not null, constraint "
    "pk_song primary key (song_id), constraint fk_song_record foreign key (record_id) references record (record_id), "
    "constraint fk_song_media foreign key (media_id) references media (media_id), constraint fk_song_genre foreign "
    "key (genre_id) references genre (genre_id))",
    "create table playlist (playlist_id integer not null, name varchar(120), constraint pk_playlist primary key "
    "(playlist_id))",
    "create table playlist_song (playlist_id integer not null, song_id integer not null, constraint pk_playlist_song "
    "primary key (playlist_id, song_id), constraint fk_ps_playlist foreign key (playlist_id) references playlist "
    "(playlist_id), constraint fk_ps_song foreign key (song_id) references song (song_id))",
    "create table employee (employee_id integer not null, last_name varchar(20) not null, first_name varchar(20) not "
    "null, title varchar(30), reports_to integer, hired date, constraint pk_employee primary key (employee_id), "
    "constraint fk_employee_boss foreign key (reports_to) references employee (employee_id))",
    "create table customer (customer_id integer not null, first_name varchar(40) not null, last_name varchar(20) not "
    "null, email varchar(60) not null, support_rep integer, constraint pk_customer primary key (customer_id), "
    "constraint fk_customer_rep foreign key (support_rep) references employee (employee_id))",
    "create table invoice (invoice_id integer not null, customer_id integer not null, invoiced date not null, total "
    "numeric(10,2) not null, constraint pk_invoice primary key (invoice_id), constraint fk_invoice_customer foreign "
    "key (customer_id) references customer (customer_id))",
    "create table invoice_line (invoice_id integer not null, line_no integer not null, song_id integer not null, "
    "price numeric(10,2) not null, quantity integer not null, constraint pk_invoice_line primary key (invoice_id, "
    "line_no), constraint fk_line_invoice foreign key (invoice_id) references invoice (invoice_id), constraint "
    "fk_line_song foreign key (song_id) references song (song_id))",
    "create index ix_record_artist on record (artist_id)",
    "create index ix_song_record on song (record_id)",
    "create index ix_song_media on song (media_id)",
    "create index ix_song_genre on song (genre_id)",
    "create index ix_ps_song on playlist_song (song_id)",
    "create index ix_employee_boss on employee (reports_to)",
    "create index ix_customer_rep on customer (support_rep)",
    "create index ix_invoice_customer on invoice (customer_id)",
    "create index ix_line_song on invoice_line (song_id)",
    "create unique index ux_customer_email on customer (email)",
};

// One row a statement, as every server takes them.
inline constexpr std::string_view kRecordShopRows[] = {
    "insert into artist values (1, 'Aurora')",
    "insert into artist values (2, 'Basalt')",
    "insert into record values (1, 'First light', 1)",
    "insert into record values (2, 'Stone', 2)",
    "insert into genre values (1, 'Folk')",
    "insert into media values (1, 'Vinyl')",
    "insert into song values (1, 'Dawn', 1, 1, 1, 'A. Aurora', 200000, 0.99)",
    "insert into song values (2, 'Granite', 2, 1, null, null, 310000, 1.29)",
    "insert into playlist values (1, 'Morning')",
    "insert into playlist_song values (1, 1)",
    "insert into playlist_song values (1, 2)",
    "insert into employee values (1, 'Berg', 'Ada', 'Manager', null, '2020-01-02')",
    "insert into employee values (2, 'Lund', 'Per', null, 1, null)",
    "insert into customer values (1, 'Eva', 'Holm', 'eva@example.com', 2)",
    "insert into invoice values (1, 1, '2021-03-04', 2.28)",
    "insert into invoice_line values (1, 1, 1, 0.99, 1)",
    "insert into invoice_line values (1, 2, 2, 1.29, 1)",
};

// The names stand in the order in which kRecordShop creates the tables, parents before children.
// Walked backwards, the list meets invoice_line before invoice and song, so tables could be
// dropped that way without breaking a foreign key. A table added to kRecordShop needs its name
// here too.
inline constexpr std::string_view kRecordShopTables[] = {"artist",   "record",   "genre",         "media",
                                                         "song",     "playlist", "playlist_song", "employee",
                                                         "customer", "invoice",  "invoice_line"};

// The lines of a script that begin a statement that changes a database, in lower case.
inline std::string ChangingLines(std::string_view script) {
    // Stays empty when no line matches, so an empty result means that no line of the script begins
    // with one of the verbs below.
    std::string lines;
    // The split is by line and not by statement: of a statement written over several lines, the
    // result holds the line with the verb, and a continuation such as "add price integer" is left
    // out.
    for (const std::string_view line : StrSplit(script, "\n")) {
        // Indentation goes first, as the test below looks at the very start of the line. "  ALTER
        // TABLE song" becomes "alter table song" and is found, while "-- drop table song" starts
        // with a dash and is not.
        const std::string lower = StrToLower(StrTrim(line));
        // The blank after each verb makes it match as a whole word, so "created by hand" is not
        // taken for a create. A line with the verb alone, and nothing after it, does not match
        // either.
        for (const std::string_view verb : {"create ", "drop ", "alter ", "insert ", "update ", "delete ", "rename "}) {
            // No verb here is the start of another, so a line matches at most one of them and is
            // added at most once, though the loop goes on to the end.
            if (lower.starts_with(verb)) lines.append(lower).append("\n");
        }
    }
    // The lines keep the script's order and each ends in a line feed, so a caller can compare the
    // whole text with an expected one.
    return lines;
}

}  // namespace qv
