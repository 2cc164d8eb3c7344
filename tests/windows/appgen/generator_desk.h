// A physical model with the generator's attributes and the tool's libraries in memory, for the generator's dialogs:
// templates of every kind, an application library with two applications and a window, a menu library with a menu.
#pragma once

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/libraries.h"
#include "engine/appgen/texts.h"
#include "engine/core/model.h"
#include "engine/core/settings.h"
#include "engine/devtool/library.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/model.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/kfl_library.h"
#include "support/pdm_document.h"
#include "windows/support/dialog_driver.h"

namespace qv {

// The constructor sets up the attribute definitions, the libraries, the settings and the model, in
// that order. A test then changes what it needs and calls Prepare to get the run's context, which
// the dialogs work on. The libraries live in a map of this object, so the platform installed over
// them has to go before the object does.
class AgnGeneratorDesk : public DialogTest, protected PdmDesk {
protected:
    // The library's types of entry.
    static constexpr int32_t kApplication = 0;
    static constexpr int32_t kMenu = 3;
    static constexpr int32_t kWindow = 7;

    AgnGeneratorDesk() {
        UseSqlite();
        ObjSetCode(db.Model(), "SHOP");
        ObjSetName(db.Model(), "Shop");
        // The definitions come from the checkout, and value() throws if the file cannot be read,
        // which fails the test in its constructor.
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // Each load makes a new library object over the same map. That is how a test can look in
        // files for what a pass has written.
        UlkInstallPlatform({.load = [this] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; },
                            .showCompileError = [](const UlkCompileError*, const UlkEntry&) {}});
        // The order counts, as the tests go by place in a list: among the five window templates
        // "_%Grid%_" is the third, so its index is 2.
        files[R"(C:\KF\TEMPLATE.KFL)"] = {"templates",
                                          {{"_%Application%_", kApplication, "", ""},
                                           {"_%Other%_", kApplication, "", ""},
                                           {"_%MenuBar%_", kMenu, "", ""},
                                           {"_%WindowMenu%_", kMenu, "", ""},
                                           {"_%Frame%_", kWindow, "", ""},
                                           {"_%TableWindow%_", kWindow, "", ""},
                                           {"_%Grid%_", kWindow, "", ""},
                                           {"_%ViewWindow%_", kWindow, "", ""},
                                           {"_%ReferenceWindow%_", kWindow, "", ""}}};
        // The window among the applications shows that the choosers go by type: the options offer
        // "shop" and "stock" but not "w_main".
        files[R"(C:\KF\APP.KFL)"] = {
            "applications",
            {{"shop", kApplication, "", ""}, {"stock", kApplication, "", ""}, {"w_main", kWindow, "", ""}}};
        files[R"(C:\KF\MENU.KFL)"] = {"menus", {{"m_main", kMenu, "", ""}}};
        // WIN.KFL and VP.KFL are named here but not put into files. A test that runs a whole pass
        // has to add them first.
        const std::pair<const Text*, std::string_view> settings[] = {
            {&text::kAgnTemplateLibraryKey, R"(C:\KF\TEMPLATE.KFL)"},
            {&text::kAgnApplicationLibraryKey, R"(C:\KF\APP.KFL)"},
            {&text::kAgnMenuLibraryKey, R"(C:\KF\MENU.KFL)"},
            {&text::kAgnWindowLibraryKey, R"(C:\KF\WIN.KFL)"},
            {&text::kAgnViewPanelLibraryKey, R"(C:\KF\VP.KFL)"},
            {&text::kAgnProfileNameKey, "SALES"},
            {&text::kAgnProfileFileKey, "profiles.ini"},
        };
        for (const auto& [key, value] : settings) AgnWriteSetting(key->wording, value);
        IniWriteString("profiles.ini", "DBMS_PROFILES", "PROFILES", "'SALES', 'STOCK'");
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        db.Table("ORDERS").Key("NUM").Column("CUST");
        db.Reference("CUSTOMER", "ORDERS", {"CUST"});
        db.View("V_ORDERS", "select NUM from ORDERS", {"ORDERS"});
        // These four objects give the run its four windows, in this order. Tests count on it when
        // they address a row or an entry by number.
        for (const char* code : {"CUSTOMER", "ORDERS", "V_ORDERS", "FK_ORDERS_CUSTOMER"})
            Set(Object(code), text::kAgnAttrGenerateWindow, "TRUE");
        // Both sub-models hold CUSTOMER and nothing else, so the tests tell them apart by name.
        for (const char* name : {"Sales", "Stock"}) {
            MdlModel& subModel = MdlAttachSubModel(db.Model(), PdmCreateModel());
            ObjSetName(subModel, name);
            EXPECT_TRUE(SubAddObject(subModel, Object("CUSTOMER")));
        }
        // Whatever the building above did to the model's mark, a test starts from a model that
        // counts as unchanged.
        MdlSetModified(db.Model(), false);
    }
    ~AgnGeneratorDesk() override {
        // The run ends while the libraries can still be reached; only then is the platform taken
        // away, whose load function points to this object.
        AgnEndRun();
        UlkInstallPlatform({});
    }

    // Attributes and settings that the run is to start from have to be set before this call.
    AgnContext& Prepare() {
        AgnContext* context = AgnPrepareRun(db.Model());
        EXPECT_NE(context, nullptr) << LastBoxText();
        return *context;
    }
    ObjHeader& Object(std::string_view code) {
        for (ObjHeader& object : MdlListObjects(db.Model())) {
            if (object.Code() == code) return object;
        }
        // A wrong code fails the test but still yields a valid reference, the model itself, so
        // that the caller can go on.
        ADD_FAILURE() << code;
        return db.Model();
    }
    void Set(ObjHeader& object, const Text& attribute, std::string_view value) {
        // ASSERT returns from this helper only; the calling test goes on with the failure noted.
        ASSERT_TRUE(ExaSetValueText(set, object, attribute.wording, value, ExaExpand::Yes)) << attribute.wording;
    }
    std::string Attribute(const ObjHeader& object, const Text& attribute) const {
        return ExaGetValueText(set, object, attribute.wording, ExaExpand::No).value_or("<none>");
    }

    ExaAttributeSet& set = ExaCreatePdmSet(document.Root());
    // Passes read and write the libraries here, by full path.
    KflFiles files;
};

}  // namespace qv
