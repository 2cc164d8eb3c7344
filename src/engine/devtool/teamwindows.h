// The TeamWindows repository link: the repository's tables in the user's database hold property definitions, the
// values allowed for list properties and each column's property values for one working database. Generation writes
// the model's "SW_" column attributes there; reverse engineering defines those attributes from the repository's
// properties, makes constants of the list values and reads the column values back. Statements are prepared once for
// each run and every value travels as a bound parameter; each property is fetched once for a run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbaccess/statement.h"
#include "engine/pdm/model.h"

namespace qv {

// A row of sqlwin_properties.
struct TwPropertyRow {
    OdbText name{32};
    OdbLong itemIndex;
    OdbText itemName{32};
    OdbText validationType{10};
    OdbText defaultAllowed{1};
    OdbText description{254};
};

// A row of column_x_property. Values are read with as many characters as are written.
struct TwPropertyValueRow {
    OdbLong databaseNo;
    OdbText tableName{32};
    OdbText columnName{32};
    OdbText propertyName{32};
    OdbText value{60};
};

struct TwImportOptions {
    bool values = true;
    bool userAttributes = true;
    bool listsOfValues = true;
};

TwImportOptions TwReadImportOptions();
void TwWriteImportOptions(const TwImportOptions& options);

class TwStatements;

struct TwSession {
    TwSession(PdmModel& model, OdbConnection& connection);
    ~TwSession();

    PdmModel& model;
    OdbConnection& connection;
    std::string owner;  // Of the repository tables; empty where the data source has no owners.
    std::string workingDatabase;
    int32_t databaseNo = -1;
    std::string databaseUser;  // The working database's, which names its tables in the repository.
    char quote = ' ';          // A blank when the data source quotes nothing.
    bool failed = false;       // A statement failed in this run.
    bool listFailed = false;   // A list could not be read to its end; the run goes on and then fails.
    TwImportOptions imports;
    std::unique_ptr<TwStatements> statements;
};

// Learns the data source's quote character.
void TwBeginSession(TwSession& session);

// The owners of repository tables, each once. False, reported, when the catalog cannot be listed or holds no
// repository.
[[nodiscard]] bool TwListOwners(TwSession& session, std::vector<std::string>& owners);
// The working databases that the repository knows, each once. False, reported, when they cannot be selected.
[[nodiscard]] bool TwListDatabases(TwSession& session, std::vector<std::string>& databases);
// Where the data source quotes nothing, the owner must be a plain identifier, since it is written into statements.
[[nodiscard]] bool TwIsOwnerAcceptable(const TwSession& session, std::string_view owner);

// The type that TeamWindows gives a column of the data type; empty for a type it does not know.
std::string TwDataTypeOf(std::string_view dataType);

// The repository's name of a table of the working database: its user, a point and the table's code.
std::string TwRepositoryTableName(const TwSession& session, std::string_view tableCode);

// Writes one property value of a column, unless the repository lacks the property or refuses the value (reported,
// and the run goes on). False when the value was not written; a failed statement also sets the session's flag.
[[nodiscard]] bool TwSetColumnProperty(TwSession& session, std::string_view tableCode, std::string_view columnCode,
                                       std::string_view property, std::string_view value);

// Writes the values of every column; true when no statement failed. Leaves the transaction open.
[[nodiscard]] bool TwGenerate(TwSession& session);
// The run of the generation dialog's OK: in a transaction committed only after a whole run, with the outcome shown
// and, after success, the owner and the database remembered.
[[nodiscard]] bool TwRunGeneration(TwSession& session);

// Writes only into the model. False, reported, when a statement failed or a list could not be read.
[[nodiscard]] bool TwReverse(TwSession& session);
// The run of the reverse dialog's OK, with the outcome shown and the choices remembered.
[[nodiscard]] bool TwRunReverse(TwSession& session);

}  // namespace qv
