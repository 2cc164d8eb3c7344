/*
 * Reads the clauses of columns and constraints in creation scripts, and turns types and defaults
 * into the form that a model keeps. The functions that take a cursor by reference move it past the
 * words they recognise, so the order in which a caller tries them matters. DdlTakeTypeWord gives
 * one word of a type, and DdlFitType looks for the longest run of such words that the definition
 * knows. DdlTakeDefaultText finds where a default ends, and DdlDefaultForModel strips its casts
 * and needless parentheses and decides whether quotes must stay.
 */
#include "engine/reverse/sql/clauses.h"

#include <algorithm>
#include <optional>

#include "engine/core/strings.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/sql_names.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {

bool DdlIsOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view each) { return StrEqualNoCase(word, each); });
}

// Keywords are tried in turn, and IDENTITY, GENERATED and AS then share the step at the end that
// adds a group in parentheses. At the end of the text PeekToken gives an empty word, which is in
// no list, so the loop over the generated words stops.
std::string DdlTakeValueClause(DdlCursor& rest) {
    constexpr std::string_view kGeneratedWords[] = {"always",   "by",     "default", "as",
                                                    "identity", "stored", "virtual", "persistent"};
    std::string clause;
    const auto take = [&](std::string word) { clause.append(clause.empty() ? "" : " ").append(std::move(word)); };
    if (rest.TakeKeyword("auto_increment")) return "AUTO_INCREMENT";
    if (rest.TakeKeyword("autoincrement")) return "AUTOINCREMENT";
    if (rest.TakeKeyword("identity")) {
        take("IDENTITY");
    } else if (rest.TakeKeyword("generated")) {
        take("GENERATED");
        while (DdlIsOneOf(rest.PeekToken(), kGeneratedWords)) take(StrToUpper(rest.TakeToken()));
    } else if (DdlCursor computed = rest; computed.TakeKeyword("as") && computed.PeekToken() == "(") {
        // MariaDB's and Oracle's GENERATED ALWAYS may go unsaid.
        rest = computed;
        // An "as" without a parenthesis after it is not taken: only the copy had moved past it.
        take("AS");
    } else if (rest.TakeWords("on update")) {
        // Any word after ON UPDATE is accepted, so a reference's own ON UPDATE rule has to be read
        // before this function is tried. It returns at once because the word has brought its group
        // along, as in current_timestamp().
        take("ON UPDATE");
        take(rest.TakeWordWithGroup());
        return clause;
    } else {
        return {};
    }
    // The group is joined without a blank: "identity (1,1)" becomes IDENTITY(1,1).
    if (const std::optional<std::string_view> group = rest.TakeGroup()) {
        clause.append(StrCat("(", DbmSqueezeBlanks(rest.Dialect(), *group), ")"));
    }
    return clause;
}

// The second word is looked for only after ENABLE or DISABLE, so a lone VALIDATE is left in place.
std::string DdlTakeConstraintState(DdlCursor& rest) {
    std::string state = rest.TakeKeyword("enable") ? "ENABLE" : rest.TakeKeyword("disable") ? "DISABLE" : "";
    if (state.empty()) return state;
    if (rest.TakeKeyword("validate")) state += " VALIDATE";
    if (rest.TakeKeyword("novalidate")) state += " NOVALIDATE";
    return state;
}

// Expects the capitals and single blanks that DdlTakeConstraintState writes. ENABLE alone counts
// because Oracle then validates by default; ENABLE NOVALIDATE, both kinds of DISABLE and an empty
// state do not.
bool DdlStateIsChecked(std::string_view state) {
    return state == "ENABLE" || state == "ENABLE VALIDATE";
}

PdmIntegrityRule DdlTakeRule(DdlCursor& rest, bool deleting) {
    if (rest.TakeKeyword("cascade")) return PdmIntegrityRule::Cascade;
    // The words are taken for an update too, although the rule becomes Restrict; left in place,
    // they would be read as part of what follows.
    if (rest.TakeWords("set null")) return deleting ? PdmIntegrityRule::SetNull : PdmIntegrityRule::Restrict;
    // Tries the three remaining spellings just to move past them. With none of them present the
    // cursor stays and the rule is still Restrict.
    if (!rest.TakeWords("set default") && !rest.TakeWords("no action")) (void)rest.TakeKeyword("restrict");
    return PdmIntegrityRule::Restrict;
}

// Puts a blank between words except beside parentheses and commas: "double", "precision" gives
// double precision, while "nvarchar", "(20)" gives nvarchar(20).
std::string DdlJoinTypeWords(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        const bool glued = text.empty() || text.ends_with('(') || text.ends_with(',') || word.starts_with('(') ||
                           word.starts_with(')') || word.starts_with(',');
        text.append(glued ? "" : " ").append(word);
    }
    return text;
}

