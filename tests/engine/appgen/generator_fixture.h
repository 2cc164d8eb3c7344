// A physical model with the generator's attributes, as kestrelf.exa defines them, for the generator's tests.
#pragma once

#include "engine/appgen/libraries.h"
#include "engine/appgen/texts.h"
#include "engine/devtool/library.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/kfl_library.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {

class GeneratorTest : public HostTest {
protected:
    // The attribute definitions must be imported before any test calls Set, which finds an
    // attribute by its wording. A missing checkout file throws from value() and so fails the test
    // at once.
    GeneratorTest() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("SQLITE.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
    }

    // A failed assertion leaves just this function, so the test itself carries on.
    void Set(ObjHeader& object, const Text& attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, attribute.wording, value, ExaExpand::Yes)) << attribute.wording;
    }

    PdmBuilder db;
    // Declared after db because it is made from db's model; members are initialised in the order
    // of their declaration.
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

// The same with the tool's libraries in memory and the generator's settings that a run needs.
class GeneratorRunTest : public GeneratorTest {
protected:
    GeneratorRunTest() {
        // Each load makes a new library object over the same files, so what one writes is seen by
        // the next and by the tests. Compile errors are not shown.
        UlkInstallPlatform({.load = [this] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; },
                            .showCompileError = [](const UlkCompileError*, const UlkEntry&) {}});
        const std::pair<const Text*, std::string_view> settings[] = {
            {&text::kAgnTemplateLibraryKey, "C:\\KF\\TEMPLATE.KFL"},
            {&text::kAgnApplicationLibraryKey, "C:\\KF\\APP.KFL"},
            {&text::kAgnMenuLibraryKey, "C:\\KF\\MENU.KFL"},
            {&text::kAgnWindowLibraryKey, "C:\\KF\\WIN.KFL"},
            {&text::kAgnViewPanelLibraryKey, "C:\\KF\\VP.KFL"},
            {&text::kAgnProfileNameKey, "SALES"},
        };
        for (const auto& [key, value] : settings) AgnWriteSetting(key->wording, value);
        for (std::string_view library :
             {"C:\\KF\\TEMPLATE.KFL", "C:\\KF\\APP.KFL", "C:\\KF\\MENU.KFL", "C:\\KF\\WIN.KFL", "C:\\KF\\VP.KFL"}) {
            // Indexing creates the library, so all five exist with no entries before a run looks
            // for them.
            files[std::string(library)].comment = "library";
        }
    }
    // The platform's load function captures this fixture and must not outlive it.
    ~GeneratorRunTest() override { UlkInstallPlatform({}); }

    // The contents of the libraries by path, shared by the generator and the tests.
    KflFiles files;
};

}  // namespace qv
