// From an option template to its tree, and from the tree's used rows to the stored text.
#include "engine/core/strings.h"
#include "engine/dbms/options.h"

namespace qv {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kIndentWidth = 3;
constexpr std::string_view kWordDelimiters = "\t !\"#%&'()*+,-.:;<=>?{}";

// A text made only of these characters gives npos, which is clamped to the size because substr
// throws when it starts beyond the end.
std::string_view SkipAny(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

// Takes an attribute's value, with the comma outside quotes that ends it.
std::string TakeAttributeValue(std::string_view& rest) {
    // A quote mark is read as a blank and switches whether commas are plain text: default="a, b",
    // list=X gives "a, b" and leaves " list=X".
    std::string value;
    bool quoted = false;
    for (rest = SkipAny(rest, " ="); !rest.empty();) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == ',' && !quoted) break;
        if (c == '"') quoted = !quoted;
        value += c == '"' ? ' ' : c;
    }
    return StrSqueezeBlanks(value);
}

Flags<OptFlag> OptAttributeFlags(std::string_view attributes) {
    const auto is = [&](std::string_view key, std::string_view value) {
        return StrEqualNoCase(OptGetAttribute(attributes, key), value);
    };
    Flags<OptFlag> flags;
    flags.Set(OptFlag::Tablespace, is("category", "tablespace"));
    flags.Set(OptFlag::Storage, is("category", "storage"));
    flags.Set(OptFlag::HasList, !is("list", ""));
    flags.Set(OptFlag::Composite, is("composite", "yes"));
    flags.Set(OptFlag::Separator, is("separator", "yes"));
    flags.Set(OptFlag::Parenthesis, is("parenthesis", "yes"));
    return flags;
}

// The name ends at the first "%" or ":", so "initial %d : default=10" gives the name "initial", a
// value and the attributes "default=10". A "%" behind the colon belongs to the attributes and does
// not make the row take a value.
OptRow OptParseTemplateLine(std::string_view line) {
    OptRow row;
    const std::size_t nameEnd = line.find_first_of("%:");
    row.name = StrSqueezeBlanks(line.substr(0, nameEnd));
    row.takesValue = nameEnd != kNone && line[nameEnd] == '%';
    if (const std::size_t colon = line.find(':'); colon != kNone)
        row.attributes = StrSqueezeBlanks(line.substr(colon + 1));
    row.flags = OptAttributeFlags(row.attributes);
    // Assigned, not added: a brace row loses whatever flags its attributes gave it, so it can't
    // also count as a composite.
    if (row.name.starts_with('{')) row.flags = OptFlag::GroupOpen;
    if (row.name.starts_with('}')) row.flags = OptFlag::GroupClose;
    return row;
}

// `groups` holds the flags of the composites that are open at this row.
void Nest(OptRow& row, std::vector<Flags<OptFlag>>& groups) {
    if (!groups.empty()) {
        if (row.IsBrace() && groups.back().Has(OptFlag::Parenthesis)) {
            row.name = row.flags.Has(OptFlag::GroupOpen) ? "(" : ")";
        }
        row.flags.Set(OptFlag::Nested);
        row.name.insert(0, kIndentWidth * (groups.size() - (row.IsBrace() ? 1 : 0)), ' ');
    }
    // The push comes before the level is read and the pop after it, which gives a composite, its
    // braces and its items one level. For a top-level "storage" that is 1 for all of them, while
    // its items are indented by 3 and its braces by 0.
    if (row.IsComposite()) groups.push_back(row.flags);
    row.level = static_cast<int32_t>(groups.size());
    if (row.flags.Has(OptFlag::GroupClose) && !groups.empty()) groups.pop_back();
}

bool IsItem(const OptRow& row) {
    return !row.IsComposite() && !row.IsBrace();
}

bool Closes(const OptRow& row, int32_t level) {
    return row.flags.Has(OptFlag::GroupClose) && row.level == level;
}

