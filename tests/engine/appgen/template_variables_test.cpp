/*
 * Runs the template variable functions on a small model with two tables and a library of templates
 * held in memory. The fixture writes the templates, defines variables as table attributes and
 * stores two values on CUSTOMER. The tests then purge unused definitions, edit variables with and
 * without a prepared run, and turn stored values into text variables. A purge compares two sides,
 * the names used in template texts and the definitions in the attribute set, so most tests change
 * one side and read the other through Defined().
 */
#include "engine/appgen/template_variables.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/core/model.h"

namespace qv {
namespace {

constexpr std::string_view kTemplates = "C:\\KF\\TEMPLATE.KFL";

class AgnTemplateVariables : public GeneratorRunTest {
protected:
    AgnTemplateVariables() {
        db.Table("CUSTOMER").Key("ID");
        db.Table("ORDERS").Key("NUM");
        Put("_%Application%_", kUlkApplication, "app _%Owner%_");
        Put("_%MenuBar%_", kUlkMenu, "menu");
        Put("_%WindowMenu%_", kUlkMenu, "menu");
        Put("_%Frame%_", kUlkWindow, "frame");
        Put("_%TableWindow%_", kUlkWindow, "table _%Colour%_ _%Shared%_ _%TableCode%_");
        Put("_%ViewWindow%_", kUlkWindow, "view _%Shared%_");
        Put("_%ReferenceWindow%_", kUlkWindow, "reference");
        Put("_%Orders%_", kUlkWindow, "orders __%Width%_");
        // ORDERS names a template of its own, the only one that uses Width. A purge that looked at
        // the standard templates alone would lose that variable.
        Set(Orders(), text::kAgnAttrWindowTemplate, "_%Orders%_");
        for (std::string_view name : {"Colour", "Shared", "Width", "Stale"}) Define(name);
        // GoogleTest's fatal ASSERT macros return from the function they stand in and can't be
        // used directly in a constructor, hence EXPECT here.
        EXPECT_TRUE(AgnStoreTemplateVariable(Customer(), "Stale", "old"));
        EXPECT_TRUE(AgnStoreTemplateVariable(Customer(), "Colour", "blue"));
        EXPECT_TRUE(KfDefineAttribute(set, "Note", PdmTable::kClass.id, "(String)", "Note"));
    }
    // This body runs before the base class is torn down, so a run that a test left open ends while
    // db still exists.
    ~AgnTemplateVariables() override { AgnEndRun(); }

