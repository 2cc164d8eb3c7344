// The texts of script generation.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The numbers do not run in order, as the texts are grouped by subject. Look through the whole
// list before giving a new text a number.
inline constexpr Text kSqlAskViewScript{3109, "Generation successful. Do you want to view the generated script ?"};
inline constexpr Text kSqlGenerationFailed{3110, "Generation failed !"};
inline constexpr Text kSqlGenerating{3129, "Generating Physical Data Model \"%@MODLNAME%\" ..."};
inline constexpr Text kSqlGenerated{3130, "Generation successful."};
inline constexpr Text kSqlUsage{3131, "Usage:"};

// The labels of these three titles are padded to the same width, so that their colons stand in one
// column.
inline constexpr Text kSqlTitleDatabase{3134, "  Database name  :  %DATABASE%"};
inline constexpr Text kSqlTitleDbms{3135, "  DBMS name      :  %DBMSNAME%"};
inline constexpr Text kSqlTitleDate{3136, "  Created on     :  %DATE%"};
inline constexpr Text kSqlTitleTable{3186, "  Table : %TABLE%"};
inline constexpr Text kSqlTitleIndex{3187, "  Index : %INDEX%"};
inline constexpr Text kSqlTitleView{3188, "  View : %VIEW%"};
inline constexpr Text kSqlTitleTablespace{3189, "  Tablespace : %TABLESPACE%"};
inline constexpr Text kSqlTitleStorage{3190, "  Storage : %STORAGE%"};

// Followed by the new name and, where the name cut to its limit is another's, a line that names the other.
inline constexpr Text kSqlConstraintRenamed{3921, "  Constraint \"%s\" has been renamed to :"};

inline constexpr Text kAltGenerating{3154, "Generate alter orders for \"%@MODLNAME%\" ..."};
// Names between percent signs are variables, here NAMESCRIPT. A translation has to keep them
// letter for letter, though it may move them within the sentence.
inline constexpr Text kAltGeneratedInFile{3155, "Alter orders have been generated in the file \"%NAMESCRIPT%\"."};
inline constexpr Text kAltGenerated{3156, "Alter orders have been successfully generated."};
// After a warning of what the script drops or leaves behind.
inline constexpr Text kAltGeneratedWarned{3947, "Alter orders have been generated, with the warnings above."};
inline constexpr Text kAltAskViewWarnedScript{
    3119,
    "Generation ended with warnings, which the Messages window shows. Do you want to view the generated script ?"};
inline constexpr Text kAltFailed{3157, "Alter orders have not been generated."};
// VIEWSTOO stands right after the full stop, with no space between. It takes a whole further
// sentence or nothing, so the text reads well in both cases.
inline constexpr Text kAltRowsKept{
    3158, "The script stopped at its first error. The rows that it had set aside are kept in %TMPTABLES%.%VIEWSTOO%"};
// Says more than the text above, because child rows that refer to missing parent rows are a state
// the user must know of before working on with the database.
inline constexpr Text kAltRowsKeptFromChildren{
    3168,
    "The script stopped at its first error. The rows that it had set aside are kept in %TMPTABLES%, and until they "
    "are back, rows of %CHILDTABLES% refer to rows that their parent tables lack.%VIEWSTOO%"};
// Begins with a space because it is made to follow another sentence, as at VIEWSTOO above. Without
// the space the two sentences would run together.
inline constexpr Text kAltViewsMissingToo{
    3169, " The views %VIEWS%, which it had dropped to make them again at its end, are missing."};
// Stands alone, for a stop that leaves views missing but no rows set aside. It therefore repeats
// the opening sentence that kAltViewsMissingToo leaves out.
inline constexpr Text kAltViewsMissing{
    3936,
    "The script stopped at its first error. The views %VIEWS%, which it had dropped to make them again at its end, "
    "are missing."};
// Names no tables or views, since after the undo nothing is left aside or missing.
inline constexpr Text kAltRolledBack{
    3159, "The script stopped at its first error, and all that it had done was undone: the database is as it was."};
inline constexpr Text kAltDropsTable{3914, "Warning\t: The table %TABLE% is dropped with all its rows."};
inline constexpr Text kAltAskDropTables{
    3915, "The script drops the table(s) %TABLES% with all their rows. Do you want to run it ?"};
inline constexpr Text kAltDropsColumn{
    3940, "Warning\t: The column %COLUMN% of table %TABLE% is dropped with all its values."};
// Each column as its table and its name, "T.C".
inline constexpr Text kAltAskDropColumns{
    3941, "The script drops the column(s) %COLUMNS% with all their values. Do you want to run it ?"};
// One question for both losses, so that the user does not have to answer two in a row for the same
// script.
inline constexpr Text kAltAskDropTablesAndColumns{
    3942,
    "The script drops the table(s) %TABLES% with all their rows, and the column(s) %COLUMNS% with all their values. "
    "Do you want to run it ?"};
// Where the database is not asked which triggers it holds; TRIGGERS names them.
inline constexpr Text kAltTriggersAsked{
    3943, "The triggers %TRIGGERS% of table %TABLE% are made again, as the options ask for the model's triggers."};
