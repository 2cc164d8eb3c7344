// What the user chose for the generation of a physical model's scripts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/object.h"
#include "engine/dbms/definition.h"

namespace qv {

// The objects that a run is limited to; without a list it takes them all.
using SqlSelection = std::optional<std::vector<Handle<ObjHeader>>>;

struct SqlTriggerOptions {
    std::string scriptName;
    bool oneFileOnly = true;
    bool openDatabase = false;
    bool closeDatabase = false;
    bool dropProcedure = false;
    bool createProcedure = true;
    bool dropTrigger = false;
    bool createTrigger = true;

    bool forInsert = true;
    bool forUpdate = true;
    bool forDelete = true;
    bool columnCannotBeModified = true;
    bool parentMustExist = true;
    bool cannotChangeParent = true;
    bool updateRestrict = true;
    bool updateCascade = true;
    bool deleteRestrict = true;
    bool deleteCascade = true;
    bool deleteSetNull = true;

    bool standardErrorMessages = true;  // Otherwise they come from the message table.
    NameText messageTable;
    NameText messageNumberColumn;
    NameText messageTextColumn;

    SqlSelection tables;
    SqlSelection procedures;
};

struct SqlGenOptions {
    std::string scriptName;
    std::string scriptDirectory;
    bool oneFileOnly = true;

    bool createTablespace = false;
    bool createStorage = false;
    bool createDatabase = false;
    bool openDatabase = false;
    bool closeDatabase = false;

    bool createTable = true;
    bool primaryKey = false;
    bool foreignKey = false;
    bool alternateKey = false;
    bool check = false;
    bool defaultValue = false;
    bool userDefinedType = false;

    bool createView = false;
    bool commentOnTable = false;
    bool commentOnColumn = false;
    bool commentOnView = false;

    bool primaryKeyIndex = true;
    bool foreignKeyIndex = true;
    bool alternateKeyIndex = true;
    bool otherIndexes = true;

    bool dropTablespace = false;
    bool dropStorage = false;
    bool dropDatabase = false;
    bool dropTable = false;
    bool dropIndex = false;
    bool dropView = false;

    SqlSelection tables;

    bool addTitles = true;
    bool useNames = false;
    bool uppercase = false;
    bool lowercase = false;
    bool noAccent = false;
    bool ansiCharacters = false;
    bool physicalOptions = false;
    bool odbcSyntax = false;
    bool executeDirectly = false;

    SqlTriggerOptions triggers;

    std::string alterScriptName;
    std::string archivePath;
    bool tableModification = true;
    bool indexModification = true;
    // The model's triggers for the tables that Modify Database drops or renames, whatever the database had.
    bool remakeTriggers = false;
};

// The settings key of the No Accent option.
inline constexpr std::string_view kSqlNoAccentKey = "PdmNoAccent";

// The options that a model starts with on this target.
SqlGenOptions SqlInitGenOptions(const DbmDefinition& definition);

}  // namespace qv
