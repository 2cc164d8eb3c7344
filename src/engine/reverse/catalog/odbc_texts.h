// The texts of reverse engineering through ODBC: the log of a run, and what its readers say when a statement fails.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kRevOdbcStart{9101, "Reverse engineering the ODBC data source \"%DATASOURCE%\" ..."};
inline constexpr Text kRevOdbcTables{9102, "Reverse engineering the Tables ..."};
inline constexpr Text kRevOdbcReferences{9103, "Reverse engineering the References ..."};
inline constexpr Text kRevOdbcTable{9104, "Table '%TABLE%'"};
inline constexpr Text kRevOdbcIndex{9105, "\t%UNIQUE%Index '%INDEX%'"};
inline constexpr Text kRevOdbcReference{9106, "Reference '%REFR%' ('%FKTAB%' -> '%PKTAB%')"};
inline constexpr Text kRevOdbcDomains{9112, "Reverse engineering the Domains ..."};
inline constexpr Text kRevOdbcDomain{9113, "Domain '%DOMAIN%'"};
inline constexpr Text kRevOdbcProcedures{9114, "Reverse engineering the Procedures ..."};
inline constexpr Text kRevOdbcProcedure{9115, "Procedure '%PROC%'"};
inline constexpr Text kRevOdbcFunction{9116, "Function '%FUNC%'"};
inline constexpr Text kRevOdbcTriggers{9117, "Reverse engineering the Triggers ..."};
inline constexpr Text kRevOdbcTrigger{9118, "Trigger '%TRIG%'"};
inline constexpr Text kRevOdbcTablespaces{9119, "Reverse engineering the Tablespaces ..."};
inline constexpr Text kRevOdbcTablespace{9120, "Tablespace '%TABLESPACE%'"};
inline constexpr Text kRevOdbcViews{9123, "Reverse engineering the Views ..."};
inline constexpr Text kRevOdbcView{9239, "View '%VIEW%'"};
inline constexpr Text kRevOdbcSelectingTables{9130, "Selecting available Tables ..."};
inline constexpr Text kRevOdbcAskCancel{
    9131, "Do you really want to abort the reverse engineering of the ODBC data source \"%DATASOURCE%\" ?"};
inline constexpr Text kRevOdbcTableCount{9132, "Tables: %d"};
inline constexpr Text kRevOdbcFailed{9201, "The reverse engineering of the data source \"%DATASOURCE%\" has failed."};
inline constexpr Text kRevOdbcEndedWithLosses{
    9264, "Reverse engineering has ended, but not everything was taken: %LEFT% definition(s) left out, as said above."};
inline constexpr Text kRevOdbcLabelCut{
    9265, "The remarks of '%NAME%' of table '%TABLE%' are cut to the %LENGTH% characters of a label"};
inline constexpr Text kRevOdbcDefaultLeftOut{9266,
                                             "\tThe default of column '%COLUMN%' is left out: it is longer than the "
                                             "%LENGTH% characters that a default may have"};
inline constexpr Text kRevOdbcSequenceDefaultLeftOut{9290,
                                                     "\tThe default of column '%COLUMN%' is left out: it draws from "
                                                     "the sequence '%SEQUENCE%', which the model does not hold"};
inline constexpr Text kRevOdbcViewAsTable{9267,
                                          "\t'%TABLE%' is a view, whose query the data source does not give: the "
                                          "model holds it as a table"};
inline constexpr Text kRevOdbcAborted{9250,
                                      "The reverse engineering of the data source \"%DATASOURCE%\" has been aborted."};
// A second trigger of one table and event: the table keeps the later one.
inline constexpr Text kRevOdbcTriggerReplaced{9251, "\tTrigger '%TRIG%' replaces '%OLDTRIG%' on table '%TABLE%'"};
// Two objects whose names are alike in their first characters, or the same under two owners.
inline constexpr Text kRevCodeSuffixed{9252, "\tThe code of '%NAME%' is in use already: it becomes '%CODE%'"};
// A type of the database's own, such as a domain or an enumeration, which the model keeps by its name alone.
inline constexpr Text kRevOdbcUnlistedType{
    9253,
    "\tThe data source lists no type '%TYPE%' (column '%COLUMN%'): it is kept by its name, with no length, and a "
    "script of the model does not create it"};
