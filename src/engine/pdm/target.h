// The DBMS that a physical model is written for: choosing and loading its definition, and its data types.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelkit/data_types.h"
#include "engine/pdm/model.h"

namespace qv {

// Makes it the root's definition and starts the generation options afresh. The model's own template texts pass to the
// items of the same names. The triggers of single tables are in the old DBMS's language: they go, unless the DBMS is
// the same.
void PdmSetDbmsDefinition(PdmModel& model, DbmDefinition definition);
// The same from a file. A file that is no definition is reported, and changes nothing.
[[nodiscard]] bool PdmLoadDbmsDefinition(PdmModel& model, std::string_view path);

// Asks the user for a definition file; nothing when the user gives up.
using PdmDbmsChooser = std::function<std::optional<std::string>()>;

// Loads the definition that the model names, else those that the user chooses until one loads. False when the user
// gives up, or there is no chooser to ask.
[[nodiscard]] bool PdmAskDbmsDefinition(PdmModel& model, const PdmDbmsChooser& choose);

// What a "Database Name" list shows.
struct PdmDbmsChoices {
    std::vector<std::string> names;
    std::size_t selected = 0;
};

// Scans the directory, by default the definition directory. `current` stays selected if it is there; when it is empty,
// the DBMS chosen last time is.
PdmDbmsChoices PdmListDbmsChoices(std::string_view current = {}, std::string_view directory = {});
// The name under which the last scan listed this definition file.
std::optional<std::string> PdmFindDbmsByPath(std::string_view path);
// The definition file of a listed name, which is remembered for next time. An unknown name is reported.
[[nodiscard]] std::optional<std::string> PdmGetChosenDbms(std::string_view name);

// The types that the column and domain dialogs offer.
std::vector<std::string> PdmListPhysicalTypes(const DbmDefinition& definition);
// The type of a new column or domain.
DataTypeFields PdmGetDefaultDataType(const DbmDefinition& definition);
// The plain type of a column that refers to a serial one; nothing when the type is not serial.
std::optional<std::string> PdmConvertSerialForeignKeyType(const DbmDefinition& definition, std::string_view type);
// Whether the column's type is a serial one, whose values the database counts out.
bool PdmHasSerialType(const PdmColumn& column);
// Gives a column that type, when it has a serial one.
void PdmDropSerialType(PdmColumn& column);

}  // namespace qv
