// The link to the dictionary program, which keeps models in a shared dictionary, and the file dialogs from which it is
// reached. A kind is the usual extension of what is asked for: "CDM", "PDM", "ERX" ... Failures are reported here.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/modelkit/model_file.h"

namespace qv {

// With an Extract button, and a Help button for a topic that is not 0. The file can be read.
[[nodiscard]] std::optional<std::string> DicChooseFileToOpen(HWND owner, const Text& title, std::string_view kind,
                                                             std::string_view filter, int helpContext = 0);
// With a Consolidate button if it is offered, and Help as above. It does not ask about replacing a file.
[[nodiscard]] std::optional<SaveChoice> DicChooseFileToSave(HWND owner, const Text& title, std::string_view filter,
                                                            std::string_view proposed, bool offerConsolidate = true,
                                                            int helpContext = 0);

// Whether the dictionary program can be started: its directory is set. Says so when not.
[[nodiscard]] bool DicCanStartDictionary();
// The main window of a companion program whose directory is the key Home of that section; started if need be.
HWND DicStartProgram(HWND owner, std::string_view windowClass, std::string_view section, std::string_view exeName);
// The file that the dictionary wrote. Without a name it is asked for a default one.
[[nodiscard]] std::optional<std::string> DicRequestExtract(HWND owner, std::string_view kind,
                                                           std::string_view name = {});
[[nodiscard]] bool DicPokeConsolidate(HWND owner, std::string_view path);

// The engine's questions about files.
class ModelFileDialogs : public ModelFilePrompter {
public:
    explicit ModelFileDialogs(HWND owner) : owner_(owner) {}

    std::optional<std::string> ChooseFileToOpen(const ModelFileKind& kind, const Text& title) override;
    std::optional<std::string> ChooseFileToDelete(const ModelFileKind& kind) override;
    std::optional<SaveChoice> ChooseFileToSave(const ModelFileKind& kind, std::string_view proposed) override;
    bool Consolidate(const ModelFileKind& kind, std::string_view path) override;

    bool offerConsolidate = true;
    // The dictionary may have changed this file, so its window is to be opened anew.
    std::optional<std::string> consolidated;

private:
    HWND owner_;
};

}  // namespace qv
