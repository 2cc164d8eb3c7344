/*
 * Turns syntax text into a tree of nodes, changes that tree and turns it back into text. Reader
 * walks the lines with one shared position (line_ and at_) that its methods move forward, and it
 * stores names as indexes into the tree's name tables. The edit functions find their place through
 * the first main node and report false when it is absent. WriteAttributes depends on how the
 * reader stored a value: lists are written from their children, everything else as raw text with
 * its quotes or parentheses. Layout is not kept, and lines that start no node are lost on writing.
 */
#include "engine/appgen/viewpanel_syntax.h"

#include <algorithm>

#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/devtool/library.h"

namespace qv {
namespace {

// Matches the room that AgnKeyColumn has for a syntax name.
constexpr std::size_t kMaxSyntaxName = 50;
// Deeper lists are no ViewPanel's: the reading fails rather than the stack.
constexpr std::size_t kMaxDepth = 64;
constexpr std::string_view kArgumentsName = "arguments";

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

int32_t Index(AgnSyntaxAttribute attribute) {
    return static_cast<int32_t>(attribute);
}

// A value read to the next ")", or, with one level of nesting, to the ")" that follows another with no "(" between;
// the ")" belongs to the value. Without it, the value runs to the end of its line.
struct Closing {
    std::size_t length = 0;
    bool closed = false;
};

Closing ThroughClosing(std::string_view text, bool nested) {
    // With nesting, "(1(2)3(4))x" ends after 10 characters: the ")" behind 2 is cancelled by the
    // next "(", while the one behind 4 is followed directly by another. "(a)" has only one ")" and
    // so stays unclosed with nesting, but ends after 3 characters without it.
    bool closedOnce = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '(') closedOnce = false;
        if (text[at] != ')') continue;
        if (!nested || closedOnce) return {at + 1, true};
        closedOnce = true;
    }
    return {text.size(), false};
}

// Walks the text's lines; a value or a list goes on over line ends.
class Reader {
public:
    Reader(std::string_view text, AgnSyntaxTree& tree) : lines_(TxtLines(text)), tree_(tree) {}

    bool Read() {
        // An empty text is no failure: it gives an empty header and no nodes.
        if (lines_.empty()) return true;
        tree_.header = lines_.front();
        // A node may take up several lines and moves line_ itself. The loop goes on with the line
        // after the one where the list ended, so whatever follows the closing ")" on that line is
        // not read.
        for (line_ = 1; line_ < lines_.size(); ++line_) {
            at_ = 0;
            if (!ReadNodeOfLine()) return false;
        }
        return true;
    }

private:
    struct Token {
        std::string_view text;
        char end = 0;  // 0 at the end of the line.
    };

    std::string_view Line() const { return lines_[line_]; }
    bool AtLineEnd() const { return at_ >= Line().size(); }
    char Current() const { return Line()[at_]; }

    bool NextLine(bool skipBlanks) {
        // At the last line the position stays where it is, and callers take false as the end of
        // the text.
        if (line_ + 1 >= lines_.size()) return false;
        ++line_;
        at_ = 0;
        while (skipBlanks && !AtLineEnd() && IsBlank(Current())) ++at_;
        return true;
    }

    Token ReadToken() {
        // The delimiter is consumed with the token, so each call moves on by at least one
        // character unless the line is at its end. The loops of the callers rely on that to
        // finish. A tab is reported as a blank.
        const std::size_t begin = at_;
        while (!AtLineEnd() && !IsBlank(Current()) &&
               std::string_view("=();").find(Current()) == std::string_view::npos) {
            ++at_;
        }
        Token token{Line().substr(begin, at_ - begin)};
        if (!AtLineEnd()) {
            token.end = IsBlank(Current()) ? ' ' : Current();
            ++at_;
        }
        return token;
    }

    // A line that names a keyword directly before "(" starts a node; any other is skipped.
    bool ReadNodeOfLine() {
        while (!AtLineEnd()) {
            const Token token = ReadToken();
            // In "name (" the blank ends the token, and the "(" then comes with an empty text, so
            // no node starts there.
            if (token.end != '(' || token.text.empty()) continue;
            AgnSyntaxNode& node = tree_.nodes.emplace_back();
            node.name = AgnSyntaxNameIndex(tree_.keywords, token.text);
            node.isList = true;
            return ReadList(node);
        }
        return true;
    }

