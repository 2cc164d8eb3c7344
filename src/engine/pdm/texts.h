// The texts of the physical model.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// Each class has a full name and a short one, and some have a plural. The two can be equal, as for
// Index and View, so neither wording identifies a constant; the number does.
inline constexpr Text kPdmModel{3001, "Model"};
inline constexpr Text kPdmModelShort{3002, "Model"};
inline constexpr Text kPdmDomain{3003, "Domain"};
inline constexpr Text kPdmDomainShort{3004, "Domn"};
inline constexpr Text kPdmTable{3005, "Table"};
inline constexpr Text kPdmTableShort{3006, "Tab"};
inline constexpr Text kPdmColumn{3007, "Column"};
inline constexpr Text kPdmColumnShort{3008, "Col"};
inline constexpr Text kPdmReference{3009, "Reference"};
inline constexpr Text kPdmReferenceShort{3010, "Ref"};
inline constexpr Text kPdmColumnPair{3011, "Column pair"};
inline constexpr Text kPdmColumnPairShort{3012, "CplCol"};
// The wording departs from the constant's name: several column pairs are shown as the columns of a
// join.
inline constexpr Text kPdmColumnPairs{3013, "Columns of join"};
inline constexpr Text kPdmJoin{3014, "Join"};
inline constexpr Text kPdmJoinShort{3015, "CplRef"};
inline constexpr Text kPdmJoins{3016, "Joins"};
inline constexpr Text kPdmIndex{3017, "Index"};
inline constexpr Text kPdmIndexShort{3018, "Index"};
inline constexpr Text kPdmIndexes{3019, "Indexes"};
inline constexpr Text kPdmIndexColumn{3020, "Column of Index"};
inline constexpr Text kPdmIndexColumnShort{3021, "ColInd"};
inline constexpr Text kPdmIndexColumns{3022, "Columns of Index"};
inline constexpr Text kPdmAltKey{3023, "Alternate Key"};
inline constexpr Text kPdmAltKeyShort{3024, "Akey"};
inline constexpr Text kPdmAltKeys{3025, "Alternate Keys"};
inline constexpr Text kPdmAltKeyColumn{3026, "Column of Alt. Key"};
inline constexpr Text kPdmAltKeyColumnShort{3027, "ColAkey"};
inline constexpr Text kPdmAltKeyColumns{3028, "Columns of Alt. Key"};
inline constexpr Text kPdmProcedure{3029, "Procedure"};
inline constexpr Text kPdmProcedureShort{3030, "Proc"};
inline constexpr Text kPdmView{3031, "View"};
inline constexpr Text kPdmViewShort{3032, "View"};
inline constexpr Text kPdmRule{3033, "Business Rule"};
inline constexpr Text kPdmRuleShort{3034, "Rule"};
inline constexpr Text kPdmRules{3035, "Business Rules"};
inline constexpr Text kPdmTablespace{3036, "Tablespace"};
inline constexpr Text kPdmTablespaceShort{3037, "Tablespace"};
inline constexpr Text kPdmStorage{3038, "Storage"};
inline constexpr Text kPdmStorageShort{3039, "Storage"};

inline constexpr Text kPdmTableNameFont{3061, "Table Name"};
inline constexpr Text kPdmTablePrimaryKeyFont{3062, "Table Primary keys"};
inline constexpr Text kPdmTableColumnFont{3063, "Table Columns"};
inline constexpr Text kPdmReferenceNameFont{3064, "Reference name"};
inline constexpr Text kPdmViewNameFont{3065, "View Name"};
inline constexpr Text kPdmViewColumnFont{3066, "View Columns"};
inline constexpr Text kPdmViewFormulaFont{3067, "View Formulas"};
inline constexpr Text kPdmViewTableFont{3068, "View Tables"};

inline constexpr Text kPdmTypeTitle{3100, "Physical Data Model"};
// The spaces at both ends belong to the title. With MODLNAME as Sales it reads " PDM Sales ". A
// model without a name has a text of its own, since an empty value here would leave just a gap.
inline constexpr Text kPdmTitleNamed{3102, " PDM %@MODLNAME% "};
inline constexpr Text kPdmTitleUnnamed{3103, " PDM (untitled) "};
inline constexpr Text kPdmSubTitleNamed{3104, " Sub-PDM %@MODLNAME% "};
inline constexpr Text kPdmSubTitleUnnamed{3105, " Sub-PDM (untitled) "};

