// The option editor that the four options dialogs share: a list of a template's options with their values and Used
// marks, the fields of the selected one, the words that name no option, and a preview of the text as SQL has it.
//
//     OptionEditor editor_{*this, model, {}};           // In the dialog's constructor; binds controls 901 to 909.
//     editor_.Attach();                                 // In OnInit.
//     editor_.OptLoadDialog(kind.optionTemplate, object.options);
//     object.options = editor_.OptSaveDialog();
#pragma once

#include <string>
#include <string_view>

#include "engine/pdm/option_editing.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"

namespace qv {

class OptionEditor {
public:
    OptionEditor(Dialog& host, PdmModel& model, OptChoices choices);

    void Attach();
    // The tree is built again only for another template.
    void OptLoadDialog(std::string_view optionTemplate, std::string_view text);
    // No options at all, as when a list has no rows.
    void Clear();
    // The text of what the editor shows, with the selected row's fields applied first.
    std::string OptSaveDialog();

private:
    struct Shown {
        std::string name;
        OptText value;
        bool used = false;
    };

    bool HasRow() const { return current_ < editor_.rows.size(); }
    bool TakesText() const;
    bool UsesChoice() const;
    void OptShowRow(std::size_t index);
    void FillChoices();
    void OptApplyCurrentRow();
    void OnUseClicked();
    void Choose();
    void Preview();
    void RefreshList();
    void Bind();

    Dialog& host_;
    PdmModel& model_;
    OptChoices choices_;
    std::string template_;
    OptEditor editor_;
    std::size_t current_ = 0;
    Shown shown_;
    LbxBinding list_;
};

}  // namespace qv