inline constexpr Text kAltTriggersOwn{
    3944, "The triggers %TRIGGERS% of table %TABLE% are made again, as the archived model holds them as its own."};
// Differs from the two texts above in its outcome: there the triggers are made again, here they
// are not, and the user is told which option changes that.
inline constexpr Text kAltTriggersNotKnown{
    3945,
    "Warning\t: The triggers %TRIGGERS% that the model gives table %TABLE% are not made again, as nothing says that "
    "the database has them. Where it has, tick Triggers in Modify Database."};
// The stronger form of the text above. A trigger that stays would go on naming the table as NAMED,
// so the user has two ways out: have the triggers made again, or drop them by hand.
inline constexpr Text kAltTriggersStay{
    3946,
    "Warning\t: The triggers %TRIGGERS% that the model gives table %TABLE% are not made again, as nothing says that "
    "the database has them. Where it has, they stay and name table %NAMED% as it was, as the definition cannot drop "
    "one that may be missing. Tick Triggers in Modify Database, or drop them."};
// Of each table that the script makes anew, where the definition can check the database's triggers.
inline constexpr Text kAltTriggersGuarded{
    3964,
    "The script stops before it changes anything where the database has triggers on table %TABLE% that the model "
    "does not hold, as making the table anew drops them."};
// The counterpart of kAltTriggersGuarded: here the script does not stop, and the triggers go with
// the old table.
inline constexpr Text kAltTriggersLost{
    3965,
    "Warning\t: Table %TABLE% is made anew: the triggers that the database has on it and the model does not hold are "
    "dropped with it."};
// TRIGGERS names each with its table, "T (table)".
inline constexpr Text kAltNotRunForTriggers{
    3966,
    "The script was not run: it makes anew the tables of the triggers %TRIGGERS%, which would drop them, and it "
    "cannot make them again, as the model does not hold them. Nothing has changed."};
// The two spaces after the word make it as long as "Warning", so that the colon after the tab
// lines up in a list that mixes both.
inline constexpr Text kAltOrphanRows{
    3937, "Error  \t: %COUNT% row(s) of %TABLE% would refer to no row of %PARENT% once the script had run."};
// Sums up for several tables what kAltOrphanRows reports with a count for one table and one
// parent. The pair kAltValuesTooLong and kAltNotRunForValues is divided in the same way.
inline constexpr Text kAltNotRunForOrphans{
    3938,
    "The script was not run: rows of %TABLES% would refer to rows that their parent tables lack. Nothing has "
    "changed."};
inline constexpr Text kAltValuesTooLong{
    3971,
    "Error  \t: %COUNT% row(s) of %TABLE% hold a value of %COLUMN% that the column as the script changes it "
    "cannot hold."};
inline constexpr Text kAltNotRunForValues{
    3972,
    "The script was not run: values of %COLUMNS% would not fit their columns as the script changes them. Nothing has "
    "changed."};
// WHAT is one of the kinds below and the server's text: "its counter auto_increment".
inline constexpr Text kAltLosesColumnExtra{
    3973, "Warning\t: The column %COLUMN% of table %TABLE% loses %WHAT%, which the model does not hold."};
inline constexpr Text kAltLosesTableExtra{3974,
                                          "Warning\t: The table %TABLE% loses %WHAT%, which the model does not hold."};
inline constexpr Text kAltAskLosses{
    3975,
    "The script makes again from the model what the database holds beside it: %LOSSES% would be lost. Do you want to "
    "run it ?"};
// Has no WHAT, unlike kAltLosesTableExtra: it lists kinds of things that may be lost, without
// saying that the table has them.
inline constexpr Text kAltRemadeTable{
    3976,
    "Warning\t: The table %TABLE% is made again from the model: what the database has there beside the model, such "
    "as a counter, an ON UPDATE clause, a character set or a collation, an engine or a type of its own, is lost."};
inline constexpr Text kAltRemadeColumns{
    3977,
    "Warning\t: The column(s) %COLUMNS% of table %TABLE% are declared again from the model: what the database has "
    "there beside the model, such as a counter, an ON UPDATE clause or a collation, is lost."};
// The kinds that begin a WHAT. "its counter" followed by the server's auto_increment gives "loses
// its counter auto_increment, which the model does not hold", so each kind must fit after "loses".
inline constexpr Text kAltExtraCounter{3978, "its counter"};
inline constexpr Text kAltExtraOnUpdate{3979, "its clause"};
inline constexpr Text kAltExtraType{3980, "its type"};
inline constexpr Text kAltExtraDefault{3981, "its default"};
inline constexpr Text kAltExtraCollation{3982, "its collation"};
inline constexpr Text kAltExtraEngine{3983, "its engine"};
// The rows already there have no value for the new column, and a mandatory column cannot be left
// empty in them.
inline constexpr Text kAltNeedsDefault{
    3939, "The new mandatory column \"%COLUMN%\" of table \"%TABLE%\" needs a default value for the existing rows."};

}  // namespace qv::text
