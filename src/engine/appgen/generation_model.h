// What one generation produces for the development tool, before it is produced: the application record, the
// main-window record and a window record for every chosen table, view and reference, each window with its ViewPanels;
// and which objects are chosen. Every setting comes from the model's extended attributes, read once per record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/appgen/viewpanel_sql.h"
#include "engine/core/bounded_text.h"
#include "engine/devtool/library.h"
#include "engine/pdm/model.h"

namespace qv {

struct AgnContext;

// What every generated record shares: the entry it becomes, the library it goes to (a position of the context's
// library list), whether it is generated, and the template its source is made from (an index of the context's
// templates).
struct AgnRecord {
    UlkEntry entry;
    std::size_t library = 0;
    bool generate = true;
    std::optional<std::size_t> templateIndex;
    Handle<ObjHeader> object;  // The model itself for the application and the main window.
};

// Which ViewPanel of its window a record is: a table's or view's only one, or a reference's master or detail.
enum class AgnViewPanelSide : int32_t { Own = 0, Master = 1, Detail = 2 };

struct AgnViewPanelEntry : AgnRecord {
    AgnViewPanelSide side = AgnViewPanelSide::Own;
    Handle<ObjHeader> dataObject;  // The table or view whose rows it shows.
    Handle<PdmReference> reference;
    std::vector<AgnKeyColumn> keyColumns;  // Made while the window is generated.
    BoundedText<8> style;
    bool keep = false;
    bool filled = false;  // False for one whose settings could not all be read; it is not generated.
};

// A window: of a table, a view or a reference, or the application's main window (which has no ViewPanels).
struct AgnObjectEntry : AgnRecord {
    BoundedText<50> title;
    std::vector<AgnViewPanelEntry> viewPanels;
};

struct AgnApplicationRecord : AgnRecord {
    BoundedText<50> title;
    BoundedText<20> profileName;  // The database profile the generation server builds ViewPanels under.
};

// The values are stored in the model.
enum class AgnSelectionMode : int32_t { All = 0, SubModel = 1, Changed = 2, Marked = 3 };

// Which objects get a window. The options dialog edits it and saves it with AgnSaveSelection.
struct AgnSelection {
    AgnSelectionMode mode = AgnSelectionMode::All;
    // Tables, views, references; they filter every mode but Changed.
    std::array<bool, 3> include = {true, true, true};
    Handle<MdlModel> subModel;
    std::string comparisonFile;  // The whole path.
    ObjList<> marked;            // Tables, then views, then references.
};

struct AgnGenerationModel {
    AgnSelection selection;
    // In the order they were made; records never move, so menu items may point at them.
    std::vector<std::unique_ptr<AgnObjectEntry>> entries;
};

// From the model's attribute and the settings; a sub-model that the settings name but the model lacks selects none.
void AgnLoadSelection(AgnSelection& selection, const PdmModel& model);
// Into the model and the settings. A sub-model mode without a sub-model, or a comparison without a file, is stored
// as All.
void AgnSaveSelection(const AgnSelection& selection, PdmModel& model);
// The candidates of the selection, before their own generate setting is asked: tables, views, references. None when
// the comparison file cannot be read (reported).
std::optional<std::vector<ObjHeader*>> AgnSelectionCandidates(const AgnSelection& selection, const PdmModel& model);

// Tables, views and references have windows.
bool AgnIsWindowObject(const ObjHeader& object);
// Whether the object's window is generated at all; false when it is not set.
bool AgnIsObjectGenerated(const ObjHeader& object);

// Rebuilds the window records from the selection: one for each candidate whose window is generated. False when the
// comparison file cannot be read (reported); the records are then empty.
[[nodiscard]] bool AgnBuildEntries(AgnContext& context);
// A new record of the generation model for a table, view or reference, filled from its attributes; null for any
// other object. A record whose settings cannot all be read is still listed.
AgnObjectEntry* AgnAddObjectEntry(AgnContext& context, ObjHeader& object);
// Fills it again from the object's attributes, ViewPanels included. False when a template or library cannot be had.
bool AgnFillObjectEntry(AgnContext& context, AgnObjectEntry& entry);
void AgnRemoveObjectEntry(AgnGenerationModel& generation, const AgnObjectEntry& entry);

[[nodiscard]] bool AgnFillMainWindowEntry(AgnContext& context, AgnObjectEntry& entry);
// False, reported, when no database profile is named anywhere.
[[nodiscard]] bool AgnFillApplicationEntry(AgnContext& context);

// The window's name and title go back into its object's attributes.
void AgnStoreObjectEntry(const AgnObjectEntry& entry);
// The profile name and the profile file, into the settings.
void AgnSaveApplicationSettings(const AgnApplicationRecord& application, const PdmModel& model);

// The first two window records of this name, ignoring case, and how many there are (at most 2).
struct AgnNamesakes {
    int32_t count = 0;
    std::array<AgnObjectEntry*, 2> entries = {nullptr, nullptr};
};
AgnNamesakes AgnFindEntriesByName(const AgnGenerationModel& generation, std::string_view name);
AgnObjectEntry* AgnFindEntryOfObject(const AgnGenerationModel& generation, const ObjHeader& object);
AgnObjectEntry* AgnFindEntryByName(const AgnGenerationModel& generation, std::string_view name);

// The attribute's text for the object, constants and message variables expanded; empty when it is not set.
std::string AgnAttrText(const ObjHeader& object, const Text& attribute);
// Without the message variables expanded.
std::string AgnAttrPlainText(const ObjHeader& object, const Text& attribute);

}  // namespace qv
