/*
 * Puts the shared option editor into two dialogs, one for a single options text and one with a
 * page each for a table and its primary key, and hooks them into the physical editor. A text is
 * copied into a draft at construction, loaded when the dialog is initialised and read back on OK.
 * The draft is stored in the model's object only after the dialog has succeeded, and the result
 * tells whether it differed.
 */
#include "windows/sqlgen/options_dialogs.h"

#include <array>

#include "windows/pdm/editor.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/tab_control.h"
#include "windows/sqlgen/option_editor.h"
#include "windows/sqlgen/options_ids.h"

namespace qv {
namespace {

class OptionsDialog : public Dialog {
public:
    OptionsDialog(const Text& caption, PdmModel& model, const DbmOptions& kind, std::string_view text)
        : Dialog(IDD_OPTIONS), text(text), editor_(*this, model, {}), kind_(kind) {
        SetCaption(caption);
    }

    std::string text;

private:
    void OnInit() override {
        editor_.Attach();
        editor_.OptLoadDialog(kind_.optionTemplate, text);
    }
    bool OnOk() override {
        text = editor_.OptSaveDialog();
        return true;
    }

    OptionEditor editor_;
    // Kept by reference and read only in OnInit, so the kind must outlive the dialog.
    const DbmOptions& kind_;
};

constexpr TabItem kTableTabs[] = {{"&Table Options", PAGE_TABLE_OPTIONS}, {"Primary &Key Options", PAGE_KEY_OPTIONS}};

// Both texts are drafts until OK, so that Cancel also takes back the page that was left.
class TableOptionsDialog : public Dialog {
public:
    TableOptionsDialog(const Text& caption, PdmTable& table)
        : Dialog(IDD_TABLE_OPTIONS),
          texts{std::string(table.options), std::string(table.primaryKeyOptions)},
          editor_(*this, PdmRoot(table), {}),
          definition_(PdmDefinitionOf(table)) {
        SetCaption(caption);
    }

    std::array<std::string, 2> texts;  // Of the table, and of its primary key.

private:
    // The slot numbers must agree with the order of the texts, which OptEditTableOptions reads by
    // index after OK.
    static std::size_t Slot(int page) { return page == PAGE_KEY_OPTIONS ? 1 : 0; }
    const DbmOptions& KindOf(int page) const {
        return page == PAGE_KEY_OPTIONS ? definition_.primaryKeyOptions : definition_.tableOptions;
    }

    void OnInit() override {
        editor_.Attach();
        tabs_.Attach(Window(), IDC_OPT_TABS, {kTableTabs});
        // One editor serves both pages, so the text of the page being left has to be saved before
        // the changed handler loads the other over it. At this point Page() still gives the old
        // page.
        tabs_.mayChange = [this](int) {
            texts[Slot(tabs_.Page())] = editor_.OptSaveDialog();
            return true;
        };
        tabs_.changed = [this](int page) { Load(page); };
        Load(tabs_.Page());
    }
    void Load(int page) { editor_.OptLoadDialog(KindOf(page).optionTemplate, texts[Slot(page)]); }
    bool OnOk() override {
        // Only the page in view needs saving: the other was saved when it was left, or was never
        // opened and still has its original text.
        texts[Slot(tabs_.Page())] = editor_.OptSaveDialog();
        return true;
    }

    OptionEditor editor_;
    const DbmDefinition& definition_;
    TabPages tabs_;
};

// An empty text is an empty block.
bool Store(MemBlock& holder, std::string_view text) {
    if (holder == text) return false;
    holder = text;
    return true;
}

void OpenTablespaces(PdmEditorState& editor) {
    OptOpenTablespacesDialog(editor.Window(), editor.Root());
}

void OpenStorages(PdmEditorState& editor) {
    OptOpenStoragesDialog(editor.Window(), editor.Root());
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_TABLESPACES, PdmAfterUndoCleared<OpenTablespaces>, PdmTargetHasTablespaces},
    {IDM_STORAGES, PdmAfterUndoCleared<OpenStorages>, PdmTargetHasStorages},
};

}  // namespace

bool OptEditPhysicalOptions(HWND owner, const Text& caption, PdmModel& model, const DbmOptions& kind,
                            MemBlock& options) {
    OptionsDialog dialog(caption, model, kind, options);
    // After Cancel the && stops before Store, so the options stay as they were.
    return dialog.Run(owner) && Store(options, dialog.text);
}

bool OptEditTableOptions(HWND owner, const Text& caption, PdmTable& table) {
    TableOptionsDialog dialog(caption, table);
    if (!dialog.Run(owner)) return false;
    // The first result is kept in a variable and the second Store stands left of the ||, so both
    // texts are stored. With the operands reversed, a changed table text would skip the key's.
    const bool tableChanged = Store(table.options, dialog.texts[0]);
    return Store(table.primaryKeyOptions, dialog.texts[1]) || tableChanged;
}

void OptRegisterDialogs() {
    PdmExtensions().editOptions = OptEditPhysicalOptions;
    PdmExtensions().editTableOptions = OptEditTableOptions;
    PdmAddCommands(kCommands);
}

}  // namespace qv
