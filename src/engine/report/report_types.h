// Report types, which the user sees as "Report Styles": named sets of report settings kept in a settings file of each
// report kind ("cdmrpt.ini", "pdmrpt.ini"). A type holds the layout every report shares (fonts, margins, page break,
// bands, listing mode, order) and the sections and card options of its kind, which the kind reads and writes itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/report/engine.h"

namespace qv {

// The longest name of a report type: what the dialog's field takes, and what a name read from the file is cut to.
inline constexpr std::size_t kRptMaxTypeName = 30;

// What a report kind keeps in its types besides the common layout.
class RptKind {
public:
    virtual ~RptKind() = default;
    virtual std::string_view Name() const = 0;  // "cdm" or "pdm".
    virtual void ReadType(std::string_view file, std::string_view type) = 0;
    virtual void WriteType(std::string_view file, std::string_view type) const = 0;
    virtual void DeleteType(std::string_view file, std::string_view type) const = 0;
};

std::string RptSettingsFile(const RptKind& kind);

// The layout and switches back to their defaults; the margins stay.
void RptResetTypeSettings(RptSettings& settings);
// A key the file lacks leaves fonts and switches as they are and gives margins their defaults, as does a margin that
// leaves no room for text.
void RptLoadType(RptSettings& settings, RptKind& kind, std::string_view type);
void RptStoreType(const RptSettings& settings, const RptKind& kind, std::string_view type);

// The types of a kind's file in their order, and the one shown first.
struct RptTypeList {
    std::vector<std::string> names;
    std::string current;  // Empty: none.
};
RptTypeList RptReadTypeList(const RptKind& kind);
// The type shown is the one loaded: the default when it is listed, else the first.
void RptLoadCurrentType(RptTypeList& list, RptSettings& settings, RptKind& kind);
// Selects another type and loads it. Nothing is written until the type is saved.
void RptChooseType(RptTypeList& list, RptSettings& settings, RptKind& kind, std::string_view type);
// The Save button: a new name adds a type (or, when the user says so, renames the current one), the current name
// keeps it, and an empty name deletes it. The settings in memory go into the type that is then current, which
// becomes the default. False when the user cancelled.
bool RptSaveType(RptTypeList& list, RptSettings& settings, RptKind& kind, std::string_view typed);

}  // namespace qv
