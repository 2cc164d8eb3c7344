/*
 * Reads the syntax text of a view panel into a tree, changes the tree and writes it back. The
 * first line is kept as a header, and each following line that holds a name with attributes in
 * brackets becomes a node. The tests compare written text, and they read it again to show that
 * nothing is lost or swallowed on the second pass. Values keep their quotes and tilde escapes in
 * the tree, so the patching functions must escape what they insert.
 */
#include "engine/appgen/viewpanel_syntax.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr std::string_view kServerReply =
    "release 4;\r\n"
    "viewpanel(select=\"select a from t\" presentation=grid bounds=(0 0 10 10) sort=(\"a\" (asc)) title=\"Two\r\n"
    " lines ~\"quoted~\"\" \r\n"
    "  column=(name=\"t_id\" dbname=\"T.ID\")\r\n"
    "\tcolumn=(name =t_name dbname=\"t.name\" font=arial(10))\r\n"
    ")\r\n"
    "nothing to read here\r\n"
    "other(x=1 )\r\n";

AgnSyntaxTree Read(std::string_view text) {
    std::optional<AgnSyntaxTree> tree = AgnReadSyntax(text);
    EXPECT_TRUE(tree);
    // A failed read is reported above and gives an empty tree, so callers don't touch a missing
    // value.
    return tree ? std::move(*tree) : AgnSyntaxTree{};
}

TEST(AgnViewPanelSyntax, ReadsValuesOfEveryFormAndWritesThemBackWithoutTheBounds) {
    const AgnSyntaxTree tree = Read(kServerReply);
    // The title that ran over two lines is joined at the break, the bounds are gone, and the line
    // without attributes is dropped.
    EXPECT_EQ(AgnWriteSyntax(tree),
              "release 4;\r\n"
              "viewpanel(select=\"select a from t\" presentation=grid sort=(\"a\" (asc)) "
              "title=\"Two lines ~\"quoted~\"\" column=(name=\"t_id\" dbname=\"T.ID\" )\r\n"
              "column=(name=t_name dbname=\"t.name\" font=arial(10) )\r\n"
              ")\r\n"
              "other(x=1 )\r\n");
    EXPECT_EQ(AgnWriteSyntax(Read(AgnWriteSyntax(tree))), AgnWriteSyntax(tree));
}

TEST(AgnViewPanelSyntax, ANestedValueThatItsLineEndedEndsThereWhenWrittenBack) {
    // The value of sort opens two brackets and closes one, so the line end is what ends it.
    // Written on one line with title, it would take title in as part of itself, and the count of 2
    // below would fail.
    const AgnSyntaxTree tree = Read("h\r\nviewpanel(sort=(\"a\" (asc)\r\n title=x)\r\n");
    const std::string written = AgnWriteSyntax(tree);
    const AgnSyntaxTree again = Read(written);
    EXPECT_EQ(AgnWriteSyntax(again), written);
    ASSERT_EQ(again.nodes.size(), 1u);
    const std::vector<AgnSyntaxNode>& attributes = again.nodes[0].children;
    ASSERT_EQ(attributes.size(), 2u) << written;
    EXPECT_EQ(attributes[0].value, "(\"a\" (asc)");
    EXPECT_EQ(attributes[1].value, "x");
}

TEST(AgnViewPanelSyntax, FindsColumnsByTheirDatabaseNameInAnyCase) {
    const AgnSyntaxTree tree = Read(kServerReply);
    // One column has its name in quotes and the other has not; both are returned without quotes.
    EXPECT_EQ(AgnFindSyntaxColumn(tree, "t.id"), "t_id");
    EXPECT_EQ(AgnFindSyntaxColumn(tree, "T.NAME"), "t_name");
    EXPECT_EQ(AgnFindSyntaxColumn(tree, "t.other"), std::nullopt);
}

TEST(AgnViewPanelSyntax, PatchesTheMainNode) {
    AgnSyntaxTree tree = Read(kServerReply);
    ASSERT_TRUE(AgnReplaceStatement(tree, "select x from t where y = \"q\""));
    // The names arg1 and arg2 are those that the detail statements use as :arg1 and :arg2. Types
    // are written as words: Number as number, Other as string.
    ASSERT_TRUE(AgnAddArguments(tree, std::vector{KfTypeClass::Number, KfTypeClass::Other}));
    ASSERT_TRUE(AgnDropKeptAttribute(tree));
    EXPECT_FALSE(AgnDropKeptAttribute(tree)) << "only one to drop";
    const std::string written = AgnWriteSyntax(tree);
    // In the reply, presentation=grid stood between select and sort. It is the attribute that was
    // dropped.
    EXPECT_TRUE(written.starts_with("release 4;\r\nviewpanel(select=\"select x from t where y = ~\"q~\"\" sort="))
        << written;
    EXPECT_TRUE(written.ends_with("arguments=((\"arg1\",number),(\"arg2\",string)) )\r\nother(x=1 )\r\n")) << written;
    AgnSyntaxTree again = Read(written);
    EXPECT_EQ(AgnMainSyntaxNode(again)->children.front().value, "\"select x from t where y = ~\"q~\"\"");

    // A statement that ends in a tilde keeps the quote that closes it, and the attributes after it.
    ASSERT_TRUE(AgnReplaceStatement(tree, "select x from t where y like '%~'~"));
    AgnSyntaxTree tilde = Read(AgnWriteSyntax(tree));
    ASSERT_GE(AgnMainSyntaxNode(tilde)->children.size(), 2U);
    // The last tilde is doubled, because a single one before the closing quote would read as an
    // escaped quote. The tilde before the apostrophe stays single.
    EXPECT_EQ(AgnMainSyntaxNode(tilde)->children.front().value, "\"select x from t where y like '%~'~~\"");
    EXPECT_EQ(AgnMainSyntaxNode(tilde)->children.size(), AgnMainSyntaxNode(again)->children.size());

    // The node has a select attribute but is not named viewpanel, so there is no main node to
    // patch.
    AgnSyntaxTree none = Read("header\r\nother(select=x presentation=y)\r\n");
    EXPECT_FALSE(AgnReplaceStatement(none, "x"));
    EXPECT_FALSE(AgnAddArguments(none, {}));
    EXPECT_FALSE(AgnDropKeptAttribute(none));
}

TEST(AgnViewPanelSyntax, ReadsLongLinesWholeAndRefusesDeepNesting) {
    // The length lies far beyond that of an ordinary line, to show that no fixed line buffer cuts
    // the value.
    const std::string statement = "\"" + std::string(25000, 's') + "\"";
    const AgnSyntaxTree tree = Read("h\r\nviewpanel(select=" + statement + " presentation=x)\r\n");
    ASSERT_EQ(tree.nodes.size(), 1u);
    EXPECT_EQ(tree.nodes[0].children.size(), 2u);
    EXPECT_EQ(tree.nodes[0].children[0].value, statement);

    std::string deep = "h\r\nviewpanel(";
    for (int i = 0; i < 100; ++i) deep += "a=(";
    EXPECT_FALSE(AgnReadSyntax(deep));
    EXPECT_EQ(Read("").nodes.size(), 0u);
}

}  // namespace
}  // namespace qv
