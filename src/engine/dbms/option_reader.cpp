// Reads option texts into an option tree: the one-line form that people and databases write, and the stored form.
#include "engine/core/strings.h"
#include "engine/dbms/options.h"

namespace qv {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kSeparators = " \t\r\n(),";
constexpr std::string_view kLineEnds = "\r\n";

using Rows = std::span<OptRow>;

bool StartsWithWord(std::string_view text, std::string_view word) {
    return StrStartsWithNoCase(text, word) &&
           (text.size() == word.size() || kSeparators.find(text[word.size()]) != kNone);
}

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of(kLineEnds));
}

// Cuts the front off a text, and the white space that follows.
std::string_view Take(std::string_view& text, std::size_t length) {
    const std::string_view taken = text.substr(0, length);
    text = StrTrim(text.substr(taken.size()));
    return taken;
}

// The length of the text up to and including the bracket that closes its first bracket.
std::optional<std::size_t> BracketedLength(std::string_view text) {
    int32_t depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '(' || text[at] == '{') ++depth;
        if ((text[at] == ')' || text[at] == '}') && --depth == 0) return at + 1;
    }
    return std::nullopt;
}

// The value, as the template spells it, that the text starts with.
std::optional<std::string> OptMatchDefaultOrList(std::string_view text, const OptRow& row) {
    for (std::string_view key : {"default", "list"}) {
        for (std::string& value : OptSplitValues(OptGetAttribute(row.attributes, key))) {
            if (StartsWithWord(text, value)) return std::move(value);
        }
    }
    return std::nullopt;
}

struct Found {
    OptRow* row = nullptr;
    std::size_t nameLength = 0;  // 0 for a label that was recognised by its value.
    std::string rest{};          // What follows the name on its line, or the label's value.
};

// The longest name wins. A label is recognised by its value only ahead of any name that fits.
Found OptFindOption(Rows rows, std::string_view text) {
    Found found;
    for (OptRow& row : rows) {
        const std::string_view name = StrTrim(row.name);
        if (StartsWithWord(text, name)) {
            if (name.size() <= found.nameLength) continue;
            found = {&row, name.size(), StrSqueezeBlanks(FirstLine(text.substr(name.size())))};
        } else if (!found.row && row.IsLabel()) {
            if (auto value = OptMatchDefaultOrList(text, row)) return {&row, 0, std::move(*value)};
        }
    }
    return found;
}

// The rows from an option through the brace that closes its group; empty when it has no group.
Rows GroupRows(Rows rows, OptRow& head) {
    const Rows rest = rows.subspan(static_cast<std::size_t>(&head - rows.data()));
    int32_t depth = 0;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (rest[at].flags.Has(OptFlag::GroupOpen)) ++depth;
        if (rest[at].flags.Has(OptFlag::GroupClose) && --depth == 0) return rest.first(at + 1);
    }
    return {};
}

// A number joins the line of the word before it.
void AddUnmatched(std::string& unmatched, std::string_view word) {
    if (word.empty()) return;
    if (!unmatched.empty()) unmatched += StrIsNumeric(word) ? " " : "\r\n";
    unmatched += word;
}

// A word; where the text starts with a separator, that goes and the word is empty.
std::string_view TakeWord(std::string_view& text) {
    const std::size_t length = text.find_first_of(kSeparators);
    return length == 0 ? Take(text, 1).substr(1) : Take(text, length);
}

std::string_view TakeValue(std::string_view& text) {
    return text.starts_with('(') ? Take(text, BracketedLength(text).value_or(kNone)) : TakeWord(text);
}

// A word with the bracketed group that follows it, if any.
std::string_view TakeUnmatched(std::string_view& text) {
    const std::size_t wordLength = text.find_first_of(kSeparators);
    const std::size_t next = text.find_first_not_of(' ', wordLength);
    if (wordLength == 0 || next == kNone || text[next] != '(') return TakeWord(text);
    return Take(text, BracketedLength(text).value_or(wordLength));
}

// A brace only marks a group of the template; one that the template does not have says nothing.
bool StartsWithBrace(std::string_view text) {
    return text.starts_with('{') || text.starts_with('}');
}

// Brackets with nothing between them, as in "storage ( )", which no DBMS takes.
bool OnlyBrackets(std::string_view text) {
    return text.find_first_not_of("(){} \t\r\n") == kNone;
}