// The %s marks are filled by position, unlike the named variables of other texts: first the
// column, then the table. A translation or rewording must keep that order, or the two names change
// places. The closing colon leads on to the new name.
inline constexpr Text kPdmColumnRenamed{3107, "  Column \"%s\" of table %s has been renamed to :"};
inline constexpr Text kPdmTableRenamed{3116, "  Table \"%s\" has been renamed to :"};
inline constexpr Text kPdmIndexRenamed{3117, "  Index \"%s\" of table \"%s\" has been renamed to :"};
inline constexpr Text kPdmReferenceRenamed{3118, "  Reference \"%s\" has been renamed to :"};
// Follows one of the four above where the key cut to its limit was another's.
inline constexpr Text kPdmCutKeyTaken{3920, "        as \"%s\" is written \"%s\" too"};

// The trailing space after the dots is part of the text, as in the other checking lines.
inline constexpr Text kPdmCheckingModel{3123, "Checking model \"%@MODLNAME%\" ... "};
inline constexpr Text kPdmCheckingTables{3124, "Checking Tables ... "};
inline constexpr Text kPdmCheckingReferences{3125, "Checking References ... "};
inline constexpr Text kPdmCheckingIndexes{3126, "Checking Indexes ... "};
inline constexpr Text kPdmModelCorrect{3127, "Model correct, no error found."};
inline constexpr Text kPdmModelIncorrect{3128, "Model incorrect, there are %@NBERR% error(s)."};
// Numbers do not follow the order of the list: this one sits among the 3120s, and 3166, next to
// it, is used by a question in take_in.cpp. Search all the sources before giving out a number.
inline constexpr Text kPdmCheckingAltKeys{3165, "Checking Alternate Keys ... "};
// Two spaces pad "Error" from five characters to the seven of "Warning", so the tab and colon line
// up in a list that mixes both. Keep the padding in new messages.
inline constexpr Text kPdmTableHasNoColumn{3904, "Error  \t: Table \"%@OBJTNAME%\" has no Column."};
inline constexpr Text kPdmTableHasNoPrimaryKey{3905, "Warning\t: Table \"%@OBJTNAME%\" has no Primary key."};
inline constexpr Text kPdmTableHasNoIndex{3906, "Warning\t: Table \"%@OBJTNAME%\" has no Index."};
// First half of a sentence that kPdmReferenceHasNoJoinEnd completes, so the two must be written
// one right after the other. The variables are OBJNAME1 and OBJNAME2, not the OBJTNAME1 and
// OBJTNAME2 of the merge questions; setting one pair does not fill the other.
inline constexpr Text kPdmReferenceHasNoJoin{3907,
                                             "Error  \t: Reference \"%@OBJTCODE%\" between the table \"%OBJNAME1%\""};
inline constexpr Text kPdmReferenceHasNoJoinEnd{3908, "\t  and the table \"%OBJNAME2%\" has no Column."};
// %OFTABLE% stands directly against the closing quote, so its value has to bring its own leading
// space, and can be empty for an object outside a table. As an example, with a limit of 8,
// CUSTOMER_ORDER is cut to CUSTOMER; if another object holds that, and numbered forms such as
// CUSTOME1 are taken as well, this is the message.
inline constexpr Text kPdmNoUniqueCutKey{
    3951,
    "Error  \t: %@CLSSNAME% \"%KEY%\"%OFTABLE% cannot be cut to %LIMIT% character(s) without taking another's name: "
    "\"%CUT%\" stands for \"%HOLDER%\", and every name with a number in place of its last characters is taken."};
inline constexpr Text kPdmIndexHasNoColumn{3909,
                                           "Error  \t: Index \"%@OBJTCODE%\" of Table \"%TABLE%\" has no Column."};
// %KIND% falls in the middle of a sentence, after "the", so it takes a bare noun without an
// article.
inline constexpr Text kPdmIndexNamesARelation{3930,
                                              "Error  \t: Index \"%@OBJTCODE%\" of Table \"%TABLE%\" has the name of "
                                              "the %KIND% \"%NAME%\", which the database cannot hold beside it."};
inline constexpr Text kPdmAltKeyHasNoColumn{
    3911, "Error  \t: Alternate Key \"%@OBJTCODE%\" of Table \"%TABLE%\" has no Column."};
inline constexpr Text kPdmCheckingViews{3167, "Checking Views ... "};
inline constexpr Text kPdmViewLacksTable{
    3912, "Error  \t: View \"%@OBJTNAME%\" reads the table \"%TABLE%\", which the model does not have."};
