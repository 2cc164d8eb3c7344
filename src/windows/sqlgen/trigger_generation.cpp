#include "windows/sqlgen/trigger_generation.h"

#include <algorithm>
#include <span>

#include "windows/sqlgen/trigger_generation_ids.h"

namespace qv {
namespace {

using TriggerBox = OptionBox<SqlTriggerOptions>;

constexpr TriggerBox kUpdateBoxes[] = {
    {IDC_TRG_COLUMN_NOT_MODIFIED, &SqlTriggerOptions::columnCannotBeModified},
    {IDC_TRG_PARENT_MUST_EXIST, &SqlTriggerOptions::parentMustExist},
    {IDC_TRG_PARENT_NOT_CHANGED, &SqlTriggerOptions::cannotChangeParent},
    {IDC_TRG_UPDATE_RESTRICT, &SqlTriggerOptions::updateRestrict},
    {IDC_TRG_UPDATE_CASCADE, &SqlTriggerOptions::updateCascade},
};

constexpr TriggerBox kDeleteBoxes[] = {
    {IDC_TRG_DELETE_RESTRICT, &SqlTriggerOptions::deleteRestrict},
    {IDC_TRG_DELETE_CASCADE, &SqlTriggerOptions::deleteCascade},
    {IDC_TRG_DELETE_SET_NULL, &SqlTriggerOptions::deleteSetNull},
};

constexpr TriggerBox kScriptBoxes[] = {
    {IDC_TRG_ONE_FILE, &SqlTriggerOptions::oneFileOnly},
    {IDC_TRG_OPEN_DATABASE, &SqlTriggerOptions::openDatabase},
    {IDC_TRG_CLOSE_DATABASE, &SqlTriggerOptions::closeDatabase},
    {IDC_TRG_DROP_PROCEDURE, &SqlTriggerOptions::dropProcedure},
    {IDC_TRG_CREATE_PROCEDURE, &SqlTriggerOptions::createProcedure},
    {IDC_TRG_DROP_TRIGGER, &SqlTriggerOptions::dropTrigger},
    {IDC_TRG_CREATE_TRIGGER, &SqlTriggerOptions::createTrigger},
};

constexpr TriggerBox kForBoxes[] = {
    {IDC_TRG_FOR_INSERT, &SqlTriggerOptions::forInsert},
    {IDC_TRG_FOR_UPDATE, &SqlTriggerOptions::forUpdate},
    {IDC_TRG_FOR_DELETE, &SqlTriggerOptions::forDelete},
};

constexpr OptionBox<SqlGenOptions> kWritingBoxes[] = {
    {IDC_TRG_TITLES, &SqlGenOptions::addTitles},    {IDC_TRG_LOWERCASE, &SqlGenOptions::lowercase},
    {IDC_TRG_UPPERCASE, &SqlGenOptions::uppercase}, {IDC_TRG_NO_ACCENT, &SqlGenOptions::noAccent},
    {IDC_TRG_ANSI, &SqlGenOptions::ansiCharacters},
};

struct MessageField {
    int id;
    NameText SqlTriggerOptions::* name;
};

constexpr MessageField kMessageFields[] = {
    {IDC_TRG_MESSAGE_TABLE, &SqlTriggerOptions::messageTable},
    {IDC_TRG_MESSAGE_NUMBER, &SqlTriggerOptions::messageNumberColumn},
    {IDC_TRG_MESSAGE_TEXT, &SqlTriggerOptions::messageTextColumn},
};

void CopyBoxes(std::span<const TriggerBox> boxes, const SqlTriggerOptions& from, SqlTriggerOptions& to) {
    for (const TriggerBox& box : boxes) to.*box.option = from.*box.option;
}

class ConstraintDialog : public Dialog {
public:
    ConstraintDialog(int templateId, std::span<const TriggerBox> boxes, SqlTriggerOptions& options)
        : Dialog(templateId), boxes_(boxes), options_(options), draft_(options) {
        for (const TriggerBox& box : boxes) Bind(box.id, draft_.*box.option);
    }

private:
    bool OnOk() override {
        CopyBoxes(boxes_, draft_, options_);
        return true;
    }

