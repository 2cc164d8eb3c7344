// The texts of reverse engineering that the engine writes to the run's log and boxes.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// What a script holds that the model does not take is said, so that no loss goes unseen.
inline constexpr Text kRevPassedOver{3170, "Line %LINENO%, %COUNT% statement(s) beginning '%WORDS%' passed over."};
// One missing column costs the whole index, since an index over the remaining columns would be a
// different one.
inline constexpr Text kRevIndexLeftOut{
    3171, "Line %LINENO%, Index '%INDEX%' of Table '%TABLE%' is left out: the table has no column '%COLUMN%'."};
// Here %NAME% is what the script lacks; in the text for keys below it is the key itself.
inline constexpr Text kRevReferenceLeftOut{
    3172, "Line %LINENO%, Reference '%REFERENCE%' of Table '%TABLE%' is left out: the script has no '%NAME%'."};
inline constexpr Text kRevKeyLeftOut{
    3173, "Line %LINENO%, Key '%NAME%' of Table '%TABLE%' is left out: the table has no column '%COLUMN%'."};
// The limit is a placeholder, so the text need not change with it.
inline constexpr Text kRevDefaultLeftOut{3174,
                                         "Line %LINENO%, the default of column '%COLUMN%' of Table '%TABLE%' is left "
                                         "out: it is longer than the %LENGTH% characters that a default may have."};
// The numbers do not follow the order of the lines, so a new text cannot take its neighbour's
// number plus one without a look at the others.
inline constexpr Text kRevSequenceDefaultLeftOut{
    3285,
    "Line %LINENO%, the default of column '%COLUMN%' of Table '%TABLE%' is left out: it draws from the sequence "
    "'%SEQUENCE%', which the model does not hold."};
// For a clause that the model cannot hold at all. The next two texts are for clauses that it holds
// in another form, or holds but does not write.
inline constexpr Text kRevReferenceClauseLeftOut{
    3286,
    "Line %LINENO%, %CLAUSE% of Reference '%REFERENCE%' of Table '%TABLE%' is left out: the model holds no such "
    "clause."};
// The difference shows in a table that refers to itself: one DELETE of a row and of the row
// referring to it passes a check at the end of the statement, but is refused by a check at each
// row.
inline constexpr Text kRevRestrictNotKept{
    3289,
    "Line %LINENO%, %CLAUSE% of Reference '%REFERENCE%' of Table '%TABLE%' is left out: the model's rule of "
    "restricting is written as none, which the server checks at the end of each statement (NO ACTION), not at "
    "each row."};
// Nothing is lost from the model here, only from the scripts written for this definition.
inline constexpr Text kRevDeferralNotWritten{
    3288,
    "Line %LINENO%, %CLAUSE% of Reference '%REFERENCE%' of Table '%TABLE%' is left out of the scripts: the "
    "definition writes no such clause, and the model keeps it for another."};
// The case that RevStatement::followsUnended marks. Neither statement is dropped for it.
inline constexpr Text kRevNotEnded{3175,
                                   "Line %LINENO%: the statement before this line has no end; the line is read as a "
                                   "statement of its own."};
// The case of RevStatement::sentWith, which holds the delimiter. After DELIMITER // a ";" no
// longer sends anything, so both statements wait for the next "//".
inline constexpr Text kRevSentTogether{3293,
                                       "Line %LINENO%: the statement before this line ends with \";\", but the "
                                       "client's delimiter is %DELIMITER% there: it sends the two to the server in one "
                                       "query, which runs them in turn. Each is read as a statement of its own."};
// Two separate counts: whole statements that were not read, and parts left out of statements that
// were. The text after this one has only the first.
inline constexpr Text kRevEndedWithLosses{3176,
                                          "Reverse engineering has ended, but not everything was taken: %COUNT% "
                                          "statement(s) passed over and %LEFT% definition(s) left out, as said above."};
