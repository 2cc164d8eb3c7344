/*
 * Supplies the desktop dialects' replacements for single steps of a generation run. Each function
 * sends its result to run.out, as finished lines or as an addition to the pending line, or sets
 * variables for a template expanded afterwards. The Access functions write procedure calls with
 * quoted arguments, and between the begin and end functions the script is indented as a procedure
 * body. The Visual Basic start also writes project files beside the script.
 */
#include "engine/sqlgen/desktop_writers.h"

#include "engine/core/files.h"
#include "engine/core/variables.h"
#include "engine/sqlgen/constraint_writers.h"
#include "engine/sqlgen/default_writers.h"
#include "engine/sqlgen/file_writers.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

constexpr std::size_t kProcedureIndent = 4;

// A call whose arguments are all texts.
std::string BasicCall(std::string_view procedure, std::initializer_list<std::string_view> arguments) {
    // The exchange hands out the blank once and a comma from then on; AccEndReference with the
    // argument FK1 becomes AccEndReference "FK1".
    std::string call(procedure);
    std::string_view separator = " ";
    for (const std::string_view argument : arguments) {
        call.append(std::exchange(separator, ", ")).append(StrQuote(argument, '"'));
    }
    return call;
}

std::string FieldList(const SqlRun& run, const ObjList<PdmColumn>& columns, char delimiter) {
    std::string list;
    for (const PdmColumn& column : columns) {
        // A delimiter of 0 means none: A and B give A;B with a semicolon, but AB with 0.
        if (!list.empty() && delimiter != 0) list += delimiter;
        list += SqlBareColumnName(run.target, column);
    }
    return list;
}

std::string_view ReferenceName(const SqlRun& run, const PdmReference& reference) {
    return run.definition.useTableCode ? reference.Code() : reference.Name();
}

// Any other rule gives an empty text that still takes its place among the arguments, so the delete
// word cannot slip into the update word's position.
std::string_view CascadeWord(PdmIntegrityRule rule) {
    return rule == PdmIntegrityRule::Cascade ? "cascade" : "";
}

// One that cannot be written has been reported; the script is of use without it.
void WriteProjectFile(const SqlRun& run, std::string_view path, std::string_view contents) {
    std::optional<FilStream> file = FilOpenStream(path, FilOpenMode::Create);
    if (!file) return;
    SqlScript out{run.target, std::move(*file)};
    SqlWriteTemplateText(out, contents);
    // Closing can fail too, so its result is tested and an incomplete file is removed.
    if (!out.stream.Close()) FilDeleteFile(path);
}

}  // namespace

void SqlFoxproCreateTableHead(SqlRun& run, const PdmTable&) {
    SqlWriteTemplateText(run.out, run.definition.createTable);
}

void SqlFoxproIndexColumn(SqlRun& run, const SqlIndex::Column& column) {
    const std::string name = SqlColumnName(run.target, *column.column);
    const char letter = SqlTypeLetter(*column.column);
    // COLUMN has to be changed before SqlIndexColumn runs. A numeric PRICE becomes STR(PRICE);
    // with a letter not handled here COLUMN keeps the value it had on entry.
    if (letter == 'N' || letter == 'F') VarSet("COLUMN", StrCat("STR(", name, ")"));
    if (letter == 'D') VarSet("COLUMN", StrCat("DTOC(", name, ")"));
    if (letter == 'L') VarSet("COLUMN", StrCat("IIF(", name, ",'T','F')"));
    SqlIndexColumn(run, column);
}

void SqlPdoxwinIndexOptions(SqlRun& run, const SqlIndex& index) {
    // Adds to the pending index line, so the head must already be there. A primary or
    // single-column index gets no name here.
    if (!index.primary && index.columns.size() > 1) run.out.pending += " to " + SqlIndexName(run.target, index);
}

void SqlAccessBeginScript(SqlRun& run) {
    SqlBeginScript(run);
    // Set after the opening text, and reset before the closing text, so that neither gets this
    // indent.
    run.out.indent = kProcedureIndent;
}

void SqlAccessEndScript(SqlRun& run) {
    run.out.indent = 0;
    SqlEndScript(run);
}

void SqlVbBeginScript(SqlRun& run) {
    const DbmDefinition& definition = run.definition;
    // Project files need all three templates. For a script C:\OUT\SHOP.BAS they become SHOP.mak,
    // SHOP.frm and help.frm in the same directory. The run must already have a path, as front() on
    // an empty list is undefined.
    if (!definition.customItem1.empty() && !definition.customItem2.empty() && !definition.customItem3.empty()) {
        const std::string& script = run.files.Paths().front();
        WriteProjectFile(run, FilReplaceExtension(script, "mak"), definition.customItem1);
        WriteProjectFile(run, FilReplaceExtension(script, "frm"), definition.customItem2);
        WriteProjectFile(run, FilJoinPath(FilGetDriveDir(script), "help.frm"), definition.customItem3);
    }
    SqlAccessBeginScript(run);
}

