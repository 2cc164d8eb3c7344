/*
 * Helpers for attribute dialogs: completing a choice list, browsing for and checking a library
 * path, and finding a model's editor through its document.
 */
#include "windows/devtool/attribute_fields.h"

#include <algorithm>

#include "engine/core/variables.h"
#include "engine/devtool/texts.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/document.h"
#include "windows/devtool/attribute_texts.h"
#include "windows/pdm/editor.h"
#include "windows/shell/choosers.h"

namespace qv {

KfTextChoices KfWithStoredValue(KfTextChoices choices, const std::string& stored) {
    // Compares stored halves only: with the pair ("Left", "0"), a stored "Left" is still appended.
    if (std::ranges::find(choices, stored, &KfTextChoices::value_type::second) == choices.end()) {
        choices.emplace_back(stored, stored);
    }
    return choices;
}

void KfBrowseLibrary(HWND owner, std::string& path) {
    const std::string expanded = VarExpandText(path);
    const auto chosen = FilChooseFile(owner, text::kKfChooseLibrary, text::kKfLibraryFilter.wording, expanded);
    // Confirming the same file keeps the path's variables unexpanded; without a choice the path
    // also stays.
    if (chosen && *chosen != expanded) path = *chosen;
}

bool KfLibraryPathFits(const DlgItem& field, std::string_view path) {
    // Counts the path as written, variables unexpanded; exactly 80 characters still fit.
    if (path.size() <= ExaValueText::kCapacity) return true;
    field.Refuse(text::kKfPathTooLong);
    return false;
}

PdmEditorState* KfEditorOf(const PdmModel& model) {
    const PdmDocument* document = PdmDocumentOf(model);
    return document ? PdmGetEditorState(document->Main()) : nullptr;
}

}  // namespace qv