// Uses the composite and the braces of each group that a row lies in. Sibling groups are stepped over.
void UseEnclosingGroups(OptOptionTree& tree, std::size_t index) {
    // The first pass walks back to the opening brace and the composite of each level, the second
    // walks on to the closing braces. For "initial" inside "storage" the first marks "(" and
    // "storage", the second ")". The level drops only once a group's own composite or closing
    // brace is met, so rows of sibling groups, being deeper, don't match. A row of level 0 marks
    // nothing.
    int32_t level = tree[index].level;
    for (std::size_t at = index + 1; at-- > 0 && level > 0;) {
        OptRow& row = tree[at];
        if (row.level != level || IsItem(row)) continue;
        row.used = true;
        if (row.IsComposite()) --level;
    }
    level = tree[index].level;
    for (std::size_t at = index; at < tree.size() && level > 0; ++at) {
        OptRow& row = tree[at];
        if (row.level != level || !row.IsBrace()) continue;
        row.used = true;
        if (Closes(row, level)) --level;
    }
}

void DropGroup(OptOptionTree& tree, std::size_t composite) {
    const int32_t level = tree[composite].level;
    for (OptRow& row : std::span(tree).subspan(composite + 1)) {
        if (row.IsComposite() && row.level <= level) break;
        if (row.level >= level) row.used = false;
        if (Closes(row, level)) break;
    }
}

// The composite that heads the group of an item or a brace.
const OptRow* FindComposite(const OptOptionTree& tree, std::size_t index, int32_t level) {
    // The nearest composite of the level is the right one, as those of earlier sibling groups lie
    // further back. An item outside all groups has level 0, which no composite has, and gets null.
    for (std::size_t at = index; at-- > 0;) {
        if (tree[at].IsComposite() && tree[at].level == level) return &tree[at];
    }
    return nullptr;
}

// Whether a used row that is no brace comes after this one, before the group of that level ends.
bool UsedRowFollows(const OptOptionTree& tree, const OptRow& start, int32_t level) {
    // The span is built from the address of `start`, which must therefore be an element of `tree`
    // and not a copy.
    for (const OptRow& row : std::span(&start + 1, tree.data() + tree.size())) {
        if (Closes(row, level)) break;
        if (row.used && !row.IsBrace()) return true;
    }
    return false;
}

bool OptGroupHasUsedItems(const OptOptionTree& tree, std::size_t brace) {
    const OptRow* composite = FindComposite(tree, brace, tree[brace].level);
    return composite && UsedRowFollows(tree, *composite, composite->level);
}

// A comma is due only when another used item of the same group follows: with "initial" and "next"
// used, "initial 10" gets one and "next 20" does not. Composites neither get a comma nor cause
// one, and the composite that heads the group must have separator=yes.
bool NeedsComma(const OptOptionTree& tree, std::size_t index) {
    const OptRow& item = tree[index];
    const OptRow* composite = item.IsComposite() ? nullptr : FindComposite(tree, index, item.level);
    if (!composite || !composite->used || !composite->flags.Has(OptFlag::Separator)) return false;
    for (const OptRow& row : std::span(tree).subspan(index + 1)) {
        if (Closes(row, item.level)) break;
        if (row.used && row.level == item.level && IsItem(row)) return true;
    }
    return false;
}

// The line break goes in front of a line, never behind it, so a caller can still append a value or
// a comma to the last line.
void AddLine(std::string& text, std::string_view line) {
    if (StrTrim(line).empty()) return;
    if (!text.empty()) text += "\r\n";
    text += line;
}

// A comparison that happens to start a line, as in "< 5 and b > 3", is no label.
std::string WithoutLabel(std::string_view line) {
    const std::size_t open = line.find_first_not_of(" \t");
    const std::size_t close = line.find('>');
    // A label needs a character other than a blank, "=" or ">" right after its "<", so lines
    // starting with "<= 5" or "<> 5" stay whole too.
    if (open == kNone || line[open] != '<' || close == kNone || line.find_first_of(" =>", open) == open + 1) {
        return std::string(line);
    }
    std::string_view rest = line.substr(close + 1);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    return std::string(line.substr(0, open)).append(rest);
}

}  // namespace

