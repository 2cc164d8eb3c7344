#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/query/query.h"
#include "engine/reverse/script/script_run.h"
#include "engine/reverse/script/statements.h"
#include "engine/reverse/sql/scan.h"
#include "support/definitions.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_host.h"

namespace qv {
namespace {

int32_t Occurrences(std::string_view text, std::string_view part) {
    int32_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ScriptReading : public HostTest {
protected:
    // What the script gives, or "<refused>".
    std::string Read(std::string_view definition, std::string_view script, std::string_view extraLines = {},
                     RevDescription what = {}) {
        model = PdmCreateModel();
        PdmSetDbmsDefinition(*model, ShippedDefinition(definition, extraLines));
        RevRun run(model->definition, *model, prompter);
        const bool read = RevReadScriptText(run, script);
        passedOver = run.passedOver;
        leftOut = run.leftOut;
        return read ? RevDescribeModel(*model, what) : "<refused>";
    }

    std::string Refused(std::string_view definition, std::string_view script) {
        if (Read(definition, script) != "<refused>") return "<read>";
        return StrCat(StrFromLong(static_cast<int32_t>(TakeBoxes().size())), " box, ", LastBoxText());
    }

    std::unique_ptr<PdmModel> model;
    RecordingRevPrompter prompter;
    int32_t passedOver = 0;
    int32_t leftOut = 0;
};

TEST_F(ScriptReading, ReadsTheHandWrittenScriptOfEachTestBed) {
    const struct {
        const char* definition;
        const char* file;
        const char* expected;
    } cases[] = {
        {"SQLITE.DEF", "sqlite.sql",
         R"(CUSTOMER: ID integer !pk, CODE char(8) !, NAME varchar(40) ! =unknown, RATING smallint ? 1..5, STATUS char(1) ? [A|B|C] =A
LINE: NUM integer !pkfk, ITEM integer !pk, ORIG_NUM integer ?fk, ORIG_ITEM integer ?fk, QTY integer ! 1..99, NOTE text ?
ORDERS: NUM integer !pk, CUSTOMER_ID integer !fk, DAY date ? =1/1/90, TOTAL numeric(8,2) ! 0.. =0
index CUSTOMER.IX_CUSTOMER_NAME unique: NAME, CODE desc
index ORDERS.IX_ORDERS_DAY: DAY
key CUSTOMER: CODE
reference CUSTOMER>ORDERS ID=CUSTOMER_ID delete 2 update 2
reference LINE>LINE NUM=ORIG_NUM ITEM=ORIG_ITEM delete 3 update 1
reference ORDERS>LINE NUM=NUM delete 2 update 1
view BIG_ORDERS: tables ORDERS
)"},
        {"POSTGRES.DEF", "postgresql.sql",
         R"(CUSTOMER: ID integer !pk, CODE char(8) !, NAME varchar(40) ! =unknown 'The customer's name', RATING smallint ? 1..5 'Who buys'
LINE: NUM integer !pkfk, ITEM integer !pk, QTY integer ! 1..99
ORDERS: NUM integer !pk, CUSTOMER_ID integer !fk, DAY date ? =current_date, TOTAL numeric(8,2) ! 0.5.. =0.0
index CUSTOMER.IX_CUSTOMER_NAME unique: NAME, CODE desc
index ORDERS.IX_ORDERS_DAY: DAY
key CUSTOMER: CODE
reference CUSTOMER>ORDERS ID=CUSTOMER_ID delete 1 update 2
reference ORDERS>LINE NUM=NUM delete 2 update 1
view BIG_ORDERS: check, tables ORDERS CUSTOMER
)"},
        // MariaDB tells tables apart by their case, and so do the codes of its tables and views.
        {"MARIADB.DEF", "mariadb.sql",
         R"(customer: ID int !pk, CODE char(8) !, NAME varchar(40) ! =unknown 'The customer's name', RATING smallint ? 1..5 'Who buys'
line: NUM int !pkfk, ITEM int !pk, QTY int ! 1..99
orders: NUM int !pk, CUSTOMER_ID int ?fk, DAY date ?, TOTAL decimal(8,2) ! =0.00
index customer.AK_CUSTOMER_CODE unique: CODE
index customer.IX_CUSTOMER_NAME unique: NAME, CODE desc
index orders.IX_ORDERS_DAY: DAY
reference customer>orders ID=CUSTOMER_ID delete 3 update 2
reference orders>line NUM=NUM delete 2 update 1
view big_orders: tables orders
)"},
    };
    for (const auto& [definition, file, expected] : cases) {
        const std::optional<std::string> script = ReadCheckoutFile(StrCat("tests/engine/reverse/scripts/", file));
        ASSERT_TRUE(script) << file;
        EXPECT_EQ(Read(definition, *script), expected) << file;
    }
}

TEST_F(ScriptReading, ReadsStatementsAsTheirDialectsWriteThem) {
    const RevDescription shape{.types = false, .checks = false, .rules = true, .indexes = true, .views = true};
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
    } cases[] = {
        // Attributes anywhere in a column item, outside quotes and parentheses.
        {"SQLITE.DEF",
         "create table t (id int not null, qty smallint, primary key (id));\n"
         "create table u (p numeric(8,2) default 0 not null, q int default (1) primary key)",
         "T: ID !pk, QTY ?\nU: P !, Q ?pk\n"},
        // Constraint names are words of their own, also where the definition writes none.
        {"POSTGRES.DEF", "create table t (constraint_type int, constraint pk_t primary key (constraint_type));",
         "T: CONSTRAINT_TYPE !pk\n"},
        // Rules in either order, after the referenced list; a key read before its parent is declared.
        {"POSTGRES.DEF",
         "create table c (id int, p int references p (id) on update cascade on delete set null);\n"
         "create table p (id int primary key);\n"
         "alter table c add constraint fk_c foreign key (id) references p on delete cascade;",
         "C: ID ?fk, P ?fk\nP: ID !pk\nreference P>C ID=ID delete 2 update 1\nreference P>C ID=P delete 3 update 2\n"},
        // Two statements on one line; a slash, a comment opener and a terminator inside literals.
        {"ORACLE7.DEF",
         "create table a (x int default '1/1/90', y int); create table b (z char(1) default ';')\n/\n"
         "create table c (s varchar(9) default '/*', t int) -- c's\n;\n"
         "create view v as select x/y from a;",
         "A: X ?, Y ?\nB: Z ?\nC: S ?, T ?\nview V: tables A\n"},
        // Comments of every kind around and inside a statement, a blank line within one.
        {"SQLITE.DEF", "/* one\n\n create table no (a int); */ create table t ( /* x */ a int, -- (\n b int);",
         "T: A ?, B ?\n"},
        // Names longer than a code: the second gets a number, and keys still bind by the whole name.
        {"SQLITE.DEF",
         "create table customer_orders_of_the_last_year_a (id int primary key);\n"
         "create table customer_orders_of_the_last_year_b (id int primary key, "
         "r int references customer_orders_of_the_last_year_a (id));",
         "CUSTOMER_ORDERS_OF_THE_LAST_Y2: ID ?pk, R ?fk\nCUSTOMER_ORDERS_OF_THE_LAST_YE: ID ?pk\n"
         "reference CUSTOMER_ORDERS_OF_THE_LAST_YE>CUSTOMER_ORDERS_OF_THE_LAST_Y2 ID=R delete 1 update 1\n"},
        // The only unique index of a table without a key becomes its key, where its columns hold no null; a key of
        // its own is kept.
        {"SQLITE.DEF",
         "create table a (x int not null, y int not null); create unique index ax on a (x, y);\n"
         "create table b (id int primary key, code int); create unique index bc on b (code);\n"
         "create table c (x int, y int); create unique index c1 on c (x); create unique index c2 on c (y);\n"
         "create table dictionary (user_id int, language char(2) not null);\n"
         "create unique index dictionary_user on dictionary (user_id, language);",
         "A: X !pk, Y !pk\nB: ID ?pk, CODE ?\nC: X ?, Y ?\nDICTIONARY: USER_ID ?, LANGUAGE !\n"
         "index A.AX unique: X, Y\nindex B.BC unique: CODE\nindex C.C1 unique: X\nindex C.C2 unique: Y\n"
         "index DICTIONARY.DICTIONARY_USER unique: USER_ID, LANGUAGE\n"},
        // A reference to a unique key joins its columns and leaves the parent's key alone.
        {"SQLITE.DEF",
         "create table p (id int primary key, code int unique);\n"
         "create table c (id int, pc int references p (code));",
         "C: ID ?, PC ?fk\nP: ID ?pk, CODE ?\nkey P: CODE\nreference P>C CODE=PC delete 1 update 1\n"},
        // The system procedures of the Sybase family, in lower case, and a user type.
        {"SYBASE.DEF",
         "execute sp_addtype T_money, 'numeric(12,2)'\ngo\n"
         "create table orders (id int not null, qty T_money null)\ngo\n"
         "create table customer (id int not null)\ngo\n"
         "exec sp_primarykey orders, id\ngo\nsp_primarykey customer, id\ngo\n"
         "sp_foreignkey orders, customer, id\ngo\n",
         "CUSTOMER: ID !pk\nORDERS: ID !pkfk, QTY ?\nreference CUSTOMER>ORDERS ID=ID delete 1 update 1\n"},
        // What is added only where it is missing is added to a new model: IF [NOT] EXISTS is no part of a name.
        {"POSTGRES.DEF",
         "create table if not exists p (id int primary key);\ncreate table c (id int, p int);\n"
         "alter table if exists only c add constraint if not exists fk_c foreign key (p) references p (id);\n"
         "alter table c add constraint if not exists c_pkey primary key (id);\n"
         "create index concurrently if not exists c_p on only c (p);\n"
         "create unique index concurrently c_both on c (id, p);",
         "C: ID !pk, P ?fk\nP: ID !pk\nindex C.C_BOTH unique: ID, P\nindex C.C_P: P\n"
         "reference P>C ID=P delete 1 update 1\n"},
        {"SQLITE.DEF", "create table t (a int);\ncreate view if not exists v as select a from t;",
         "T: A ?\nview V: tables T\n"},
        // In UTF-8, as SQLite keeps its names and its client dumps them; the model's names are in the code page.
        {"SQLITE.DEF",
         "CREATE TABLE \"\xC3\x9Cn\xC3\xAF"
         "code\" (id integer primary key);\n"
         "CREATE TABLE k\xC3\xAFnd (id int, u int references \"\xC3\x9Cn\xC3\xAF"
         "code\" (id));",
         "k\xEFnd: ID ?, U ?fk\n\xDCn\xEF"
         "code: ID !pk\nreference \xDCn\xEF"
         "code>k\xEFnd ID=U delete 1 update 1\n"},
        // MariaDB names each unique key as an index; only one without a name is an alternate key.
        {"MARIADB.DEF",
         "create table wordmatch (id int not null primary key, post_id int, word_id int not null, title_match "
         "tinyint(1), unique unq_mtch (word_id, post_id, title_match), key word_id (word_id), constraint uq_post "
         "unique (post_id, id), unique (title_match, id));",
         "wordmatch: ID !pk, POST_ID ?, WORD_ID !, TITLE_MATCH ?\nindex wordmatch.UNQ_MTCH unique: WORD_ID, POST_ID, "
         "TITLE_MATCH\nindex wordmatch.UQ_POST unique: POST_ID, ID\nindex wordmatch.WORD_ID: WORD_ID\n"
         "key wordmatch: TITLE_MATCH, ID\n"},
        // Sequence numbers of DB2 are not part of the line; elsewhere they are.
        // PARADOX has one statement and no parentheses; a star marks the key.
        {"PARADOX.DEF", "CREATE \"ITEM\"\n\"NUM\" : \"N(6,2)*\" ,\n\"DAY\" : \"D\"\nCREATE \"TAG\"\n\"T\" : \"A9\"\n",
         "ITEM: NUM !pk, DAY ?\nTAG: T ?\n"},
    };
    for (const auto& [definition, script, expected] : cases) {
        EXPECT_EQ(Read(definition, script, {}, shape), expected) << script;
    }
}

// Scripts as each server's own tools write them: brackets and batches, client commands, comments of one dialect.
TEST_F(ScriptReading, ReadsScriptsAsTheServersOwnToolsWriteThem) {
    const RevDescription shape{.checks = false};
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
        const char* logged;  // Lines that the log holds, in this order.
    } cases[] = {
        // Bracketed names, owner.table, types in brackets; the options after a key and a table.
        {"SQLSERV.DEF", R"(USE [Chinook]
GO
/****** Object:  Table [dbo].[Album]    Script Date: 30/12/2026 09:12:44 ******/
SET ANSI_NULLS ON
GO
CREATE TABLE [dbo].[Album](
	[AlbumId] [int] NOT NULL,
	[Title] [nvarchar](160) NOT NULL,
	[ArtistId] [int] NOT NULL,
 CONSTRAINT [PK_Album] PRIMARY KEY CLUSTERED 
(
	[AlbumId] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY]
) ON [PRIMARY]
GO
CREATE TABLE [dbo].[Order Details]([OrderID] [int] NOT NULL, [Buyer's Note] [nvarchar](20) NULL) ON [PRIMARY]
GO
CREATE NONCLUSTERED INDEX [IFK_AlbumArtistId] ON [dbo].[Album]
(
	[ArtistId] ASC
)WITH (SORT_IN_TEMPDB = OFF, DROP_EXISTING = OFF, ONLINE = OFF) ON [PRIMARY]
GO
)",
         "ALBUM: ALBUMID int !pk, TITLE nvarchar(160) !, ARTISTID int !\nOrder Details: ORDERID int !, Buyer's Note "
         "nvarchar(20) ?\nindex ALBUM.IFK_ALBUMARTISTID: ARTISTID\n",
         "Line 6, Table 'Album'\nLine 16, Table 'Order Details'\nLine 18, Index 'IFK_ALBUMARTISTID' of Table "
         "'Album'\n"},
        // A routine's body is one statement, whatever it holds.
        {"SQLSERV.DEF", R"(CREATE PROCEDURE [dbo].[Totals] AS
BEGIN
	CREATE TABLE #work ([Total] [int] NULL)
	INSERT INTO #work SELECT COUNT(*) FROM [dbo].[Album]
END
GO
CREATE TABLE [dbo].[Album]([AlbumId] [int] NOT NULL)
GO
)",
         "ALBUM: ALBUMID int !\n", "Line 7, Table 'Album'\n"},
        {"SYBASE.DEF",
         "create table dbo.titles (title_id char(6) not null, pub_id char(4) null)\ngo\n"
         "create index titleind on dbo.titles (pub_id)\ngo\n",
         "TITLES: TITLE_ID char(6) !, PUB_ID char(4) ?\nindex TITLES.TITLEIND: PUB_ID\n", "Table 'titles'\n"},
        // Quoted owners after REFERENCES and ON, as in a script written by hand for the server.
        {"SQLSERV.DEF", R"(CREATE TABLE "Employees" (
	"EmployeeID" "int" IDENTITY (1, 1) NOT NULL ,
	"LastName" nvarchar (20) NOT NULL ,
	"ReportsTo" "int" NULL ,
	CONSTRAINT "PK_Employees" PRIMARY KEY  CLUSTERED 
	(
		"EmployeeID"
	),
	CONSTRAINT "FK_Employees_Employees" FOREIGN KEY 
	(
		"ReportsTo"
	) REFERENCES "dbo"."Employees" (
		"EmployeeID"
	)
)
GO
 CREATE  INDEX "ReportsTo" ON "dbo"."Employees"("ReportsTo")
GO
)",
         "EMPLOYEES: EMPLOYEEID int !pk, LASTNAME nvarchar(20) !, REPORTSTO int ?fk\n"
         "index EMPLOYEES.REPORTSTO: REPORTSTO\nreference EMPLOYEES>EMPLOYEES EMPLOYEEID=REPORTSTO delete 1 update 1\n",
         "Line 1, Table 'Employees'\n"
         "Line 1, IDENTITY(1, 1) of Column 'EmployeeID' of Table 'Employees' is left out: the model holds no such "
         "clause.\n"
         "Line 17, Index 'REPORTSTO' of Table 'Employees'\n"},
        // Every statement of a batch, each on lines of its own.
        {"SYBASE.DEF", R"(execute sp_addtype id, 'varchar(11)', 'NOT NULL'
execute sp_addtype tid, 'varchar(6)', 'NOT NULL'
exec sp_addtype empid, 'char(9)', 'NOT NULL'
go
create table publishers
(pub_id char(4) not null,
 pub_name varchar(40) null
)
create table titles
(title_id tid not null,
 pub_id char(4) null
)
create index pubind on titles (pub_id)
go
exec sp_primarykey publishers, pub_id
exec sp_foreignkey titles, publishers, pub_id
go
)",
         "PUBLISHERS: PUB_ID char(4) !pk, PUB_NAME varchar(40) ?\nTITLES: TITLE_ID varchar(6) !, PUB_ID char(4) ?fk\n"
         "index TITLES.PUBIND: PUB_ID\nreference PUBLISHERS>TITLES PUB_ID=PUB_ID delete 1 update 1\n",
         "Line 5, Table 'publishers'\nLine 9, Table 'titles'\nLine 13, Index 'PUBIND' of Table 'titles'\n"},
        // The client's commands are lines of their own; a parenthesised ADD is the plain one.
        {"ORACLE7.DEF", R"(rem ------------------------------------------------------------
rem  Creates the tables of the schema; you'll need a user for it.
rem ------------------------------------------------------------
SET FEEDBACK 1
SET ECHO OFF
SPOOL hr_cre.log
Prompt ******  Creating REGIONS table ....
CREATE TABLE regions
    ( region_id      NUMBER
       CONSTRAINT  region_id_nn NOT NULL
    , region_name    VARCHAR2(25)
    );
@hr_idx
/
PROMPT ******  Creating COUNTRIES table ....
CREATE TABLE countries
    ( country_id      CHAR(2)
    , country_name    VARCHAR2(40)
    , region_id       NUMBER
    );
ALTER TABLE regions
ADD ( CONSTRAINT reg_id_pk
       		 PRIMARY KEY (region_id)
    ) ;
ALTER TABLE countries
ADD ( CONSTRAINT countr_reg_fk
        	 FOREIGN KEY (region_id)
          	  REFERENCES regions(region_id)
    , CONSTRAINT country_c_id_pk PRIMARY KEY (country_id)
    ) ;
SPOOL OFF
)",
         "COUNTRIES: COUNTRY_ID char(2) !pk, COUNTRY_NAME varchar2(40) ?, REGION_ID number ?fk\n"
         "REGIONS: REGION_ID number !pk, REGION_NAME varchar2(25) ?\n"
         "reference REGIONS>COUNTRIES REGION_ID=REGION_ID delete 1 update 1\n",
         "Line 8, Table 'regions'\nLine 16, Table 'countries'\nLine 1, 3 statement(s) beginning 'REM' passed over.\n"
         "Line 7, 2 statement(s) beginning 'PROMPT' passed over.\n"
         "Line 13, 1 statement(s) beginning '@HR_IDX' passed over.\n"},
        // What the server's script tool writes for the keys it adds later; two tables of one batch.
        {"SQLSERV.DEF",
         R"(CREATE TABLE [dbo].[Artist]([ArtistId] [int] IDENTITY(1,1) NOT NULL, [Name] [nvarchar](120) NULL)
CREATE TABLE [dbo].[Album]([AlbumId] [int] NOT NULL, [ArtistId] [int] NOT NULL)
GO
ALTER TABLE [dbo].[Artist] WITH NOCHECK ADD  CONSTRAINT [PK_Artist] PRIMARY KEY CLUSTERED 
(
	[ArtistId] ASC
)
GO
ALTER TABLE [dbo].[Album]  WITH CHECK ADD  CONSTRAINT [FK_AlbumArtistId] FOREIGN KEY([ArtistId])
REFERENCES [dbo].[Artist] ([ArtistId])
ON DELETE CASCADE
GO
ALTER TABLE [dbo].[Album] CHECK CONSTRAINT [FK_AlbumArtistId]
GO
)",
         "ALBUM: ALBUMID int !, ARTISTID int !fk\nARTIST: ARTISTID int !pk, NAME nvarchar(120) ?\n"
         "reference ARTIST>ALBUM ARTISTID=ARTISTID delete 2 update 1\n",
         "Line 1, Table 'Artist'\n"
         "Line 1, IDENTITY(1,1) of Column 'ArtistId' of Table 'Artist' is left out: the model holds no such clause.\n"
         "Line 2, Table 'Album'\n"},
        // Comments of the dialect, with an apostrophe in them.
        {"MARIADB.DEF", R"(-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB, for debian-linux-gnu (x86_64)
# a plain hash comment: you'll need the privileges
/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
DROP TABLE IF EXISTS `actor`;
#
# Table structure for table `actor`
#
CREATE TABLE `actor` (
  `actor_id` smallint(5) unsigned NOT NULL AUTO_INCREMENT, # the key's column
  `first_name` varchar(45) NOT NULL,
  PRIMARY KEY (`actor_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
)",
         "actor: ACTOR_ID smallint(5) unsigned !pk, FIRST_NAME varchar(45) !\n",
         "Line 8, Table 'actor'\n"
         "Line 8, AUTO_INCREMENT of Column 'actor_id' of Table 'actor' is left out: the model holds no such clause.\n"},
        {"INFORMIX.DEF", R"({ TABLE "informix".customer row size = 134 number of columns = 3 index size = 7 }
create table "informix".customer
  (
    customer_num serial not null ,
    { the name that the customer gives; it's optional }
    fname char(15),
    lname char(15),
    primary key (customer_num)
  );
revoke all on "informix".customer from "public" as "informix";
)",
         "CUSTOMER: CUSTOMER_NUM serial !pk, FNAME char(15) ?, LNAME char(15) ?\n", "Line 2, Table 'customer'\n"},
        // Where they begin no comment, a line that begins so is a line of its own, and the next statement is read.
        {"POSTGRES.DEF", "# it's a note\ncreate table a (x int);\n{ a note }\ncreate table b (y int);\n",
         "A: X int ?\nB: Y int ?\n",
         "Line 2, Table 'a'\nLine 4, Table 'b'\nLine 1, 1 statement(s) beginning '#' passed over.\n"
         "Line 3, 1 statement(s) beginning '{' passed over.\n"},
        // Column names that begin like the words of a constraint, or are such words.
        {"POSTGRES.DEF", R"(CREATE TABLE public.film_text (
    film_id smallint NOT NULL,
    key character varying(10),
    fulltext tsvector NOT NULL,
    spatial integer,
    index_no integer,
    unique_code integer,
    primary_contact text,
    check_no integer,
    constraint_name text,
    foreign_id integer,
    fulltext_index text,
    CONSTRAINT film_text_pkey PRIMARY KEY (film_id)
);
CREATE INDEX film_fulltext_idx ON public.film_text USING btree (fulltext);
CREATE INDEX film_key_idx ON public.film_text (key, spatial);
)",
         "FILM_TEXT: FILM_ID smallint !pk, KEY character varying(10) ?, FULLTEXT tsvector !, SPATIAL integer ?, "
         "INDEX_NO integer ?, UNIQUE_CODE integer ?, PRIMARY_CONTACT text ?, CHECK_NO integer ?, CONSTRAINT_NAME text "
         "?, FOREIGN_ID integer ?, FULLTEXT_INDEX text ?\n"
         "index FILM_TEXT.FILM_FULLTEXT_IDX: FULLTEXT\nindex FILM_TEXT.FILM_KEY_IDX: KEY, SPATIAL\n",
         "Line 1, Table 'film_text'\n"},
        // The same words still begin the keys and indexes of MariaDB.
        {"MARIADB.DEF", R"(CREATE TABLE `film_text` (
  `film_id` smallint(6) NOT NULL,
  `title` varchar(255) NOT NULL,
  `key` varchar(10) DEFAULT NULL,
  PRIMARY KEY (`film_id`),
  KEY `idx_key` (`key`),
  FULLTEXT KEY `idx_title` (`title`),
  SPATIAL INDEX (`title`),
  INDEX idx_both (`key`, `title`)
) ENGINE=InnoDB;
)",
         "film_text: FILM_ID smallint(6) !pk, TITLE varchar(255) !, KEY varchar(10) ?\n"
         "index film_text.IDX_BOTH: KEY, TITLE\nindex film_text.IDX_KEY: KEY\n",
         "Line 1, Table 'film_text'\n"
         "Line 1, a FULLTEXT index of Table 'film_text' is left out: the model holds no such index.\n"
         "Line 1, a SPATIAL index of Table 'film_text' is left out: the model holds no such index.\n"},
        // Where the server tells tables apart by their case, the codes of tables and views keep it, and every other
        // rule of codes, but for a name that is no plain identifier, which is its own code: a view that names a table
        // as written then runs on the server again.
        {"MARIADB.DEF",
         "CREATE TABLE `Actor` (\n  `actor_id` smallint(5) unsigned NOT NULL,\n  PRIMARY KEY (`actor_id`)\n) "
         "ENGINE=InnoDB;\n"
         "CREATE TABLE `Film Caf\xE9` (\n  `film_id` int(11) NOT NULL,\n  `actor_id` smallint(5) unsigned NOT NULL,\n"
         "  KEY `idx_actor` (`actor_id`),\n  CONSTRAINT `fk_film_actor` FOREIGN KEY (`actor_id`) REFERENCES `Actor` "
         "(`actor_id`)\n) ENGINE=InnoDB;\n"
         "/*!50001 CREATE VIEW `Actor_Names` AS select `a`.`actor_id` AS `actor_id` from `Actor` `a` */;\n",
         "Actor: ACTOR_ID smallint(5) unsigned !pk\nFilm Caf\xE9: FILM_ID int(11) !, ACTOR_ID smallint(5) unsigned "
         "!fk\nindex Film Caf\xE9.IDX_ACTOR: ACTOR_ID\nreference Actor>Film Caf\xE9 ACTOR_ID=ACTOR_ID delete 1 update "
         "1\n"
         "view Actor_Names: tables Actor\n",
         "Line 1, Table 'Actor'\nLine 5, Table 'Film Caf\xE9'\nLine 5, Index 'IDX_ACTOR' of Table 'Film Caf\xE9'\n"},
        // Two tables whose names differ only in case are two tables there; a name that matches none exactly still
        // finds the first.
        {"MARIADB.DEF",
         "CREATE TABLE `Actor` (`id` int NOT NULL, PRIMARY KEY (`id`));\n"
         "CREATE TABLE `actor` (`id` int NOT NULL, PRIMARY KEY (`id`));\n"
         "CREATE TABLE `film` (`a` int, `b` int, FOREIGN KEY (`a`) REFERENCES `actor` (`id`),\n"
         "  FOREIGN KEY (`b`) REFERENCES `ACTOR` (`id`));\n",
         "Actor: ID int !pk\nactor: ID int !pk\nfilm: A int ?fk, B int ?fk\n"
         "reference Actor>film ID=B delete 1 update 1\nreference actor>film ID=A delete 1 update 1\n",
         "Line 1, Table 'Actor'\nLine 2, Table 'actor'\n"},
        // An older dump makes a table to stand in for each view, and drops it before it makes the view.
        {"MARIADB.DEF",
         "DROP TABLE IF EXISTS `actor_info`;\n/*!50001 DROP VIEW IF EXISTS `actor_info`*/;\n"
         "/*!50001 CREATE TABLE `actor_info` (\n  `actor_id` tinyint NOT NULL,\n  `first_name` tinyint NOT NULL\n"
         ") ENGINE=MyISAM */;\n"
         "CREATE TABLE `actor` (\n  `actor_id` smallint(5) unsigned NOT NULL,\n  `first_name` varchar(45) NOT NULL\n"
         ");\n"
         "/*!50001 DROP TABLE IF EXISTS `actor_info`*/;\n/*!50001 DROP VIEW IF EXISTS `actor_info`*/;\n"
         "/*!50001 CREATE ALGORITHM=UNDEFINED */\n/*!50013 DEFINER=`root`@`localhost` SQL SECURITY DEFINER */\n"
         "/*!50001 VIEW `actor_info` AS select `a`.`actor_id` AS `actor_id` from `actor` `a` */;\n",
         "actor: ACTOR_ID smallint(5) unsigned !, FIRST_NAME varchar(45) !\nview actor_info: tables actor\n",
         "Line 3, Table 'actor_info'\nLine 7, Table 'actor'\nLine 11, Table 'actor_info' is dropped by the script "
         "again.\nLine 1, 1 statement(s) beginning 'DROP TABLE' passed over.\n"},
        // An enumeration or a set too long for a model's type becomes a text type that takes its values, and says so.
        {"MARIADB.DEF",
         "CREATE TABLE `film` (\n  `rating` enum('G','PG','PG-13','R','NC-17') DEFAULT 'G',\n"
         "  `features` set('Trailers','Commentaries','Deleted Scenes') DEFAULT NULL,\n  `media` enum('dvd','tape')\n"
         ");\n",
         "film: RATING VARCHAR(5) ?, FEATURES VARCHAR(36) ?, MEDIA enum('dvd','tape') ?\n",
         "Line 1, the type of Column 'rating' of Table 'film' is too long for a model, "
         "enum('G','PG','PG-13','R','NC-17'): "
         "it is kept as VARCHAR(5).\nLine 1, the type of Column 'features' of Table 'film' is too long for a model, "
         "set('Trailers','Commentaries','Deleted Scenes'): it is kept as VARCHAR(36).\n"},
        // The tables that SQLite keeps for itself, which its shell's .schema lists, are no part of the model.
        {"SQLITE.DEF",
         "CREATE TABLE artist (artist_id integer primary key autoincrement, name text);\n"
         "CREATE TABLE sqlite_sequence(name,seq);\nCREATE TABLE sqlite_stat1(tbl,idx,stat);\n",
         "ARTIST: ARTIST_ID integer !pk, NAME text ?\n",
         "Line 1, Table 'artist'\nLine 2, 1 statement(s) beginning 'CREATE TABLE SQLITE_SEQUENCE' passed over.\n"
         "Line 3, 1 statement(s) beginning 'CREATE TABLE SQLITE_STAT1' passed over.\n"},
        // A name that is no plain identifier keeps itself as its code, for the scripts of the model to quote, where
        // they can; where not, its code stands for it, and the log says which.
        {"POSTGRES.DEF",
         "CREATE TABLE public.message (\n    \"reply-to\" character varying(128),\n"
         "    a_column_whose_name_is_longer_than_a_code integer\n);\n",
         "MESSAGE: reply-to character varying(128) ?, A_COLUMN_WHOSE_NAME_IS_LONGER_ integer ?\n",
         "Line 1, Table 'message'\nLine 1, the name of Column 'a_column_whose_name_is_longer_than_a_code' of Table "
         "'message' is left out of the scripts that the model writes: they name the column "
         "A_COLUMN_WHOSE_NAME_IS_LONGER_.\n"},
        {"MARIADB.DEF", "CREATE TABLE `mail` (\n  `reply-to` varchar(128) DEFAULT NULL,\n  `user id` int\n);\n",
         "mail: reply-to varchar(128) ?, user id int ?\n", "Line 1, Table 'mail'\n"},
        {"PARADOX.DEF", "CREATE \"ITEM-LIST\"\n\"NUM-X\" : \"N\"\n", "ITEM_LIST: NUM_X N ?\n",
         "Line 1, Table 'ITEM-LIST'\nLine 1, the name of Table 'ITEM-LIST' is left out of the scripts that the model "
         "writes: they name the table ITEM_LIST.\nLine 1, the name of Column 'NUM-X' of Table 'ITEM-LIST' is left out "
         "of the scripts that the model writes: they name the column NUM_X.\n"},
        // A byte-order mark from an editor.
        {"SQLITE.DEF",
         "\xEF\xBB\xBF"
         "create table a (x int);\n",
         "A: X int ?\n", "Line 1, Table 'a'\n"},
        {"SQLSERV.DEF",
         "\xEF\xBB\xBF"
         "CREATE TABLE [a] ([x] [int] NULL)\nGO\n",
         "A: X int ?\n", "Line 1, Table 'a'\n"},
    };
    for (const auto& [definition, script, expected, logged] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, shape), expected) << script;
        std::size_t from = 0;
        for (const std::string_view line : TxtLines(logged)) {
            const std::size_t found = prompter.log.find(line, from);
            EXPECT_NE(found, std::string::npos) << line << "\n" << prompter.log;
            from = found == std::string::npos ? from : found + line.size();
        }
    }
}

// Sequence numbers of DB2 are not part of the line; elsewhere they are.
TEST_F(ScriptReading, NumberedLinesOfDb2LoseTheirNumbers) {
    const std::string script = StrCat(StrPadWith("create table t (a int,", ' ', 72), "00010000\n",
                                      StrPadWith("b int);", ' ', 72), "+0002000\n");
    const RevDescription shape{.types = false, .checks = false};
    EXPECT_EQ(Read("DB2.DEF", script, {}, shape), "T: A ?, B ?\n");
    EXPECT_EQ(Read("DB2.DEF", script, "DbmsAlias = DB2 V2", shape), "T: A ?, 00010000 ?\n");
}

TEST_F(ScriptReading, ReadsTheProgramsAndFilesOfDatabasesWithoutSql) {
    const RevDescription shape{.checks = false, .keys = true};
    EXPECT_EQ(Read("FOXPRO.DEF",
                   "index tag none on (A)\ncreate table ITEM ;\n( ;\n    ID N(11) , ;\n    NAME C(20) ;\n)\n"
                   "use ITEM exclusive\nindex on (NAME, ID) ;\ntag BY_NAME\nindex tag BY_ID on ID\n",
                   {}, shape),
              "ITEM: ID N(11) ?, NAME C(20) ?\nindex ITEM.BY_ID: ID\nindex ITEM.BY_NAME: NAME, ID\n");
    EXPECT_EQ(Read("CLIPPER.DEF",
                   "DBCREATE(\"ITEM\", { ;\n    {\"ID\", \"N\", 11, 0}, ;\n    {PRICE, N, 10, 2} ;\n})\n"
                   "USE ITEM\nINDEX ON ID + PRICE TO BY_ID UNIQUE\n",
                   {}, shape),
              "ITEM: ID N11 !pk, PRICE N10,2 !pk\nindex ITEM.BY_ID unique: ID, PRICE\n");
    EXPECT_EQ(Read("MAGIC.DEF",
                   "TYP={DESC=\"MONEY\",ATTR=N,SIZ=10,DECI=2,RNG=\"0-999\"}\n"
                   "FILE={DESC=\"ITEM\",\nFLD={DESC=\"ID\",ATTR=N,SIZ=10,WHLE=10}\n"
                   "FLD={DESC=\"COST\",TYP=1,ATTR=N,SIZ=10,DECI=2,RNG=\"1-99\",PIC=\"8.2\"}\n"
                   "KEY={DESC=\"PK\",MODE=S,\nSEG={FLD=1,DIR=D}\n}}\n"
                   "FILE={DESC=\"*HIDDEN\",\nFLD={DESC=\"X\",ATTR=A,SIZ=1}\n}\n",
                   {}, {.keys = true}),
              "ITEM: ID N10 !pk, COST N8,2 ? 1..99\nindex ITEM.PK unique: ID desc\n");
    EXPECT_EQ(MdlListOfClass<PdmDomain>(*model).begin()->dataType, "N8,2");

    const auto dds = [](std::string_view name, std::string_view size, std::string_view keywords, char kind = ' ') {
        std::string line = StrPadWith("     A", ' ', 44);
        line[16] = kind;
        line.replace(18, name.size(), name);
        line.replace(29, size.size(), size);
        return StrCat(StrTrimRight(line.replace(44, std::string::npos, keywords)), "\n");
    };
    const std::string member =
        StrCat(dds("", "", "UNIQUE"), "     A*\n", dds("F_ORDERS", "", "TEXT('The orders')", 'R'),
               dds("NUM", "    7P 2", "COLHDG('Number') TEXT('Order -"), dds("", "", "number')"),
               dds("TAG", "", "VALUES('A' 'B')"), dds("NUM", "", "", 'K'), dds("TAG", "", "", 'K'));
    EXPECT_EQ(
        Read("AS400.DEF", member, {}, {.keys = true}),
        "ORDERS: NUM P7,2 !pk 'Order number', TAG A1 !pk [A|B] 'The orders'\nindex ORDERS.I_ORDERS unique: NUM, TAG\n");
}

TEST_F(ScriptReading, KeepsThePhysicalOptionsThatEndAStatement) {
    (void)Read("ORACLE7.DEF",
               "create tablespace ts1 datafile 'a.dbf';\n"
               "create table t (a int) tablespace ts1 pctfree 10;\ncreate index i on t (a) tablespace ts1;");
    EXPECT_EQ(std::string_view(MdlListOfClass<PdmTable>(*model).begin()->options), "tablespace ts1\r\npctfree 10");
    EXPECT_EQ(std::string_view(MdlListOfClass<PdmIndex>(*model).begin()->options), "tablespace ts1");
    (void)Read("ANSI2.DEF", "create table t (a int) in tbs1;");
    EXPECT_EQ(std::string_view(MdlListOfClass<PdmTable>(*model).begin()->options), "");
}

TEST_F(ScriptReading, TypesAreSpelledAsTheDefinitionDoes) {
    EXPECT_EQ(
        Read("POSTGRES.DEF", "create table t (a VARCHAR (30), b numeric( 8 , 2 ), c character varying(9), d money);"),
        "T: A varchar(30) ?, B numeric(8,2) ?, C character varying(9) ?, D money ?\n");
}

TEST_F(ScriptReading, NamedDefaultsAndRulesBindToColumnsAndTypes) {
    EXPECT_EQ(Read("SYBASE.DEF",
                   "sp_addtype T_money, 'numeric(12,2)'\ngo\n"
                   "create table orders (qty int null, price T_money null)\ngo\n"
                   "create default d_zero as 0\ngo\nsp_bindefault d_zero, T_money\ngo\n"
                   "create rule r_pos as @v > 0\ngo\nsp_bindrule r_pos, 'orders.qty'\ngo\n"
                   "create rule r_list as @v in ('a', 'b') or @v is null\ngo\n"
                   "sp_bindrule r_list, 'orders.price'\ngo\n"),
              "ORDERS: QTY int ? 0.., PRICE numeric(12,2) ?\n");
    const PdmDomain& money = *MdlListOfClass<PdmDomain>(*model).begin();
    EXPECT_EQ(StrCat(money.Code(), " ", money.dataType, " ", StrFromLong(money.length), ",",
                     StrFromLong(money.precision), " =", money.Checks().defaultValue),
              "MONEY numeric(12,2) 12,2 =0");
}

// A reference keeps when its key is checked where its server can put the check off; what of its clauses a model does
// not keep is said, each at its line.
TEST_F(ScriptReading, AReferenceKeepsWhenItIsCheckedOrSaysWhatItLeaves) {
    const RevDescription shape{.types = false, .checks = false, .indexes = false};
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
        const char* logged;  // What the log says of references.
    } cases[] = {
        {"POSTGRES.DEF",
         "CREATE TABLE public.p (id integer PRIMARY KEY);\n"
         "CREATE TABLE public.c (a integer REFERENCES p DEFERRABLE INITIALLY DEFERRED, b integer REFERENCES p (id) "
         "DEFERRABLE, d integer REFERENCES p NOT DEFERRABLE, e integer, f integer, g integer REFERENCES p INITIALLY "
         "DEFERRED ON DELETE CASCADE);\n"
         "ALTER TABLE ONLY public.c\n    ADD CONSTRAINT c_e_fkey FOREIGN KEY (e) REFERENCES public.p(id) ON UPDATE "
         "RESTRICT ON DELETE RESTRICT NOT VALID;\n"
         "ALTER TABLE ONLY public.c\n    ADD CONSTRAINT c_f_fkey FOREIGN KEY (f) REFERENCES public.p(id) ON UPDATE SET "
         "NULL ON DELETE SET DEFAULT DEFERRABLE INITIALLY IMMEDIATE;\n",
         "C: A ?fk, B ?fk, D ?fk, E ?fk, F ?fk, G ?fk\nP: ID !pk\n"
         "reference P>C ID=A delete 1 update 1 deferred\nreference P>C ID=B delete 1 update 1 deferrable\n"
         "reference P>C ID=D delete 1 update 1\nreference P>C ID=E delete 1 update 1\n"
         "reference P>C ID=F delete 1 update 1 deferrable\nreference P>C ID=G delete 2 update 1 deferred\n",
         "Line 3, ON UPDATE RESTRICT of Reference 'c_e_fkey' of Table 'c' is left out: the model's rule of restricting "
         "is written as none, which the server checks at the end of each statement (NO ACTION), not at each row.\n"
         "Line 3, ON DELETE RESTRICT of Reference 'c_e_fkey' of Table 'c' is left out: the model's rule of restricting "
         "is written as none, which the server checks at the end of each statement (NO ACTION), not at each row.\n"
         "Line 3, NOT VALID of Reference 'c_e_fkey' of Table 'c' is left out: the model holds no such clause.\n"
         "Line 5, ON UPDATE SET NULL of Reference 'c_f_fkey' of Table 'c' is left out: the model holds no such "
         "clause.\n"
         "Line 5, ON DELETE SET DEFAULT of Reference 'c_f_fkey' of Table 'c' is left out: the model holds no such "
         "clause.\n"},
        // SQLite tells RESTRICT from NO ACTION too, and defers a key as PostgreSQL does.
        {"SQLITE.DEF",
         "CREATE TABLE p (id integer PRIMARY KEY);\nCREATE TABLE c (a integer REFERENCES p (id) ON DELETE RESTRICT "
         "DEFERRABLE INITIALLY DEFERRED, b integer REFERENCES p ON DELETE NO ACTION);\n",
         "C: A ?fk, B ?fk\nP: ID !pk\nreference P>C ID=A delete 1 update 1 deferred\n"
         "reference P>C ID=B delete 1 update 1\n",
         "Line 2, ON DELETE RESTRICT of Reference 'FK_C_P' of Table 'c' is left out: the model's rule of restricting "
         "is written as none, which the server checks at the end of each statement (NO ACTION), not at each row.\n"},
        // MariaDB checks RESTRICT as it checks a key without a rule.
        {"MARIADB.DEF",
         "CREATE TABLE `p` (`id` int NOT NULL, PRIMARY KEY (`id`));\nCREATE TABLE `c` (`a` int, CONSTRAINT `fk_a` "
         "FOREIGN KEY (`a`) REFERENCES `p` (`id`) ON DELETE RESTRICT ON UPDATE RESTRICT);\n",
         "c: A ?fk\np: ID !pk\nreference p>c ID=A delete 1 update 1\n", ""},
        // Oracle's tools write the state of a constraint after its rule.
        {"ORACLE7.DEF",
         "CREATE TABLE \"P\" (\"ID\" NUMBER NOT NULL, CONSTRAINT \"P_PK\" PRIMARY KEY (\"ID\") ENABLE);\n"
         "CREATE TABLE \"C\" (\"A\" NUMBER, CONSTRAINT \"FK_A\" FOREIGN KEY (\"A\") REFERENCES \"P\" (\"ID\") ON "
         "DELETE CASCADE DEFERRABLE INITIALLY DEFERRED ENABLE);\n",
         "C: A ?fk\nP: ID !pk\nreference P>C ID=A delete 2 update 1 deferred\n", ""},
        // A constraint that the server does not enforce, or does not check on the rows it has.
        {"ORACLE7.DEF",
         "CREATE TABLE \"P\" (\"ID\" NUMBER NOT NULL, CONSTRAINT \"P_PK\" PRIMARY KEY (\"ID\") ENABLE);\n"
         "CREATE TABLE \"C\" (\"A\" NUMBER, \"B\" NUMBER, CONSTRAINT \"FK_A\" FOREIGN KEY (\"A\") REFERENCES \"P\" "
         "(\"ID\") DISABLE);\n"
         "ALTER TABLE \"C\" ADD CONSTRAINT \"FK_B\" FOREIGN KEY (\"B\") REFERENCES \"P\" (\"ID\") ENABLE "
         "NOVALIDATE;\n",
         "C: A ?fk, B ?fk\nP: ID !pk\nreference P>C ID=A delete 1 update 1\nreference P>C ID=B delete 1 update 1\n",
         "Line 2, DISABLE of Reference 'FK_A' of Table 'C' is left out: the model holds no such clause.\n"
         "Line 3, ENABLE NOVALIDATE of Reference 'FK_B' of Table 'C' is left out: the model holds no such clause.\n"},
        // Where the definition writes no deferral, the model keeps it for another, and says so.
        {"ANSI2.DEF",
         "create table p (id integer not null primary key);\n"
         "create table c (a integer, foreign key (a) references p (id) deferrable initially deferred);\n",
         "C: A ?fk\nP: ID !pk\nreference P>C ID=A delete 1 update 1 deferred\n",
         "Line 2, DEFERRABLE INITIALLY DEFERRED of Reference 'FK_C_P' of Table 'c' is left out of the scripts: the "
         "definition writes no such clause, and the model keeps it for another.\n"},
    };
    for (const auto& [definition, script, expected, logged] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, shape), expected) << script;
        std::string lines;
        for (const std::string_view line : TxtLines(prompter.log)) {
            if (line.find(" of Reference '") != std::string_view::npos) lines.append(line) += '\n';
        }
        EXPECT_EQ(lines, logged) << script;
        EXPECT_EQ(leftOut, Occurrences(logged, "\n")) << prompter.log;
    }
}

// MariaDB's client takes the statements between DELIMITER lines whole, up to the delimiter that they set: a routine's
// body is no statement of the script, whatever it makes.
TEST_F(ScriptReading, ARoutineBetweenDelimitersIsOneStatement) {
    const std::string_view script =
        "CREATE TABLE `t` (`id` int NOT NULL, PRIMARY KEY (`id`));\n"
        "DELIMITER ;;\n"
        "/*!50003 CREATE*/ /*!50020 DEFINER=`root`@`localhost`*/ /*!50003 PROCEDURE `refill`()\n"
        "BEGIN\n  DECLARE done INT DEFAULT 0;\n  CREATE TEMPORARY TABLE `tmp` (`a` int);\n  INSERT INTO `tmp` VALUES "
        "(';');\n"
        "  DROP TEMPORARY TABLE `tmp`;\nEND */;;\n"
        "DELIMITER ;\n"
        "CREATE TABLE `u` (`id` int);\n";
    EXPECT_EQ(Read("MARIADB.DEF", script, {}, {.types = false}), "t: ID !pk\nu: ID ?\n");
    EXPECT_EQ(prompter.log,
              "Line 1, Table 't'\nLine 11, Table 'u'\n"
              "Line 2, 2 statement(s) beginning 'DELIMITER' passed over.\n"
              "Line 3, 1 statement(s) beginning 'CREATE DEFINER' passed over.\n");
}

// Where a DELIMITER is never set back, MariaDB's client sends everything up to that delimiter as one query, whose
// statements the server runs in turn: each is read on its own, and what the client sends is said at the line of the
// second. No statement becomes the options of the table before it. A routine keeps its body.
TEST_F(ScriptReading, WhatTheClientSendsAsOneQueryUnderADelimiterIsSaid) {
    const RevDescription shape{.types = false, .checks = false, .indexes = false, .views = false};
    for (const char* second : {"DELETE FROM b;", "SELECT 7 AS id FROM DUAL;", "REPLACE INTO b (id) VALUES (1);"}) {
        const std::string script =
            StrCat("CREATE TABLE a (x int);\nDELIMITER //\nCREATE TABLE b (id int NOT NULL, PRIMARY KEY (id));\n",
                   second, "\n");
        prompter.log.clear();
        EXPECT_EQ(Read("MARIADB.DEF", script, {}, shape), "a: X ?\nb: ID !pk\n") << second;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(*model)) EXPECT_EQ(table.options.view(), "") << second;
        EXPECT_PRED_FORMAT2(testing::IsSubstring,
                            "Line 4: the statement before this line ends with \";\", but the client's delimiter is // "
                            "there: it sends the two to the server in one query, which runs them in turn.",
                            prompter.log);
        EXPECT_EQ(leftOut, 0) << prompter.log;
    }
    prompter.log.clear();
    EXPECT_EQ(
        Read("MARIADB.DEF",
             "DELIMITER //\nCREATE PROCEDURE p()\nBEGIN\n  DELETE FROM a;\n  CREATE TABLE inner_t (y int);\nEND//\n"
             "CREATE TABLE c (x int)//\nDELIMITER ;\nCREATE TABLE d (x int);\n",
             {}, shape),
        "c: X ?\nd: X ?\n");
    EXPECT_EQ(leftOut, 0) << prompter.log;
    EXPECT_EQ(prompter.log.find("the client's delimiter"), std::string::npos) << prompter.log;
}

// A column's own character set or collation decides which values it takes as equal: a key over a binary collation
// holds "ABC" and "abc", the table's default one not. A model holds none, so each is said.
TEST_F(ScriptReading, AColumnsOwnCharacterSetOrCollationIsSaid) {
    const struct {
        const char* definition;
        const char* script;
        const char* log;
    } cases[] = {
        {"MARIADB.DEF",
         "CREATE TABLE `s` (\n  `token` char(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,\n  `data` longtext "
         "CHARSET utf8mb4 DEFAULT NULL,\n  PRIMARY KEY (`token`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n",
         "Line 1, Table 's'\n"
         "Line 1, CHARACTER SET ascii of Column 'token' of Table 's' is left out: the model holds no such clause.\n"
         "Line 1, COLLATE ascii_bin of Column 'token' of Table 's' is left out: the model holds no such clause.\n"
         "Line 1, CHARACTER SET utf8mb4 of Column 'data' of Table 's' is left out: the model holds no such clause.\n"},
        {"SQLITE.DEF", "CREATE TABLE user (name TEXT NOT NULL UNIQUE COLLATE NOCASE);\n",
         "Line 1, Table 'user'\n"
         "Line 1, COLLATE NOCASE of Column 'name' of Table 'user' is left out: the model holds no such clause.\n"},
        {"POSTGRES.DEF", "CREATE TABLE t (code text COLLATE \"C\" NOT NULL);\n",
         "Line 1, Table 't'\n"
         "Line 1, COLLATE \"C\" of Column 'code' of Table 't' is left out: the model holds no such clause.\n"},
    };
    for (const auto& [definition, script, log] : cases) {
        prompter.log.clear();
        EXPECT_NE(Read(definition, script), "<refused>") << script;
        EXPECT_EQ(prompter.log, log) << script;
    }
}

// Oracle's tools write a constraint that is not enforced, or that does not check the rows that the table has, with its
// state; a script made from the model enforces it and checks them, so the state is said.
TEST_F(ScriptReading, AConstraintThatIsNotEnforcedOrNotCheckedIsSaid) {
    const std::string_view script =
        "CREATE TABLE \"Q\" (\"ID\" NUMBER NOT NULL, \"B\" NUMBER, \"C\" NUMBER CONSTRAINT \"CK_C\" CHECK (\"C\" "
        "BETWEEN 1 AND 5) DISABLE, \"D\" NUMBER CHECK (\"D\" > 0) ENABLE, CONSTRAINT \"Q_PK\" PRIMARY KEY (\"ID\") "
        "DISABLE);\n"
        "ALTER TABLE \"Q\" ADD CONSTRAINT \"UQ_B\" UNIQUE (\"B\") ENABLE NOVALIDATE;\n"
        "ALTER TABLE \"Q\" ADD CONSTRAINT \"UQ_D\" UNIQUE (\"D\") USING INDEX ENABLE VALIDATE;\n";
    const RevDescription shape{.types = false, .rules = false, .indexes = false};
    EXPECT_EQ(Read("ORACLE7.DEF", script, {}, shape), "Q: ID !pk, B ?, C ? 1..5, D ? 0..\nkey Q: B\nkey Q: D\n");
    EXPECT_EQ(
        prompter.log,
        "Line 1, Table 'Q'\n"
        "Line 1, DISABLE of Column 'C' of Table 'Q' is left out: the model holds no such clause.\n"
        "Line 1, the check (\"D\" > 0) of Table 'Q' is left out where it says more than bounds and a list of "
        "values, which is all that a model holds.\n"
        "Line 1, DISABLE of constraint Q_PK of Table 'Q' is left out: the model holds no such clause.\n"
        "Line 2, ENABLE NOVALIDATE of constraint UQ_B of Table 'Q' is left out: the model holds no such clause.\n");
    EXPECT_EQ(leftOut, 4);
}

// Each row is a script cut down from what a server's own dump tool writes, and what the model and the log make of it.
TEST_F(ScriptReading, ReadsDumpsWholeOrSaysWhatItLeft) {
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
        int32_t passed;
        int32_t left;
    } cases[] = {
        // An expression default stays one; a default longer than the model keeps, or one that draws from a
        // sequence, which the model does not hold, is left out and said.
        {"POSTGRES.DEF",
         "SET statement_timeout = 0;\nSET client_encoding = 'UTF8';\n"
         "SELECT pg_catalog.set_config('search_path', '', false);\n"
         "CREATE SEQUENCE public.t_id_seq\n    START WITH 1\n    INCREMENT BY 1\n    CACHE 1;\n"
         "CREATE TABLE public.t (\n    id integer DEFAULT nextval('t_id_seq'::regclass) NOT NULL,\n"
         "    code integer NOT NULL,\n    status character varying(10) DEFAULT 'active'::character varying NOT NULL,\n"
         "    note text DEFAULT 'a default longer than a model keeps'::text,\n    day date DEFAULT (now())\n);\n"
         "ALTER TABLE ONLY public.t ALTER COLUMN code SET DEFAULT nextval('public.t_code_seq'::regclass);\n"
         "ALTER TABLE ONLY public.t ALTER COLUMN day SET DEFAULT CURRENT_DATE;\n"
         "ALTER TABLE public.t OWNER TO postgres;\n",
         "T: ID integer !, CODE integer !, STATUS character varying(10) ! =active, NOTE text ?, DAY date ? "
         "=CURRENT_DATE\n",
         5, 3},
        // SQLite lets a key column without NOT NULL hold NULL, but for a row's integer key and a table without
        // rowids; elsewhere a key holds none.
        {"SQLITE.DEF",
         "CREATE TABLE t (a text PRIMARY KEY, b int);\nCREATE TABLE u (id INTEGER PRIMARY KEY);\n"
         "CREATE TABLE v (a text PRIMARY KEY) WITHOUT ROWID;\nCREATE TABLE w (a int, b int, PRIMARY KEY (a, b));\n"
         "CREATE TABLE x (id int PRIMARY KEY);\nCREATE TABLE y (a text NOT NULL PRIMARY KEY);\n",
         "T: A text ?pk, B int ?\nU: ID integer !pk\nV: A text !pk\nW: A int ?pk, B int ?pk\nX: ID int ?pk\n"
         "Y: A text !pk\n",
         0, 0},
        {"POSTGRES.DEF", "CREATE TABLE t (a text PRIMARY KEY, b int);\n", "T: A text !pk, B int ?\n", 0, 0},
        // A column's own NOT NULL stays, whatever the references that use it.
        {"POSTGRES.DEF",
         "CREATE TABLE public.line (\n    order_id integer NOT NULL,\n    item integer NOT NULL,\n"
         "    orig_order integer,\n    orig_item integer NOT NULL\n);\n"
         "ALTER TABLE ONLY public.line\n    ADD CONSTRAINT line_pkey PRIMARY KEY (order_id, item);\n"
         "ALTER TABLE ONLY public.line\n    ADD CONSTRAINT line_orig_fkey FOREIGN KEY (orig_order, orig_item) "
         "REFERENCES public.line(order_id, item);\n",
         "LINE: ORDER_ID integer !pk, ITEM integer !pk, ORIG_ORDER integer ?fk, ORIG_ITEM integer !fk\n"
         "reference LINE>LINE ORDER_ID=ORIG_ORDER ITEM=ORIG_ITEM delete 1 update 1\n",
         0, 0},
        // Children take their parent's columns; what names a column that no table has is left out and said.
        {"POSTGRES.DEF",
         "CREATE TABLE public.customer (\n    customer_id smallint NOT NULL\n);\n"
         "CREATE TABLE public.payment (\n    payment_id integer NOT NULL,\n    customer_id smallint NOT NULL,\n"
         "    amount numeric(5,2) DEFAULT 0 NOT NULL\n)\nPARTITION BY RANGE (payment_id);\n"
         "CREATE TABLE public.payment_p1 (\n    CONSTRAINT payment_p1_payment_id_check CHECK ((payment_id > 0))\n)\n"
         "INHERITS (public.payment);\n"
         "CREATE TABLE public.payment_p2 PARTITION OF public.payment\nFOR VALUES FROM (1) TO (1000);\n"
         "ALTER TABLE ONLY public.customer\n    ADD CONSTRAINT customer_pkey PRIMARY KEY (customer_id);\n"
         "CREATE INDEX idx_p1_customer ON public.payment_p1 USING btree (customer_id);\n"
         "CREATE INDEX idx_p2_lower ON public.payment_p2 USING btree (lower(note));\n"
         "CREATE INDEX idx_p2_staff ON public.payment_p2 USING btree (customer_id, staff_id);\n"
         "ALTER TABLE ONLY public.payment_p1\n    ADD CONSTRAINT payment_p1_customer_fkey FOREIGN KEY (customer_id) "
         "REFERENCES public.customer(customer_id);\n"
         "ALTER TABLE ONLY public.payment_p2\n    ADD CONSTRAINT payment_p2_staff_fkey FOREIGN KEY (staff_id) "
         "REFERENCES public.staff(staff_id);\n"
         "ALTER TABLE ONLY public.payment_p2\n    ADD CONSTRAINT payment_p2_customer_fkey FOREIGN KEY (cust_id) "
         "REFERENCES public.customer(customer_id);\n"
         "ALTER TABLE ONLY public.payment_p2\n    ADD CONSTRAINT payment_p2_key UNIQUE (payment_id, staff_id);\n",
         "CUSTOMER: CUSTOMER_ID smallint !pk\n"
         "PAYMENT: PAYMENT_ID integer !, CUSTOMER_ID smallint !, AMOUNT numeric(5,2) ! =0\n"
         "PAYMENT_P1: PAYMENT_ID integer ! 0.., CUSTOMER_ID smallint !fk, AMOUNT numeric(5,2) ! =0\n"
         "PAYMENT_P2: PAYMENT_ID integer !, CUSTOMER_ID smallint !, AMOUNT numeric(5,2) ! =0\n"
         "index PAYMENT_P1.IDX_P1_CUSTOMER: CUSTOMER_ID\n"
         "reference CUSTOMER>PAYMENT_P1 CUSTOMER_ID=CUSTOMER_ID delete 1 update 1\n",
         0, 9},
        // A qualified name finds the table of that owner.
        {"POSTGRES.DEF",
         "CREATE TABLE sales.person (\n    id integer NOT NULL,\n    region text\n);\n"
         "CREATE TABLE hr.person (\n    id integer NOT NULL,\n    name text\n);\n"
         "CREATE TABLE hr.badge (\n    person_id integer NOT NULL\n);\n"
         "ALTER TABLE ONLY sales.person\n    ADD CONSTRAINT person_pkey PRIMARY KEY (id);\n"
         "ALTER TABLE ONLY hr.person\n    ADD CONSTRAINT person_pkey PRIMARY KEY (id);\n"
         "CREATE INDEX person_name ON hr.person USING btree (name);\n"
         "ALTER TABLE ONLY hr.badge\n    ADD CONSTRAINT badge_person_fkey FOREIGN KEY (person_id) "
         "REFERENCES hr.person(id);\n"
         "COMMENT ON TABLE hr.person IS 'Who works here';\n",
         "BADGE: PERSON_ID integer !fk\nPERSON2: ID integer !pk, NAME text ? 'Who works here'\n"
         "PERSON: ID integer !pk, REGION text ?\nindex PERSON2.PERSON_NAME: NAME\n"
         "reference PERSON2>BADGE ID=PERSON_ID delete 1 update 1\n",
         0, 0},
        // How a view runs, said before VIEW, is read over; a dump's stand-in view is replaced by the view itself.
        {"MARIADB.DEF",
         "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n"
         "DROP TABLE IF EXISTS `actor`;\n"
         "CREATE TABLE `actor` (\n  `actor_id` smallint(5) unsigned NOT NULL AUTO_INCREMENT,\n"
         "  `first_name` varchar(45) NOT NULL,\n  PRIMARY KEY (`actor_id`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n"
         "/*!50001 DROP VIEW IF EXISTS `actor_info`*/;\n"
         "/*!50001 CREATE VIEW `actor_info` AS SELECT\n 1 AS `actor_id`,\n 1 AS `first_name` */;\n"
         "/*!50001 DROP VIEW IF EXISTS `actor_info`*/;\n"
         "/*!50001 CREATE ALGORITHM=UNDEFINED */\n"
         "/*!50013 DEFINER=`root`@`localhost` SQL SECURITY INVOKER */\n"
         "/*!50001 VIEW `actor_info` AS select `a`.`actor_id` AS `actor_id`,`a`.`first_name` AS `first_name` "
         "from `actor` `a` */;\n"
         "CREATE DEFINER=CURRENT_USER SQL SECURITY INVOKER VIEW actor_names AS SELECT first_name FROM actor;\n",
         "actor: ACTOR_ID smallint(5) unsigned !pk, FIRST_NAME varchar(45) !\nview actor_info: tables actor\n"
         "view actor_names: tables actor\n",
         4, 1},
        // A column added by ALTER TABLE is one of its table, where it is said to go; what adds nothing new is read.
        {"POSTGRES.DEF",
         "CREATE TABLE public.metric (\n    id integer NOT NULL\n);\n"
         "ALTER TABLE public.metric ADD COLUMN host text NOT NULL;\n"
         "ALTER TABLE ONLY public.metric ADD COLUMN IF NOT EXISTS value numeric(10,2) DEFAULT 0,\n"
         "    ADD COLUMN IF NOT EXISTS host text;\n"
         "ALTER TABLE public.metric ADD key varchar(10), ADD CONSTRAINT metric_pkey PRIMARY KEY (id);\n",
         "METRIC: ID integer !pk, HOST text !, VALUE numeric(10,2) ? =0, KEY varchar(10) ?\n", 0, 0},
        {"MARIADB.DEF",
         "CREATE TABLE `t` (\n  `a` int NOT NULL\n);\n"
         "ALTER TABLE `t` ADD `c` int NOT NULL FIRST, ADD COLUMN `b` varchar(5) DEFAULT 'x' AFTER `a`,\n"
         "  ADD KEY `t_b` (`b`);\n",
         "t: C int !, A int !, B varchar(5) ? =x\nindex t.T_B: B\n", 0, 0},
        {"ORACLE7.DEF", "CREATE TABLE t (a NUMBER(5));\nALTER TABLE t ADD (b DATE, c VARCHAR2(10) NOT NULL);\n",
         "T: A number(5) ?, B date ?, C varchar2(10) !\n", 0, 0},
        // The columns of a type that the script makes take what a model holds of it, which is said; a type that
        // no column takes is passed over.
        {"POSTGRES.DEF",
         "CREATE TYPE public.mpaa_rating AS ENUM (\n    'G',\n    'PG',\n    'PG-13'\n);\n"
         "CREATE DOMAIN public.year AS integer\n"
         "\tCONSTRAINT year_check CHECK (((VALUE >= 1901) AND (VALUE <= 2155)));\n"
         "CREATE DOMAIN public.code AS character varying(4) NOT NULL DEFAULT 'none'::character varying;\n"
         "CREATE DOMAIN public.stamp AS timestamp(3) with time zone;\n"
         "CREATE TYPE public.unused AS ENUM ('a');\nCREATE TYPE public.pair AS (a integer, b text);\n"
         "CREATE TABLE public.film (\n    film_id integer NOT NULL,\n"
         "    rating public.mpaa_rating DEFAULT 'G'::public.mpaa_rating,\n    release_year public.year,\n"
         "    code public.code,\n    pairs public.pair,\n    stamped public.stamp\n);\n",
         "FILM: FILM_ID integer !, RATING varchar(5) ? [G|PG|PG-13] =G, RELEASE_YEAR integer ? 1901..2155, "
         "CODE character varying(4) ! =none, PAIRS public.pair ?, STAMPED timestamptz(3) ?\n",
         2, 4},
        // Firebird's client extracts a domain's check after the tables: the columns of the domain take it then.
        {"INTRBASE.DEF",
         "CREATE DOMAIN D_BOOL AS SMALLINT\n         DEFAULT 0;\n"
         "CREATE TABLE ACCOUNT (ACCOUNT_ID INTEGER NOT NULL,\n        CLOSED D_BOOL);\n"
         "ALTER DOMAIN D_BOOL ADD CONSTRAINT\n         CHECK (VALUE IN (0, 1));\n",
         "ACCOUNT: ACCOUNT_ID integer !, CLOSED smallint ? [0|1] =0\n", 0, 1},
        // MAGIC names its fields by their names, whatever their codes: nothing of a name is lost.
        {"MAGIC.DEF", "FILE={DESC=\"ITEM\",\nFLD={DESC=\"Unit Cost\",ATTR=N,SIZ=10,WHLE=10}\n}\n",
         "ITEM: UNIT_COST N10 ?\n", 0, 0},
        // A table's constraints bind once all its columns are read.
        {"POSTGRES.DEF",
         "CREATE TABLE public.ac (\n    CONSTRAINT ac_pkey PRIMARY KEY (id),\n    CONSTRAINT ac_code_key UNIQUE "
         "(code),\n"
         "    CONSTRAINT ac_code_check CHECK ((code >= 1)),\n    id integer NOT NULL,\n    code integer\n);\n",
         "AC: ID integer !pk, CODE integer ? 1..\nkey AC: CODE\n", 0, 0},
    };
    for (const auto& [definition, script, expected, passed, left] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script), expected) << script;
        EXPECT_EQ(passedOver, passed) << prompter.log;
        EXPECT_EQ(leftOut, left) << prompter.log;
        // Each loss has a line of its own in the log.
        EXPECT_EQ(Occurrences(prompter.log, " is left out"), left) << prompter.log;
    }
}

// A column's default and type come back whole, as each server's tools and the install scripts of projects write them:
// the empty text is a default of its own, an expression stays one (in parentheses, so that it is written bare again),
// and the words after a type's name are kept where they make another type.
TEST_F(ScriptReading, DefaultsAndTypesComeBackWhole) {
    const struct {
        const char* definition;
        const char* columns;  // Of a table t.
        const char* expected;
    } cases[] = {
        // The empty text, and a blank, as a default; a text of signs already came back.
        {"POSTGRES.DEF",
         "username character varying(64) DEFAULT ''::character varying NOT NULL, pad character(1) DEFAULT "
         "' '::bpchar, op character(2) DEFAULT '=='::bpchar NOT NULL, nick varchar(9) NOT NULL DEFAULT ''",
         "T: USERNAME character varying(64) ! ='', PAD character(1) ? =' ', OP character(2) ! ===, NICK varchar(9) "
         "! =''"},
        {"MARIADB.DEF", "`username` varchar(64) NOT NULL DEFAULT '', `pad` char(1) DEFAULT ' '",
         "t: USERNAME varchar(64) ! ='', PAD char(1) ? =' '"},
        {"SQLITE.DEF", "username varchar(64) NOT NULL DEFAULT '', pad char(1) DEFAULT ' '",
         "T: USERNAME varchar(64) ! ='', PAD char(1) ? =' '"},
        {"ORACLE7.DEF", "\"USERNAME\" VARCHAR2(64) DEFAULT '' NOT NULL ENABLE, \"PAD\" CHAR(1) DEFAULT ' '",
         "T: USERNAME varchar2(64) ! ='', PAD char(1) ? =' '"},
        {"SQLSERV.DEF", "[username] [nvarchar](64) NOT NULL DEFAULT (''), [pad] [nchar](1) NULL DEFAULT (N' ')",
         "T: USERNAME nvarchar(64) ! ='', PAD nchar(1) ? =' '"},
        // A literal that would be written as SQL again keeps its quotes; a number in parentheses is the number.
        {"POSTGRES.DEF",
         "a text DEFAULT 'null'::text, b text DEFAULT 'current_date', c text DEFAULT '(none)', d integer DEFAULT "
         "((-1)), e text DEFAULT 'O''Brien'",
         "T: A text ? ='null', B text ? ='current_date', C text ? ='(none)', D integer ? =-1, E text ? =O'Brien"},
        // A number in quotes stays a text, which a boolean takes where it refuses the number.
        {"POSTGRES.DEF",
         "sup_native boolean DEFAULT '0' NOT NULL, n integer DEFAULT '5', x numeric(4,2) DEFAULT '0.00'::text, z "
         "integer DEFAULT 0, y text DEFAULT '-1'::text, w integer DEFAULT '-1'::integer",
         "T: SUP_NATIVE boolean ! ='0', N integer ? ='5', X numeric(4,2) ? ='0.00', Z integer ? =0, Y text ? ='-1', W "
         "integer ? =-1"},
        {"MARIADB.DEF", "`sup_native` tinyint(1) NOT NULL DEFAULT '0', `z` int(11) DEFAULT 0",
         "t: SUP_NATIVE tinyint(1) ! ='0', Z int(11) ? =0"},
        {"SQLITE.DEF", "sup_native boolean NOT NULL DEFAULT '0', z integer DEFAULT (0)",
         "T: SUP_NATIVE boolean ! ='0', Z integer ? =0"},
        // Expressions stay whole.
        {"POSTGRES.DEF",
         "a date DEFAULT ('now'::text)::date, b integer DEFAULT (1+2), c integer DEFAULT 1 + 2 NOT NULL, d timestamp "
         "DEFAULT now() AT TIME ZONE 'UTC', e integer DEFAULT setval('s', 1)",
         "T: A date ? =(('now'::text)::date), B integer ? =(1+2), C integer ! =(1 + 2), D timestamp ? =(now() AT "
         "TIME ZONE 'UTC'), E integer ? =setval('s', 1)"},
        {"MARIADB.DEF", "`b` int(11) DEFAULT (1 + 2), `c` datetime NOT NULL DEFAULT current_timestamp()",
         "t: B int(11) ? =(1 + 2), C datetime ! =current_timestamp()"},
        {"SQLITE.DEF", "b integer DEFAULT (1+2), c text DEFAULT (datetime('now'))",
         "T: B integer ? =(1+2), C text ? =(datetime('now'))"},
        {"SQLSERV.DEF",
         "[b] [int] NULL DEFAULT ((1)+(2)), [c] [datetime] NOT NULL DEFAULT (getdate()), [d] [uniqueidentifier] "
         "DEFAULT (newid()), [n] [int] NULL DEFAULT NEXT VALUE FOR seq",
         "T: B int ? =((1)+(2)), C datetime ! =getdate(), D uniqueidentifier ? =(newid()), N int ? =(NEXT VALUE FOR "
         "seq)"},
        // A word that the definition does not list is SQL all the same.
        {"ORACLE7.DEF", "\"AT\" DATE DEFAULT SYSTIMESTAMP, \"BY\" VARCHAR2(30) DEFAULT USER",
         "T: AT date ? =(SYSTIMESTAMP), BY varchar2(30) ? =USER"},
        // Unsigned numbers stay unsigned.
        {"MARIADB.DEF",
         "a INT UNSIGNED NOT NULL, b SMALLINT UNSIGNED, c DECIMAL(10,2) UNSIGNED, d int(10) unsigned, e TINYINT "
         "UNSIGNED, f BIGINT UNSIGNED ZEROFILL",
         "t: A int unsigned !, B smallint unsigned ?, C decimal(10,2) unsigned ?, D int(10) unsigned ?, E tinyint "
         "unsigned ?, F bigint unsigned zerofill ?"},
        // Types of several words: SQLite keeps a type as it is declared; a zoned time is PostgreSQL's short name
        // only where the definition knows it.
        {"SQLITE.DEF", "a BLOB SUB_TYPE TEXT, b double precision, c UNSIGNED BIG INT",
         "T: A BLOB SUB_TYPE TEXT ?, B double precision ?, C UNSIGNED BIG INT ?"},
        {"ORACLE7.DEF",
         "\"A\" TIMESTAMP WITH TIME ZONE, \"B\" TIMESTAMP(6) WITH TIME ZONE NOT NULL, \"C\" TIMESTAMP (6) WITH "
         "TIME ZONE",
         "T: A TIMESTAMP WITH TIME ZONE ?, B TIMESTAMP(6) WITH TIME ZONE !, C TIMESTAMP(6) WITH TIME ZONE ?"},
        {"POSTGRES.DEF", "a timestamp(6) with time zone NOT NULL", "T: A timestamptz(6) !"},
        // An enumeration whose list follows a blank.
        {"MARIADB.DEF", "gender ENUM ('M','F') NOT NULL, kind enum('a','b')",
         "t: GENDER ENUM('M','F') !, KIND enum('a','b') ?"},
    };
    for (const auto& [definition, columns, expected] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, StrCat("CREATE TABLE t (", columns, ");\n")), StrCat(expected, "\n"))
            << definition << "\n"
            << prompter.log;
        EXPECT_EQ(leftOut, 0) << columns << "\n" << prompter.log;
    }
}

// The blanks, tabs and line breaks inside a literal of a column's type, default or check are its value, as is each
// character that an escape of the script's mode stands for; a default that then no longer fits a model is said.
TEST_F(ScriptReading, LiteralsOfColumnsComeBackAsTheServerReadsThem) {
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
    } cases[] = {
        {"MARIADB.DEF", "CREATE TABLE t (e ENUM('a  b','c') NOT NULL, s SET ('x  y', 'z'));",
         "t: E ENUM('a  b','c') !, S SET('x  y','z') ?"},
        // An enumeration too long for a model becomes a text that holds its longest value.
        {"MARIADB.DEF", "CREATE TABLE t (e ENUM('it\\'s a long value','bb','cc','dd','ee'));", "t: E VARCHAR(17) ?"},
        {"MARIADB.DEF", "CREATE TABLE t (d varchar(80) DEFAULT 'x\\ty  z', n varchar(9) DEFAULT 'a\\nb\\\\c\\%');",
         "t: D varchar(80) ? =x\ty  z, N varchar(9) ? =a\nb\\c\\%"},
        {"MARIADB.DEF", "SET sql_mode='NO_BACKSLASH_ESCAPES';\nCREATE TABLE t (n varchar(9) DEFAULT 'a\\nb');",
         "t: N varchar(9) ? =a\\nb"},
        {"POSTGRES.DEF",
         "CREATE TABLE t (d varchar(80) DEFAULT 'x\ty  z', e varchar(9) CHECK (e IN ('a  b', 'c')), f text DEFAULT "
         "E'a\\nb');",
         "T: D varchar(80) ? =x\ty  z, E varchar(9) ? [a  b|c], F text ? =(E'a\\nb')"},
        {"SQLITE.DEF", "CREATE TABLE t (d varchar(80) DEFAULT 'x\ty  z', e varchar(9) CHECK (e IN ('a  b','c')));",
         "T: D varchar(80) ? =x\ty  z, E varchar(9) ? [a  b|c]"},
        {"ORACLE7.DEF", "CREATE TABLE t (d varchar2(80) DEFAULT 'x\ty  z', e varchar2(9) CHECK (e IN ('a  b','c')));",
         "T: D varchar2(80) ? =x\ty  z, E varchar2(9) ? [a  b|c]"},
        {"SQLSERV.DEF",
         "CREATE TABLE t ([d] [varchar](80) DEFAULT ('x\ty  z'), [e] [varchar](9) CHECK ([e] IN ('a  b','c')))",
         "T: D varchar(80) ? =x\ty  z, E varchar(9) ? [a  b|c]"},
    };
    for (const auto& [definition, script, expected] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script), StrCat(expected, "\n")) << definition << "\n" << script << prompter.log;
    }
    // A default of more blanks than a model's default holds is said, not made one blank.
    const std::string blanks(64, ' ');
    EXPECT_EQ(Read("MARIADB.DEF", StrCat("CREATE TABLE t (w varchar(80) DEFAULT '", blanks, "');")),
              "t: W varchar(80) ?\n");
    EXPECT_NE(prompter.log.find("the default of column 'w' of Table 't' is left out"), std::string::npos)
        << prompter.log;
    // A view's query keeps its literals as its dialect writes them.
    (void)Read("POSTGRES.DEF", "CREATE TABLE t (a integer);\nCREATE VIEW v AS SELECT $$a   b$$ FROM t;");
    const PdmView* view = MdlFindObjectByCode<PdmView>(*model, "V");
    ASSERT_NE(view, nullptr) << prompter.log;
    ASSERT_EQ(view->query.selectItems.size(), 1U) << QryBuildSelectText(view->query);
    EXPECT_EQ(view->query.selectItems[0].expression, "$$a   b$$");
}

// A default set apart from its column keeps all its words; one longer than a model's default is said, not cut.
TEST_F(ScriptReading, ADefaultTooLongForTheModelIsSaidNotCut) {
    EXPECT_EQ(
        Read("POSTGRES.DEF",
             "CREATE TABLE public.t (\n    a timestamp DEFAULT current_timestamp AT TIME ZONE 'UTC',\n"
             "    b timestamp,\n    c date\n);\n"
             "ALTER TABLE ONLY public.t ALTER COLUMN b SET DEFAULT (CURRENT_TIMESTAMP AT TIME ZONE 'UTC'::text);\n"
             "ALTER TABLE ONLY public.t ALTER COLUMN c SET DEFAULT ('now'::text)::date;\n"),
        "T: A timestamp ?, B timestamp ?, C date ? =(('now'::text)::date)\n");
    EXPECT_EQ(leftOut, 2);
    EXPECT_EQ(prompter.log,
              "Line 1, Table 't'\nLine 1, the default of column 'a' of Table 't' is left out: it is longer than the 30 "
              "characters that a default may have.\nLine 6, the default of column 'b' of Table 't' is left out: it is "
              "longer than the 30 characters that a default may have.\n");
}

// A statement whose ";" is missing runs into the next, which is read all the same and said at its line. SET DEFAULT is
// read only where the definition has defaults.
TEST_F(ScriptReading, SaysWhereAStatementHasNoEnd) {
    const std::string_view script =
        "CREATE TABLE public.a (\n    x integer\n)\nCREATE TABLE public.b (\n    y integer\n);\n"
        "ALTER TABLE ONLY public.b ALTER COLUMN y SET DEFAULT 1;\n";
    EXPECT_EQ(Read("POSTGRES.DEF", script), "A: X integer ?\nB: Y integer ? =1\n");
    EXPECT_EQ(prompter.log,
              "Line 1, Table 'a'\nLine 4: the statement before this line has no end; the line is read as a statement "
              "of its own.\nLine 4, Table 'b'\n");
    EXPECT_EQ(passedOver, 0);
    prompter.log.clear();
    EXPECT_EQ(Read("POSTGRES.DEF", script, "EnableDefault = No"), "A: X integer ?\nB: Y integer ?\n");
    EXPECT_EQ(passedOver, 1);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "Line 7, 1 statement(s) beginning 'ALTER TABLE' passed over.",
                        prompter.log);
}

// Without its ";" each statement is still read on its own, in a loop however many there are, and the log says at
// each one's own line that the statement before it has no end. A routine's body keeps the statements it holds.
TEST_F(ScriptReading, ReadsEachStatementWithoutItsEndOnItsOwn) {
    const struct {
        const char* definition;
        const char* script;
        const char* model;
        const char* log;
        int32_t passed;
    } cases[] = {
        {"POSTGRES.DEF",
         "CREATE TABLE a (\n  x integer\n)\nCREATE INDEX ia ON a (x)\nCREATE TABLE b (\n  y integer\n)\n"
         "ALTER TABLE b ADD PRIMARY KEY (y)\nCREATE VIEW v AS SELECT x FROM a\nCOMMENT ON TABLE b IS 'B'",
         "A: X integer ?\nB: Y integer !pk 'B'\nindex A.IA: X\nview V: tables A\n",
         "Line 1, Table 'a'\n"
         "Line 4: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 4, Index 'IA' of Table 'a'\n"
         "Line 5: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 5, Table 'b'\n"
         "Line 8: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 9: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 10: the statement before this line has no end; the line is read as a statement of its own.\n",
         0},
        // What the readers do not know is cut off all the same, and passed over as a statement of its own.
        {"POSTGRES.DEF", "CREATE TABLE a (x integer)\nCREATE SEQUENCE s START 1\nINSERT INTO a VALUES (1)\n",
         "A: X integer ?\n",
         "Line 1, Table 'a'\n"
         "Line 2: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 3: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 2, 1 statement(s) beginning 'CREATE SEQUENCE' passed over.\n"
         "Line 3, 1 statement(s) beginning 'INSERT' passed over.\n",
         2},
        {"SQLITE.DEF",
         "CREATE TABLE a (x integer primary key)\nCREATE TRIGGER t AFTER INSERT ON a\nBEGIN\n"
         "  INSERT INTO a VALUES (1);\n  DELETE FROM a;\nEND;\nCREATE TABLE b (y integer references a (x));",
         "A: X integer !pk\nB: Y integer ?fk\nreference A>B X=Y delete 1 update 1\n",
         "Line 1, Table 'a'\n"
         "Line 2: the statement before this line has no end; the line is read as a statement of its own.\n"
         "Line 7, Table 'b'\n"
         "Line 2, 1 statement(s) beginning 'CREATE TRIGGER' passed over.\n"
         "Line 5, 1 statement(s) beginning 'DELETE' passed over.\n"
         "Line 6, 1 statement(s) beginning 'END' passed over.\n",
         3},
    };
    for (const auto& [definition, script, expected, log, passed] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script), expected) << script;
        EXPECT_EQ(prompter.log, log) << script;
        EXPECT_EQ(passedOver, passed) << script;
    }
}

// Each dialect's quotes and comments are its server's: a mark inside a quoted name or a literal of its own opens
// nothing, and what the dialect does not have opens nothing either.
TEST_F(ScriptReading, ReadsQuotesAndCommentsAsEachServerDoes) {
    const RevDescription shape{.types = true, .checks = true, .rules = false, .indexes = false, .views = false};
    const struct {
        const char* definition;
        const char* script;
        const char* model;
        const char* log;
    } cases[] = {
        // A name with "#" or "'" in back quotes, as mysqldump writes it.
        {"MARIADB.DEF",
         "CREATE TABLE `orders` (\n  `Order#` int(11) NOT NULL,\n  `customer` varchar(30) DEFAULT NULL,\n"
         "  PRIMARY KEY (`Order#`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n"
         "CREATE TABLE `o'clock` (\n  `at` time DEFAULT NULL\n);\nCREATE TABLE `later` (\n  `x` int(11)\n);\n",
         "later: X int(11) ?\no'clock: AT time ?\norders: Order# int(11) !pk, CUSTOMER varchar(30) ?\n",
         "Line 1, Table 'orders'\nLine 6, Table 'o'clock'\nLine 9, Table 'later'\n"},
        // A backslash takes the quote into MariaDB's literal.
        {"MARIADB.DEF", "CREATE TABLE a (x varchar(9) DEFAULT 'it\\'s;');\nCREATE TABLE b (y int);\n",
         "a: X varchar(9) ? =it's;\nb: Y int ?\n", "Line 1, Table 'a'\nLine 2, Table 'b'\n"},
        // Not where the script sets the standard mode, as the program's own scripts do.
        {"MARIADB.DEF",
         "set sql_mode = concat(@@sql_mode, ',NO_BACKSLASH_ESCAPES');\n"
         "CREATE TABLE a (x varchar(9) DEFAULT 'a\\');\nCREATE TABLE b (y int);\n",
         "a: X varchar(9) ? =a\\\nb: Y int ?\n",
         "Line 2, Table 'a'\nLine 3, Table 'b'\nLine 1, 1 statement(s) beginning 'SET' passed over.\n"},
        // Oracle's q-quoted texts, whatever quotes they hold, and with each of its marks.
        {"ORACLE7.DEF",
         "CREATE TABLE t1 (a NUMBER);\nCOMMENT ON TABLE t1 IS q'[it's the first]';\nCREATE TABLE t2 (b NUMBER);\n"
         "COMMENT ON TABLE t2 IS Q'{it's; the second}';\nCREATE TABLE t3 (c NUMBER);\n"
         "COMMENT ON TABLE t3 IS q'!'!';\n",
         "T1: A number ? 'it's the first'\nT2: B number ? 'it's; the second'\nT3: C number ? '''\n",
         "Line 1, Table 't1'\nLine 3, Table 't2'\nLine 5, Table 't3'\n"},
        // PostgreSQL nests its block comments; SQLite does not.
        {"POSTGRES.DEF", "/* a /* b */ create table no (x int); */\ncreate table t (a int);\n", "T: A int ?\n",
         "Line 2, Table 't'\n"},
        {"SQLITE.DEF", "/* a /* b */ create table t (a int);\n", "T: A int ?\n", "Line 1, Table 't'\n"},
        // SQLite's brackets and back quotes.
        {"SQLITE.DEF", "create table [a;b] (x int);\ncreate table `c'd` (y int);\n", "a;b: X int ?\nc'd: Y int ?\n",
         "Line 1, Table 'a;b'\nLine 2, Table 'c'd'\n"},
        // The rows of a table in PostgreSQL's dump are data, whatever quotes, ";" or words they hold; the key after
        // them is read.
        {"POSTGRES.DEF",
         "CREATE TABLE public.motd (id integer NOT NULL, line text);\n"
         "COPY public.motd (id, line) FROM stdin;\n1\tIt's a fine day; come in\n2\tcreate table no (x int);\n\\.\n\n"
         "ALTER TABLE ONLY public.motd\n    ADD CONSTRAINT motd_pkey PRIMARY KEY (id);\n",
         "MOTD: ID integer !pk, LINE text ?\n",
         "Line 1, Table 'motd'\nLine 2, 1 statement(s) beginning 'COPY' passed over.\n"},
    };
    for (const auto& [definition, script, expected, log] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, shape), expected) << script;
        EXPECT_EQ(prompter.log, log) << script;
    }
}

