// The description of a target DBMS, read from its definition file: limits, syntax switches, the templates with which
// scripts are written, data types and trigger templates. definition_reader.cpp has the keyword of each member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/dbms/trigger_library.h"
#include "engine/dbms/type_pattern.h"

namespace qv {

// No name limit of a definition is larger.
inline constexpr int32_t kDbmLongestName = 30;

using DbmExtension = BoundedText<3>;

// The physical options of one kind of object.
struct DbmOptions {
    std::string optionTemplate;  // Which options exist; see options.h.
    std::string defaultText;     // The option text of a new object.
};

// A plain value: a run that needs other switches works on a copy. An empty text is an absent one, and the lines of a
// text are joined by CR LF.
struct DbmDefinition {
    std::string path;
    TrgTemplateLibrary triggerLibrary;

    // Identity.
    std::string product;
    std::string version;
    std::string dbmsName;
    std::string dbmsAlias;   // Selects the statement writers of particular systems.
    bool sqlSupport = true;  // Accepts SQL through ODBC.

    // Syntax. A character that the file leaves empty is 0.
    char terminator = ';';
    std::string blockTerminator;
    bool useBlockTerminator = false;
    char delimiter = ',';
    char indexDelimiter = ' ';
    char keyDelimiter = ' ';
    char quote = '\'';
    char sqlContinue = 0;
    std::string illegalChars;
    char defaultChar = '_';  // Takes the place of an illegal character.
    int32_t maxTableLength = kDbmLongestName;
    int32_t maxIndexLength = kDbmLongestName;
    int32_t maxColumnLength = kDbmLongestName;
    int32_t maxConstraintLength = kDbmLongestName;
    int32_t maxIndexColumns = 16;
    std::string header;
    std::string footer;
    bool useTableCode = true;
    bool useColumnCode = true;
    bool addQuote = false;
    std::vector<std::string> reservedWords;  // Names that a script quotes, in the order of StrCompareNoCase.
    bool caseSensitiveTables = false;        // The server tells tables apart by the case of their names.
    // The server turns a name written without quotes into one case, so that only a quoted one keeps "Order" apart
    // from ORDER.
    bool foldsUnquotedNames = false;
    bool uppercaseOnly = false;
    bool lowercaseOnly = false;

    // What the DBMS can do.
    bool enableTableParentheses = true;
    bool enableNotNull = true;
    bool enableNull = false;
    bool enableOption = false;
    bool enableIntegrity = true;
    bool enablePrimaryKey = false;
    bool pkInTable = true;
    bool pkAutoIndex = false;
    bool enableForeignKey = false;
    bool enableForeignKeyName = false;
    bool fkInTable = false;
    bool fkAutoIndex = false;
    bool enableReferenceRules = false;  // Update and delete rules are written only where the file asks for them.
    bool enableDeferral = false;        // A reference's check may be put off to the end of the transaction.
    bool enableUniqueConstraint = false;
    bool enableDefault = false;
    bool defaultAtEnd = true;
    std::string reservedDefaults;
    bool enableCheck = false;
    bool checkNull = false;
    bool enableConstraintName = false;
    bool constraintNameAtEnd = true;
    bool enableIndex = true;
    bool nonUniqueIndexName = false;
    bool indexesShareTableNames = false;  // An index may not have the name of a table or view.
    bool enableIndexParentheses = true;
    bool enableUnique = true;
    bool enableCluster = true;
    bool enableAscDesc = true;
    bool enableAlter = true;
    bool alterAddConstraint = false;

    // Script files.
    bool enableMultiFile = false;
    bool convertText = true;  // Scripts are written in the OEM character set.
    bool utf8Text = false;    // Scripts are written in UTF-8, in which the server keeps its names.
    std::string setCharset;   // Says a script's character set to whatever client runs it.
    // Sets up the client that runs a script, at the head of every script: SQL*Plus's "set define off". A script that
    // the program runs itself leaves it out, and skips it where a user runs a script.
    std::string clientSetup;
    DbmExtension scriptExtension = "sql";
    DbmExtension tableExtension = "tab";
    DbmExtension reverseExtension;
    std::string startCommand;
    std::string remark;
    std::string usageOneFile;
    std::string usageManyFiles;

    // User-defined types, with their defaults and rules.
    bool enableUserType = false;
    int32_t maxUserTypeLength = kDbmLongestName;
    std::string userTypeName;
    int32_t maxDefaultLength = kDbmLongestName;
    std::string userTypeDefaultName;
    std::string columnDefaultName;
    int32_t maxRuleLength = kDbmLongestName;
    std::string userTypeRuleName;
    std::string columnRuleName;

