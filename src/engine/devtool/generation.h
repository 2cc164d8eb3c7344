// Catalog generation: the Kestrelforge attributes of the model's tables and columns become rows of the tool's catalog
// tables, each replacing the row of the same key after a question; and catalog reverse engineering, which reads the
// rows back into attribute values, constants and, where a value came from one of the model's properties, that
// property. A generation is one transaction where the data source has them.
#pragma once

#include <array>
#include <memory>

#include "engine/devtool/catalog.h"
#include "engine/exattr/kf_styles.h"
#include "engine/modelkit/merge_questions.h"

namespace qv {

enum class KfRowKind { Table, Column, Format, ValidRule, EditStyle };

// The answers of one dialog opening, which "Yes To All" and "No To All" set for the rows of one kind.
struct KfReplaceAnswers {
    std::array<bool, 5> yesToAll{};
    std::array<bool, 5> noToAll{};
};

struct KfCatGeneration {
    KfCatSession& session;
    MergePrompter& prompter;
    KfReplaceAnswers answers;
    bool cancelled = false;
};

// The rows that the model gives. The text variables of the object's table (and column) are set first.
std::unique_ptr<KfCatTableRow> KfCatBuildTableRow(const KfCatSession& session, const PdmTable& table);
std::unique_ptr<KfCatColumnRow> KfCatBuildColumnRow(const KfCatSession& session, PdmColumn& column);
void KfSetTableVariables(const PdmTable& table);
void KfSetColumnVariables(const PdmColumn& column);

// The catalog rows of a style of the model's library, from its head on while the sequence goes on; none without a
// head.
std::vector<KfCatEditRow> KfCatEditRowsFromLibrary(KfStyleLibraries& libraries, std::string_view name);

// Catalog units of a width or a height of the tool's cells, and back.
int16_t KfSizeToCatUnits(double value, bool isWidth);
double KfCatUnitsToSize(int32_t value, bool isWidth);
// A label template less its trailing blanks and colons.
std::string_view KfTrimLabelTemplate(std::string_view text);

// Writes the rows; true when nothing failed and nobody cancelled. Leaves the transaction open.
[[nodiscard]] bool KfCatGenerate(KfCatGeneration& generation);
// The run of the dialog's button: in a transaction that is committed only after a whole run, with the outcome shown
// and, after success, the options remembered.
[[nodiscard]] bool KfCatRunGeneration(KfCatGeneration& generation);

// Writes only into the model. False, reported, when a select failed.
[[nodiscard]] bool KfCatReverse(KfCatSession& session);
// The run of the reverse dialog's OK, with the outcome shown and the options remembered.
[[nodiscard]] bool KfCatRunReverse(KfCatSession& session);

// Runs the work with auto-commit off where the data source has transactions, and commits only when it succeeded;
// a failed commit is shown and rolled back.
[[nodiscard]] bool KfRunInTransaction(OdbConnection& connection, const std::function<bool()>& work);

}  // namespace qv