// MariaDB reads a backslash as an escape unless the session's mode says NO_BACKSLASH_ESCAPES, and a script sets that
// mode, and sets it back, in many forms: each part of the script is read in the mode that it has there.
TEST_F(ScriptReading, FollowsEachModeThatAMariaDbScriptSets) {
    constexpr std::string_view kEscaped = "CREATE TABLE e (x varchar(9) DEFAULT 'it\\'s;');\n";  // it's;
    constexpr std::string_view kStandard = "CREATE TABLE s (y varchar(9) DEFAULT 'a\\');\n";     // a backslash
    const struct {
        const char* mode;  // Set before the tables, after the standard mode was set.
        bool escapes;
    } cases[] = {
        {"SET sql_mode = '';", true},
        {"set SESSION sql_mode='STRICT_TRANS_TABLES';", true},
        {"SET @@sql_mode = \"ANSI_QUOTES\";", true},
        {"SET @@session.sql_mode := DEFAULT;", true},
        {"SET sql_mode = replace(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '');", true},
        {"/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;", true},
        {"SET sql_mode = @@sql_mode;", false},
        {"SET GLOBAL sql_mode = '';", false},
        {"SET @@global.sql_mode = '';", false},
        {"SET @x = 1, sql_mode = concat_ws(',', 'ANSI_QUOTES', 'NO_BACKSLASH_ESCAPES');", false},
        {"SET sql_mode = (SELECT 'x');", false},
    };
    for (const auto& [mode, escapes] : cases) {
        const std::string_view after = escapes ? kEscaped : "CREATE TABLE t (y varchar(9) DEFAULT 'a\\');\n";
        const std::string script =
            StrCat("/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_BACKSLASH_ESCAPES' */;\n", kStandard, mode,
                   "\n", after);
        EXPECT_EQ(Read("MARIADB.DEF", script), escapes ? "e: X varchar(9) ? =it's;\ns: Y varchar(9) ? =a\\\n"
                                                       : "s: Y varchar(9) ? =a\\\nt: Y varchar(9) ? =a\\\n")
            << script << prompter.log;
    }
    // The program's own scripts add the standard mode to the one that they find.
    EXPECT_EQ(Read("MARIADB.DEF",
                   StrCat(kEscaped,
                          "set sql_mode = concat(@@sql_mode, ',ANSI_QUOTES,NO_BACKSLASH_ESCAPES'), "
                          "foreign_key_checks = 0;\n",
                          kStandard),
                   {}),
              "e: X varchar(9) ? =it's;\ns: Y varchar(9) ? =a\\\n");
}

