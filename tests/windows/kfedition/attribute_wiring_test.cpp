/*
 * Checks that a request to edit an object's attribute values opens the dialog made for that kind
 * of object, and that an index falls back to the plain editor. The suite's set-up fills the
 * extension slot that the tests call through, the fixture builds a model with an imported
 * attribute file, and plainlyEdited records whether the fallback ran. The last test looks for the
 * edition's commands in the dictionary menu.
 */
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/pdm/editor_ids.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/menus.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// Null until the plain editor is called, then the object it was given; the fixture clears it for
// each test.
const ObjHeader* plainlyEdited = nullptr;

bool PlainValuesEditor(HWND, ObjHeader& object) {
    plainlyEdited = &object;
    return true;
}

// As the edition starts: the plain values dialog is there first, and the tool's dialogs take over what is theirs.
class KfAttributeWiring : public DialogTest {
protected:
    static void SetUpTestSuite() {
        // This has to come before KfAddAttributeDialogs: done afterwards, the assignment would put
        // the plain editor back in place of the tool's dialogs.
        PdmExtensions().editAttributeValues = PlainValuesEditor;
        ASSERT_TRUE(KfAddAttributeDialogs());
    }

    KfAttributeWiring() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        ExaMirrorColumnDomainDefs(db.Model());
        db.Table("ORDERS").Key("ID").Column("CODE", "char(4)").InDomain(domain).Index("BY_CODE", {"CODE"});
        plainlyEdited = nullptr;
    }

    // Must stay ahead of set and domain, whose initialisers both call into db.
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmDomain& domain = db.Domain("CODE", "char(4)");
};

TEST_F(KfAttributeWiring, ExtendedButtonsOpenTheToolsDialogsOfTheirObjects) {
    PdmColumn& code = db.Column("ORDERS", "CODE");
    // The handler is registered first, because the call that opens the dialog does not return
    // until the handler has closed it.
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Kestrelforge Column Attributes");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_COLUMN), "CODE");
        dialog.SetText(IDC_KF_ATTR_LABEL, "Code:");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(PdmExtensions().editAttributeValues(nullptr, code));
    EXPECT_EQ(ExaGetValueText(set, code, "KF_Label", ExaExpand::No), "Code:");

    // From the check parameters of a domain; its dialog offers the values to the columns itself.
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_DOMAIN), "CODE");
        dialog.Click(IDOK);
    });
    KitEditAttributeValues(nullptr, domain);

    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Kestrelforge Model Attributes");
        dialog.Click(IDCANCEL);
    });
    // Cancel comes back as false, where OK gave true for the column above.
    EXPECT_FALSE(PdmExtensions().editAttributeValues(nullptr, db.Model()));

    PdmTable& orders = *code.Table();
    for (const auto& [object, caption] :
         {std::pair<ObjHeader*, std::string_view>{&orders, "Kestrelforge Table Attributes"},
          {&db.Reference("ORDERS", "ORDERS", {"ID"}), "Kestrelforge Reference Attributes"}}) {
        OnDialog([&](DialogDriver& dialog) {
            // Empties the list of boxes shown so far; what it held is not checked.
            TakeBoxes();
            EXPECT_EQ(dialog.Caption(), caption);
            dialog.Click(IDCANCEL);
        });
        EXPECT_FALSE(PdmExtensions().editAttributeValues(nullptr, *object));
    }
    // Still null after a column, a domain, the model, a table and a reference, so none of the five
    // reached the plain editor.
    EXPECT_EQ(plainlyEdited, nullptr);

    // Other objects have only the plain values dialog.
    ObjHeader& index = *orders.Indexes().begin();
    EXPECT_TRUE(PdmExtensions().editAttributeValues(nullptr, index));
    EXPECT_EQ(plainlyEdited, &index);
}

TEST_F(KfAttributeWiring, TheDictionaryMenuHasTheEditionsItems) {
    const OwnedMenu menu = GedLoadMenuById(IDR_PDM);
    ASSERT_TRUE(menu);
    for (const int id : {IDM_KF_MODEL_ATTRIBUTES, IDM_KF_TABLE_ATTRIBUTES, IDM_KF_VIEW_ATTRIBUTES,
                         IDM_KF_REFERENCE_ATTRIBUTES, IDM_KF_COLUMN_ATTRIBUTES, IDM_KF_DOMAIN_ATTRIBUTES}) {
        // GetMenuState reports a missing item as -1 in an unsigned result, hence the cast.
        EXPECT_NE(GetMenuState(menu.Get(), id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
    }
}

}  // namespace
}  // namespace qv