// The word in the attributes may be a shortened key, as in "comp=yes" for "composite", and the
// first that fits wins. The value of a word that doesn't fit is still taken, because that moves
// the scan past its comma. An empty word has to be ruled out, since every key starts with it.
std::string OptGetAttribute(std::string_view attributes, std::string_view key) {
    for (std::string_view rest = SkipAny(attributes, " ,"); !rest.empty(); rest = SkipAny(rest, " ,")) {
        const std::string_view word = rest.substr(0, rest.find_first_of(kWordDelimiters));
        rest.remove_prefix(std::min(word.size() + 1, rest.size()));
        std::string value = TakeAttributeValue(rest);
        if (!word.empty() && StrStartsWithNoCase(key, word)) return value;
    }
    return {};
}

std::string OptGetDefault(std::string_view attributes) {
    return OptGetAttribute(attributes, "default");
}

std::vector<std::string> OptSplitValues(std::string_view values) {
    std::vector<std::string> list;
    for (const auto part : std::views::split(values, '|')) {
        std::string value = StrSqueezeBlanks(std::string_view(part.begin(), part.end()));
        if (!value.empty()) list.push_back(std::move(value));
    }
    return list;
}

std::vector<std::string> OptGetList(std::string_view attributes) {
    return OptSplitValues(OptGetAttribute(attributes, "list"));
}

OptOptionTree OptBuildOptionTree(std::string_view optionTemplate) {
    OptOptionTree tree;
    std::vector<Flags<OptFlag>> groups;
    for (std::string_view line : TxtLines(optionTemplate)) {
        OptRow row = OptParseTemplateLine(line);
        // Blank lines get no row, so an index into the tree is not a line number of the template.
        if (row.name.empty()) continue;
        Nest(row, groups);
        tree.push_back(std::move(row));
    }
    return tree;
}

// Use spreads outward and disuse inward; an unused item changes nothing around it.
void OptPropagateUsed(OptOptionTree& tree, std::size_t index) {
    if (tree[index].used) {
        UseEnclosingGroups(tree, index);
    } else if (tree[index].IsComposite()) {
        DropGroup(tree, index);
    }
}

// Template order matters: an unused outer composite clears the composites nested in it before the
// loop reaches them. Taken from the inside out, a used inner one would make the outer one used
// instead.
void OptPropagateComposites(OptOptionTree& tree) {
    for (std::size_t index = 0; index < tree.size(); ++index) {
        if (tree[index].IsComposite()) OptPropagateUsed(tree, index);
    }
}

std::string OptFormatOptionText(const OptOptionTree& tree, std::string_view unmatchedWords) {
    std::string text;
    for (std::size_t index = 0; index < tree.size(); ++index) {
        const OptRow& row = tree[index];
        // Propagation marks the braces of a used composite even if none of its items is used; they
        // are left out here, so a bare "storage" is not followed by empty brackets.
        if (!row.used || (row.IsBrace() && !OptGroupHasUsedItems(tree, index))) continue;
        AddLine(text, row.name);
        if (row.takesValue || row.IsLabel()) text.append(" ").append(row.value);
        // Braces share the level of their items, so without this test an opening bracket would get
        // a comma as well.
        if (!row.IsBrace() && NeedsComma(tree, index)) text += ',';
    }
    AddLine(text, StrTrim(unmatchedWords));
    return text;
}

std::string OptStripTemplateMarkers(std::string_view optionText) {
    std::string text;
    for (std::string_view line : TxtLines(optionText)) {
        // Round brackets stay because they are part of the SQL. A line that holds only a label
        // becomes empty, and AddLine then skips it.
        if (StrTrim(line) != "{" && StrTrim(line) != "}") AddLine(text, WithoutLabel(line));
    }
    return text;
}

}  // namespace qv