    // The attributes up to the ")" that ends the list, nested lists without recursion: each level's node stays where
    // it is, since only the innermost list grows.
    bool ReadList(AgnSyntaxNode& top) {
        struct Level {
            AgnSyntaxNode* node;
            std::string_view possibleName;
        };
        std::vector<Level> levels{{&top, {}}};
        while (!levels.empty()) {
            // If the text ends inside a list, the attributes read so far are kept and the reading
            // still succeeds.
            if (AtLineEnd()) {
                if (!NextLine(true)) break;
                continue;
            }
            // Fetched again on each pass, because opening a nested list can move the elements of
            // levels.
            Level& level = levels.back();
            const Token token = ReadToken();
            if (token.end == ' ' && !token.text.empty()) level.possibleName = token.text;
            if (token.end == ')') levels.pop_back();
            if (token.end != '=') continue;
            // Blanks may stand between a name and its "=".
            const std::string_view name = token.text.empty() ? level.possibleName : token.text;
            level.possibleName = {};
            AgnSyntaxNode& child = level.node->children.emplace_back();
            child.name = AgnSyntaxNameIndex(tree_.attributes, name);
            // The values of these two attributes also begin with "(", but they are kept as raw
            // text instead of being split into children.
            if (!AtLineEnd() && Current() == '(' && child.name != Index(AgnSyntaxAttribute::Bounds) &&
                child.name != Index(AgnSyntaxAttribute::Nested)) {
                ++at_;
                child.isList = true;
                // The top list counts as a level. The limit also bounds the recursion of
                // WriteAttributes over a tree that was read here.
                if (levels.size() >= kMaxDepth) return false;
                levels.push_back({&child, {}});
                continue;
            }
            child.value = ReadValue(child.name);
            while (!AtLineEnd() && IsBlank(Current())) ++at_;
        }
        return true;
    }

    std::string ReadValue(int32_t name) {
        if (name == Index(AgnSyntaxAttribute::Bounds)) return ReadThroughClosing(false);
        if (name == Index(AgnSyntaxAttribute::Nested)) return ReadThroughClosing(true);
        if (!AtLineEnd() && Current() == '"') return ReadQuoted();
        return ReadWord();
    }

    std::string ReadThroughClosing(bool nested) {
        const std::size_t begin = at_;
        at_ += ThroughClosing(Line().substr(at_), nested).length;
        return std::string(Line().substr(begin, at_ - begin));
    }

    // With both quotes; a quote after an odd run of "~" is the text's own (a doubled "~" is one of the text's). It may
    // go on over lines, joined as they stand.
    std::string ReadQuoted() {
        // In "a~"b" the quote after the single "~" is kept and the last one ends the value; after
        // "~~" a quote would end it. If the text ends first, the value is returned without its
        // closing quote.
        std::string value(1, Line()[at_++]);
        std::size_t tildes = 0;
        for (;;) {
            while (!AtLineEnd()) {
                const char character = Line()[at_++];
                value += character;
                if (character == '"' && tildes % 2 == 0) return value;
                tildes = character == '~' ? tildes + 1 : 0;
            }
            if (!NextLine(false)) return value;
        }
    }

    // To a blank or ")"; a ")" that closes a "(" of the word belongs to it.
    std::string ReadWord() {
        // "char(10)" stops at its ")" and takes it in, because the word holds a "(". In "10)" the
        // ")" is left for ReadList, which needs it to end the list.
        const std::size_t begin = at_;
        while (!AtLineEnd() && !IsBlank(Current()) && Current() != ')') ++at_;
        std::string_view word = Line().substr(begin, at_ - begin);
        if (!AtLineEnd() && Current() == ')' && word.find('(') != std::string_view::npos) {
            word = Line().substr(begin, ++at_ - begin);
        }
        return std::string(word);
    }

