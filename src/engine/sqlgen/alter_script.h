// Modify Database's script as it is written, with what its run must know of it: the rows that it counts before anything
// changes, the tables and columns that it drops, and where it sets rows aside.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sqlgen/run.h"

namespace qv {

// A temporary table, as written, and the children of the table whose rows it keeps.
struct AltSetAside {
    std::string name;
    std::vector<std::string> children;
};

// A count of the rows of a table that would refer to no parent once the script has run, over the tables as they are
// before it runs.
struct AltOrphanCheck {
    const PdmTable* child = nullptr;
    std::string table;   // The child, as written.
    std::string parent;  // As written.
    std::string count;
};

// A table that the script makes anew, whose drop drops the triggers that the database has on it.
struct AltRebuiltTable {
    std::string table;  // As written.
    std::string bare;   // As the script names it, without quotes.
    // In lower case: the names that either model gives the triggers of the table and of its neighbours, of which the
    // log speaks, whether the script makes them again or not.
    std::vector<std::string> modelTriggers;
};

// A count of the rows whose value of a column would not fit the column as the script changes it, over the table as it
// is before the script runs.
struct AltFitCheck {
    const PdmColumn* column = nullptr;
    std::string table;  // As written.
    std::string name;   // The column, as written.
    std::string count;
};

// A table that the script makes again from the model, or whose columns it changes from the model: what the database
// has there beside the model is lost.
struct AltRemade {
    enum class Kind : uint8_t {
        Table,       // Made again: all that it has beside the model.
        Column,      // Declared again: its counter, ON UPDATE clause, collation and default.
        ColumnType,  // Given a new type: its collation.
    };
    Kind kind = Kind::Table;
    const PdmTable* table = nullptr;  // The current one.
    std::string name;                 // As written, before the script runs.
    std::string bareName;
    // The columns that it checks, by their bare names before the script runs: all that stay, for a table made again.
    std::vector<std::pair<std::string, const PdmColumn*>> columns;
};

struct AltWrittenScript {
    std::unique_ptr<SqlRun> run;  // Null after a failure, which has been reported.
    std::vector<AltOrphanCheck> orphanChecks;
    std::vector<AltFitCheck> fitChecks;
    std::vector<AltRemade> remade;
    std::vector<AltSetAside> temporaryTables;
    std::vector<std::string> droppedTables;
    std::vector<std::string> droppedColumns;
    std::vector<std::string> droppedViews;
    std::vector<AltRebuiltTable> rebuiltTables;
    std::string triggerFile;       // Empty without triggers to make again.
    bool triggersLeftOut = false;  // The log names triggers that may be lost, or stay behind.
};

// Checks the model, reads the archive that its options name, and writes the script, with the triggers that it makes
// again in a file of their own.
AltWrittenScript AltWriteAlterScript(PdmModel& model);

}  // namespace qv
