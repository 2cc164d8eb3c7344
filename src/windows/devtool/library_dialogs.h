// The dialogs over the development tool's libraries: a ViewPanel and two of its columns for a drop-down edit
// style, a template entry of a template library, and one error of an entry that could not be compiled.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/bounded_text.h"
#include "engine/devtool/library.h"

namespace qv {

inline constexpr std::size_t kKfMaxLibraryPath = 120;

struct KfViewPanelChoice {
    std::string library;  // Up to kKfMaxLibraryPath.
    NameText viewPanel;
    NameText displayColumn;
    NameText dataColumn;
};

struct KfTemplateChoice {
    std::string library;
    BoundedText<40> name;
    int32_t kind = kUlkApplication;  // Application, menu or window.
};

// OK stores the choice, and the library in the settings. False, and nothing stored, after Cancel or when the
// libraries cannot be reached.
bool KfRunVpColumnsDialog(HWND owner, KfViewPanelChoice& choice);
bool KfRunTemplateListDialog(HWND owner, KfTemplateChoice& choice);
// The error's message, and the entry's source with the caret at the error. Without an error, that the entry of
// the message variables EntryType and EntryName failed.
void KfShowCompileError(HWND owner, const UlkCompileError* error, const UlkEntry& entry);

// A library file, starting from the current one; its path cut to kKfMaxLibraryPath.
std::optional<std::string> KfChooseLibraryFile(HWND owner, std::string_view current);

// An empty selection at the column of the line, which counts from 1.
void KfEditSetCaret(HWND dialog, int control, int32_t line, int32_t column);

}  // namespace qv