    // Views into the text given to the constructor, which must outlive the reader. Names and
    // values are copied into the tree, so the tree does not depend on that text.
    std::vector<std::string_view> lines_;
    std::size_t line_ = 0;
    std::size_t at_ = 0;
    AgnSyntaxTree& tree_;
};

void WriteAttributes(const AgnSyntaxTree& tree, const std::vector<AgnSyntaxNode>& attributes, std::string& out) {
    // An attribute a with value 1, followed by a list b that holds c=2, comes out as "a=1 b=(c=2
    // )" and a line end. The blank after a plain value is what separates it from the next name.
    for (const AgnSyntaxNode& attribute : attributes) {
        if (attribute.name == Index(AgnSyntaxAttribute::Bounds)) continue;
        out += tree.attributes[attribute.name];
        out += '=';
        if (attribute.isList) {
            out += '(';
            WriteAttributes(tree, attribute.children, out);
            out += ")\r\n";
        } else {
            out += attribute.value;
            // A nested value that its own ")" does not end runs to its line's end, where it must end again.
            const bool open =
                attribute.name == Index(AgnSyntaxAttribute::Nested) && !ThroughClosing(attribute.value, true).closed;
            out += open ? "\r\n" : " ";
        }
    }
}

// Without a leading and a trailing double quote.
std::string_view Unquoted(std::string_view value) {
    // Each quote is removed on its own, so a value with only one of them loses just that one.
    // Escapes inside the text stay as they are.
    if (value.starts_with('"')) value.remove_prefix(1);
    if (value.ends_with('"')) value.remove_suffix(1);
    return value;
}

const AgnSyntaxNode* FindChild(const AgnSyntaxNode& node, AgnSyntaxAttribute attribute) {
    const auto found = std::ranges::find(node.children, Index(attribute), &AgnSyntaxNode::name);
    return found == node.children.end() ? nullptr : &*found;
}

}  // namespace

// The order must follow the values of AgnSyntaxKeyword and AgnSyntaxAttribute, since Index turns
// an enumerator straight into a position here. A name inserted in only one of the two places would
// shift the meaning of all that come after it.
AgnSyntaxTree::AgnSyntaxTree()
    : keywords{std::string(text::kAgnSyntaxMain.wording)},
      attributes{std::string(text::kAgnSyntaxStatement.wording),    std::string(text::kAgnSyntaxColumn.wording),
                 std::string(text::kAgnSyntaxColumnName.wording),   std::string(text::kAgnSyntaxDatabaseName.wording),
                 std::string(text::kAgnSyntaxPresentation.wording), std::string(text::kAgnSyntaxNested.wording),
                 std::string(text::kAgnSyntaxBounds.wording)} {}

int32_t AgnSyntaxNameIndex(std::vector<std::string>& names, std::string_view name) {
    // Shortened before the comparison, so names that differ only beyond the limit share one index.
    // The first spelling met is the one stored and written back. Entries are only appended, which
    // keeps indexes already held by nodes valid.
    name = StrTruncate(name, kMaxSyntaxName);
    const auto found =
        std::ranges::find_if(names, [&](const std::string& known) { return StrEqualNoCase(known, name); });
    if (found != names.end()) return static_cast<int32_t>(found - names.begin());
    names.emplace_back(name);
    return static_cast<int32_t>(names.size() - 1);
}

std::optional<AgnSyntaxTree> AgnReadSyntax(std::string_view text) {
    AgnSyntaxTree tree;
    // Only lists nested too deeply make the reading fail.
    if (!Reader(text, tree).Read()) return std::nullopt;
    return tree;
}

std::string AgnWriteSyntax(const AgnSyntaxTree& tree) {
    std::string out = StrCat(tree.header, "\r\n");
    for (const AgnSyntaxNode& node : tree.nodes) {
        out += tree.keywords[node.name];
        out += '(';
        WriteAttributes(tree, node.children, out);
        out += ")\r\n";
    }
    return out;
}

