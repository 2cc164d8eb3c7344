/*
 * Checks the steps that read shared data of an ERX file into an import context: the choice of the
 * target DBMS, the rewriting of rule texts, domains with inheritance, colours, fonts and value
 * lists. The tests of the readers first fill the ErxFile with rows, then call Context, which turns
 * the file into text and builds the context over it, and then run the reader. Domains are recorded
 * by a callback instead of being made.
 */
#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "engine/import/shared.h"
#include "support/erx_file.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

using namespace erx;

// The first number picks the DBMS and the version picks the definition file within it: 174 gives
// ORACLE7.DEF for version 7 and ORACLE6.DEF for -1, both with the code TD_OR.
TEST(ErxShared, ChoosesTheDefinitionOfTheFilesDbms) {
    const struct {
        int32_t database;
        int32_t version;
        std::string_view file;
        std::string_view code;
    } cases[] = {
        {174, 7, "ORACLE7.DEF", "TD_OR"},  {174, -1, "ORACLE6.DEF", "TD_OR"}, {185, -1, "WATCOM.DEF", "TD_UN"},
        {186, 2, "ACCESS20.DEF", "TD_UN"}, {181, 0, "FOXPRO.DEF", "TD_FP"},   {173, 0, "SYBASE.DEF", "TD_SY"},
    };
    for (const auto& [database, version, file, code] : cases) {
        const std::optional<ErxTarget> target = ErxTargetOf(database, version);
        ASSERT_TRUE(target) << database;
        EXPECT_EQ(target->definitionFile, file);
        EXPECT_EQ(target->code, code);
    }
    for (const int32_t database : {171, 184, 169, 190, -1}) EXPECT_FALSE(ErxTargetOf(database, 7)) << database;
}

// The replacement has 8 characters for the 6 of @VALUE, so a text can outgrow its room. With 19,
// the first takes 8 and " or " 4, and the second would end at 20, so it is left out whole; plain
// text is cut at the limit instead.
TEST(ErxShared, RewritesTheValueOfRulesWithinTheirRoom) {
    EXPECT_EQ(ErxRewriteRuleText("@VALUE > 0"), "%Column% > 0");
    EXPECT_EQ(ErxRewriteRuleText("@value > 0"), "@value > 0");
    EXPECT_EQ(ErxRewriteRuleText("@VALUE"), "%Column%");
    EXPECT_EQ(ErxRewriteRuleValue("@VALUE or @VALUE", 19), "%Column% or ");  // The second does not fit.
    EXPECT_EQ(ErxRewriteRuleValue("abc", 2), "ab");
}

class ErxSharedReaders : public HostTest {
protected:
    // Fill the file before calling this, as its contents are taken here. The text is a member
    // declared before the context, so it is destroyed after it.
    ErxImportContext& Context() {
        text_ = file.Contents();
        context_.emplace(text_, ErxImportKind::Physical, desk.document);
        context_->targetCode = "TD_OR";
        context_->makeDomain = [](ErxImportContext&, ErxDomainEntry& entry) {
            order.push_back(entry.id);
            return true;
        };
        return *context_;
    }

    // Static because the callback captures nothing; it therefore outlives a test, and each test
    // that checks it must clear it first.
    static inline std::vector<int32_t> order;
    PdmDesk desk;
    ErxFile file;
    std::string text_;
    std::optional<ErxImportContext> context_;
};

std::string Domain(int32_t id, int32_t parent) {
    return StrCat("1,", std::to_string(id), ",\"DT\",\"D", std::to_string(id), "\",", std::to_string(parent), ",0,1");
}

// The default target equals the context's targetCode; a property with another target, such as
// TD_IN, is not applied.
std::string Property(int32_t id, std::string_view type, int32_t integer, std::string_view text,
                     std::string_view target = "TD_OR") {
    return StrCat("1,", std::to_string(id), ",\"DT\",\"", target, "\",\"", type, "\",0,0,", std::to_string(integer),
                  ",0,\"", text, "\",0");
}