void OptConsumeOption(Rows rows, std::string_view& text, std::string& unmatched) {
    if (text.starts_with('(')) Take(text, 1);
    if (text.starts_with(')')) Take(text, 1);
    const Found found = OptFindOption(rows, text);
    if (!found.row) {
        const std::string_view word = StartsWithBrace(text) ? Take(text, 1).substr(1) : TakeUnmatched(text);
        return AddUnmatched(unmatched, word);
    }

    OptRow& row = *found.row;
    row.used = true;
    Take(text, found.nameLength);
    if (const auto value = OptMatchDefaultOrList(text, row)) {
        row.value = *value;
        Take(text, value->size());
    } else if (row.takesValue) {
        if (const std::string_view token = TakeValue(text); !token.empty()) row.value = token;
    }
}

// Reads a composite with its parenthesised items against its own rows, so that groups may share item names.
bool ConsumeGroup(Rows rows, std::string_view& text, std::string& unmatched) {
    const Found found = OptFindOption(rows, text);
    if (!found.row || !found.row->flags.Has({OptFlag::Composite, OptFlag::Parenthesis})) return false;

    // The bracket must follow the composite's name and value; a later one is another option's.
    OptRow head = *found.row;
    std::string_view afterHead = text;
    OptConsumeOption({&head, 1}, afterHead, unmatched);
    const Rows group = GroupRows(rows, *found.row);
    const std::optional<std::size_t> length = BracketedLength(afterHead);
    if (!length || group.empty() || !(afterHead.starts_with('(') || afterHead.starts_with('{'))) return false;

    *found.row = std::move(head);
    text = afterHead;
    std::string_view items = Take(text, *length);
    found.row->used = !OnlyBrackets(items);
    while (!items.empty()) OptConsumeOption(group, items, unmatched);
    return true;
}

bool IsBracketLine(std::string_view line) {
    return line == "(" || line == ")" || line == "{" || line == "}";
}

void OptLoadGroupLines(Rows rows, std::string_view text, std::string& unmatched) {
    for (std::string_view rawLine : TxtLines(text)) {
        const std::string line = StrSqueezeBlanks(rawLine);
        if (line.empty() || IsBracketLine(line)) continue;
        const Found found = OptFindOption(rows, line);
        if (found.row) {
            found.row->value = found.rest.substr(0, found.rest.find_last_not_of(" ,") + 1);
            found.row->used = true;
        } else {
            AddUnmatched(unmatched, line);
        }
    }
}

// Reads the first line, and the bracketed lines that follow it.
void LoadEntry(Rows rows, std::string_view& text, std::string& unmatched) {
    const std::string_view line = FirstLine(text);
    const std::string_view below = StrTrim(text.substr(line.size()));
    if (!below.starts_with('(') && !below.starts_with('{')) {
        return OptLoadGroupLines(rows, Take(text, line.size()), unmatched);
    }
    const std::size_t length = text.size() - below.size() + BracketedLength(below).value_or(below.size());
    const Found head = OptFindOption(rows, line);
    // An unknown group stays whole, with its brackets.
    if (!head.row) return AddUnmatched(unmatched, Take(text, length));
    const Rows group = GroupRows(rows, *head.row);
    const std::string_view entry = Take(text, length);
    OptLoadGroupLines(group.empty() ? rows : group, entry, unmatched);
    if (!group.empty() && OnlyBrackets(entry.substr(line.size()))) head.row->used = false;
}

}  // namespace

std::string OptParseOptionText(std::string_view optionTemplate, std::string_view text, bool force) {
    if (!force && TxtCountLines(text) > 1) return std::string(text);
    OptOptionTree tree = OptBuildOptionTree(optionTemplate);
    const std::string line = StrSqueezeBlanks(text);
    std::string unmatched;
    for (std::string_view rest = line; !rest.empty();) {
        if (!ConsumeGroup(tree, rest, unmatched)) OptConsumeOption(tree, rest, unmatched);
    }
    OptPropagateComposites(tree);
    return OptFormatOptionText(tree, unmatched);
}

std::string OptLoadFormattedText(OptOptionTree& tree, std::string_view text) {
    if (tree.empty()) return std::string(text);
    std::string unmatched;
    for (std::string_view rest = StrTrim(text); !rest.empty();) LoadEntry(tree, rest, unmatched);
    return unmatched;
}

}  // namespace qv