    // Statement templates.
    std::string createTablespace;
    std::string dropTablespace;
    std::string createStorage;
    std::string dropStorage;
    std::string createDatabase;
    std::string dropDatabase;
    std::string openDatabase;
    std::string closeDatabase;
    std::string tableAndIndexesHeader;
    std::string tableAndIndexesFooter;
    std::string tableHeader;
    std::string tableFooter;
    std::string createTable;
    std::string tableColumn;
    std::string dropTable;
    std::string tableComment;
    std::string columnComment;
    std::string viewComment;
    std::string indexHeader;
    std::string indexFooter;
    std::string createIndex;
    std::string cluster;
    std::string indexColumn;
    std::string dropIndex;
    std::string createView;
    std::string dropView;
    std::string viewCheck;
    bool viewCheckUpdatable = false;  // The server refuses the check option of a view that it cannot update;
    bool viewCheckJoin = true;        // and it can update through a join.
    std::string commit;

    // Physical options.
    DbmOptions databaseOptions;
    DbmOptions tablespaceOptions;
    DbmOptions storageOptions;
    DbmOptions tableOptions;
    DbmOptions primaryKeyOptions;
    DbmOptions altKeyOptions;
    DbmOptions indexOptions;

    // What the expression editors offer.
    std::string groupFunctions;
    std::string numberFunctions;
    std::string charFunctions;
    std::string dateFunctions;
    std::string convertFunctions;
    std::string otherFunctions;
    std::string operators;

    // Free templates for the writers of particular systems.
    std::string customItem1;
    std::string customItem2;
    std::string customItem3;
    std::string customItem4;
    std::string customItem5;
    std::string customItem6;
    std::string customItem7;
    std::string customItem8;

    // Data types.
    TypPatternMap conceptualToPhysical;
    TypPatternMap physicalToConceptual;
    TypPatternMap physicalToHost;  // To the type that trigger templates give a column.

    // Triggers and procedures.
    bool enableTrigger = false;
    bool enableProcedure = false;
    bool enableFunction = false;
    int32_t maxTriggerLength = kDbmLongestName;
    int32_t maxProcedureLength = kDbmLongestName;
    DbmExtension triggerExtension;
    std::string dropTrigger;
    std::string dropProcedure;
    std::string dropFunction;
    std::string triggerUsageOneFile;
    std::string triggerUsageManyFiles;

    // Alteration: whole statements, then the frame of an alteration and the clauses inside it.
    // Drops the tables that an alteration removes or makes anew, in place of the drop of creation: where that takes
    // dependent views along, this one lets the server refuse, and they stay. It takes along the table's triggers, and
    // may take the triggers of the tables related to it, which name it: the alteration makes all of them again.
    std::string altDropTable;
    std::string renameTable;
    std::string renameColumn;
    std::string addColumn;
    std::string modifyColumn;
    std::string dropColumn;
    std::string alterTableHeader;
    std::string alterTable;
    std::string alterTableFooter;
    std::string altRenameColumn;
    std::string altAddColumn;
    std::string altModifyColumn;
    std::string altDropColumn;
    // A column changed in place, where the server can: `altRedeclareColumn` opens the column's whole definition, as in
    // its table's statement, which the server takes in place of the one it has; else each change has its own clause.
    // A change without its clause, and any change to a column of a key, rebuilds the table.
    std::string altRedeclareColumn;
    std::string altColumnType;
    bool altTypeWidensOnly = false;  // The type clause serves only a type that keeps its name and loses no digit.
    std::string altSetDefault;
    std::string altDropDefault;
    std::string altSetNotNull;
    std::string altDropNotNull;
    // A statement that fails where %ROWS%, a query of the rows whose value of %COLUMN% would not fit the column as the
    // script changes it, counts more than none: it runs before anything changes.
    std::string altCheckValuesFit;
    // Once for each serial column of a rebuilt table, after its rows are back: moves its counter past them.
    std::string restartSerial;
    // Where foreign keys go unchecked while tables come and go: a statement that fails where %ORPHANS%, a query of the
    // rows that come back into the table and refer to no row of their parent, counts more than none.
    std::string altCheckForeignKey;
    // Where a table is made anew and its drop drops its triggers: a statement that fails where the database has a
    // trigger on %TABLE% whose name, in lower case, is not one of %TRIGGERS%, the literals of those that the script
    // makes again, and names it.
    std::string altCheckTriggers;

    // Queries by which reverse engineering reads physical options.
    std::string tableOptionQuery;
    std::string indexOptionQuery;
};

// Reads a definition file and the user's override file beside it. Reports a file that is not a definition, or lacks
// what a generation needs.
[[nodiscard]] std::optional<DbmDefinition> DbmReadDefinitionFile(std::string_view path);

// The same from the bytes of the two files, without a message.
[[nodiscard]] std::optional<DbmDefinition> DbmParseDefinition(std::string_view bytes,
                                                              std::string_view overrideBytes = {});

// The DBMS name of a file that starts like a definition, which is much cheaper than reading it.
[[nodiscard]] std::optional<NameText> DbmCheckDefinitionFile(std::string_view path, bool reportError);

}  // namespace qv