TEST_F(ErxSharedReaders, ResolvesDomainsInTheFilesIndexOrderAndInheritsFromParents) {
    order.clear();
    // Ids 107 and 54 both leave 1 modulo 53, 2 and 55 leave 2, and 3 leaves 3. Domain 1 has parent
    // 0 and is not handed to the callback, though its properties pass down through 107 and 54 to
    // 2.
    file.Rows(kDomainSection, {Domain(1, 0), Domain(107, 1), Domain(54, 107), Domain(2, 54), Domain(60, 61),
                               Domain(61, 60), Domain(70, 99), Domain(3, 1), Domain(55, 1)});
    file.Rows(kDomainPropValueSection, {Property(1, "CD_TYP", 0, "char(10)"), Property(1, "CD_NUL", 1, ""),
                                        Property(54, "CD_NUL", 0, ""), Property(107, "CD_TYP", 0, "x", "TD_IN")});
    ErxImportContext& context = Context();
    ASSERT_TRUE(ErxReadDomains(context));
    // By the id modulo 53, then in the order of the file; a parent first.
    EXPECT_EQ(order, (std::vector<int32_t>{107, 54, 2, 55, 3}));
    const ErxDomainEntry& grandchild = *context.domains.Find(2);
    EXPECT_EQ(grandchild.dataType, "char(10)");
    EXPECT_EQ(grandchild.length, 10);
    EXPECT_FALSE(grandchild.notNull);  // Its parent's own 0 wins over the root's 1.
    EXPECT_TRUE(context.domains.Find(107)->notNull);
    EXPECT_FALSE(context.domains.Find(60)->resolved);  // A cycle.
    EXPECT_FALSE(context.domains.Find(70)->resolved);  // A missing parent.
}

TEST_F(ErxSharedReaders, ALongChainOfDomainsResolvesWithoutRecursion) {
    order.clear();
    std::vector<std::string> rows{Domain(1, 0)};
    for (int32_t id = 2; id <= 20'000; ++id) rows.push_back(Domain(id, id - 1));
    file.Rows(kDomainSection, rows);
    ErxImportContext& context = Context();
    ASSERT_TRUE(ErxReadDomains(context));
    // One less than the 20,000 rows, as the root is not handed to the callback.
    EXPECT_EQ(order.size(), 19'999u);
}

TEST_F(ErxSharedReaders, ReadsColoursFontsAndValueLists) {
    file.Rows(kColorSection, {"1,\"CT\",1,0,255"});
    file.Rows(kFontSection, {"1,\"FT\",1,0,-13,0,0,0,400,1,0,0,0,0,0,0,0,\"Arial\",0",
                             "2,\"FT\",1,0,-13,0,0,0,700,0,0,0,0,0,0,0,0,\"Arial\",0"});
    file.Rows(kCsValidValuesSection,
              {"1,7,\"VR_SVR\",\"M\",0,\"Ma\tle\"", "1,7,\"VR_SVR\",\"F\",0,\"\"", "1,8,\"VR_SVR\",\"X\",0,\"\""});
    ErxImportContext& context = Context();
    // Values are attached to a rule that is already in the context. Rule 8 is not added, and its
    // row must not make the reading fail.
    context.rules.Add(7, {});
    ASSERT_TRUE(ErxReadColors(context) && ErxReadFonts(context) && ErxReadValidValues(context));
    EXPECT_EQ(*context.colors.Find(1), 0x0000FFu);
    EXPECT_EQ(context.fonts.Find(1)->size, 9);
    EXPECT_EQ(context.fonts.Find(1)->style, FntStyles(FntStyle::Italic));
    EXPECT_EQ(context.fonts.Find(2)->style, FntStyles(FntStyle::Bold));
    // A tab parts value from label, so the tab inside the label "Ma\tle" becomes a blank; an empty
    // label still leaves the tab after F.
    EXPECT_EQ(context.rules.Find(7)->valuesText, "M\tMa le\r\nF\t");
}

}  // namespace
}  // namespace qv