void SqlAccessCreateIndexHead(SqlRun& run, const SqlIndex& index) {
    VarSet("PRIMARYKEY", index.primary ? "primarykey" : "");
    VarSet("FOREIGNKEY", index.foreign ? "foreignkey" : "");
    if (run.definition.createIndex.empty()) return;
    ObjList<PdmColumn> columns;
    for (const SqlIndex::Column& entry : index.columns) columns.Append(*entry.column);
    // The field list is added after expansion and squeezing, so neither touches it. Columns A and
    // B with a semicolon as delimiter append , "A;B" to the line.
    SqlWriteLine(run.out, StrCat(SqlSqueezeOutsideQuotes(run.definition, VarExpandSql(run.definition.createIndex)),
                                 ", ", StrQuote(FieldList(run, columns, run.definition.indexDelimiter), '"')));
}

// One call holds a whole reference: name, child table and fields, then parent table and fields.
// Arguments go by position, and SqlAccess2WriteForeignKeys puts the parent first instead.
void SqlAccess1WriteForeignKeys(SqlRun& run, const PdmTable& table) {
    if (!run.options.foreignKey) return;
    const char delimiter = run.definition.keyDelimiter;
    for (const PdmReference& reference : SqlForeignKeysOf(run, table)) {
        const SqlKeyColumns columns = SqlReferenceKeyLists(reference);
        if (columns.child.empty()) continue;
        SqlWriteStatement(run.out, BasicCall("AccCreateReference",
                                             {ReferenceName(run, reference), SqlBareTableName(run.target, table),
                                              FieldList(run, columns.child, delimiter),
                                              SqlBareTableName(run.target, *reference.Parent()),
                                              FieldList(run, columns.parent, delimiter)}));
    }
}

// Spreads a reference over an opening call with the cascade words, a call for each joined pair,
// and a closing call. The repeated name ties them together.
void SqlAccess2WriteForeignKeys(SqlRun& run, const PdmTable& table) {
    if (!run.options.foreignKey) return;
    for (const PdmReference& reference : SqlForeignKeysOf(run, table)) {
        const std::string_view name = ReferenceName(run, reference);
        SqlWriteLine(run.out, BasicCall("AccCreateReference",
                                        {name, SqlBareTableName(run.target, *reference.Parent()),
                                         SqlBareTableName(run.target, table), CascadeWord(reference.updateRule),
                                         CascadeWord(reference.deleteRule)}));
        for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
            SqlWriteLine(run.out, BasicCall("   AccAddRefrCol", {name, SqlBareColumnName(run.target, joined.parent),
                                                                 SqlBareColumnName(run.target, joined.child)}));
        }
        SqlWriteLine(run.out, BasicCall("AccEndReference", {name}));
    }
}

void SqlAccess2AfterTable(SqlRun& run, const PdmTable& table) {
    const DbmDefinition& definition = run.definition;
    // The custom items serve here as table and column templates, while SqlVbBeginScript takes the
    // same members as project files. With both empty, not even the blank line is written.
    if (definition.customItem1.empty() && definition.customItem2.empty()) return;
    SqlWriteTemplateText(run.out, definition.customItem1);
    for (const PdmColumn& column : table.Columns()) {
        SqlSetColumnVariables(run, column, SqlPadding::None);
        SqlWriteTemplateText(run.out, definition.customItem2);
    }
    SqlWriteEmptyLine(run.out);
}

void SqlAccess2CreateView(SqlRun& run, const PdmView& view) {
    const std::string query = QryBuildSelectText(view.query, {.leadingText = false});
    if (run.definition.createView.empty() || TxtIsBlank(query)) return;
    SqlWriteTitle(run.out, text::kSqlTitleView);
    SqlWriteTemplateText(run.out, run.definition.createView);
    // A Basic string cannot run over a line break, so each line of the query gets its own call.
    for (const std::string_view line : StrSplit(query, kLineBreak)) {
        SqlWriteLine(run.out, BasicCall("   AccViewAddText", {line}));
    }
    SqlWriteLine(run.out, BasicCall("AccEndView", {SqlBareTableName(run.target, view)}));
    SqlWriteEmptyLine(run.out);
}

}  // namespace qv
