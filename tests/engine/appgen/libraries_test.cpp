/*
 * Checks how the list of libraries is put together: a model attribute goes before the setting,
 * additional libraries follow the standard ones, and paths are compared without regard to case. A
 * standard library that is set nowhere makes the build fail with a message.
 */
#include "engine/appgen/libraries.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/appgen/texts.h"

namespace qv {
namespace {

class AgnLibraries : public GeneratorTest {
protected:
    std::string Attribute(const Text& attribute) {
        return ExaGetValueText(set, db.Model(), attribute.wording, ExaExpand::No).value_or("<none>");
    }
};

TEST_F(AgnLibraries, StandardLibrariesComeFromTheModelElseFromTheSettingsWhichTheModelKeeps) {
    Set(db.Model(), text::kAgnAttrTemplateLibrary, "C:\\KF\\TEMPLATES.KFL");
    const std::string longPath = "C:\\" + std::string(90, 'L') + ".KFL";
    AgnWriteSetting(text::kAgnApplicationLibraryKey.wording, "c:\\kf\\app.kfl");
    AgnWriteSetting(text::kAgnMenuLibraryKey.wording, "C:\\KF\\APP.KFL");
    AgnWriteSetting(text::kAgnWindowLibraryKey.wording, longPath);
    AgnWriteSetting(text::kAgnViewPanelLibraryKey.wording, "C:\\KF\\TEMPLATES.KFL");
    // Blanks, tabs and empty parts between the semicolons are dropped, which leaves two paths.
    // With the five standard libraries that makes 7 entries, since equal paths keep their own
    // places.
    AgnWriteSetting(text::kAgnAdditionalLibrariesKey, ";  C:\\KF\\MORE.KFL;;\tC:\\KF\\APP.KFL;");
    AgnLibraryList list;
    ASSERT_TRUE(list.Build(db.Model()));
    EXPECT_EQ(list.Get(AgnLibraryRole::Window), longPath);
    EXPECT_EQ(list.Count(), 7u);
    EXPECT_EQ(*list.Get(5), "C:\\KF\\MORE.KFL");
    EXPECT_EQ(Attribute(text::kAgnAttrMenuLibrary), "C:\\KF\\APP.KFL");
    EXPECT_EQ(Attribute(text::kAgnAttrWindowLibrary), "") << "a path too long for an attribute is not cut into it";
    EXPECT_EQ(list.FindOrAdd("c:\\KF\\more.kfl"), 5u);
    EXPECT_EQ(list.FindOrAdd("C:\\KF\\NEW.KFL"), 7u);
    // Of equal paths the last place counts. APP.KFL is also the application and menu library, yet
    // it comes after MORE.KFL because its last entry has index 6 and MORE.KFL has index 5.
    EXPECT_EQ(list.Distinct(), (std::vector<std::string>{longPath, "C:\\KF\\TEMPLATES.KFL", "C:\\KF\\MORE.KFL",
                                                         "C:\\KF\\APP.KFL", "C:\\KF\\NEW.KFL"}));
}

TEST_F(AgnLibraries, AStandardLibrarySetNowhereStopsTheGenerator) {
    // With the template library set, the application library is the first one missing, and the
    // message names it.
    AgnWriteSetting(text::kAgnTemplateLibraryKey.wording, "T.KFL");
    AgnLibraryList list;
    EXPECT_FALSE(list.Build(db.Model()));
    EXPECT_EQ(TakeBoxes(), BoxIds{6200});
    EXPECT_NE(LastBoxText().find("application library"), std::string::npos) << LastBoxText();
}

}  // namespace
}  // namespace qv
