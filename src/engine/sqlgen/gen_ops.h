// The table of statement writers. It is filled for each run: from the definition's templates and switches, and then
// with the writers of particular systems. A writer finds the variables of its object set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/pdm/objects.h"

namespace qv {

struct SqlRun;

// An index of the model, or the one that stands in for an alternate key.
struct SqlIndex {
    struct Column {
        const PdmColumn* column = nullptr;
        bool ascending = true;
    };

    const PdmTable* table = nullptr;
    std::string_view code;
    std::string_view options;
    std::vector<Column> columns{};
    bool primary = false;
    bool foreign = false;
    bool unique = false;
    bool cluster = false;
    bool forAltKey = false;
};

// Calling an empty slot does nothing.
template <typename... Objects>
struct SqlOp {
    using Writer = void (*)(SqlRun&, const Objects&...);

    SqlOp(Writer chosen = nullptr) : writer(chosen) {}
    SqlOp(std::nullptr_t) {}
    explicit operator bool() const { return writer != nullptr; }
    void operator()(SqlRun& run, const Objects&... objects) const {
        if (writer) writer(run, objects...);
    }

    Writer writer = nullptr;
};

// Only the steps that differ between targets have a slot; the others are called by their names.
struct SqlGenOps {
    SqlOp<> beginScript;
    SqlOp<> endScript;
    SqlOp<> writeUserTypes;

    SqlOp<PdmTable> createTable;
    SqlOp<PdmTable> createTableHead;
    SqlOp<PdmColumn> columnDefinition;
    SqlOp<PdmColumn> columnDefault;
    SqlOp<PdmColumn> columnCheck;
    SqlOp<PdmTable> tableOptions;
    SqlOp<PdmTable> afterTable;

    SqlOp<PdmTable> primaryKeyClause;
    SqlOp<PdmTable> primaryKeyStatement;
    SqlOp<PdmReference> foreignKeyClause;
    SqlOp<PdmTable> foreignKeysInTable;
    SqlOp<PdmReference> foreignKeyStatement;
    SqlOp<PdmTable> writeForeignKeys;

    SqlOp<SqlIndex> createIndex;
    SqlOp<SqlIndex> createIndexHead;
    SqlOp<SqlIndex::Column> indexColumn;
    SqlOp<SqlIndex> indexOptions;

    SqlOp<PdmView> createView;

    bool closesStatements = true;  // Otherwise tables get no closing parenthesis, and they and indexes no terminator.
};

// Fills the run's table. Some systems also overrule switches of its definition and options.
void SqlSelectGenOps(SqlRun& run);

}  // namespace qv
