// The syntax of a ViewPanel as the generation server writes it: a header line, then top-level nodes, each a keyword
// and a parenthesised list of attributes whose values are plain words, quoted texts or nested lists. The generator
// reads it into a tree, finds the syntax names of the key columns, puts a detail's statement and retrieval arguments
// in, and writes it back for the library to compile.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/devtool/attributes.h"

namespace qv {

// The names that the generator knows: their positions in the name tables are fixed.
enum class AgnSyntaxKeyword : int32_t { Main = 0 };
enum class AgnSyntaxAttribute : int32_t {
    Statement = 0,     // Of the main node.
    Column = 1,        // A column entry of the main node, a nested list.
    ColumnName = 2,    // In a column entry: the name the tool's scripts use.
    DatabaseName = 3,  // In a column entry: table code "." column code.
    Presentation = 4,  // Dropped unless the ViewPanel keeps it.
    Nested = 5,        // A value with one level of parentheses inside.
    Bounds = 6,        // A value up to ")"; never written back.
};

struct AgnSyntaxNode {
    int32_t name = 0;  // Into the keywords for a top-level node, else into the attribute names.
    std::string value;
    std::vector<AgnSyntaxNode> children;
    bool isList = false;  // Its value was a nested list, perhaps empty.
};

struct AgnSyntaxTree {
    AgnSyntaxTree();

    std::string header;
    // Names compare without case; a new one takes the next index.
    std::vector<std::string> keywords;
    std::vector<std::string> attributes;
    std::vector<AgnSyntaxNode> nodes;
};

int32_t AgnSyntaxNameIndex(std::vector<std::string>& names, std::string_view name);

// Whole lines, however long. A text in no such notation gives a tree without a main node; lists nested deeper than
// any ViewPanel's give none.
std::optional<AgnSyntaxTree> AgnReadSyntax(std::string_view text);
std::string AgnWriteSyntax(const AgnSyntaxTree& tree);

// The syntax name of the column whose database name is this, ignoring case; quotes removed.
std::optional<std::string> AgnFindSyntaxColumn(const AgnSyntaxTree& tree, std::string_view databaseName);
// The first main node, or null.
AgnSyntaxNode* AgnMainSyntaxNode(AgnSyntaxTree& tree);

// The main node's statement becomes the text between quotes, its quotes escaped as the notation reads them.
[[nodiscard]] bool AgnReplaceStatement(AgnSyntaxTree& tree, std::string_view statement);
// A retrieval argument for each key column, numbered from 1, with the tool's type name of its class. Nothing for no
// columns.
[[nodiscard]] bool AgnAddArguments(AgnSyntaxTree& tree, std::span<const KfTypeClass> keyClasses);
[[nodiscard]] bool AgnDropKeptAttribute(AgnSyntaxTree& tree);

// "string", "number" ... as the tool names the types of its values.
std::string_view AgnTypeName(KfTypeClass type);

}  // namespace qv