inline constexpr Text kRevOdbcUpdateRuleRestricts{
    9255, "\tReference '%REFR%' does %RULE% on update, which a model does not keep: it restricts updates instead"};
inline constexpr Text kRevOdbcRestrictNotKept{
    9291,
    "\tReference '%REFR%' says %RULE% RESTRICT, which a model writes as no rule: the key made again is checked "
    "at the end of each statement (NO ACTION), not at each row"};
inline constexpr Text kRevOdbcDeferralNotWritten{
    9292,
    "\tReference '%REFR%' has its check put off to the commit, which the model keeps, but the definition's "
    "scripts do not write"};
inline constexpr Text kRevOdbcSqliteDeferralUnread{
    9293,
    "\tTable '%TABLE%' puts the check of a reference off to the commit, which SQLite's driver does not say: its "
    "references are made again checked at once"};
inline constexpr Text kRevOdbcPartialIndex{
    9256, "\tIndex '%INDEX%' of table '%TABLE%' has a condition, which a model does not keep: it covers every row"};
// The index itself is kept, over the same columns in the same order.
inline constexpr Text kRevOdbcIndexClause{
    9331,
    "\tIndex '%INDEX%' of table '%TABLE%' has %CLAUSE%, which a model does not keep: the index comes back without it"};
inline constexpr Text kRevOdbcIndexNameCut{9330,
                                           "\tThe name of Index '%NAME%' of table '%TABLE%' is longer than a code: "
                                           "it is left out, and the scripts that the model writes name the index "
                                           "'%CODE%'"};
inline constexpr Text kRevOdbcCheckUnread{
    9333, "\tTable '%TABLE%' has the check %NAME%, %CHECK%, which is not read through ODBC: it is left out"};
inline constexpr Text kRevOdbcSqliteChecksUnread{
    9334, "\tTable '%TABLE%' has checks in its statement, which SQLite's driver does not give: they are left out"};
inline constexpr Text kRevOdbcOwnCollation{
    9335,
    "\tColumn '%COLUMN%' has the collation %COLLATION% of its own, which a model does not keep: it is made again "
    "in its table's"};
inline constexpr Text kRevOdbcServersIndexName{
    9332,
    "\tIndex '%NAME%' of table '%TABLE%' is one that the server named for itself, under a name that no script may "
    "give: the scripts that the model writes name the index '%CODE%'"};
inline constexpr Text kRevOdbcTextIndex{
    9257, "\tIndex '%INDEX%' of table '%TABLE%' is a %KIND% index, which a model does not keep: it is left out"};
inline constexpr Text kRevOdbcAutoIncrement{
    9258,
    "\tColumn '%COLUMN%' numbers its rows by itself, which a model does not keep: a script makes it a plain column"};
inline constexpr Text kRevOdbcLongEnum{
    9259, "\tThe type of column '%COLUMN%' is too long for a model, %TYPE%: it is kept as %KEPT%"};
inline constexpr Text kRevSelectServerTypes{9260, "Unable to select the Column Types."};
inline constexpr Text kRevFetchServerTypes{9261, "Unable to fetch the Column Types."};
inline constexpr Text kRevOdbcReferenceWithoutColumns{
    9262, "\tReference '%REFR%' ('%FKTAB%' -> '%PKTAB%') joins columns that were not read: it is left out"};
inline constexpr Text kRevOdbcOtherEncoding{
    9263,
    "The data source sends its names in the encoding %ENCODING%, not in the program's code page: letters beyond "
    "ASCII may come out as others"};
// The catalog calls name no column of an index on expressions.
inline constexpr Text kRevOdbcIndexWithoutColumns{
    9254, "\tIndex '%INDEX%' of table '%TABLE%' is on expressions, not columns: it is left out"};
// The sessions that read the catalog ahead of the run: one that could not start, or that stopped half way.
inline constexpr Text kRevOdbcFetchThreadNotStarted{
    9270, "A session to read the catalog ahead could not be started (%MESSAGE%): the run goes on without it"};
inline constexpr Text kRevOdbcFetchThreadStopped{
    9271, "A session that read the catalog ahead has stopped (%MESSAGE%): the run reads its tables itself"};
// Types of the database's own, which a script of the model does not create: the column takes what a model holds.
inline constexpr Text kRevOdbcEnumType{9272,
                                       "\tThe type '%TYPE%' of column '%COLUMN%' is an enumeration that a script of "
                                       "the model does not create: the column is kept as %KEPT% with its values"};