// A transaction's BEGIN alone on its line, as a dump writes it, is a statement of its own also where no statement
// has its end; the BEGIN of a routine's body stays in the routine.
TEST_F(ScriptReading, ATransactionsBeginIsAStatementOfItsOwn) {
    const RevDescription shape{.types = false, .checks = false, .indexes = false, .views = false};
    for (const char* begin :
         {"BEGIN", "BEGIN TRANSACTION", "begin work", "BEGIN IMMEDIATE", "BEGIN DEFERRED TRANSACTION"}) {
        const std::string script = StrCat(begin,
                                          "\nCREATE TABLE a (x int)\nCREATE TABLE b (x int)\nCREATE TABLE c (x int)\n"
                                          "CREATE TABLE d (x int)\nCREATE TABLE e (x int)\nCOMMIT\n");
        EXPECT_EQ(Read("SQLITE.DEF", script, {}, shape), "A: X ?\nB: X ?\nC: X ?\nD: X ?\nE: X ?\n") << begin;
        EXPECT_EQ(leftOut, 0) << begin;
    }
    // Also after a statement that lost its end, as a dump whose terminators are gone has it, and with the modes of
    // PostgreSQL's transaction; the COMMIT at the end is no table's option either.
    const struct {
        const char* definition;
        const char* before;
        const char* begin;
    } unended[] = {
        {"SQLITE.DEF", "CREATE TABLE a (x int)\n", "BEGIN"},
        {"SQLITE.DEF", "PRAGMA foreign_keys=OFF\n", "BEGIN TRANSACTION"},
        {"POSTGRES.DEF", "", "BEGIN ISOLATION LEVEL SERIALIZABLE"},
        {"POSTGRES.DEF", "SET client_encoding = 'UTF8'\n",
         "BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"},
    };
    for (const auto& [definition, before, begin] : unended) {
        const std::string script = StrCat(before, begin,
                                          "\nCREATE TABLE b (x int)\nCREATE TABLE c (x int)\n"
                                          "CREATE TABLE d (x int)\nCREATE TABLE e (x int)\nCOMMIT\n");
        const std::string tables = StrCat(*before == 'C' ? "A: X ?\n" : "", "B: X ?\nC: X ?\nD: X ?\nE: X ?\n");
        EXPECT_EQ(Read(definition, script, {}, shape), tables) << script;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(*model)) EXPECT_EQ(table.options.view(), "") << script;
        EXPECT_PRED_FORMAT2(testing::IsSubstring, "statement(s) beginning 'COMMIT' passed over", prompter.log);
    }
    prompter.log.clear();
    EXPECT_EQ(Read("SQLITE.DEF",
                   "CREATE TABLE a (x int)\nCREATE TRIGGER t AFTER INSERT ON a\nBEGIN\n  DELETE FROM a\n"
                   "  CREATE TABLE inner_t (y int)\nEND",
                   {}, shape),
              "A: X ?\n");
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "1 statement(s) beginning 'CREATE TRIGGER' passed over", prompter.log);
    EXPECT_EQ(passedOver, 1);
}