inline constexpr Text kRevPassedOverTotal{3177, "%COUNT% statement(s) of the script passed over, as said above."};
// Clauses left out have a text for each owner: this one for a column, others for a reference, a
// table and a column within an index.
inline constexpr Text kRevClauseLeftOut{
    3179,
    "Line %LINENO%, %CLAUSE% of Column '%COLUMN%' of Table '%TABLE%' is left out: the model holds no such clause."};
// Names the kind and the table but not the index; kRevIndexMethodLeftOut names the index as well.
inline constexpr Text kRevIndexKindLeftOut{
    3178, "Line %LINENO%, a %KIND% index of Table '%TABLE%' is left out: the model holds no such index."};
inline constexpr Text kRevConstraintLeftOut{
    3193, "Line %LINENO%, Constraint '%NAME%' of Table '%TABLE%' is left out: the model holds no such constraint."};
// The column goes with its expression, so the table in the model has fewer columns than in the
// script.
inline constexpr Text kRevComputedColumnLeftOut{3194,
                                                "Line %LINENO%, Column '%COLUMN%' of Table '%TABLE%' is left out: its "
                                                "values are computed, which the model does not hold."};
// The comment is shortened, not dropped.
inline constexpr Text kRevLabelCut{3195,
                                   "Line %LINENO%, the comment of '%NAME%' of Table '%TABLE%' is cut to the %LENGTH% "
                                   "characters of a label."};
// A check may be taken in part: of "qty > 0 and qty < total" the first half is a bound, the second
// compares two columns and is none.
inline constexpr Text kRevCheckLeftOut{3196,
                                       "Line %LINENO%, the check (%CHECK%) of Table '%TABLE%' is left out where it "
                                       "says more than bounds and a list of values, which is all that a model holds."};
inline constexpr Text kRevTableClauseLeftOut{
    3197, "Line %LINENO%, %CLAUSE% of Table '%TABLE%' is left out: the model holds no such clause."};
// This text and the next four report progress, not losses.
inline constexpr Text kRevReadingScript{3180, "Reverse engineering the script file %NAMESCRIPT% ..."};
inline constexpr Text kRevScriptTable{3181, "Line %LINENO%, Table '%TABLE%'"};
inline constexpr Text kRevScriptIndex{3182, "Line %LINENO%, Index '%INDEX%' of Table '%TABLE%'"};
inline constexpr Text kRevGeneratingGraphics{3183, "Generating default graphics ..."};
inline constexpr Text kRevSucceeded{3184, "The database has been successfully reverse-engineered."};
// Goes with RevScriptStatements::refusedLine. The refusal is for the script as a whole, as nothing
// after an open literal can be told apart from its content.
inline constexpr Text kRevScriptRefused{3191,
                                        "The script cannot be read: what begins on line %LINENO% is never closed, or "
                                        "the file holds no text there. Nothing has been reverse-engineered."};
inline constexpr Text kRevCodeRenamed{3192, "Line %LINENO%, '%NAME%': its code is taken already, it becomes %CODE%."};
// The column stays, under the shortened type in %KEPT%.
inline constexpr Text kRevTypeTooLong{3198,
                                      "Line %LINENO%, the type of Column '%COLUMN%' of Table '%TABLE%' is too long "
                                      "for a model, %TYPE%: it is kept as %KEPT%."};
// The type is replaced, but the restriction on values survives as a list.
inline constexpr Text kRevEnumerationKept{3260,
                                          "Line %LINENO%, the enumeration %TYPE% of Column '%COLUMN%' of Table "
                                          "'%TABLE%' is left out, as a model holds no such type: the column is %KEPT% "
                                          "with its values as its list of values."};
// The whole list goes for one value that does not fit: a list without that value would refuse rows
// that the database accepts.
inline constexpr Text kRevEnumerationValuesTooLong{
    3261,
    "Line %LINENO%, the enumeration %TYPE% of Column '%COLUMN%' of Table '%TABLE%' is left out, as a model holds no "
    "such type: the column is %KEPT% without its values, one of which is longer than the %LENGTH% characters of a "
    "value of a list."};