inline constexpr Text kRevOdbcDomainType{9273,
                                         "\tThe type '%TYPE%' of column '%COLUMN%' is a domain that a script of the "
                                         "model does not create: the column is kept as %KEPT% with its check"};
inline constexpr Text kRevOdbcDomainCheckLeftOut{
    9274,
    "\tThe check of type '%TYPE%' of column '%COLUMN%', %CHECK%, says more than bounds and a list of values, which is "
    "all that a model holds: it is left out"};
inline constexpr Text kRevOdbcTableClause{
    9275,
    "\t%CLAUSE% of table '%TABLE%' is left out: the model holds no such clause, and keeps it as a table of its own"};
inline constexpr Text kRevOdbcOnUpdate{
    9276, "\tColumn '%COLUMN%' takes %CLAUSE% on each update, which a model does not keep"};
inline constexpr Text kRevOdbcComputedColumn{
    9277, "\tColumn '%COLUMN%' is computed (%CLAUSE%), which a model does not keep: a script makes it a plain column"};
// MariaDB's driver finds a name beyond ASCII only in UTF-8, into which the program cannot turn every character set.
inline constexpr Text kRevOdbcKeysOutOfReach{
    9279,
    "\tThe primary key, indexes and references of table '%TABLE%' cannot be read: the driver finds no name beyond "
    "ASCII in the character set %ENCODING%"};
inline constexpr Text kRevOdbcTableOutOfReach{
    9280,
    "\tThe columns, primary key, indexes and references of table '%TABLE%' cannot be read: the driver finds no "
    "database whose name goes beyond ASCII in the character set %ENCODING%"};

// A session in another character set than UTF-8 gives each letter that its set cannot hold as a question mark.
inline constexpr Text kRevOdbcNameOutOfReach{9281,
                                             "\tThe name of table '%TABLE%' has letters that the character set "
                                             "%ENCODING% cannot hold: its primary key, indexes and references cannot "
                                             "be read"};

// Through a driver that sends UTF-8, each letter that the program's code page lacks becomes a question mark.
inline constexpr Text kRevOdbcNameBeyondCodePage{9295,
                                                 "\tThe name of table '%TABLE%' was changed: the program's code page "
                                                 "cannot hold its letters %LETTERS%, which became question marks"};

// The driver could not give the columns of this table, though it gave those of the others.
inline constexpr Text kRevOdbcColumnsUnread{9297,
                                            "\tThe columns of table '%TABLE%' cannot be read, by the error above: the "
                                            "table comes without them"};

// PostgreSQL's driver cannot send a column or type named beyond the session's encoding; its own catalog can.
inline constexpr Text kRevOdbcColumnsFromServerCatalog{
    9381,
    "\tThe driver cannot send the columns of table '%TABLE%', by the error above: its columns, keys, indexes and "
    "references are read from the server's own catalog"};

// As a table's name, an index's or a reference's that the program's code page cannot hold, such as one made after
// the table's.
inline constexpr Text kRevOdbcIndexNameBeyondCodePage{9382,
                                                      "\tThe name of index '%INDEX%' of table '%TABLE%' was changed: "
                                                      "the program's code page cannot hold its letters %LETTERS%, "
                                                      "which became question marks"};
inline constexpr Text kRevOdbcReferenceNameBeyondCodePage{9383,
                                                          "\tThe name of reference '%REFR%' was changed: the "
                                                          "program's code page cannot hold its letters %LETTERS%, "
                                                          "which became question marks"};

inline constexpr Text kRevOdbcViewNameBeyondCodePage{9384,
                                                     "\tThe name of view '%VIEW%' was changed: the program's code "
                                                     "page cannot hold its letters %LETTERS%, which became question "
                                                     "marks"};
inline constexpr Text kRevOdbcViewQueryBeyondCodePage{9385,
                                                      "\tThe query of view '%VIEW%' has letters that the program's "
                                                      "code page cannot hold, %LETTERS%, which became question marks"};

// As a table's name, a column's that the program's code page cannot hold.
inline constexpr Text kRevOdbcColumnNameBeyondCodePage{9298,
                                                       "\tThe name of column '%COLUMN%' was changed: the program's "
                                                       "code page cannot hold its letters %LETTERS%, which became "
                                                       "question marks"};