std::string DdlFitType(const DbmDefinition& definition, const std::vector<std::string>& words) {
    // SQLite keeps a column's type as it is declared, and its words decide how the column keeps its values: BLOB
    // SUB_TYPE TEXT holds texts.
    const bool asDeclared = definition.dbmsAlias == "SQLITE";
    // What makes a number's range another stays with it, after the words that a pattern spells: int unsigned.
    constexpr std::string_view kRangeWords[] = {"unsigned", "zerofill"};
    // Drops words from the end until a pattern matches. If "int unsigned" has no pattern, "int" is
    // tried next and unsigned is added again below. For SQLite only the full run of words is
    // tried, so its types are not shortened.
    for (std::size_t count = words.size(); count > 0 && (count == words.size() || !asDeclared); --count) {
        const std::string text = DdlJoinTypeWords(std::span(words).first(count));
        if (const std::optional<TypMatch> match = TypMapFindPattern(definition.physicalToConceptual, text)) {
            std::string type = TypMapExpand(match->pair.pattern, match->captures);
            // Of the words beyond the match only those for the range are kept; the others are
            // dropped.
            for (const std::string& word : std::span(words).subspan(count)) {
                if (DdlIsOneOf(word, kRangeWords)) type.append(" ").append(StrToLower(word));
            }
            return type;
        }
    }
    // No pattern fits: the type stays as the script wrote it, and an empty list of words gives an
    // empty text.
    return DdlJoinTypeWords(words);
}