// Where the server has no "#" comment, a "#" after a blank is read as the note that its writer meant, and said once;
// a "#" inside a name stays in it.
TEST_F(ScriptReading, ReadsANoteAfterAHashAndSaysSo) {
    const RevDescription shape{.types = true, .checks = false, .indexes = false, .views = false};
    const std::string_view script =
        "create table t (\n  a int,   # a note\n  b int\n);\n"
        "create table u (\n# first\n  c int, #second\n  d int\n);\n";
    const std::string_view said =
        "Line 2: a \"#\" after a blank and the rest of its line are read as a note, here and wherever the script has "
        "one, as scripts for MariaDB mean them.\n";
    for (const char* definition : {"SQLITE.DEF", "POSTGRES.DEF", "ORACLE7.DEF", "INTRBASE.DEF"}) {
        prompter.log.clear();
        const std::string read = Read(definition, script, {}, shape);
        EXPECT_EQ(StrReplaceAll(StrReplaceAll(read, "integer", "int"), "INTEGER", "int"),
                  "T: A int ?, B int ?\nU: C int ?, D int ?\n")
            << definition;
        EXPECT_EQ(Occurrences(prompter.log, "read as a note"), 1) << definition;
        EXPECT_PRED_FORMAT2(testing::IsSubstring, std::string(said), prompter.log) << definition;
        EXPECT_EQ(leftOut + passedOver, 0) << definition << prompter.log;
    }
    // PostgreSQL's "#" is an operator, as its dump writes it, with a blank on each side: it stays code.
    prompter.log.clear();
    const RevDescription checks{.types = true, .checks = true, .indexes = false, .views = false};
    EXPECT_EQ(Read("POSTGRES.DEF",
                   "CREATE TABLE t (id integer NOT NULL, flags integer DEFAULT 1 # 3,\n"
                   "    CONSTRAINT t_flags_check CHECK (((flags # 1) = 0)));\n",
                   {}, checks),
              "T: ID integer !, FLAGS integer ? =(1 # 3)\n")
        << prompter.log;
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "the check (((flags # 1) = 0)) of Table 't' is left out", prompter.log);
    prompter.log.clear();
    EXPECT_EQ(Read("ORACLE7.DEF", "create table t (order# number, b#c number);\n", {}, shape),
              "T: order# number ?, b#c number ?\n");
    EXPECT_EQ(prompter.log, "Line 1, Table 't'\n");
}