    void Put(std::string_view name, int32_t kind, std::string_view source) {
        std::vector<KflEntry>& entries = files[std::string(kTemplates)].entries;
        // An entry of the same name is removed first, so a test can call Put again to rewrite a
        // template.
        std::erase_if(entries, [&](const KflEntry& entry) { return entry.name == name; });
        entries.push_back({std::string(name), UlkKindToType(kind), "", std::string(source)});
    }
    void Define(std::string_view name) {
        ASSERT_TRUE(KfDefineAttribute(set, name, PdmTable::kClass.id, text::kAgnVariableType.wording, name));
    }
    ObjHeader& Customer() { return *MdlFindObjectByCode<PdmTable>(db.Model(), "CUSTOMER"); }
    ObjHeader& Orders() { return *MdlFindObjectByCode<PdmTable>(db.Model(), "ORDERS"); }
    std::string Defined() {
        std::string names;
        for (const ExaAttribute& definition : ExaLive(set.definitions)) {
            // Definitions whose names start with KF_ are left out, so the expected strings list
            // just what the fixture and the tests add, in the order of definition.
            if (definition.objectType == PdmTable::kClass.id && !definition.name.view().starts_with("KF_")) {
                names += StrCat(names.empty() ? "" : " ", definition.name);
            }
        }
        return names;
    }
    bool Purge() {
        std::unique_ptr<AgnContext> context = AgnCreateContext(db.Model());
        EXPECT_TRUE(AgnPrepareContext(*context, false));
        return AgnPurgeTemplateVariables(*context);
    }
};

TEST_F(AgnTemplateVariables, ThePurgeKeepsWhatAnyTemplateUsesAlsoOneOnlyAnObjectNames) {
    ASSERT_TRUE(Purge());
    // Note is used by no template either, but it was defined with another type than the variables
    // and stays.
    EXPECT_EQ(Defined(), "Colour Shared Width Note") << "Width is used only by the template ORDERS names";
    EXPECT_EQ(AgnTemplateVariableValue(Customer(), "Stale"), std::nullopt);
    EXPECT_TRUE(MdlIsModified(db.Model()));

    Put("_%TableWindow%_", kUlkWindow, "table");
    ASSERT_TRUE(Purge());
    // Colour goes although CUSTOMER still has the value blue for it: a stored value does not keep
    // a definition.
    EXPECT_EQ(Defined(), "Shared Width Note") << "the view's template still uses Shared";
}

TEST_F(AgnTemplateVariables, ATemplateThatCannotBeReadPurgesNothing) {
    std::erase_if(files[std::string(kTemplates)].entries,
                  [](const KflEntry& entry) { return entry.name == "_%Orders%_"; });
    EXPECT_FALSE(Purge());
    // Even Stale stays, because the unread template might have been the one that uses it.
    EXPECT_EQ(Defined(), "Colour Shared Width Stale Note");
    TakeBoxes();
}

TEST_F(AgnTemplateVariables, EditingWithoutARunUsesAPassingContextAndPurgesOnConfirming) {
    std::optional<AgnVariableEdit> edit = AgnBeginVariableEdit(Orders());
    ASSERT_TRUE(edit) << LastBoxText();
    EXPECT_NE(edit->passing, nullptr);
    EXPECT_EQ(edit->owner->name, "_%Orders%_");
    EXPECT_EQ(edit->owner->variables, (std::vector<std::string>{"Width"}));
    // Height was never defined, so storing the value has to define it too. That puts it in reach
    // of the purge that follows the confirmed edit.
    ASSERT_TRUE(AgnStoreTemplateVariable(Orders(), "Height", "12"));
    EXPECT_EQ(AgnTemplateVariableValue(Orders(), "Height"), "12");
    AgnEndVariableEdit(*edit, true);
    EXPECT_EQ(AgnCurrentContext(), nullptr);
    EXPECT_EQ(Defined(), "Colour Shared Width Note") << "Height and Stale are used by no template";

    std::optional<AgnVariableEdit> model = AgnBeginVariableEdit(db.Model());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->owner->variables, (std::vector<std::string>{"Owner"}));
    // For the model itself the record is the application's, and its variables come from the
    // application template.
    EXPECT_EQ(model->record, &model->context->application);
}

TEST_F(AgnTemplateVariables, EditingDuringARunUsesTheRunsRecord) {
    // Only ORDERS is marked for a window, so the run holds its record as the first entry and has
    // none for CUSTOMER.
    Set(Orders(), text::kAgnAttrGenerateWindow, "TRUE");
    AgnContext* run = AgnPrepareRun(db.Model());
    ASSERT_NE(run, nullptr);
    std::optional<AgnVariableEdit> edit = AgnBeginVariableEdit(Orders());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->passing, nullptr);
    EXPECT_EQ(edit->record, run->generation.entries.at(0).get());
    EXPECT_FALSE(AgnBeginVariableEdit(Customer())) << "a table without a window record";
}

TEST_F(AgnTemplateVariables, AnObjectsValuesBecomeTextVariables) {
    std::unique_ptr<AgnContext> context = AgnCreateContext(db.Model());
    ASSERT_TRUE(AgnPrepareContext(*context, false));
    AgnTemplate& table = context->Template(AgnStandardTemplate::Table);
    ASSERT_TRUE(AgnReadTemplateText(*context, table));
    EXPECT_EQ(table.variables, (std::vector<std::string>{"Colour", "Shared"}));
    // The values are taken for the names in table.variables, so the text has to be read before
    // this call.
    AgnSetAttributeVariables(table, Customer());
    EXPECT_EQ(VarFormatValue("Colour"), "blue");
    EXPECT_EQ(VarFind("Shared"), nullptr) << "no value";
}

}  // namespace
}  // namespace qv
