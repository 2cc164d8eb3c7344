// A physical model with the generator's attributes, as kestrelf.exa defines them, for the generator's tests.
#pragma once

#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {

class GeneratorTest : public HostTest {
protected:
    GeneratorTest() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("SQLITE.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
    }

    void Set(ObjHeader& object, const Text& attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, attribute.wording, value, ExaExpand::Yes)) << attribute.wording;
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

}  // namespace qv