// A script in UTF-8 may name what the program's code page cannot hold: each such line is said, and the run is no
// success, since the names on it became question marks.
TEST_F(ScriptReading, SaysEachLineWithLettersBeyondTheCodePage) {
    const std::string_view script =
        "CREATE TABLE \"\xC5\x81\xC4\x85ka\" (id integer primary key);\n"
        "CREATE TABLE \"\xC3\x9C\" (id integer primary key); -- \xC3\x9C is in the code page\n"
        "CREATE TABLE t (id int, \"\xC5\x9Ao\" int);\n";
    EXPECT_EQ(Read("SQLITE.DEF", script), "??ka: ID integer !pk\nT: ID int ?, ?o int ?\n\xDC: ID integer !pk\n")
        << prompter.log;
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "Line 1: the program's code page cannot hold the letters U+0141, U+0105, which were read as "
                        "question marks\n",
                        prompter.log);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "Line 3: the program's code page cannot hold the letters U+015A",
                        prompter.log);
    EXPECT_EQ(Occurrences(prompter.log, "code page cannot hold"), 2) << prompter.log;
    EXPECT_EQ(leftOut, 2);
}

// PostgreSQL's bodies between $$ or $tag$ are one statement whatever they hold: the dump's functions are passed over
// once each, and no word of their bodies counts as a statement. A dollar inside a word or a literal opens nothing.
TEST_F(ScriptReading, ReadsADollarQuotedBodyAsOneStatement) {
    const std::string_view script =
        "CREATE FUNCTION public.last_updated() RETURNS trigger\n    LANGUAGE plpgsql\n    AS $$\nBEGIN\n"
        "    NEW.last_update = CURRENT_TIMESTAMP;\n    CREATE TABLE inner_t (x integer);\n    RETURN NEW;\nEND $$;\n\n"
        "CREATE TABLE public.actor (\n    actor_id integer NOT NULL,\n    x$y$ integer\n);\n\n"
        "CREATE FUNCTION public._group_concat(text, text) RETURNS text\n    LANGUAGE sql IMMUTABLE\n    AS $_$\n"
        "SELECT CASE\n  WHEN $2 IS NULL THEN $1;\n  ELSE $1 || ', ' || $2\nEND\n$_$;\n"
        "COMMENT ON TABLE public.actor IS 'costs $$';\n";
    EXPECT_EQ(Read("POSTGRES.DEF", script), "ACTOR: ACTOR_ID integer !, x$y$ integer ? 'costs $$'\n") << prompter.log;
    EXPECT_EQ(prompter.log,
              "Line 10, Table 'actor'\nLine 1, 2 statement(s) beginning 'CREATE FUNCTION' passed over.\n");
    EXPECT_EQ(passedOver, 2);
}