    std::span<const TriggerBox> boxes_;
    SqlTriggerOptions& options_;
    SqlTriggerOptions draft_;
};

// Cancel leaves the constraints as they were, and so the trigger still wanted.
bool RunConstraintDialog(HWND owner, PdmModel& model, int templateId, std::span<const TriggerBox> boxes) {
    if (model.definition.dbmsName.empty()) return false;
    SqlTriggerOptions& options = model.genOptions.triggers;
    if (ConstraintDialog(templateId, boxes, options).RunForButton(owner) != IDOK) return true;
    return std::ranges::any_of(boxes, [&options](const TriggerBox& box) { return options.*box.option; });
}

class ErrorMessagesDialog : public Dialog {
public:
    explicit ErrorMessagesDialog(SqlTriggerOptions& options)
        : Dialog(IDD_TRIGGER_ERROR_MESSAGES, IDH_TRIGGER_ERROR_MESSAGES), draft_(options) {
        for (const MessageField& field : kMessageFields) Bind(field.id, draft_.*field.name);
        OnAccept([this, &options]() -> Verdict {
            for (const MessageField& field : kMessageFields) {
                if (Verdict refusal = NamCheckCodeField(draft_.*field.name)) return refusal;
            }
            for (const MessageField& field : kMessageFields) options.*field.name = draft_.*field.name;
            return std::nullopt;
        });
    }

private:
    SqlTriggerOptions draft_;
};

class TriggerDialog : public ScriptDialog {
public:
    TriggerDialog(PdmModel& model, const SqlConnect& connect)
        : ScriptDialog(IDD_TRIGGER_GENERATION, IDH_TRIGGER_GENERATION, model), connect_(connect) {
        StartDraft();
        BindDatabaseName(IDC_TRG_DATABASE_NAME);
        BindScriptFile(kFileIds, Triggers().scriptName);
        BindOrders();
        BindKinds();
        BindWriting();
        BindSelections();
        BindErrorMessages();
        BindExecute(IDC_TRG_EXECUTE);
    }

private:
    static constexpr FileIds kFileIds{IDC_TRG_FILE, IDC_TRG_CHOOSE_FILE, IDC_TRG_DIRECTORY, IDC_TRG_CHOOSE_DIRECTORY};

    SqlTriggerOptions& Triggers() { return draft_.triggers; }
    SqlTriggerOptions& Stored() { return model_.genOptions.triggers; }

    void StartDraft() {
        if (Triggers().scriptName.empty()) Triggers().scriptName = SqlOfferedScriptName("cretrg", Target());
        Triggers().openDatabase &= !Target().openDatabase.empty();
        Triggers().closeDatabase &= !Target().closeDatabase.empty();
        draft_.addTitles &= !Target().remark.empty();
        if (!Target().enableProcedure) Stored().procedures = Triggers().procedures = std::nullopt;
    }

    void BindOrders() {
        for (const TriggerBox& box : kScriptBoxes) Bind(box.id, Triggers().*box.option);
        EnableWhen({IDC_TRG_OPEN_DATABASE}, [this] { return !Target().openDatabase.empty(); });
        EnableWhen({IDC_TRG_CLOSE_DATABASE}, [this] { return !Target().closeDatabase.empty(); });
        EnableWhen(
            {IDC_TRG_DROP_PROCEDURE, IDC_TRG_CREATE_PROCEDURE, IDC_TRG_ALL_PROCEDURES, IDC_TRG_LISTED_PROCEDURES},
            [this] { return Target().enableProcedure; });
        // Turned off, it clears the kinds; turned on again, they come back as they were stored.
        OnChange(IDC_TRG_CREATE_TRIGGER, [this] {
            if (Triggers().createTrigger) return CopyBoxes(kForBoxes, Stored(), Triggers());
            for (const TriggerBox& box : kForBoxes) Triggers().*box.option = false;
        });
    }

