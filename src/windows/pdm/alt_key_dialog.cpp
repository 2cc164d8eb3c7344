// The alternate keys of one table.
#include "windows/pdm/column_set_dialog.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"

namespace qv {

namespace text {
inline constexpr Text kPdmAltKeysCaption{3164, " Alternate Keys of Table : %@OBJTNAME% "};
inline constexpr Text kPdmAltKeyOptionsCaption{3514, " Options of the alternate Key : %@OBJTNAME% "};
}  // namespace text

namespace {

// Positions in kColumns, so both must keep the same order; kCode also tells the specification
// below where the code is.
enum { kName, kCode };
constexpr ListColumn kColumns[] = {NameColumn(117), CodeColumn(117)};

// The nested list describes the grid of keys; the other ids belong to the controls for the columns
// of the current key.
constexpr ColumnSetSpec kSpec{.list = {.templateId = IDD_ALT_KEYS,
                                       .helpContext = IDH_ALT_KEYS,
                                       .gridId = IDC_KEY_GRID,
                                       .columns = kColumns,
                                       .objectClass = &PdmAltKey::kClass,
                                       .uniqueNames = false},
                              .codeColumn = kCode,
                              .memberClass = &PdmAltKeyColumn::kClass,
                              .members = IDC_KEY_COLUMNS,
                              .name = IDC_KEY_COLUMN_NAME,
                              .code = IDC_KEY_COLUMN_CODE,
                              .create = IDC_KEY_COLUMN_CREATE,
                              .modify = IDC_KEY_COLUMN_MODIFY,
                              .remove = IDC_KEY_COLUMN_DELETE,
                              .pick = IDC_KEY_COLUMN_PICK};

// The base class runs the two lists. This class tells it how to load, create, fill and delete
// alternate keys, with the key as the set and its columns as the members.
class AltKeyDialog : public ColumnSetDialog {
public:
    explicit AltKeyDialog(PdmTable& table) : ColumnSetDialog(kSpec, table, {140, 140, 0}) {
        SetCaption(text::kPdmAltKeysCaption);
        // The New and Delete buttons have ids of their own here, so their clicks are passed on as
        // the general commands. They are sent, so the work is done when the handler returns.
        OnClick(IDC_KEY_NEW, [this] { SendMessageA(Window(), WM_COMMAND, IDC_NEW, 0); });
        OnClick(IDC_KEY_DELETE, [this] { SendMessageA(Window(), WM_COMMAND, IDC_DELETE, 0); });
        EnableWithRows({IDC_KEY_DELETE});
        OnRowClick<PdmAltKey>(
            IDC_KEY_OPTIONS,
            [this](PdmAltKey& key) {
                // The options are edited directly in the key, not in a copy held by the row.
                PdmEditObjectOptions(Window(), text::kPdmAltKeyOptionsCaption, key, PdmDefinitionOf(key).altKeyOptions,
                                     key.options);
            },
            [this] { return PdmCanEditOptions(table_); });
    }

private:
    void FillRows() override {
        for (PdmAltKey& key : table_.AltKeys()) AddRow(key);
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(PdmCreateAltKey(table_)); }

    // The cast holds because the objects of the rows come from FillRows and CreateObject, and both
    // supply alternate keys.
    ObjLink& CreateMember(ObjHeader& set, PdmColumn& column) override {
        return PdmCreateAltKeyColumn(static_cast<PdmAltKey&>(set), column);
    }

    Verdict CheckTypedTexts() override {
        // Filling comes before the check, so that a code left empty can be made from the name
        // first.
        NamFillNameOrCode(typed_);
        return NamCheckCodeField(typed_.code);
    }

    // A member is a link to one column, so changing it means removing it and adding another. The
    // typed column is looked up first: if there is none, the current member stays.
    bool ModifyMember() override {
        PdmColumn* column = TypedColumn(LbxGetCurrentRow(members_));
        if (!column) return false;
        RemoveCurrentMember();
        AddMember(*column);
        return true;
    }

    // The table's symbol marks the columns of its keys.
    void RemoveObject(ObjHeader& object) override {
        // The key has to be gone before the symbol is redrawn, or its columns would still be
        // marked.
        ObjDelete(object);
        ObjRedrawSymbols(table_);
    }
};

}  // namespace

bool PdmOpenAltKeyDialog(HWND owner, PdmTable& table) {
    return AltKeyDialog(table).Run(owner);
}

}  // namespace qv