// A session in another character set than UTF-8 gives each letter that its set cannot hold as a question mark.
inline constexpr Text kRevOdbcColumnNameOutOfCharset{9337,
                                                     "\tThe name of column '%COLUMN%' may have had letters that the "
                                                     "character set %ENCODING% cannot hold, which became question "
                                                     "marks"};

// A comment becomes a label in the program's code page.
inline constexpr Text kRevOdbcCommentBeyondCodePage{9338,
                                                    "\tThe comment of '%NAME%' has letters that the program's code "
                                                    "page cannot hold, %LETTERS%, which became question marks"};

// An enumeration whose values the program's code page cannot hold: question marks would refuse the rows that hold them.
inline constexpr Text kRevOdbcEnumValuesBeyondCodePage{
    9299,
    "\tThe type '%TYPE%' of column '%COLUMN%' is an enumeration whose values have letters that the program's code "
    "page cannot hold, %LETTERS%: the column is kept as %KEPT% without its values"};

// A default that the program's code page cannot hold would put other letters into the rows.
inline constexpr Text kRevOdbcDefaultBeyondCodePage{
    9336,
    "\tThe default of column '%COLUMN%' has letters that the program's code page cannot hold, %LETTERS%: it is "
    "left out"};

// A domain's check that names letters beyond the program's code page.
inline constexpr Text kRevOdbcDomainCheckBeyondCodePage{
    9296,
    "\tThe check of type '%TYPE%' of column '%COLUMN%' has letters that the program's code page cannot hold, "
    "%LETTERS%: it is left out"};

inline constexpr Text kRevSelectPrimaryKeys{9202, "Unable to select the Primary Keys."};
inline constexpr Text kRevFetchPrimaryKeys{9203, "Unable to fetch the Primary Keys."};
inline constexpr Text kRevSelectForeignKeys{9204, "Unable to select the Foreign Keys."};
inline constexpr Text kRevFetchForeignKeys{9205, "Unable to fetch the Foreign Keys."};
inline constexpr Text kRevSelectIndexes{9206, "Unable to select the Indexes."};
inline constexpr Text kRevFetchIndexes{9207, "Unable to fetch the Indexes."};
inline constexpr Text kRevSelectColumns{9208, "Unable to select the Columns."};
inline constexpr Text kRevFetchColumns{9209, "Unable to fetch the Columns."};
inline constexpr Text kRevSelectTables{9210, "Unable to select the Tables."};
inline constexpr Text kRevFetchTables{9211, "Unable to fetch the Tables."};
inline constexpr Text kRevSelectTableOptions{9212, "Unable to select the Table Options."};
inline constexpr Text kRevFetchTableOptions{9213, "Unable to fetch the Table Options."};
inline constexpr Text kRevSelectIndexOptions{9214, "Unable to select the Index Options."};
inline constexpr Text kRevFetchIndexOptions{9215, "Unable to fetch the Index Options."};
inline constexpr Text kRevSelectUserTypes{9216, "Unable to select the User-Defined Data Types."};
inline constexpr Text kRevFetchUserTypes{9217, "Unable to fetch the User-Defined Data Types."};
inline constexpr Text kRevSelectDefaults{9218, "Unable to select the Default Values."};
inline constexpr Text kRevFetchDefaults{9219, "Unable to fetch the Default Values."};
inline constexpr Text kRevSelectRules{9230, "Unable to select the Rules."};
inline constexpr Text kRevFetchRules{9231, "Unable to fetch the Rules."};
inline constexpr Text kRevSelectProcedures{9232, "Unable to select the Procedures."};
inline constexpr Text kRevFetchProcedures{9233, "Unable to fetch the Procedures."};
inline constexpr Text kRevSelectTriggers{9234, "Unable to select the Triggers."};
inline constexpr Text kRevFetchTriggers{9235, "Unable to fetch the Triggers."};
inline constexpr Text kRevSelectTablespaces{9236, "Unable to select the Tablespaces."};
inline constexpr Text kRevFetchTablespaces{9237, "Unable to fetch the Tablespaces."};
inline constexpr Text kRevSelectViews{9124, "Unable to select the Views."};
inline constexpr Text kRevFetchViews{9238, "Unable to fetch the Views."};

}  // namespace qv::text