// A long script without any ";" neither overflows the stack nor loses a reference.
TEST_F(ScriptReading, ReadsThousandsOfTablesWithoutTheirEnds) {
    std::string script = "CREATE TABLE t0 (id integer PRIMARY KEY)\n";
    for (int32_t n = 1; n < 3000; ++n) {
        script += StrCat("CREATE TABLE t", StrFromLong(n), " (\n  id integer PRIMARY KEY,\n  up integer REFERENCES t",
                         StrFromLong(n - 1), " (id)\n)\n");
    }
    const std::string model = Read("SQLITE.DEF", script);
    EXPECT_EQ(Occurrences(model, "\nreference "), 2999);
    EXPECT_EQ(Occurrences(prompter.log, "has no end"), 2999);
    // The table t2000 begins at line 7998.
    EXPECT_NE(prompter.log.find("\nLine 7998: the statement before this line has no end"), std::string::npos);
    EXPECT_NE(prompter.log.find("\nLine 7998, Table 't2000'"), std::string::npos);
    EXPECT_EQ(passedOver + leftOut, 0) << prompter.log.substr(0, 2000);
}

// An index keeps its name as the script writes it; its code is made from that name.
TEST_F(ScriptReading, IndexesKeepTheirNamesAsWritten) {
    (void)Read("POSTGRES.DEF",
               "CREATE TABLE public.orders (day date);\n"
               "CREATE INDEX \"Orders by Day\" ON public.orders USING btree (day);\n");
    const PdmIndex& index = *MdlListOfClass<PdmIndex>(*model).begin();
    EXPECT_EQ(StrCat(index.Name(), " / ", index.Code()), "Orders by Day / ORDERS_BY_DAY");
}

// Keys and indexes keep the names that their server knows them by: MySQL's name of a primary key's index, which it
// ignores, and SQL Server's CLUSTERED or NONCLUSTERED, are no names of theirs. Where each table has its own names of
// indexes, as on MariaDB, an index named as another table's keeps its name; elsewhere it takes a number.
TEST_F(ScriptReading, KeysAndIndexesKeepTheNamesThatTheirServerKnows) {
    const struct {
        const char* definition;
        const char* script;
        const char* model;
        const char* names;  // Of the alternate keys and indexes, by table.
    } cases[] = {
        {"MARIADB.DEF", "CREATE TABLE s (id_spider int NOT NULL, PRIMARY KEY id_spider (id_spider));\n",
         "s: ID_SPIDER !pk\n", ""},
        {"MARIADB.DEF",
         "CREATE TABLE s (id int NOT NULL, v int, PRIMARY KEY USING BTREE (id), UNIQUE KEY uv USING HASH (v));\n",
         "s: ID !pk, V ?\nindex s.UV unique: V\n", "s.UV "},
        {"SQLSERV.DEF",
         "CREATE TABLE t (id int NOT NULL, name varchar(20) NULL,\n  CONSTRAINT t_uk_name UNIQUE NONCLUSTERED (name),\n"
         "  CONSTRAINT t_pk PRIMARY KEY CLUSTERED (id))\ngo\n"
         "CREATE TABLE u (id int NOT NULL, name varchar(20) NULL,\n  CONSTRAINT u_uk_name UNIQUE CLUSTERED "
         "(name))\ngo\n",
         "T: ID !pk, NAME ?\nU: ID !, NAME ?\nkey T: NAME\nkey U: NAME\n", "T.T_UK_NAME U.U_UK_NAME "},
        {"MARIADB.DEF",
         "CREATE TABLE a (id int, UNIQUE KEY ix_unique_key (id));\nCREATE TABLE b (id int, UNIQUE KEY ix_unique_key "
         "(id));\n"
         "CREATE TABLE c (id int, KEY ix_unique_key (id), KEY idx_id (id), KEY idx_id (id));\n",
         "a: ID ?\nb: ID ?\nc: ID ?\nindex a.IX_UNIQUE_KEY unique: ID\nindex b.IX_UNIQUE_KEY unique: ID\n"
         "index c.IDX_ID2: ID\nindex c.IDX_ID: ID\nindex c.IX_UNIQUE_KEY: ID\n",
         "a.IX_UNIQUE_KEY b.IX_UNIQUE_KEY c.IX_UNIQUE_KEY c.IDX_ID c.IDX_ID2 "},
        {"POSTGRES.DEF",
         "CREATE TABLE a (id int);\nCREATE INDEX ix ON a (id);\nCREATE TABLE b (id int);\nCREATE INDEX ix ON b (id);\n",
         "A: ID ?\nB: ID ?\nindex A.IX: ID\nindex B.IX2: ID\n", "A.IX B.IX2 "},
    };
    for (const auto& [definition, script, expected, names] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, {.types = false}), expected) << script << prompter.log;
        std::string codes;
        for (const PdmAltKey& key : MdlListOfClass<PdmAltKey>(*model))
            codes += StrCat(key.Table()->Code(), ".", key.Code(), " ");
        for (const PdmIndex& index : MdlListOfClass<PdmIndex>(*model))
            codes += StrCat(index.Table()->Code(), ".", index.Code(), " ");
        EXPECT_EQ(codes, names) << script;
        EXPECT_EQ(prompter.log.find("is left out"), std::string::npos) << prompter.log;
    }
}

// What an index says of itself comes back, or the log says what it left, at its line: a name longer than a code,
// cut, never to the code of a table or view where indexes share their names with them; a method that a btree cannot
// stand for; an operator class, a collation or where NULL goes. MySQL may say its method before ON.
TEST_F(ScriptReading, IndexesComeBackAsTheirServerKnowsThemOrAreSaid) {
    // As the install scripts of a remote-desktop gateway write their tables.
    const std::string gateway =
        "CREATE TABLE guacamole_connection_parameter (\n  connection_id   integer       NOT NULL,\n"
        "  parameter_name  varchar(128)  NOT NULL,\n  PRIMARY KEY (connection_id,parameter_name)\n);\n\n"
        "CREATE INDEX guacamole_connection_parameter_connection_id\n"
        "    ON guacamole_connection_parameter(connection_id);\n";
    const std::string table = "GUACAMOLE_CONNECTION_PARAMETER: CONNECTION_ID !pk, PARAMETER_NAME !pk\n";
    const std::string cut =
        "Line 7, the name of Index 'guacamole_connection_parameter_connection_id' of Table "
        "'guacamole_connection_parameter' is left out of the scripts that the model writes: they name the index ";
    const struct {
        const char* definition;
        std::string script;
        std::string expected;
        int32_t left;
        std::string logged;  // In this order.
    } cases[] = {
        {"POSTGRES.DEF", gateway,
         table + "index GUACAMOLE_CONNECTION_PARAMETER.GUACAMOLE_CONNECTION_PARAMETE2: CONNECTION_ID\n", 1,
         "its code is taken already, it becomes GUACAMOLE_CONNECTION_PARAMETE2.\n" + cut +
             "GUACAMOLE_CONNECTION_PARAMETE2.\n"},
        {"SQLITE.DEF", gateway,
         table + "index GUACAMOLE_CONNECTION_PARAMETER.GUACAMOLE_CONNECTION_PARAMETE2: CONNECTION_ID\n", 1,
         cut + "GUACAMOLE_CONNECTION_PARAMETE2.\n"},
        {"ORACLE7.DEF", gateway,
         table + "index GUACAMOLE_CONNECTION_PARAMETER.GUACAMOLE_CONNECTION_PARAMETE2: CONNECTION_ID\n", 1,
         cut + "GUACAMOLE_CONNECTION_PARAMETE2.\n"},
        // MariaDB's indexes have names of their own, apart from its tables'.
        {"MARIADB.DEF", gateway,
         "guacamole_connection_parameter: CONNECTION_ID !pk, PARAMETER_NAME !pk\n"
         "index guacamole_connection_parameter.GUACAMOLE_CONNECTION_PARAMETER: CONNECTION_ID\n",
         1, cut + "GUACAMOLE_CONNECTION_PARAMETER.\n"},
        // A view's name is one of the relations too.
        {"POSTGRES.DEF",
         "CREATE TABLE t (a int);\nCREATE VIEW t_by_a AS SELECT a FROM t;\nCREATE INDEX t_by_a ON t (a);\n",
         "T: A ?\nindex T.T_BY_A2: A\nview T_BY_A: tables T\n", 0,
         "Line 3, 't_by_a': its code is taken already, it becomes T_BY_A2.\n"},
        // As pg_dump writes them: another method than btree is left out, an operator class or NULLS said.
        {"POSTGRES.DEF",
         "CREATE TABLE public.film (\n    film_id integer NOT NULL,\n    title text NOT NULL,\n"
         "    fulltext tsvector NOT NULL,\n    tags text[],\n    at timestamp,\n    spot point,\n    code text\n);\n"
         "CREATE INDEX film_fulltext_idx ON public.film USING gist (fulltext);\n"
         "CREATE INDEX film_tags_idx ON public.film USING gin (tags);\n"
         "CREATE INDEX film_code_hash ON public.film USING hash (code);\n"
         "CREATE INDEX film_at_brin ON public.film USING brin (at);\n"
         "CREATE INDEX film_spot_idx ON public.film USING spgist (spot);\n"
         "CREATE INDEX film_title_like ON public.film USING btree (title text_pattern_ops);\n"
         "CREATE INDEX film_at_desc ON public.film USING btree (at DESC NULLS LAST, title COLLATE \"C\");\n"
         "CREATE INDEX film_at_usual ON public.film USING btree (at NULLS LAST, title DESC NULLS FIRST);\n",
         "FILM: FILM_ID !, TITLE !, FULLTEXT !, TAGS ?, AT ?, SPOT ?, CODE ?\n"
         "index FILM.FILM_AT_DESC: AT desc, TITLE\nindex FILM.FILM_AT_USUAL: AT, TITLE desc\n"
         "index FILM.FILM_TITLE_LIKE: TITLE\n",
         8,
         "Line 10, Index 'film_fulltext_idx' of Table 'film' is left out: the model holds no gist index.\n"
         "Line 11, Index 'film_tags_idx' of Table 'film' is left out: the model holds no gin index.\n"
         "Line 12, Index 'film_code_hash' of Table 'film' is left out: the model holds no hash index.\n"
         "Line 13, Index 'film_at_brin' of Table 'film' is left out: the model holds no brin index.\n"
         "Line 14, Index 'film_spot_idx' of Table 'film' is left out: the model holds no spgist index.\n"
         "Line 15, the operator class text_pattern_ops of Column 'title' in Index 'FILM_TITLE_LIKE' of Table 'film' "
         "is left out: the model holds no such clause.\n"
         "Line 16, NULLS LAST of Column 'at' in Index 'FILM_AT_DESC' of Table 'film' is left out: the model holds no "
         "such clause.\n"
         "Line 16, COLLATE \"C\" of Column 'title' in Index 'FILM_AT_DESC' of Table 'film' is left out: the model "
         "holds no such clause.\n"},
        // As a PHP forum's MySQL install script writes them, and MariaDB's own method names.
        {"MARIADB.DEF",
         "CREATE TABLE phpbb_search_wordmatch (\n\tpost_id INT(10) UNSIGNED DEFAULT '0' NOT NULL,\n"
         "\tword_id INT(10) UNSIGNED DEFAULT '0' NOT NULL\n);\n"
         "CREATE INDEX post_id USING BTREE ON phpbb_search_wordmatch (post_id);\n"
         "CREATE UNIQUE INDEX un_mtch USING HASH ON phpbb_search_wordmatch (word_id, post_id);\n"
         "CREATE INDEX word_id ON phpbb_search_wordmatch (word_id) USING BTREE;\n",
         "phpbb_search_wordmatch: POST_ID !pk, WORD_ID !pk\nindex phpbb_search_wordmatch.POST_ID: POST_ID\n"
         "index phpbb_search_wordmatch.UN_MTCH unique: WORD_ID, POST_ID\n"
         "index phpbb_search_wordmatch.WORD_ID: WORD_ID\n",
         0, "Line 5, Index 'POST_ID' of Table 'phpbb_search_wordmatch'\n"},
    };
    for (const auto& [definition, script, expected, left, logged] : cases) {
        SCOPED_TRACE(StrCat(definition, "\n", script));
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, {.types = false, .checks = false}), expected);
        EXPECT_EQ(leftOut, left) << prompter.log;
        EXPECT_EQ(passedOver, 0) << prompter.log;
        std::size_t from = 0;
        for (const std::string_view line : TxtLines(logged)) {
            const std::size_t found = prompter.log.find(line, from);
            EXPECT_NE(found, std::string::npos) << line << "\n" << prompter.log;
            from = found == std::string::npos ? from : found + line.size();
        }
    }
}

