// The physical options of tables and indexes, by the queries that the definition gives.
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/pdm/model.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/catalog/readers.h"

namespace qv {
namespace {

// Fills the physical options of a table or an index by running a query that the definition
// supplies and parsing its text against the definition's option template. Both public readers take
// one path: they set the variables USER, TABLE and, for an index, INDEX, and only then call
// ReadOptionText, which expands them in the query. A query that fails is reported and leaves the
// options as they were, for the return value tells only whether the run was stopped.
constexpr RevReader kTableOptionsReader{text::kRevSelectTableOptions, text::kRevFetchTableOptions, false};
constexpr RevReader kIndexOptionsReader{text::kRevSelectIndexOptions, text::kRevFetchIndexOptions, false};

// Physical options by the definition's query, its variables filled with the names of the table and index.
std::optional<std::string> ReadOptionText(RevOdbcRun& run, const std::string& query, const RevReader& reader) {
    const OdbStatement statement = OdbPrepareExecute(run.connection, VarExpandText(query));
    if (!statement) {
        std::ignore = RevReportSqlError(run, reader.select);
        return std::nullopt;
    }
    RevProgressStep(run);
    std::optional<std::string> text;
    // The callback asks for no second row, so the loop's own result says nothing useful: what
    // counts is whether text was filled.
    std::ignore = RevEachRow(run, statement, {reader.select, reader.fetch, false, false}, [&] {
        text = OdbGetLongText(run.connection, statement, 1);
        if (!text) std::ignore = RevReportSqlError(run, reader.fetch);
        return false;
    });
    // An empty text counts as none, so the caller does not overwrite the options.
    return text && !text->empty() ? text : std::nullopt;
}

}  // namespace

bool RevReadTableOptions(RevOdbcRun& run, RevTableEntry& entry) {
    const std::string& query = run.run.definition.tableOptionQuery;
    if (!run.options.options || query.empty()) return true;
    VarSetWhole("USER", RevLiteralInside(run, entry.owner));
    VarSetWhole("TABLE", RevLiteralInside(run, entry.name));
    if (const std::optional<std::string> text = ReadOptionText(run, query, kTableOptionsReader)) {
        entry.table->options = OptParseOptionText(run.run.definition.tableOptions.optionTemplate, *text, true);
    }
    return !RevIsStopped(run);
}

bool RevReadIndexOptions(RevOdbcRun& run, RevTableEntry& entry, PdmIndex& index) {
    const std::string& query = run.run.definition.indexOptionQuery;
    if (!run.options.options || query.empty()) return true;
    VarSetWhole("USER", RevLiteralInside(run, entry.owner));
    VarSetWhole("TABLE", RevLiteralInside(run, entry.name));
    // The query finds the index by its code, which must therefore be set before this call.
    VarSetWhole("INDEX", RevLiteralInside(run, index.Code()));
    if (const std::optional<std::string> text = ReadOptionText(run, query, kIndexOptionsReader)) {
        index.options = OptParseOptionText(run.run.definition.indexOptions.optionTemplate, *text, true);
    }
    return !RevIsStopped(run);
}

}  // namespace qv