// When the domain has a check that does not fit a model, kRevDomainCheckLeftOut says so.
inline constexpr Text kRevDomainKept{3262,
                                     "Line %LINENO%, the domain %TYPE% of Column '%COLUMN%' of Table '%TABLE%' is left "
                                     "out, as a model holds no such type: the column is %KEPT% with what the domain "
                                     "says of its values."};
// The name is missing from the written scripts, which use the code instead. Tables and indexes
// have the same text of their own.
inline constexpr Text kRevColumnNameNotKept{3263,
                                            "Line %LINENO%, the name of Column '%COLUMN%' of Table '%TABLE%' is left "
                                            "out of the scripts that the model writes: they name the column %CODE%."};
inline constexpr Text kRevTableNameNotKept{3264,
                                           "Line %LINENO%, the name of Table '%TABLE%' is left out of the scripts that "
                                           "the model writes: they name the table %CODE%."};
// Goes with RevScriptStatements::noteLine, which holds only the first such line; hence "here and
// wherever".
inline constexpr Text kRevHashNotes{3268,
                                    "Line %LINENO%: a \"#\" after a blank and the rest of its line are read as a "
                                    "note, here and wherever the script has one, as scripts for MariaDB mean them."};
// A script in UTF-8 holds letters that the program's code page lacks; each became a question mark.
inline constexpr Text kRevLettersBeyondCodePage{3287,
                                                "Line %LINENO%: the program's code page cannot hold the letters "
                                                "%LETTERS%, which were read as question marks"};
inline constexpr Text kRevIndexNameNotKept{3271,
                                           "Line %LINENO%, the name of Index '%INDEX%' of Table '%TABLE%' is left out "
                                           "of the scripts that the model writes: they name the index %CODE%."};
inline constexpr Text kRevIndexMethodLeftOut{
    3272, "Line %LINENO%, Index '%INDEX%' of Table '%TABLE%' is left out: the model holds no %KIND% index."};
inline constexpr Text kRevIndexColumnClauseLeftOut{3273,
                                                   "Line %LINENO%, %CLAUSE% of Column '%COLUMN%' in Index '%INDEX%' of "
                                                   "Table '%TABLE%' is left out: the model holds no such clause."};
// LIKE copies the columns of another table, so without it this table lacks all that it would have
// taken from there.
inline constexpr Text kRevLikeTableLeftOut{
    3274, "Line %LINENO%, LIKE %NAME% of Table '%TABLE%' is left out: the script has no such table."};
// With a shared sequence no number is drawn twice across the two tables; with one each, both may
// hold the same number.
inline constexpr Text kRevLikeSerialShared{
    3290,
    "Line %LINENO%, Column '%COLUMN%' of Table '%TABLE%' draws from the sequence "
    "of its column in '%PARENT%', which the model does not hold: the scripts "
    "that the model writes give it a sequence of its own."};
// The type is kept as it is. The extension has to be in the database before a written script
// creates the table.
inline constexpr Text kRevExtensionType{
    3291,
    "Line %LINENO%, the type %TYPE% of Column '%COLUMN%' of Table '%TABLE%' is made "
    "by the extension %EXTENSION%, which the model does not hold: the scripts that "
    "the model writes make no extension, and the table needs it."};
// Names the domain and the column, since one domain may serve many columns and its check is lost
// at each.
inline constexpr Text kRevDomainCheckLeftOut{
    3292,
    "Line %LINENO%, the check (%CHECK%) of the domain %TYPE% is left out of "
    "Column '%COLUMN%' of Table '%TABLE%': it says more than bounds and a list "
    "of values, which is all that a model holds."};
inline constexpr Text kRevViewColumnsLeftOut{
    3275,
    "Line %LINENO%, the names of the columns of View '%VIEW%' are left out: its query gives its columns other names, "
    "or its own."};
// Not a loss: the script itself ends without the table.
inline constexpr Text kRevScriptTableDropped{3199, "Line %LINENO%, Table '%TABLE%' is dropped by the script again."};

}  // namespace qv::text
