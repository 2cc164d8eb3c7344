// The commands of the development-tool links in the physical model's menu, and the interface program that carries
// the links which the program does not make itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class PdmEditorState;

// "-m PRG -f <copy> -n <model> -w <frame>", each path quoted as the command line needs it, and " -c <file>" for the
// file that the program writes back.
std::string XlkCommandLine(std::string_view module, std::string_view modelCopy, std::string_view modelName,
                           int32_t frame, std::optional<std::string_view> extraFile = {});

// Starts the interface program on a copy of the model and waits until its window has closed. False, reported, when
// it could not be started, and when the copy could not be written.
bool XlkRunInterfaceProgram(PdmEditorState& editor, std::string_view module,
                            std::optional<std::string_view> extraFile = {});

// The Kestrelforge catalog commands, which the tool's attribute dialogs also run. True when the run succeeded.
bool KfGenerateCommand(PdmEditorState& editor);
bool KfReverseCommand(PdmEditorState& editor);

bool XlkAddCommands();

}  // namespace qv
