// The default attribute file of new models, and the list of the objects that hold an attribute.
#include "engine/exattr/attribute_file.h"
#include "engine/exattr/editing.h"
#include "engine/exattr/texts.h"
#include "windows/exattr/dialogs.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

constexpr std::size_t kMaxPathLength = 120;

class DefaultFileDialog : public Dialog {
public:
    explicit DefaultFileDialog(std::string_view setCode)
        : Dialog(IDD_EXA_DEFAULT_FILE, IDH_EXA_DEFAULT_FILE),
          setCode_(setCode),
          path_(ExaGetDefFile(setCode)),
          use_(ExaGetUseDefFile(setCode)) {
        Bind(IDC_EXA_DEFAULT_PATH, path_, kMaxPathLength);
        Bind(IDC_EXA_DEFAULT_USE, use_);
        OnClick(IDC_EXA_DEFAULT_BROWSE, [this] {
            if (auto chosen = FilChooseFile(Window(), text::kExaChooseDefaultFile, kExaFileFilter, path_))
                path_ = std::move(*chosen);
        });
    }

    bool offersImport = false;

private:
    // A file that is refused has been reported.
    bool OnOk() override {
        const std::optional<bool> offer = ExaChooseDefaultFile(setCode_, path_, use_);
        if (!offer) {
            Item(IDC_EXA_DEFAULT_PATH).Focus();
            return false;
        }
        offersImport = *offer;
        return true;
    }

    std::string setCode_;
    std::string path_;
    bool use_;
};

enum { kNumber, kLabel, kValue };

class ObjectsListDialog : public Dialog {
public:
    ObjectsListDialog(const ExaAttributeSet& set, const ExaAttribute& definition)
        : Dialog(IDD_EXA_OBJECTS), set_(set), definition_(definition) {
        const ExaObjectType* type = ExaFindObjectType(set, definition.objectType);
        BindText(IDC_EXA_OBJECTS_TYPE, [type] { return type ? type->name.str() : std::string(); });
        BindText(IDC_EXA_OBJECTS_NAME, [this] { return definition_.name.str(); });
        BindText(IDC_EXA_OBJECTS_DATA_TYPE, [this] { return definition_.type.str(); });
        BindText(IDC_EXA_OBJECTS_DEFAULT, [this] { return definition_.defaultValue.str(); });
        OnClick(IDC_EXA_OBJECTS_SHOW_NAME, [this] { Show(true); });
        OnClick(IDC_EXA_OBJECTS_SHOW_CODE, [this] { Show(false); });
    }

private:
    void OnInit() override {
        LbxBindTable(list_, Window(), IDC_EXA_OBJECTS_LIST);
        Item(ExaGetDispName() ? IDC_EXA_OBJECTS_SHOW_NAME : IDC_EXA_OBJECTS_SHOW_CODE).SetChecked(true);
        Fill();
    }

    void Show(bool byName) {
        ExaSetDispName(byName);
        Fill();
    }

    void Fill() {
        LbxClearTable(list_);
        for (const ExaReference& reference : ExaListReferences(set_, definition_, ExaGetDispName())) {
            TblRecord& row = TblAppendRecord(list_.table);
            TblSetText(row, kLabel, reference.label);
            TblSetText(row, kValue, reference.value);
        }
        TblRenumber(list_.table);
        LbxRefreshRows(list_);
        LbxShowRow(list_, 0);
    }

    const ExaAttributeSet& set_;
    const ExaAttribute& definition_;
    LbxBinding list_{
        {{.type = TblColumnType::RowNumber, .width = 18}, {.length = 124, .width = 124}, {.length = 80, .width = 144}}};
};

}  // namespace

bool ExaOpenDefaultFileDialog(HWND owner, ExaAttributeSet& set) {
    DefaultFileDialog dialog(set.code);
    if (!dialog.Run(owner) || !dialog.offersImport) return false;
    return ExaOfferDefaultFileImport(set);
}

void ExaOpenObjectsList(HWND owner, ExaAttributeSet& set, const ExaAttribute& definition) {
    ObjectsListDialog(set, definition).Run(owner);
}

}  // namespace qv
