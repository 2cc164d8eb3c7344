/*
 * Expands references such as _%Name%_ in template texts, lists the names a text uses, and finds
 * and names templates. Expansion takes its values from a source function, or from the text
 * variables when none is given, and From wraps a map as such a source. The tests fix the edges of
 * the reference syntax: doubled markers, names at the length limit, and references that the text
 * breaks off. Scanning follows the same syntax but leaves out names that are already known.
 */
#include "engine/appgen/templates.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/variables.h"

namespace qv {
namespace {

AgnValueSource From(std::map<std::string, std::string, std::less<>> values) {
    // The map moves into the function, which then owns its values and can outlive the call to
    // From.
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(name);
        // A missing name gives no value, which differs from an empty one: _%Unset%_ stays in the
        // text, while _%Empty%_ vanishes.
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(AgnTemplates, ExpandsReferencesAsWritten) {
    const AgnValueSource values = From({{"Name", "Orders"}, {"Empty", ""}, {"Odd%name", "X"}});
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"title _%Name%_ window", "title Orders window"},
        {"_%Name%__%Name%_", "OrdersOrders"},
        {"[_%Empty%_]", "[]"},
        {"_%Unset%_ stays", "_%Unset%_ stays"},
        // A doubled first marker character stands for itself before the reference.
        {"a__%Name%_", "a_Orders"},
        {"a___%Name%_", "a__Orders"},
        // A closing marker's second character alone does not end the name.
        {"_%Na%me%_", "_%Na%me%_"},
        {"_%%_", "_%%_"},
        {"[_%Odd%name%_]", "[X]"},
        // 21 characters make a name; 22 are written between "##".
        {"_%ABCDEFGHIJKLMNOPQRSTU%_", "_%ABCDEFGHIJKLMNOPQRSTU%_"},
        {"<_%ABCDEFGHIJKLMNOPQRSTUV%_>", "<##ABCDEFGHIJKLMNOPQRSTUV##>"},
        // A reference the text ends in is kept, not dropped.
        {"end _%Nam", "end _%Nam"},
        {"end _%Name%", "end _%Name%"},
        {"end _%ABCDEFGHIJKLMNOPQRSTUVW%", "end _%ABCDEFGHIJKLMNOPQRSTUVW%"},
        {"end __", "end __"},
        {"lone _ and % and %_ stay", "lone _ and % and %_ stay"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgnExpandTemplate(c.text, kAgnVariableMarker, values), c.expected) << c.text;
    }
    // The marker needs both of its characters; with one alone there is no result, even for a text
    // without references.
    EXPECT_FALSE(AgnExpandTemplate("x", "%", values));
}

TEST(AgnTemplates, SecondExpansionUsesQuotedMarker) {
    // The closing marker is the opening one reversed, so the quotes belong to the reference and go
    // with it. The quotes around id in the result come from the value.
    EXPECT_EQ(AgnExpandTemplate(R"(key "%KeyNames%" and "%Other%")", "\"%", From({{"KeyNames", "\"id\""}})),
              R"(key "id" and "%Other%")");
}

TEST(AgnTemplates, ExpandsTextVariablesByDefault) {
    AgnSetMarkedNameVariable("_%Menu%_", "Main menu");
    // Text variables are found in any case, and the name may be set with its markers or, as Long
    // is below, without them.
    EXPECT_EQ(AgnExpandTemplate("open _%menu%_", kAgnVariableMarker), "open Main menu");
    const std::string longValue(600, 'v');
    AgnSetMarkedNameVariable("Long", longValue);
    EXPECT_EQ(AgnExpandTemplate("_%Long%_", kAgnVariableMarker), longValue);
}

TEST(AgnTemplates, ScanListsUnknownNamesOnceInOrder) {
    std::vector<AgnTemplate> templates = {AgnInitTemplate(AgnTemplateKind::Menu, "_%MainMenu%_")};
    AgnTemplate window = AgnInitTemplate(AgnTemplateKind::Window, "_%Grid%_");
    window.text =
        "_%Colour%_ _%%_ _%TableCode%_ _%mainmenu%_ _%Grid%_ __%Width%_ _%colour%_ _%ABCDEFGHIJKLMNOPQRSTUV%_ _%Tail";
    templates.push_back(window);
    // The scanned template is itself in the list. Its own name Grid and the menu's name are left
    // out as templates, the second colour as a repeat, the 22-character name as too long, and Tail
    // because it is never closed.
    AgnScanTemplate(templates.back(), templates);
    EXPECT_EQ(templates.back().variables, (std::vector<std::string>{"Colour", "Width"}));

    // A lone closing character counts as one of the name's 21.
    window.text = "_%ABCDEFGHIJ%LMNOPQRSTU%_ _%ABCDEFGHIJ%LMNOPQRSTUV%_ _%ABCDEFGHIJKLMNOPQRST%%_";
    AgnScanTemplate(window, templates);
    // The first name has 10 + 1 + 10 = 21 characters and is kept; the second has one more and is
    // dropped. In the third, the first percent sign is the 21st character and the next one starts
    // the closing marker.
    EXPECT_EQ(window.variables, (std::vector<std::string>{"ABCDEFGHIJ%LMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST%"}));
}

TEST(AgnTemplates, FindsAndStrips) {
    std::vector<AgnTemplate> templates = {AgnInitTemplate(AgnTemplateKind::Window, "grid"),
                                          AgnInitTemplate(AgnTemplateKind::Menu, "GRID")};
    // Names match in any case, but the kind has to match as well, so two templates may share a
    // name.
    EXPECT_EQ(AgnFindTemplate(templates, "Grid", AgnTemplateKind::Menu), &templates[1]);
    EXPECT_EQ(AgnFindTemplate(templates, "Grid", AgnTemplateKind::Application), nullptr);
    EXPECT_EQ(AgnInitTemplate(AgnTemplateKind::Window, std::string(50, 'n')).name.size(), kAgnMaxTemplateName);
    EXPECT_EQ(AgnStripMarkers("_%Menu%_"), "Menu");
    EXPECT_EQ(AgnStripMarkers("Menu"), "Menu");
    EXPECT_EQ(AgnStripMarkers("_%"), "");
}

}  // namespace
}  // namespace qv
