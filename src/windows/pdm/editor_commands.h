// The physical editor's own commands, for editor.cpp.
#pragma once

#include "engine/diagram/editing/mouse.h"
#include "windows/pdm/editor.h"

namespace qv {

CommandTable<PdmEditorState>& PdmCommands();
std::span<const Text> PdmCommandLines();

// What one of the model tools opens on a symbol, or without one on the model.
void PdmOpenSymbolDialog(PdmEditorState& editor, const SymSymbol* symbol, GedTool kind);

}  // namespace qv
