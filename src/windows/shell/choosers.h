// The file and directory choosers: the system's open-file dialog, with the program's hooks.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"

namespace qv {

namespace text {
inline constexpr Text kFilChooseDirectory{22103, "Choose a Directory"};
inline constexpr Text kFilChooseToSave{22105, "Choose the Name of the File to be Saved"};
inline constexpr Text kFilChooseToLoad{22106, "Choose the Name of the File to be Loaded"};
inline constexpr Text kFilChooseFile{22107, "Choose a File"};
}  // namespace text

// The usual hook, for other hooks to pass on to. It gives a name typed without extension that of the chosen type.
UINT_PTR CALLBACK FilChooserHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct FilChooserOptions {
    int helpContext = 0;  // Not 0: the chooser has a Help button.
    LPOFNHOOKPROC hook = FilChooserHookProc;
};

// A filter is pairs of text and pattern, each ended by its last character: "CDM Model (*.cdm)|*.cdm|All (*.*)|*.*|".
// `path` is offered first. The chosen file need not exist, and its directory becomes current. Nothing after Cancel.
[[nodiscard]] std::optional<std::string> FilChooseFile(HWND owner, const Text& title, std::string_view filter,
                                                       std::string_view path = {},
                                                       const FilChooserOptions& options = {});
[[nodiscard]] std::optional<std::string> FilChooseDirectory(HWND owner, const Text& title,
                                                            std::string_view directory = {}, int helpContext = 0);

// As the functions of these names in the engine, after asking for the file.
[[nodiscard]] std::optional<std::string> FilLoadTextFile(HWND owner);
bool FilSaveTextFile(HWND owner, std::string_view text);

// "cdm" for "CDM Model (*.cdm)"; empty for a type that stands for any extension.
std::string FilExtensionOfType(std::string_view type);

}  // namespace qv