std::optional<std::string> AgnFindSyntaxColumn(const AgnSyntaxTree& tree, std::string_view databaseName) {
    for (const AgnSyntaxNode& node : tree.nodes) {
        // Columns of every main node are searched, and the first match wins.
        if (node.name != static_cast<int32_t>(AgnSyntaxKeyword::Main)) continue;
        for (const AgnSyntaxNode& column : node.children) {
            if (column.name != Index(AgnSyntaxAttribute::Column)) continue;
            const AgnSyntaxNode* database = FindChild(column, AgnSyntaxAttribute::DatabaseName);
            if (!database || !StrEqualNoCase(Unquoted(database->value), databaseName)) continue;
            const AgnSyntaxNode* name = FindChild(column, AgnSyntaxAttribute::ColumnName);
            // A matching column without a name entry gives an empty name, which still counts as
            // found.
            return std::string(StrTruncate(Unquoted(name ? name->value : std::string_view()), kMaxSyntaxName));
        }
    }
    return std::nullopt;
}

AgnSyntaxNode* AgnMainSyntaxNode(AgnSyntaxTree& tree) {
    // The pointer leads into the tree's nodes and is good only until nodes are added or removed.
    const auto found =
        std::ranges::find(tree.nodes, static_cast<int32_t>(AgnSyntaxKeyword::Main), &AgnSyntaxNode::name);
    return found == tree.nodes.end() ? nullptr : &*found;
}

bool AgnReplaceStatement(AgnSyntaxTree& tree, std::string_view statement) {
    AgnSyntaxNode* main = AgnMainSyntaxNode(tree);
    if (!main) return false;
    const auto found = std::ranges::find(main->children, Index(AgnSyntaxAttribute::Statement), &AgnSyntaxNode::name);
    if (found == main->children.end()) return false;
    found->value = StrCat("\"", UlkEscapeQuotes(statement), "\"");
    // The old value may have been read as a list. Left marked as one, it would be written from its
    // children and the new text ignored.
    found->isList = false;
    found->children.clear();
    return true;
}

bool AgnAddArguments(AgnSyntaxTree& tree, std::span<const KfTypeClass> keyClasses) {
    AgnSyntaxNode* main = AgnMainSyntaxNode(tree);
    if (!main) return false;
    // Without keys the tree stays as it is, and that counts as success.
    if (keyClasses.empty()) return true;
    std::string arguments = "(";
    for (std::size_t i = 0; i < keyClasses.size(); ++i) {
        if (i > 0) arguments += ',';
        // Two keys with the type names T1 and T2 give (("arg1",T1),("arg2",T2)).
        arguments += StrCat("(\"arg", StrFromLong(static_cast<int64_t>(i + 1)), "\",", AgnTypeName(keyClasses[i]), ")");
    }
    arguments += ')';
    // Stored as raw text, not as a list, so it is written exactly as built. The attribute is
    // appended without a search for an earlier one, so this should run once per tree.
    main->children.push_back({.name = AgnSyntaxNameIndex(tree.attributes, kArgumentsName), .value = arguments});
    return true;
}

bool AgnDropKeptAttribute(AgnSyntaxTree& tree) {
    AgnSyntaxNode* main = AgnMainSyntaxNode(tree);
    if (!main) return false;
    const auto found = std::ranges::find(main->children, Index(AgnSyntaxAttribute::Presentation), &AgnSyntaxNode::name);
    // A missing presentation is a failure too, which the patch reports as -2. Otherwise the entry
    // goes with all its children.
    if (found == main->children.end()) return false;
    main->children.erase(found);
    return true;
}

std::string_view AgnTypeName(KfTypeClass type) {
    // Must keep the order of KfTypeClass, counted from Other.
    static constexpr const Text* kNames[] = {&text::kAgnTypeOther, &text::kAgnTypeNumber, &text::kAgnTypeDate,
                                             &text::kAgnTypeTime, &text::kAgnTypeDateTime};
    // A type below Other gives a negative difference, which becomes a huge unsigned index. The one
    // test below thus catches values on both sides of the table and answers with the name for
    // Other.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(type) - static_cast<int32_t>(KfTypeClass::Other));
    return index < std::size(kNames) ? kNames[index]->wording : text::kAgnTypeOther.wording;
}

}  // namespace qv