// Names as ORMs write PostgreSQL's schemas, quoted with capitals, keep their case as their codes where the server
// folds the others; a view over them is tied to them. LIKE gives a table its parent's columns, and what INCLUDING
// names.
TEST_F(ScriptReading, QuotedCapitalsKeepTheirCaseAndLikeTakesItsParentsColumns) {
    const std::string orm =
        "CREATE TABLE \"Order\" (\"Id\" integer NOT NULL, \"createdAt\" timestamp, plain integer, "
        "PRIMARY KEY (\"Id\"));\n"
        "CREATE TABLE public.\"Kunde\" (\"Name\" text, \"ORDER_ID\" integer REFERENCES \"Order\" (\"Id\"));\n"
        "CREATE INDEX \"Kunde_Name_idx\" ON public.\"Kunde\" (\"Name\");\n"
        "CREATE VIEW \"KundenListe\" AS SELECT \"Name\" FROM \"Kunde\";\n";
    const struct {
        const char* definition;
        std::string script;
        std::string expected;
        int32_t left;
    } cases[] = {
        {"POSTGRES.DEF", orm,
         "Kunde: Name text ?, ORDER_ID integer ?fk\nOrder: Id integer !pk, createdAt timestamp ?, PLAIN integer ?\n"
         "index Kunde.KUNDE_NAME_IDX: Name\nreference Order>Kunde Id=ORDER_ID delete 1 update 1\n"
         "view KundenListe: tables Kunde\n",
         0},
        {"ORACLE7.DEF", orm,
         "Kunde: Name text ?, ORDER_ID integer ?fk\nOrder: Id integer !pk, createdAt timestamp ?, PLAIN integer ?\n"
         "index Kunde.KUNDE_NAME_IDX: Name\nreference Order>Kunde Id=ORDER_ID delete 1 update 1\n"
         "view KundenListe: tables Kunde\n",
         0},
        // SQLite finds a table whatever the case, and MariaDB by the case written, quoted or not.
        {"SQLITE.DEF", orm,
         "KUNDE: NAME text ?, ORDER_ID integer ?fk\nORDER: ID integer !pk, CREATEDAT timestamp ?, PLAIN integer ?\n"
         "index KUNDE.KUNDE_NAME_IDX: NAME\nreference ORDER>KUNDE ID=ORDER_ID delete 1 update 1\n"
         "view KUNDENLISTE: tables KUNDE\n",
         0},
        // Unquoted, a name of both cases is folded by the server, and its code is the model's own.
        {"POSTGRES.DEF", "CREATE TABLE Kunde (Name text);\n", "KUNDE: NAME text ?\n", 0},
        {"POSTGRES.DEF",
         "CREATE TABLE job (\n    id integer NOT NULL CHECK (id >= 1),\n    title varchar(40) DEFAULT 'none' NOT "
         "NULL,\n"
         "    PRIMARY KEY (id)\n);\nCREATE UNIQUE INDEX job_title ON job (title);\n"
         "COMMENT ON COLUMN job.title IS 'What it is called';\n"
         "CREATE TABLE jobhisto (LIKE job);\n"
         "CREATE TABLE jobcopy (LIKE public.job INCLUDING ALL EXCLUDING COMMENTS, moved date);\n"
         "CREATE TABLE jobdefault (LIKE job INCLUDING DEFAULTS INCLUDING COMMENTS);\n"
         "CREATE TABLE jobnone (LIKE nojob INCLUDING ALL);\n",
         "JOB: ID integer !pk 1.., TITLE varchar(40) ! =none 'What it is called'\n"
         "JOBCOPY: ID integer !pk 1.., TITLE varchar(40) ! =none, MOVED date ?\n"
         "JOBDEFAULT: ID integer !, TITLE varchar(40) ! =none 'What it is called'\n"
         "JOBHISTO: ID integer !, TITLE varchar(40) !\nJOBNONE:\n"
         "index JOB.JOB_TITLE unique: TITLE\nindex JOBCOPY.JOBCOPY_TITLE_KEY unique: TITLE\n",
         1},
        // MySQL's LIKE takes the whole table but its references.
        {"MARIADB.DEF",
         "CREATE TABLE `job` (\n  `id` int NOT NULL,\n  `title` varchar(40) NOT NULL DEFAULT 'none',\n"
         "  PRIMARY KEY (`id`),\n  KEY `job_title` (`title`)\n);\nCREATE TABLE `jobhisto` LIKE `job`;\n",
         "job: ID int !pk, TITLE varchar(40) ! =none\njobhisto: ID int !pk, TITLE varchar(40) ! =none\n"
         "index job.JOB_TITLE: TITLE\nindex jobhisto.JOBHISTO_TITLE_IDX: TITLE\n",
         0},
    };
    for (const auto& [definition, script, expected, left] : cases) {
        SCOPED_TRACE(StrCat(definition, "\n", script));
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script), expected);
        EXPECT_EQ(leftOut, left) << prompter.log;
        EXPECT_EQ(passedOver, 0) << prompter.log;
        if (left != 0) {
            EXPECT_NE(prompter.log.find("LIKE nojob of Table 'jobnone' is left out: the script has no such table."),
                      std::string::npos);
        }
    }
}

// Asked to make each object only where it is missing, SQL Server's script tool guards each statement with IF NOT
// EXISTS, a table's between BEGIN and END, and writes a view as the literal text that it runs: the guarded statements
// are read, and the view too.
TEST_F(ScriptReading, ReadsWhatSqlServersToolMakesOnlyWhereItIsMissing) {
    const std::string_view script =
        "IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[Album]') AND type in (N'U'))\r\n"
        "BEGIN\r\nCREATE TABLE [dbo].[Album](\r\n\t[AlbumId] [int] NOT NULL,\r\n\t[Title] [nvarchar](160) NOT NULL,\r\n"
        " CONSTRAINT [PK_Album] PRIMARY KEY CLUSTERED \r\n(\r\n\t[AlbumId] ASC\r\n)WITH (PAD_INDEX = OFF) ON "
        "[PRIMARY]\r\n"
        ") ON [PRIMARY]\r\nEND\r\nGO\r\n"
        "IF NOT EXISTS (SELECT * FROM sys.views WHERE object_id = OBJECT_ID(N'[dbo].[Titles]'))\r\n"
        "EXEC dbo.sp_executesql @statement = N'CREATE VIEW [dbo].[Titles] AS SELECT Title FROM dbo.Album "
        "WHERE Title <> ''none'''\r\nGO\r\n"
        "EXEC sp_executesql N'CREATE VIEW [dbo].[Ids] AS SELECT AlbumId FROM dbo.Album'\r\nGO\r\n";
    EXPECT_EQ(Read("SQLSERV.DEF", script, {}, {.checks = false}),
              "ALBUM: ALBUMID int !pk, TITLE nvarchar(160) !\nview IDS: tables ALBUM\nview TITLES: tables ALBUM\n");
    const auto views = MdlListOfClass<PdmView>(*model);
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(QryBuildSelectText(views.begin()->query), "select Title\r\nfrom dbo.Album\r\nwhere Title <> 'none'");
    EXPECT_EQ(prompter.log,
              "Line 3, Table 'Album'\nLine 1, 2 statement(s) beginning 'IF' passed over.\n"
              "Line 11, 1 statement(s) beginning 'END' passed over.\n");
    // The END of the guard is no option of the table.
    EXPECT_EQ(std::string_view(MdlListOfClass<PdmTable>(*model).First()->options), "on [PRIMARY]");
}

// What each server's schema tool writes beside the tables: SQL Server's defaults apart from their columns, Informix's
// banner and its lists of constraints named after them, Oracle's views made before their tables; and a constraint
// that a model has no place for is said.
TEST_F(ScriptReading, ReadsWhatSchemaToolsWriteBesideTheTables) {
    const RevDescription shape{.referenceNames = true};
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
        const char* log;
    } cases[] = {
        {"SQLSERV.DEF",
         "CREATE TABLE [dbo].[Invoice](\r\n\t[InvoiceId] [int] NOT NULL,\r\n\t[Total] [numeric](10, 2) NOT NULL,\r\n"
         "\t[Status] [nvarchar](10) NULL\r\n) ON [PRIMARY]\r\nGO\r\n"
         "ALTER TABLE [dbo].[Invoice] ADD  CONSTRAINT [DF_Invoice_Total]  DEFAULT ((0)) FOR [Total]\r\nGO\r\n"
         "ALTER TABLE [dbo].[Invoice] ADD  DEFAULT (N'open') FOR [Status]\r\nGO\r\n",
         "INVOICE: INVOICEID int !, TOTAL numeric(10,2) ! =0, STATUS nvarchar(10) ? =open\n",
         "Line 1, Table 'Invoice'\n"},
        // A computed column, and descriptions kept as extended properties, by name and in order; one is too long.
        {"SQLSERV.DEF",
         "CREATE TABLE [Sales].[Customer](\r\n\t[CustomerID] [int] NOT NULL,\r\n\t[PersonID] [int] NULL,\r\n"
         "\t[AccountNumber]  AS (isnull('AW'+[dbo].[ufnLeadingZeros]([CustomerID]),'')),\r\n"
         "\t[ModifiedDate] [datetime] NOT NULL\r\n) ON [PRIMARY]\r\nGO\r\n"
         "EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Current customer information.' , "
         "@level0type=N'SCHEMA',@level0name=N'Sales', @level1type=N'TABLE',@level1name=N'Customer'\r\nGO\r\n"
         "EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'When the row last changed.' , "
         "@level0type=N'SCHEMA',@level0name=N'Sales', @level1type=N'TABLE',@level1name=N'Customer', "
         "@level2type=N'COLUMN',@level2name=N'ModifiedDate'\r\nGO\r\n"
         "EXEC sp_addextendedproperty N'MS_Description', N'Who the customer is, as a person: the row of Person.Person "
         "that the customer stands for, when it is one', N'SCHEMA', N'Sales', N'TABLE', N'Customer', N'COLUMN', "
         "N'PersonID'\r\nGO\r\n",
         "CUSTOMER: CUSTOMERID int !, PERSONID int ? 'Who the customer is, as a person: the row of Person.Person that "
         "the customer sta', MODIFIEDDATE datetime ! 'When the row last changed.' 'Current customer information.'\n",
         "Line 1, Table 'Customer'\nLine 1, Column 'AccountNumber' of Table 'Customer' is left out: its values are "
         "computed, which the model does not hold.\nLine 12, the comment of 'personid' of Table 'Customer' is cut to "
         "the 80 characters of a label.\n"},
        {"MARIADB.DEF", "CREATE TABLE `line` (\n  `qty` int NOT NULL,\n  `total` int AS (`qty` * 2) VIRTUAL\n);\n",
         "line: QTY int !, TOTAL int ?\n",
         "Line 1, Table 'line'\nLine 1, AS(`qty` * 2) of Column 'total' of Table 'line' is left out: the model holds "
         "no "
         "such clause.\n"},
        {"INFORMIX.DEF",
         "DBSCHEMA Schema Utility       INFORMIX-SQL Version 14.10.FC5\n\n"
         "{ TABLE \"informix\".customer row size = 134 number of columns = 2 index size = 7 }\n\n"
         "create table \"informix\".customer\n  (\n    customer_num serial not null ,\n    lname char(15),\n"
         "    primary key (customer_num)  constraint \"informix\".u100_1\n  );\n\n"
         "create table \"informix\".orders\n  (\n    order_num serial not null ,\n"
         "    customer_num integer not null\n  );\n\n"
         "alter table \"informix\".orders add constraint (foreign key (customer_num)\n"
         "    references \"informix\".customer  constraint \"informix\".r104_5, primary key (order_num) constraint "
         "\"informix\".u104_4);\n",
         "CUSTOMER: CUSTOMER_NUM serial !pk, LNAME char(15) ?\nORDERS: ORDER_NUM serial !pk, CUSTOMER_NUM integer !fk\n"
         "reference R104_5 CUSTOMER>ORDERS CUSTOMER_NUM=CUSTOMER_NUM delete 1 update 1\n",
         "Line 5, Table 'customer'\nLine 12, Table 'orders'\n"
         "Line 1, 1 statement(s) beginning 'DBSCHEMA' passed over.\n"},
        {"ORACLE7.DEF",
         "  CREATE TABLE \"HR\".\"REGIONS\" (\"REGION_ID\" NUMBER, \"REGION_NAME\" VARCHAR2(25)) ;\n"
         "  CREATE OR REPLACE FORCE EDITIONABLE VIEW \"HR\".\"NAMES\" (\"NAME\") AS \n"
         "  SELECT r.region_name FROM regions r\n  WITH READ ONLY;\n"
         "  CREATE OR REPLACE NOFORCE VIEW \"HR\".\"IDS\" AS SELECT region_id FROM regions;\n",
         "REGIONS: REGION_ID number ?, REGION_NAME varchar2(25) ?\nview IDS: tables REGIONS\n"
         "view NAMES: tables REGIONS\n",
         "Line 1, Table 'REGIONS'\n"},
        {"POSTGRES.DEF",
         "CREATE TABLE public.booking (\n    room integer NOT NULL,\n    during tsrange,\n"
         "    CONSTRAINT booking_no_overlap EXCLUDE USING gist (room WITH =, during WITH &&)\n);\n",
         "BOOKING: ROOM integer !, DURING tsrange ?\n",
         "Line 1, Table 'booking'\nLine 1, Constraint 'booking_no_overlap' of Table 'booking' is left out: the model "
         "holds no such constraint.\n"},
    };
    for (const auto& [definition, script, expected, log] : cases) {
        SCOPED_TRACE(definition);
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, shape), expected);
        EXPECT_EQ(prompter.log, log);
        if (definition == std::string_view("ORACLE7.DEF")) {
            // The read-only view is written again as read-only, with the name that it gives its column.
            const auto views = MdlListOfClass<PdmView>(*model);
            EXPECT_TRUE(std::ranges::any_of(views, [](const PdmView& view) {
                return QryBuildSelectText(view.query) ==
                       "select r.region_name \"NAME\"\r\nfrom regions r\r\nwith read only";
            }));
        }
    }
}

// pg_dump writes a time with its zone in words and an array with brackets; either is a type of its own.
TEST_F(ScriptReading, KeepsZonedTimesAndArraysAsTheirOwnTypes) {
    EXPECT_EQ(
        Read("POSTGRES.DEF",
             "CREATE TABLE public.event (\n    at timestamp(3) with time zone NOT NULL,\n"
             "    starts time with time zone,\n    local timestamp without time zone,\n"
             "    tags character(4)[],\n    grid integer[][],\n    sized int[3]\n);\n",
             {}, {.checks = false}),
        "EVENT: AT timestamptz(3) !, STARTS timetz ?, LOCAL timestamp ?, TAGS character(4)[] ?, GRID integer[][] ?, "
        "SIZED int[3] ?\n");
    EXPECT_EQ(prompter.log, "Line 1, Table 'event'\n");
}

// The programs of FoxPro and Clipper hold commands that build nothing; each kind is said once, comments never.
TEST_F(ScriptReading, ProgramsOfNotationsWithoutSqlSayWhatTheyPassOver) {
    const struct {
        const char* definition;
        const char* script;
        const char* log;
    } cases[] = {
        {"FOXPRO.DEF",
         "* Generated program\nSET SAFETY OFF\ncreate table ITEM ;\n( ;\n ID N(11) ;\n)\nuse ITEM && the table\n"
         "index on (ID) tag BY_ID\nindex on (ID)\nmodify structure\nindex on NAME tag BY_NAME\n",
         "Line 3, Table 'ITEM'\nLine 8, Index 'BY_ID' of Table 'ITEM'\n"
         "Line 11, Index 'BY_NAME' of Table 'ITEM' is left out: the table has no column 'NAME'.\n"
         "Line 2, 1 statement(s) beginning 'SET' passed over.\n"
         "Line 9, 1 statement(s) beginning 'INDEX' passed over.\n"
         "Line 10, 1 statement(s) beginning 'MODIFY' passed over.\n"},
        {"CLIPPER.DEF",
         "// Generated program\nDBCREATE(\"ITEM\", { ;\n {\"ID\", \"N\", 11, 0} ;\n})\nUSE ITEM\n"
         "INDEX ON ID TO BY_ID\nSET DELETED ON\nNOTE the end\nREINDEX\n",
         "Line 2, Table 'ITEM'\nLine 6, Index 'BY_ID' of Table 'ITEM'\n"
         "Line 7, 1 statement(s) beginning 'SET' passed over.\n"
         "Line 9, 1 statement(s) beginning 'REINDEX' passed over.\n"},
    };
    for (const auto& [definition, script, log] : cases) {
        SCOPED_TRACE(definition);
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, {.types = false}), "ITEM: ID ?\nindex ITEM.BY_ID: ID\n");
        EXPECT_EQ(prompter.log, log);
    }
}

// What a model cannot hold of a table or of its columns' types is said at its line: an unlogged table, a copy of a
// serial column that shares its parent's sequence, a domain's check that says more than bounds and values, and a type
// that an extension makes. LIKE without the defaults copies a serial column's integer alone, as the server does.
TEST_F(ScriptReading, WhatAModelCannotHoldOfATableOrItsTypesIsSaid) {
    const struct {
        const char* definition;
        const char* script;
        const char* model;
        const char* log;
    } cases[] = {
        {"POSTGRES.DEF", "CREATE UNLOGGED TABLE public.t (id integer);\n", "T: ID integer ?\n",
         "Line 1, Table 't'\nLine 1, UNLOGGED of Table 't' is left out: the model holds no such clause.\n"},
        {"POSTGRES.DEF",
         "CREATE TABLE job (id serial PRIMARY KEY, name text NOT NULL);\nCREATE TABLE jobhisto (LIKE job);\n"
         "CREATE TABLE jobcopy (LIKE job INCLUDING ALL EXCLUDING DEFAULTS);\n"
         "CREATE TABLE jobtoo (LIKE job INCLUDING DEFAULTS, at date);\n",
         "JOB: ID serial !pk, NAME text !\nJOBCOPY: ID integer !pk, NAME text !\nJOBHISTO: ID integer !, NAME text !\n"
         "JOBTOO: ID serial !, NAME text !, AT date ?\n",
         "Line 1, Table 'job'\nLine 2, Table 'jobhisto'\nLine 3, Table 'jobcopy'\nLine 4, Table 'jobtoo'\n"
         "Line 4, Column 'id' of Table 'jobtoo' draws from the sequence of its column in 'job', which the model does "
         "not "
         "hold: the scripts that the model writes give it a sequence of its own.\n"},
        {"POSTGRES.DEF",
         "CREATE DOMAIN public.bytea20 AS bytea\n\tCONSTRAINT bytea20_check CHECK ((length(VALUE) = 20));\n"
         "CREATE TABLE t (h public.bytea20 NOT NULL, g public.bytea20);\n",
         "T: H bytea !, G bytea ?\n",
         "Line 3, Table 't'\n"
         "Line 3, the domain public.bytea20 of Column 'h' of Table 't' is left out, as a model holds no such type: the "
         "column is bytea with what the domain says of its values.\n"
         "Line 3, the check ((length(VALUE) = 20)) of the domain public.bytea20 is left out of Column 'h' of Table "
         "'t': "
         "it says more than bounds and a list of values, which is all that a model holds.\n"
         "Line 3, the domain public.bytea20 of Column 'g' of Table 't' is left out, as a model holds no such type: the "
         "column is bytea with what the domain says of its values.\n"
         "Line 3, the check ((length(VALUE) = 20)) of the domain public.bytea20 is left out of Column 'g' of Table "
         "'t': "
         "it says more than bounds and a list of values, which is all that a model holds.\n"},
        {"POSTGRES.DEF",
         "CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;\n"
         "CREATE TABLE t (name public.citext, mail citext NOT NULL, note text);\n",
         "T: NAME public.citext ?, MAIL citext !, NOTE text ?\n",
         "Line 2, Table 't'\n"
         "Line 2, the type public.citext of Column 'name' of Table 't' is made by the extension citext, which the "
         "model "
         "does not hold: the scripts that the model writes make no extension, and the table needs it.\n"
         "Line 2, the type citext of Column 'mail' of Table 't' is made by the extension citext, which the model does "
         "not hold: the scripts that the model writes make no extension, and the table needs it.\n"
         "Line 1, 1 statement(s) beginning 'CREATE EXTENSION' passed over.\n"},
    };
    for (const auto& [definition, script, expected, log] : cases) {
        prompter.log.clear();
        EXPECT_EQ(Read(definition, script, {}, {.checks = false}), expected) << script;
        EXPECT_EQ(prompter.log, log) << script;
    }
}