// Differs from the text above in what is missing: there the table itself, here a column that none
// of the view's listed tables has.
inline constexpr Text kPdmViewColumnOutsideTables{
    3913, "Error  \t: View \"%@OBJTNAME%\" reads the column \"%COLUMN%\", which no table of its list has."};

// What a script writes as it stands, judged as the target reads it.
inline constexpr Text kPdmTextUnfit{
    3984, "Error  \t: %@CLSSNAME% \"%@OBJTNAME%\"%OFTABLE% has %PART% that a script cannot hold as it stands: %WHY%."};
// These phrases fit the %PART% place of kPdmTextUnfit, between "has" and "that a script cannot
// hold", so they bring their own article. The three further down, numbered 3994, 3996 and 3997,
// are of the same kind.
inline constexpr Text kPdmPartDataType{3985, "a data type"};
inline constexpr Text kPdmPartCheck{3986, "a check"};
inline constexpr Text kPdmPartQuery{3987, "a query"};
inline constexpr Text kPdmPartOptions{3988, "physical options"};
// The reasons fit %WHY% after the colon. They begin in lower case and have no full stop, because
// kPdmTextUnfit supplies it. Put together: a column "Price" has a data type that a script cannot
// hold as it stands: its parentheses do not pair.
inline constexpr Text kPdmTextEndsStatement{
    3989, "a terminator or batch word outside its quotes would end the statement, and what follows would run apart"};
// Concerns a backslash outside quotes and certain whole lines. The case where quotes give no
// protection has its own text, kPdmTextClientReadsQuoted.
inline constexpr Text kPdmTextClientCommand{
    3990,
    "it holds a command to the client that runs the script: a backslash outside its quotes, or a line that "
    "is blank, \"/\" or \".\" alone, or begins with \"#\""};
inline constexpr Text kPdmTextLeftOpen{3991, "a quote or a comment in it does not close within it"};
inline constexpr Text kPdmTextUnpaired{3992, "its parentheses do not pair"};
inline constexpr Text kPdmTextLineBreak{3993, "it holds a line break or another control character"};
inline constexpr Text kPdmPartName{3996, "a code or a name"};
inline constexpr Text kPdmPartLabel{3997, "a label"};
inline constexpr Text kPdmPartValue{3994, "a value"};
inline constexpr Text kPdmTextClientReadsQuoted{
    3998,
    "the client that runs the script reads a line of it, or its mark (\"$(\", \"&\", a backslash or \"{\"), as "
    "its own even inside quotes"};
// Here the code is read as a file name, so the complaint is about the folder of the script and not
// about the spelling of an identifier.
inline constexpr Text kPdmDatabaseCodeNoFile{
    3995,
    "Error  \t: The database code \"%CODE%\" is a file name on this target, and names no file of the folder "
    "where the script runs."};

inline constexpr Text kPdmAskRebuildReferences{
    3137, "This option will delete all existing references and then regenerate them. Do you want to continue ?"};
inline constexpr Text kPdmAskDefaultReferences{3138, "Do you want to generate default references between tables ?"};
inline constexpr Text kPdmGeneratingDefaultReferences{3185,
                                                      "Generating default references for the table '%@OBJTCODE%' ..."};

inline constexpr Text kPdmComputingSize{3147, "Compute the size of the Database \"%@MODLNAME%\" ..."};
// SIZE is the figure for the whole table, TSIZE its data alone and ISIZE its indexes.
inline constexpr Text kPdmTableSize{3148,
                                    "Table \"%@OBJTCODE%\" : %SIZE% KB (Data : %TSIZE% KB, Indexes : %ISIZE% KB)"};
// Uses the same SIZE variable as the line for a table, so it has to be set again before the total
// is written, or the last table's figure would appear.
inline constexpr Text kPdmTotalSize{3149, "Total : %SIZE% KB"};
inline constexpr Text kPdmRowCountUndefined{
    3910, "Warning\t: The number of records of the Table \"%@OBJTCODE%\" was not defined."};

inline constexpr Text kPdmAskModifyDomainColumns{3120, "Do you want to modify Columns of domain \"%@OBJTNAME%\" ?"};
inline constexpr Text kPdmChooseArchive{3153, " Choose the Name of Archived PDM File "};
// Names the table through TABLNAME, where other messages here use TABLE.
inline constexpr Text kPdmNotInPrimaryKey{
    3901, "Column %@OBJTNAME% of Table %@TABLNAME% is not part of the primary key.Please choose another Column."};

}  // namespace qv::text
