// Command 4093 of the physical model, the application generator, in the Kestrelforge edition.
#pragma once

namespace qv {

class PdmEditorState;

// The question about the diagram's selection, then the main dialog and the options, as often as the options are
// confirmed.
void AgnRunGenerator(PdmEditorState& editor);
// In the edition only; nothing otherwise.
bool AgnAddCommands();

}  // namespace qv
