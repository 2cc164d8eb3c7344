// The question that starts the generator when tables, views or references of the diagram are selected: generate
// those, or what the model's own selection gives.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qv {

class GedDocument;
class PdmModel;

enum class AgnSelectionAnswer { Cancel, Previous, Diagram };

// The selected symbols of the diagram that show a table, a view or a reference.
int32_t AgnCountSelectedObjects(const GedDocument& document);
// Every table, view and reference drawn in the diagram is marked when its symbol is selected, and the model's
// selection becomes the marked objects. An object drawn twice takes the state of its last symbol.
void AgnMarkSelectedObjects(const GedDocument& document, PdmModel& root);
// Asks only when the diagram has such symbols, and marks them when the user says so. False when cancelled.
[[nodiscard]] bool AgnAskSelection(HWND owner, GedDocument& document, PdmModel& root);
// The question alone, dialog 1004.
AgnSelectionAnswer AgnRunSelectionDialog(HWND owner, bool modelHasSelection);

}  // namespace qv
