// The dialogs of a physical model. Each is true when it ended with OK. Where a model is given it may be a sub-model.
// Domains, check parameters and business rules are in modelkit/kit_dialogs.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/pdm/document.h"
#include "windows/shell/dialog.h"

namespace qv {

bool PdmOpenModelDialog(HWND owner, MdlModel& model);

bool PdmOpenTableDialog(HWND owner, MdlModel& model, PdmTable& table);
bool PdmOpenTableListDialog(HWND owner, PdmDocument& document);
// The captions of these three name the table by @OBJTNAME, which the caller sets: its code may just have been typed.
bool PdmOpenColumnListDialog(HWND owner, PdmTable& table);
bool PdmOpenIndexDialog(HWND owner, PdmTable& table);
bool PdmOpenAltKeyDialog(HWND owner, PdmTable& table);
bool PdmOpenIndexListDialog(HWND owner, MdlModel& model);

bool PdmOpenReferenceDialog(HWND owner, MdlModel& model, PdmReference& reference);
bool PdmOpenIntegrityDialog(HWND owner, MdlModel& model, PdmReference& reference);
bool PdmOpenReferenceListDialog(HWND owner, PdmDocument& document);

bool PdmVwOpenDefinitionDialog(HWND owner, PdmDocument& document, PdmView& view);
bool PdmVwOpenListDialog(HWND owner, PdmDocument& document);
// Of the selected tables and references, or of those that the user chooses. Null after Cancel.
PdmView* PdmVwCreateFromSelection(HWND owner, PdmDocument& document);

bool PdmOpenProceduresDialog(HWND owner, PdmModel& model);

// The path of the definition file that the user chose; nothing after Cancel.
[[nodiscard]] std::optional<std::string> PdmAskTargetDbms(HWND owner);

// The "Database Name" drop-down list of a dialog, with its directory button. A member of the dialog.
class PdmDbmsField {
public:
    // It starts at the DBMS of that definition file, else at the one chosen last time.
    PdmDbmsField(Dialog& dialog, int comboId, int directoryButtonId, std::string_view definitionPath = {});

    const std::string& Name() const { return name_; }
    // Selects the DBMS of that definition file, when the list has it.
    void SelectPath(std::string_view definitionPath);
    // For OK: the definition file, which is remembered for next time. Nothing, reported, without a valid choice.
    [[nodiscard]] std::optional<std::string> Accept() const;

private:
    void Fill(std::string_view directory);

    Dialog& dialog_;
    int comboId_;
    std::string name_;
};

// While one exists, a table dialog is opened as if from another one, and so keeps its name and code: the dialog below
// lists it by them.
class [[nodiscard]] PdmNestedTableDialogScope {
public:
    PdmNestedTableDialogScope();
    ~PdmNestedTableDialogScope();
    PdmNestedTableDialogScope(const PdmNestedTableDialogScope&) = delete;
    PdmNestedTableDialogScope& operator=(const PdmNestedTableDialogScope&) = delete;
};

// While one exists, table dialogs do not offer their triggers, so that the two cannot open each other without end.
class [[nodiscard]] PdmTriggerListScope {
public:
    PdmTriggerListScope();
    ~PdmTriggerListScope();
    PdmTriggerListScope(const PdmTriggerListScope&) = delete;
    PdmTriggerListScope& operator=(const PdmTriggerListScope&) = delete;
};

}  // namespace qv