    // The kinds of trigger to create, and the constraints of two of them.
    void BindKinds() {
        for (const TriggerBox& box : kForBoxes) Bind(box.id, Triggers().*box.option);
        EnableWhen({IDC_TRG_FOR_INSERT, IDC_TRG_FOR_UPDATE, IDC_TRG_FOR_DELETE},
                   [this] { return Triggers().createTrigger; });
        EnableWhen({IDC_TRG_UPDATE_OPTIONS}, [this] { return Triggers().createTrigger && Triggers().forUpdate; });
        EnableWhen({IDC_TRG_DELETE_OPTIONS}, [this] { return Triggers().createTrigger && Triggers().forDelete; });
        OnClick(IDC_TRG_UPDATE_OPTIONS, [this] {
            Triggers().forUpdate = TrgOpenUpdateOptionsDialog(Window(), model_);
            CopyBoxes(kUpdateBoxes, Stored(), Triggers());
        });
        OnClick(IDC_TRG_DELETE_OPTIONS, [this] {
            Triggers().forDelete = TrgOpenDeleteOptionsDialog(Window(), model_);
            CopyBoxes(kDeleteBoxes, Stored(), Triggers());
        });
    }

    void BindWriting() {
        for (const OptionBox<SqlGenOptions>& box : kWritingBoxes) Bind(box.id, draft_.*box.option);
        EnableWhen({IDC_TRG_TITLES}, [this] { return !Target().remark.empty(); });
        BindCase({IDC_TRG_LOWERCASE, IDC_TRG_UPPERCASE});
    }

    // A choice of objects is kept at once, whatever becomes of the dialog.
    void BindSelections() {
        BindSelection({IDC_TRG_ALL_TABLES, IDC_TRG_LISTED_TABLES, IDC_TRG_CHOOSE_TABLES}, Triggers().tables,
                      PdmTable::kClass, [this] { Stored().tables = Triggers().tables; });
        BindSelection({IDC_TRG_ALL_PROCEDURES, IDC_TRG_LISTED_PROCEDURES, IDC_TRG_CHOOSE_PROCEDURES},
                      Triggers().procedures, PdmProcedure::kClass,
                      [this] { Stored().procedures = Triggers().procedures; });
    }

    void BindErrorMessages() {
        BindRadio(Triggers().standardErrorMessages, {{IDC_TRG_STANDARD_ERRORS, true}, {IDC_TRG_USER_ERRORS, false}});
        EnableWhen({IDC_TRG_ERROR_MESSAGES}, [this] { return !Triggers().standardErrorMessages; });
        OnClick(IDC_TRG_ERROR_MESSAGES, [this] {
            std::ignore = TrgOpenErrorMessagesDialog(Window(), model_);
            for (const MessageField& field : kMessageFields) Triggers().*field.name = Stored().*field.name;
        });
    }

    bool Accept(bool executeDirectly) override {
        if (!AcceptScriptFile(kFileIds, Triggers().scriptName)) return false;
        model_.genOptions.executeDirectly = false;
        if (executeDirectly && !connect_(Window())) return false;
        draft_.executeDirectly = executeDirectly;
        StoreKinds();
        StoreCommonChoices();
        model_.genOptions = draft_;
        return true;
    }

    void StoreKinds() {
        SqlTriggerOptions& options = Triggers();
        if (!options.createTrigger) options.forInsert = options.forUpdate = options.forDelete = false;
        const bool named = std::ranges::none_of(
            kMessageFields, [&](const MessageField& field) { return (options.*field.name).empty(); });
        options.standardErrorMessages |= !named;
    }

    const SqlConnect& connect_;
};

}  // namespace

bool TrgOpenGenerationDialog(HWND owner, PdmModel& model, const SqlConnect& connect) {
    return !model.definition.dbmsName.empty() && TriggerDialog(model, connect).Run(owner);
}

bool TrgOpenUpdateOptionsDialog(HWND owner, PdmModel& model) {
    return RunConstraintDialog(owner, model, IDD_UPDATE_TRIGGER_OPTIONS, kUpdateBoxes);
}

bool TrgOpenDeleteOptionsDialog(HWND owner, PdmModel& model) {
    return RunConstraintDialog(owner, model, IDD_DELETE_TRIGGER_OPTIONS, kDeleteBoxes);
}

bool TrgOpenErrorMessagesDialog(HWND owner, PdmModel& model) {
    return !model.definition.dbmsName.empty() && ErrorMessagesDialog(model.genOptions.triggers).Run(owner);
}

}  // namespace qv