std::string DdlTakeTypeWord(DdlCursor& rest) {
    // Peeked before the word is taken, because the name's own quotes have to be told from the
    // group that is joined to it.
    const std::string_view token = rest.PeekToken();
    std::string word = rest.TakeWordWithGroup();
    // A type's list may follow its name after a blank: ENUM ('M','F'), nvarchar (20).
    if (DdlCursor spaced = StrTrimLeft(rest);
        !token.empty() && token != "(" && word.find('(') == std::string::npos && spaced.starts_with('(')) {
        // TakeWordWithGroup joins only a parenthesis that follows directly, so one after a blank
        // is taken here and written in the same tight form.
        if (const std::optional<std::string_view> group = spaced.TakeGroup()) {
            word += '(';
            for (const std::string_view item : DdlSplitList(*group)) {
                word.append(word.ends_with('(') ? "" : ",").append(DbmSqueezeBlanks(rest.Dialect(), item));
            }
            word += ')';
            rest = spaced;
        }
    }
    // A quoted name with a group is unquoted alone. Passed whole, [nvarchar](160) would come out
    // as nvarchar](160), since DdlUnquote drops the closing mark only at the very end.
    std::string type = token.empty() || !DbmIsQuoteMark(token.front()) || word.size() <= token.size()
                           ? DdlUnquote(word)
                           : StrCat(DdlUnquote(token), std::string_view(word).substr(token.size()));
    // The values of ENUM('it\'s') are kept as the standard mode reads them, in which the scripts are written.
    if (type.find('(') != std::string::npos) {
        type = DbmFragmentInDialect(type, rest.Dialect(), DbmStandardDialect(rest.Dialect()));
    }
    // PostgreSQL's arrays: integer[], character(4)[][], int[3].
    while (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // Only digits, or nothing at all, may stand between the brackets. Anything else is not an
        // array's size and stays for the caller.
        if (close == std::string_view::npos ||
            !std::ranges::all_of(rest.substr(1, close - 1), [](char c) { return c >= '0' && c <= '9'; })) {
            break;
        }
        type.append(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
    }
    return type;
}

std::string DdlKindOfStatement(std::string_view text) {
    constexpr std::string_view kVerbs[] = {"create", "alter", "drop", "comment"};
    constexpr std::string_view kModifiers[] = {"or",     "replace", "unique", "on",  "temporary", "temp",
                                               "global", "local",   "if",     "not", "exists"};
    DdlCursor rest = text;
    std::string_view word = rest.TakeToken();
    std::string words = StrToUpperKeepAccents(word);
    if (!DdlIsOneOf(word, kVerbs)) return words;
    // The first word that is no modifier is added and then ends the loop: "create or replace
    // function f" stops at FUNCTION. A quoted name or a symbol ends it without being added.
    for (word = rest.TakeToken(); !word.empty() && std::ranges::all_of(word, DdlIsWordChar); word = rest.TakeToken()) {
        words.append(" ").append(StrToUpperKeepAccents(word));
        if (!DdlIsOneOf(word, kModifiers)) break;
    }
    return words;
}

// Looks at the first word alone, so ALTER TABLE and ALTER SEQUENCE are treated alike; an empty
// kind defines nothing.
bool DdlKindDefines(std::string_view kind) {
    constexpr std::string_view kDefining[] = {"create", "alter", "comment", "grant", "revoke"};
    return DdlIsOneOf(DdlCursor(kind).PeekToken(), kDefining);
}

namespace {

// The values of an enumeration or a set, as MariaDB writes them: 'a','b''s', or in its default mode 'b\'s'.
std::vector<std::string> QuotedValues(std::string_view list) {
    std::vector<std::string> values;
    for (DdlCursor rest = list;;) {
        const std::string_view token = rest.TakeToken();
        if (token.empty()) break;
        // Commas and parentheses come as tokens of their own and are passed over. Values are
        // stored unquoted, so 'b''s' counts three characters in a width.
        if (token.front() == '\'') values.push_back(DdlUnquote(token));
    }
    return values;
}

}  // namespace

// Expects the parenthesis right after the name, as DdlTakeTypeWord writes it. Widths are sizes in
// bytes, and at least 1.
std::string DdlValueListAsText(std::string_view type) {
    const bool isSet = StrStartsWithNoCase(type, "set(");
    if (!isSet && !StrStartsWithNoCase(type, "enum(")) return {};
    std::size_t width = 1;
    std::size_t all = 0;
    for (const std::string& value : QuotedValues(type.substr(type.find('(')))) {
        width = std::max(width, value.size());
        all += value.size() + 1;
    }
    // A set's value can hold all members with commas between them. For set('a','bc') the sum is 2
    // + 3 = 5, less the comma after the last: 4, as in "a,bc". The lower bound of 2 keeps an empty
    // set from going below zero.
    if (isSet) width = std::max<std::size_t>(all, 2) - 1;
    return StrCat("VARCHAR(", StrFromLong(static_cast<int64_t>(width)), ")");
}

// Removes one pair a round, and only where it encloses the whole: (a) + (b) has text left after
// its first group and stays. An empty pair stays too.
std::string DdlWithoutOuterParentheses(std::string value) {
    for (;;) {
        DdlCursor rest = value;
        const std::optional<std::string_view> inner = rest.TakeGroup();
        if (!inner || !TxtIsBlank(rest) || TxtIsBlank(*inner)) return value;
        // `inner` is a view into `value`, so the new text is built as a string of its own before
        // it replaces the old one.
        value = std::string(StrTrim(*inner));
    }
}

// Returns a view into the script and leaves the cursor behind it. A comma does not end a default,
// so the cursor should hold the text of one column only.
std::string_view DdlTakeDefaultText(DdlCursor& rest, std::string_view endingWord) {
    const std::string_view start = StrTrimLeft(rest);
    DdlCursor scan = start;
    std::size_t end = 0;
    int32_t depth = 0;
    for (std::string_view token = scan.TakeToken(); !token.empty(); token = scan.TakeToken()) {
        const bool said =
            DdlIsOneOf(token, kDdlColumnWords) || (!endingWord.empty() && StrEqualNoCase(token, endingWord));
        // The first token is part of the default whatever it is: "null not null" gives null and
        // stops at not. Words inside parentheses do not end it either, as in (a is not null).
        if (depth == 0 && end > 0 && said) break;
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        // Measured after the token, so blanks before the next word stay out of the result.
        end = static_cast<std::size_t>(scan.data() - start.data());
    }
    rest = start.substr(end);
    return start.substr(0, end);
}

namespace {

// A literal, with the type that PostgreSQL may give it after "::", as in ''::character varying: the quoted text, or
// empty for any other value.
std::string_view LiteralOf(std::string_view value) {
    DdlCursor rest = DbmWithoutNationalMark(value);
    const std::string_view token = rest.TakeToken();
    // An opening quote alone is one character long and would otherwise pass as both the first and
    // the last.
    if (token.size() < 2 || token.front() != '\'' || token.back() != '\'') return {};
    const auto inType = [](char c) {
        return DdlIsWordChar(c) || std::string_view(" .\"[](),").find(c) != std::string_view::npos;
    };
    // Only characters that a type's name can have may follow the cast. 'a'::text || 'b' holds
    // others, so it is an expression and no literal.
    const bool cast = rest.starts_with("::") && std::ranges::all_of(rest.substr(2), inType);
    return TxtIsBlank(rest) || cast ? token : std::string_view();
}

// Stands for itself inside parentheses, which then say nothing.
bool IsPlainDefault(const DbmDefinition& definition, std::string_view value) {
    return !LiteralOf(value).empty() || StrIsNumeric(value) || SqlIsReservedDefault(definition, value);
}

// PostgreSQL gives a negative number as a literal of its type, '-1'::integer, in its catalog and its dumps alike.
bool CastToNumber(std::string_view value) {
    static constexpr std::string_view kNumberTypes[] = {"smallint", "integer", "bigint",  "int2", "int4",
                                                        "int8",     "numeric", "decimal", "real", "double precision",
                                                        "float4",   "float8"};
    // The last cast decides the type, and its size is cut off below: '1.50'::numeric(10,2) is
    // compared as numeric.
    const std::size_t cast = value.rfind("::");
    if (cast == std::string_view::npos) return false;
    std::string_view type = StrTrim(value.substr(cast + 2));
    type = StrTrimRight(type.substr(0, type.find('(')));
    return std::ranges::any_of(kNumberTypes, [type](std::string_view number) { return StrEqualNoCase(type, number); });
}

// The literal's value, or the literal itself where the value would not be written back as it. A number in quotes
// stays a text, unless a cast makes it a number: PostgreSQL takes '0' for a boolean and refuses 0.
std::string LiteralForModel(const DbmDefinition& definition, std::string_view literal, bool number) {
    std::string value = DdlUnquote(literal);
    if (number && StrIsNumeric(value)) return value;
    // Quotes round a default are not part of its value, and what they enclose is written as it stands.
    const std::string quoted = StrCat("'", value, "'");
    // Compares what would be written for the bare value and for the quoted one. The quotes are
    // dropped only where both come out the same.
    return SqlDefaultText(definition, value) == SqlDefaultText(definition, quoted) ? value : quoted;
}

}  // namespace

std::string DdlDefaultForModel(const DbmDefinition& definition, std::string_view text) {
    std::string value = DbmSqueezeBlanks(DdlReadingDialect(), text);
    for (;;) {
        DdlCursor rest = value;
        const std::optional<std::string_view> inner = rest.TakeGroup();
        if (!inner || !TxtIsBlank(rest) || TxtIsBlank(*inner)) break;
        const std::string_view trimmed = StrTrim(*inner);
        DdlCursor innerRest = trimmed;
        const bool grouped = innerRest.TakeGroup() && TxtIsBlank(innerRest);
        // A pair is removed if what it encloses is another group or a plain value. ((0)) becomes
        // (0) and then 0, while ((1 + 2)) becomes (1 + 2) and stops, keeping the pair that marks
        // an expression.
        if (!grouped && !IsPlainDefault(definition, trimmed)) break;
        value = std::string(trimmed);
    }
    // Only NULL itself or NULL with a cast is no default; nullif(a, b) begins with the same
    // letters and goes on.
    if (StrStartsWithNoCase(value, "null")) {
        const std::string_view rest = StrTrimLeft(std::string_view(value).substr(4));
        if (rest.empty() || rest.starts_with("::")) return {};
    }
    if (const std::string_view literal = LiteralOf(value); !literal.empty())
        return LiteralForModel(definition, literal, CastToNumber(value));
    // These are returned bare: numbers, what already counts as an expression, and any text where
    // the definition lists no reserved defaults.
    if (value.empty() || StrIsNumeric(value) || definition.reservedDefaults.empty() ||
        SqlIsExpressionDefault(definition, value)) {
        return value;
    }
    return StrCat("(", value, ")");
}

bool DdlTellsRestrictFromNoAction(const DbmDefinition& definition) {
    return definition.dbmsAlias == "POSTGRESQL" || definition.dbmsAlias == "SQLITE";
}

// The call has to be the whole default: nextval('s') + 1 gives nothing.
std::string DdlSequenceOfDefault(std::string_view value) {
    DdlCursor rest = value;
    if (!rest.TakeKeyword("nextval")) return {};
    const std::optional<std::string_view> argument = rest.TakeGroup();
    if (!argument || !TxtIsBlank(rest)) return {};
    const std::string_view literal = LiteralOf(StrTrim(*argument));
    // An argument without quotes is the sequence's name itself, as in nextval(s).
    return literal.empty() ? std::string(StrTrim(*argument)) : DdlUnquote(literal);
}

void DdlSkipPartitionBound(DdlCursor& rest) {
    if (!rest.TakeWords("for values")) {
        (void)rest.TakeKeyword("default");
        return;
    }
    // Takes a word and its group in turn, so FROM (1) TO (10) needs two rounds. What the groups
    // hold is thrown away.
    while (rest.TakeKeyword("from") || rest.TakeKeyword("to") || rest.TakeKeyword("in") || rest.TakeKeyword("with")) {
        (void)rest.TakeGroup();
    }
}

}  // namespace qv