// A reference to a unique key of a table without a primary key joins that key's columns, and leaves them as they
// are: made the table's key, they would refuse the rows that have none.
TEST_F(ScriptReading, AReferenceToAUniqueKeyLeavesItsColumnsAsTheyAre) {
    EXPECT_EQ(
        Read("POSTGRES.DEF",
             "CREATE TABLE users (name text, admin smallint DEFAULT 0 NOT NULL);\n"
             "CREATE TABLE f (user_id text NOT NULL);\n"
             "ALTER TABLE ONLY users ADD CONSTRAINT users_name_key UNIQUE (name);\n"
             "ALTER TABLE ONLY f ADD CONSTRAINT f_fkey FOREIGN KEY (user_id) REFERENCES users(name);\n",
             {}, {.types = false, .checks = false}),
        "F: USER_ID !fk\nUSERS: NAME ?, ADMIN !\nkey USERS: NAME\nreference USERS>F NAME=USER_ID delete 1 update 1\n");
    EXPECT_EQ(
        Read("MARIADB.DEF",
             "CREATE TABLE users (name varchar(20), UNIQUE KEY by_name (name));\n"
             "CREATE TABLE f (user_id varchar(20) NOT NULL, FOREIGN KEY (user_id) REFERENCES users (name));\n"
             "CREATE TABLE g (id int NOT NULL);\nCREATE TABLE h (g_id int, FOREIGN KEY (g_id) REFERENCES g (id));\n",
             {}, {.types = false, .checks = false}),
        "f: USER_ID !fk\ng: ID !pk\nh: G_ID ?fk\nusers: NAME ?\nindex users.BY_NAME unique: NAME\n"
        "reference g>h ID=G_ID delete 1 update 1\nreference users>f NAME=USER_ID delete 1 update 1\n");
}

// A view that joins its tables is tied to each of them.
TEST_F(ScriptReading, AViewThatJoinsItsTablesIsTiedToEach) {
    EXPECT_EQ(Read("POSTGRES.DEF",
                   "create table album (album_id integer, artist_id integer);\n"
                   "create table artist (artist_id integer, name text);\ncreate table genre (genre_id integer);\n"
                   "CREATE VIEW public.album_names AS\n SELECT al.album_id, ar.name\n   FROM (public.album al\n"
                   "     JOIN public.artist ar ON ((ar.artist_id = al.artist_id)));\n"
                   "create view named as select a.name from artist a left outer join album b on b.artist_id = "
                   "a.artist_id cross join genre;\n",
                   {}, {.types = false, .checks = false}),
              "ALBUM: ALBUM_ID ?, ARTIST_ID ?\nARTIST: ARTIST_ID ?, NAME ?\nGENRE: GENRE_ID ?\n"
              "view ALBUM_NAMES: tables ALBUM ARTIST\nview NAMED: tables ARTIST ALBUM GENRE\n");
}

// The names that a view gives its columns become its items' aliases, which the script made again writes: Firebird
// refuses a view whose expressions have no names. Where the query has no item for each name, the names are said.
TEST_F(ScriptReading, AViewKeepsTheNamesOfItsColumns) {
    const std::string_view script =
        "CREATE TABLE ENTRY_LINE (ACCOUNT_ID INTEGER, DEBIT NUMERIC(15,2), CREDIT NUMERIC(15,2));\n"
        "CREATE VIEW BALANCE (ACCOUNT_ID, TOTAL) AS\nSELECT L.ACCOUNT_ID, SUM(L.DEBIT - L.CREDIT) FROM ENTRY_LINE L "
        "GROUP BY L.ACCOUNT_ID;\n"
        "CREATE VIEW EVERY_LINE (A, D, C) AS SELECT * FROM ENTRY_LINE;\n";
    (void)Read("INTRBASE.DEF", script);
    std::vector<std::string> texts;
    for (const PdmView& view : MdlListOfClass<PdmView>(*model)) texts.push_back(QryBuildSelectText(view.query));
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_NE(texts[0].find("L.ACCOUNT_ID ACCOUNT_ID"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("SUM(L.DEBIT - L.CREDIT) TOTAL"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].find(" A"), std::string::npos) << texts[1];
    EXPECT_NE(prompter.log.find("Line 4, the names of the columns of View 'EVERY_LINE' are left out"),
              std::string::npos)
        << prompter.log;
}

// A composite key listed in another order than its table's columns keeps it in the table's primary-key index: the
// script's unique index over it in that order, or one of its constraint's name or the model's. A key in column order
// makes nothing new, and a unique index in another order than the key's stays an index of its own.
TEST_F(ScriptReading, KeepsTheOrderOfACompositeKey) {
    const auto keys = [&] {
        std::string text;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(*model)) {
            text += StrCat(table.Code(), " (", PdmCodesOf(table.PrimaryKey()), ")");
            for (const PdmIndex& index : table.Indexes()) {
                text += StrCat(" ", index.Code(),
                               index.primary  ? " key"
                               : index.unique ? " unique"
                                              : "",
                               " (", PdmCodesOf(index.Columns()), ")");
            }
            text += "; ";
        }
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(*model)) text += PdmDescribe(reference);
        return text;
    };
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
    } cases[] = {
        {"POSTGRES.DEF", "create table pair (a int, b int, primary key (b, a));", "PAIR (B A) PAIR_PK key (B A); "},
        {"MARIADB.DEF", "create table pair (a int, b int, constraint pk_pair primary key (b, a)) engine=InnoDB;",
         "pair (B A) PK_PAIR key (B A); "},
        // As the server's dump tool writes it.
        {"POSTGRES.DEF",
         "CREATE TABLE public.pair (a integer NOT NULL, b integer NOT NULL);\n"
         "ALTER TABLE ONLY public.pair ADD CONSTRAINT pair_pkey PRIMARY KEY (b, a);",
         "PAIR (B A) PAIR_PKEY key (B A); "},
        // The index made before the key, or after it, is the key's.
        {"ORACLE7.DEF",
         "CREATE TABLE PAIR (A NUMBER NOT NULL, B NUMBER NOT NULL);\n"
         "CREATE UNIQUE INDEX PK_PAIR ON PAIR (B, A);\n"
         "ALTER TABLE PAIR ADD CONSTRAINT PK_PAIR PRIMARY KEY (B, A) USING INDEX PK_PAIR;",
         "PAIR (B A) PK_PAIR key (B A); "},
        {"SQLITE.DEF", "create table pair (a int, b int, primary key (b, a)); create unique index ba on pair (b, a);",
         "PAIR (B A) BA key (B A); "},
        {"SQLITE.DEF", "create table pair (a int, b int, primary key (a, b)); create unique index ba on pair (b, a);",
         "PAIR (A B) BA unique (B A); "},
        {"SQLITE.DEF", "create table pair (a int, b int, primary key (a, b));", "PAIR (A B); "},
        // A reference that names no columns takes the key in its order.
        {"SQLITE.DEF",
         "create table pair (a int, b int, primary key (b, a));\n"
         "create table c (x int, y int, foreign key (x, y) references pair);",
         "PAIR (B A) PAIR_PK key (B A); C (); PAIR>C B=X A=Y"},
    };
    for (const auto& [definition, script, expected] : cases) {
        ASSERT_NE(Read(definition, script), "<refused>") << script;
        EXPECT_EQ(keys(), expected) << script;
    }
}

TEST_F(ScriptReading, LogsEachTableAndIndexWithItsLine) {
    (void)Read("SQLITE.DEF", "\n-- two\ncreate table t (a int);\n\ncreate index i on t (a); create table t (b int);");
    EXPECT_EQ(prompter.log,
              "Line 3, Table 't'\nLine 5, Index 'I' of Table 't'\n"
              "Line 5, 't': its code is taken already, it becomes T2.\nLine 5, Table 't'\n");
    EXPECT_EQ(prompter.progress.back(), 100);
    EXPECT_EQ(prompter.lineNumber, 5);
}

TEST_F(ScriptReading, RefusesAScriptThatEndsInsideWhatItOpened) {
    const struct {
        const char* definition;
        const char* script;
        const char* expected;
    } cases[] = {
        {"SQLITE.DEF", "create table a (x int);\ncreate table t (\n  a int,\n  b int", "line 2"},
        {"SQLITE.DEF", "create table a (x int);\n\n/* a note\n\ncreate table b (y int);", "line 3"},
        {"SQLITE.DEF", "create table a (x int default 'it''s\n", "line 1"},
        {"SYBASE.DEF", "create table a (x int)\ngo\ncreate table b (y char(1) default \"x)\ngo\n", "line 3"},
    };
    for (const auto& [definition, script, expected] : cases) {
        EXPECT_PRED_FORMAT2(testing::IsSubstring, expected, Refused(definition, script)) << script;
        EXPECT_EQ(Read(definition, "create table t (a int);"), "T: A int ?\n");
    }
    // A NUL byte stops the text even where a C string would not.
    EXPECT_PRED_FORMAT2(
        testing::IsSubstring, "line 2",
        Refused("SQLITE.DEF", std::string_view("create table a (x int);\ncreate\0table b (y int);", 46)));
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "line 2", prompter.log);
}

TEST_F(ScriptReading, CancelStopsTheRead) {
    prompter.cancelAfter = 1;
    EXPECT_EQ(Read("SQLITE.DEF", "create table a (x int);\ncreate table b (y int);\n"), "<refused>");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

class ScriptRun : public HostTest {
protected:
    ScriptRun() {
        desk.UseSqlite();
        host.files.Put("C:\\scripts\\crebas.sql",
                       "create table a (id integer primary key, b int references b (id));\n"
                       "create table b (id integer primary key);\n");
    }

    bool Run(std::string_view path = "C:\\scripts\\crebas.sql") {
        return RevReverseScriptFile(desk.document, path, prompter, merge);
    }

    PdmDesk desk;
    RecordingRevPrompter prompter;
    ScriptedMergePrompter merge;
};

TEST_F(ScriptRun, MergesWhatTheScriptHoldsIntoTheTarget) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(RevDescribeModel(desk.document.Root(), {.types = false, .checks = false}),
              "A: ID !pk, B ?fk\nB: ID !pk\nreference B>A ID=B delete 1 update 1\n");
    EXPECT_EQ(prompter.log,
              "Reverse engineering the script file C:\\scripts\\crebas.sql ...\n\n"
              "Line 1, Table 'a'\nLine 2, Table 'b'\n\nGenerating default graphics ...\n\n"
              "The database has been successfully reverse-engineered.\n");
    EXPECT_TRUE(MdlIsModified(desk.document.model));
    EXPECT_EQ(desk.document.graph.ChildCount(), 3U);

    // Into a model with those objects, the merge asks about each; Cancel keeps what was taken before.
    merge.answers = {MergeButton::No};
    EXPECT_FALSE(Run());
    EXPECT_EQ(merge.questions.size(), 2U);
    EXPECT_EQ(prompter.log.find("successfully", prompter.log.find("successfully") + 1), std::string::npos);
}

// A model reversed into the target keeps a column's NOT NULL, also where an optional reference uses the column.
TEST_F(ScriptRun, KeepsEachColumnsOwnNotNull) {
    PdmSetDbmsDefinition(desk.document.Root(), ShippedDefinition("POSTGRES.DEF"));
    host.files.Put(
        "C:\\scripts\\line.sql",
        "CREATE TABLE public.line (\n    order_id integer NOT NULL,\n    item integer NOT NULL,\n"
        "    orig_order integer,\n    orig_item integer NOT NULL\n);\n"
        "ALTER TABLE ONLY public.line\n    ADD CONSTRAINT line_pkey PRIMARY KEY (order_id, item);\n"
        "ALTER TABLE ONLY public.line\n    ADD CONSTRAINT line_orig_fkey FOREIGN KEY (orig_order, orig_item) "
        "REFERENCES public.line(order_id, item);\n");
    ASSERT_TRUE(Run("C:\\scripts\\line.sql"));
    EXPECT_EQ(RevDescribeModel(desk.document.Root(), {.types = false, .checks = false}),
              "LINE: ORDER_ID !pk, ITEM !pk, ORIG_ORDER ?fk, ORIG_ITEM !fk\n"
              "reference LINE>LINE ORDER_ID=ORIG_ORDER ITEM=ORIG_ITEM delete 1 update 1\n");
}

// What a script holds beside its tables is said once for each kind, and the end claims no success over it.
TEST_F(ScriptRun, SaysWhatItPassedOverAndClaimsNoSuccessOverIt) {
    std::string script = "create table a (id integer primary key);\n";
    constexpr int32_t kInserts = 15'000;
    for (int32_t row = 0; row < kInserts; ++row) script += StrCat("insert into a values (", StrFromLong(row), ");\n");
    script += "grant select on a to public;\ncreate index ix on a (nothing);\n";
    host.files.Put("C:\\scripts\\rows.sql", script);
    ASSERT_TRUE(Run("C:\\scripts\\rows.sql"));
    EXPECT_EQ(prompter.log,
              "Reverse engineering the script file C:\\scripts\\rows.sql ...\n\n"
              "Line 1, Table 'a'\n"
              "Line 15003, Index 'ix' of Table 'a' is left out: the table has no column 'nothing'.\n"
              "Line 2, 15000 statement(s) beginning 'INSERT' passed over.\n"
              "Line 15002, 1 statement(s) beginning 'GRANT' passed over.\n"
              "\nGenerating default graphics ...\n\n"
              "Reverse engineering has ended, but not everything was taken: 15001 statement(s) passed over and 1 "
              "definition(s) left out, as said above.\n");
}

// Statements that hold no definition are passed over without a loss: the run succeeds, and its last line counts them.
TEST_F(ScriptRun, CountsWhatItPassedOverInItsLastLine) {
    host.files.Put("C:\\scripts\\set.sql", "set search_path = shop;\ncreate table a (id int);\nset role owner;\n");
    ASSERT_TRUE(Run("C:\\scripts\\set.sql"));
    EXPECT_TRUE(
        prompter.log.ends_with("Line 2, Table 'a'\nLine 1, 2 statement(s) beginning 'SET' passed over.\n\n"
                               "Generating default graphics ...\n\n"
                               "The database has been successfully reverse-engineered.\n"
                               "2 statement(s) of the script passed over, as said above.\n"))
        << prompter.log;
}

// A statement passed over that defines something of the database (a sequence, a trigger, a right, an owner) is a
// loss, and the run no longer claims success; one that defines nothing is only counted.
TEST_F(ScriptRun, ClaimsSuccessOnlyWhereNothingThatTheScriptDefinesWasPassedOver) {
    constexpr std::string_view kWhole = "The database has been successfully reverse-engineered.\n";
    const struct {
        std::string_view script;
        std::string_view closing;
    } kCases[] = {
        {"create table t1 (id int);\nset search_path = shop;\ndrop table if exists x;\ninsert into t1 values (1);\n"
         "begin;\ncommit;\n",
         "The database has been successfully reverse-engineered.\n"
         "5 statement(s) of the script passed over, as said above.\n"},
        // Turning the checking of a key on or off defines nothing.
        {"create table t2 (id int);\nalter table t2 with check check constraint fk_t2;\n"
         "alter table t2 nocheck constraint fk_t2;\n",
         kWhole},
        {"create table t3 (id int);\ncreate sequence t3_id_seq;\n", ""},
        {"create table t4 (id int);\ncreate or replace function f() returns int as 'select 1' language sql;\n", ""},
        {"create table t5 (id int);\ncreate trigger t after insert on t5 for each row execute function f();\n", ""},
        {"create table t6 (id int);\nalter table t6 owner to admin;\n", ""},
        {"create table t7 (id int);\ngrant select on t7 to public;\n", ""},
        {"create table t8 (id int);\nrevoke all on t8 from public;\n", ""},
        {"create table t9 (id int);\ncomment on extension plpgsql is 'procedures';\n", ""},
        // A table that SQLite makes for itself is none of the script's.
        {"create table t10 (id int);\nCREATE TABLE sqlite_stat1(tbl,idx,stat);\n",
         "The database has been successfully reverse-engineered.\n"
         "1 statement(s) of the script passed over, as said above.\n"},
    };
    for (const auto& [script, closing] : kCases) {
        SCOPED_TRACE(script);
        host.files.Put("C:\\scripts\\more.sql", script);
        PdmDesk empty;  // Into a model without tables, which asks nothing.
        empty.UseSqlite();
        prompter.log.clear();
        ASSERT_TRUE(RevReverseScriptFile(empty.document, "C:\\scripts\\more.sql", prompter, merge));
        EXPECT_TRUE(prompter.log.ends_with(
            closing.empty() ? "Reverse engineering has ended, but not everything was taken: 1 statement(s) passed over "
                              "and 0 definition(s) left out, as said above.\n"
                            : closing))
            << prompter.log;
    }
}

TEST_F(ScriptRun, AScriptThatCannotBeReadLeavesTheTargetAsItWas) {
    host.files.Put("C:\\scripts\\cut.sql", "create table a (id int);\ncreate table t (\n  x int,\n");
    host.files.Put("C:\\scripts\\binary.sql", std::string_view("\x7f"
                                                               "ELF\0\0\x01",
                                                               7));
    for (const std::string_view path : {"C:\\scripts\\cut.sql", "C:\\scripts\\binary.sql", "C:\\scripts\\none.sql"}) {
        EXPECT_FALSE(Run(path)) << path;
        EXPECT_TRUE(MdlListOfClass<PdmTable>(desk.document.model).empty()) << path;
        EXPECT_FALSE(MdlIsModified(desk.document.model)) << path;
        EXPECT_EQ(TakeBoxes().size(), 1U) << path;
    }
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "line 2", prompter.log);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "line 1", prompter.log);
    EXPECT_EQ(prompter.log.find("successfully"), std::string::npos);
}

TEST_F(ScriptRun, ProposesCrebasWithTheDefinitionsExtension) {
    DbmDefinition definition = ShippedDefinition("SQLITE.DEF");
    EXPECT_EQ(RevDefaultScriptName(definition), "crebas.sql");
    EXPECT_EQ(RevScriptFilter(definition), "*.sql|*.sql|*.*|*.*|");
    definition.reverseExtension = "ddl";
    EXPECT_EQ(RevDefaultScriptName(definition), "crebas.ddl");
    definition.reverseExtension = definition.scriptExtension = "";
    EXPECT_EQ(RevDefaultScriptName(definition), "crebas");
    EXPECT_EQ(RevScriptFilter(definition), "**|*.*|");
}

}  // namespace
}  // namespace qv
