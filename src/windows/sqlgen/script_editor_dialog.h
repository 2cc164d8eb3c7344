// What the trigger and procedure editor and the SQL query editor share: the help lists beside the script, what they
// put into it, the text buttons, and a layout that gives the lists and the script the room of a maximised window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pdm/script_help.h"
#include "windows/shell/dialog.h"

namespace qv {

struct SedRequest {
    MdlModel& model;
    std::optional<Text> caption;  // Without one, the template's stays.
    std::string_view text;        // The caller's.
    PdmTable* table = nullptr;
    ScriptHelpFlags help;
    Flags<TrgUse> itemMask;
};

class SedDialog : public Dialog {
public:
    // The smallest size, in pixels, to which the user may shrink it; never below the template's.
    SedDialog(int templateId, int helpContext, const SedRequest& request, SIZE minimumSize);

    // The edited text after OK; nothing after Cancel.
    std::optional<std::string> Edit(HWND owner);

protected:
    void OnInit() override;
    bool OnOk() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const SedRequest& Request() const { return request_; }
    // Replaces the script, and goes to it.
    void PutText(std::string_view text);
    std::string ScriptText() const;
    // A popup of the named menu, at the centre of the button.
    void ShowPopup(std::string_view menu, int submenu, int button, void (*prepare)(HMENU, const SedDialog&) = nullptr);

private:
    struct Place {
        int id;
        RECT rect;  // In the template, in pixels of the client area.
    };

    std::optional<SedCategory> SedSelectedCategory() const;
    const SedValue* Value() const;
    std::optional<std::string> SecondListChoice() const;
    SedScope Scope() const { return {request_.model, request_.table, request_.itemMask}; }
    bool CanAdd() const;
    bool CanEdit() const;

    void SedFillCategories();
    void SedOnCategoryChange();
    void SedOnValueChange();
    void RefillCategory();
    void SedInsertText(std::string_view text);
    void SedAddValue();
    void SedEditValue();
    void BindPopupCommands();
    void InsertReferencePart(SedReferencePart part);
    void InsertRulePart(SedRulePart part);
    static void PrepareRuleMenu(HMENU menu, const SedDialog& dialog);

    void CapturePlaces();
    void SedLayout();

    SedRequest request_;
    SIZE minimumSize_;
    std::string text_;
    std::vector<SedCategory> categories_;
    std::vector<SedValue> values_;
    std::vector<Place> places_;
    SIZE templateClient_{};
    SIZE templateWindow_{};
    bool shown_ = false;
};

}  // namespace qv
