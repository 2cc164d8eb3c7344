// The Trigger And Procedure Editor: the trigger language's variables, macros and template items beside the model's
// help lists, the default text, and the preview of what the text generates.
#include "engine/core/scope.h"
#include "engine/core/variables.h"
#include "engine/sqlgen/triggers/texts.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/app_state.h"
#include "windows/sqlgen/script_editor.h"
#include "windows/sqlgen/script_editor_dialog.h"
#include "windows/sqlgen/script_editor_ids.h"

namespace qv {

namespace {

constexpr SIZE kTriggerEditorMinimum{550, 344};
// What the text of a template item may use.
constexpr ScriptHelpFlags kItemHelp{ScriptHelp::Variables, ScriptHelp::Macros, ScriptHelp::Functions,
                                    ScriptHelp::Operators, ScriptHelp::Preview};

// Adds to the shared editor a Default button, which brings back the starting text or the default
// one, and a preview of the current text.
class TriggerEditor : public SedDialog {
public:
    TriggerEditor(PdmModel& model, const ScriptZoom& zoom)
        : SedDialog(IDD_TRIGGER_EDITOR, IDH_TRIGGER_EDITOR, RequestOf(model, zoom), kTriggerEditorMinimum),
          zoom_(zoom),
          root_(model) {
        EnableWhen({IDC_SED_DEFAULT}, [this] { return !zoom_.text.empty() || !zoom_.defaultText.empty(); });
        OnClick(IDC_SED_DEFAULT, [this] { OfferDefaults(); });
        OnClick(IDM_SED_RESTORE_ORIGINAL, [this] { PutText(zoom_.text); });
        OnClick(IDM_SED_SET_DEFAULT, [this] { PutText(zoom_.defaultText); });
        EnableWhen({IDC_SED_PREVIEW}, [this] { return zoom_.help.Has(ScriptHelp::Preview); });
        OnClick(IDC_SED_PREVIEW, [this] { Preview(); });
    }

private:
    // Static, because it runs to build the base class's argument, before zoom_ and root_ exist.
    static SedRequest RequestOf(PdmModel& model, const ScriptZoom& zoom) {
        return {model, zoom.caption, zoom.text, zoom.table, zoom.help, Flags<TrgUse>::FromBits(zoom.itemMask)};
    }

    void OfferDefaults() {
        // The menu is needed only when there are two texts to choose from. With one of them empty,
        // the other goes in without a question.
        if (!zoom_.text.empty() && !zoom_.defaultText.empty()) return ShowPopup("TRGPOPUP", 1, IDC_SED_DEFAULT);
        PutText(zoom_.text.empty() ? zoom_.defaultText : zoom_.text);
    }

    const Text& PreviewCaption() const {
        // A table in the request decides first; the item mask matters only without one.
        if (zoom_.table) return text::kTrgTablePreviewCaption;
        return Request().itemMask.Has(TrgUse::PerTable) ? text::kTrgTemplatePreviewCaption
                                                        : text::kTrgItemPreviewCaption;
    }

    void Preview() {
        // Takes the text as it stands in the edit box, so changes can be previewed before OK.
        const std::string script = ScriptText();
        std::optional<std::string> preview;
        {
            // The inner block ends the wait cursor before the preview window opens.
            const WaitCursor wait;
            preview = TrgPreviewText(root_, zoom_.table, Request().itemMask, {zoom_.previewName, script});
        }
        // When nothing could be generated there is no text, and no window opens.
        if (preview) TseShowPreview(Window(), PreviewCaption(), *preview);
    }

    ScriptZoom zoom_;
    PdmModel& root_;
};

// What the model's file keeps of an item. The text for all models goes to the definition's override file instead.
auto StoredInModel(const TrgTemplateItem& item) {
    // The pair deduces value types, so the result holds its own members and not references to the
    // item; a later comparison depends on that.
    return std::pair{item.modelText, item.state};
}

}  // namespace

std::optional<std::string> SedOpenTriggerEditor(HWND owner, PdmModel& model, const ScriptZoom& request) {
    return TriggerEditor(PdmRoot(model), request).Edit(owner);
}

bool TrgEditItemText(HWND owner, PdmModel& model, TrgTemplateItem& item) {
    // Marks the item as being edited until the function returns by whichever path, then restores
    // the former flags. The object needs its name: a temporary would restore them at once.
    const ScopedValue zoomed(item.uses, item.uses | TrgUse::Zoomed);
    const auto [text, kind] = TrgGetEffectiveText(item);
    // A separate string that lasts until the editor has returned, since the request starts from
    // it.
    const std::string original(text);
    VarSet("ITEM", item.name);
    const ScriptZoom request{.caption = text::kTrgItemDefinitionCaption,
                             .text = original,
                             .defaultText = item.definitionText,
                             .help = kItemHelp};
    const std::optional<std::string> edited = SedOpenTriggerEditor(owner, model, request);
    if (!edited) return false;
    // Taken after the editor closes and just before the store, so the comparison covers the store
    // alone.
    const auto before = StoredInModel(item);
    // A text that came from the definition is stored as one for all models, which leaves the
    // definition's own text as the default to go back to. Other kinds stay what they were.
    TrgSetItemTextOfKind(item, *edited, kind == TrgTextKind::Definition ? TrgTextKind::AllModels : kind);
    // OK without a change leaves both parts equal, and the model is not marked. A text for all
    // models marks it only if the item's model text or state changed as well.
    if (StoredInModel(item) != before) MdlSetModified(PdmRoot(model));
    return true;
}

}  // namespace qv
