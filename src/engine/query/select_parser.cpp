// Turns SELECT text back into clauses. A model file stores a view as this text, so nothing may be lost: the result is
// built again and compared with the text, and a text that does not come back is kept whole.
#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/query/query.h"

namespace qv {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Stands in the mask for each character of a literal, a quoted name or a comment.
constexpr char kOpaque = '\'';

// A stretch of squeezed SQL. Searches look at the mask, which is lower case and hides what is opaque.
struct Piece {
    std::string_view text;
    std::string_view mask;

    std::size_t Size() const { return text.size(); }
    Piece From(std::size_t start) const { return {text.substr(start), mask.substr(start)}; }
    Piece UpTo(std::size_t end) const { return {text.substr(0, end), mask.substr(0, end)}; }
    Piece Trimmed() const {
        const Piece rest = From(std::min(mask.find_first_not_of(' '), Size()));
        return rest.UpTo(rest.mask.find_last_not_of(' ') + 1);
    }
    std::string Text() const { return std::string(Trimmed().text); }
    std::string LowerText() const { return std::string(Trimmed().mask); }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsOneOf(char c, std::string_view characters) {
    return characters.find(c) != kNone;
}

// A character of a word in any dialect, the dot between a name and its qualifier, or the colon of a host variable.
bool IsNameChar(char maskChar) {
    return DbmIsWordChar(DbmAnyDialect(), maskChar) || maskChar == '.' || maskChar == ':';
}

// SQL with every run of white space outside quotes and comments made one blank. What is a literal, a quoted name or
// a comment is the dialect's.
class SqueezedSql {
public:
    SqueezedSql(std::string_view source, const DbmDialect& dialect) : source_(source) {
        for (DbmPieceWalk walk(dialect, source); const std::optional<DbmPiece> piece = walk.Next();) {
            Take(*piece, static_cast<std::size_t>(piece->text.data() - source.data()));
        }
    }

    Piece Whole() const { return {text_, mask_}; }

    // The source as it was written, from where a piece starts.
    std::string_view SourceFrom(Piece piece) const {
        return source_.substr(origins_[static_cast<std::size_t>(piece.text.data() - text_.data())]);
    }

    // Equal for two texts that differ only in spacing and in the case of what is not opaque.
    std::string Signature() const {
        std::string signature;
        for (std::size_t i = 0; i < mask_.size(); ++i) {
            if (mask_[i] != ' ') signature += mask_[i] == kOpaque ? text_[i] : mask_[i];
        }
        return signature;
    }

private:
    void Take(const DbmPiece& piece, std::size_t at) {
        if (piece.toLineEnd) {
            // The line end is part of the remark, so that it swallows nothing wherever it is written.
            Append(std::string(StrTrimRight(piece.text)) + "\r\n", kOpaque, at);
        } else if (piece.span != DbmSpan::Code) {
            Append(piece.text, kOpaque, at);
        } else {
            for (std::size_t i = 0; i < piece.text.size(); ++i) TakeCode(piece.text[i], at + i);
        }
    }

    void TakeCode(char c, std::size_t at) {
        if (!IsSpace(c)) {
            Append(std::string_view(&c, 1), c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c, at);
        } else if (!mask_.empty() && mask_.back() != ' ') {
            Append(" ", ' ', at);
        }
    }

    void Append(std::string_view text, char maskChar, std::size_t origin) {
        text_ += text;
        mask_.resize(text_.size(), maskChar);
        origins_.resize(text_.size(), origin);
    }

    std::string_view source_;
    std::string text_;
    std::string mask_;
    std::vector<std::size_t> origins_;
};

// The first position outside parentheses that passes the test, or the size. A ")" that closes nothing is outside.
template <typename Test>
std::size_t FindOutside(Piece piece, Test test) {
    std::size_t depth = 0;
    for (std::size_t at = 0; at < piece.Size(); ++at) {
        if (depth == 0 && test(at)) return at;
        if (piece.mask[at] == '(') ++depth;
        if (piece.mask[at] == ')' && depth > 0) --depth;
    }
    return piece.Size();
}

bool IsKeywordAt(Piece piece, std::size_t at, std::string_view keyword) {
    if (!piece.mask.substr(at).starts_with(keyword) || (at > 0 && IsNameChar(piece.mask[at - 1]))) return false;
    return QryMatchKeyword(piece.mask.substr(at), keyword);
}

// Cuts the front off a piece.
Piece TakeUpTo(Piece& rest, std::size_t end) {
    return std::exchange(rest, rest.From(end)).UpTo(end);
}

// Item lists

struct ListItem {
    Piece whole;
    Piece head;
    Piece lastWord;  // Empty when the item is one word, or its last word is an operand or an operator.
};

ListItem SplitLastWord(Piece item) {
    std::size_t cut = item.Size();
    FindOutside(item, [&](std::size_t at) {
        if (at == 0 || item.mask[at] != ' ') return false;
        if (!IsOneOf(item.mask[at - 1], "+-*/|") && !IsOneOf(item.mask[at + 1], "+-*/|")) cut = at;
        return false;
    });
    return {item, item.UpTo(cut), item.From(cut).Trimmed()};
}

std::vector<ListItem> QryParseItemList(Piece rest) {
    std::vector<ListItem> items;
    while (rest.Size() > 0) {
        const Piece item = TakeUpTo(rest, FindOutside(rest, [&](std::size_t at) { return rest.mask[at] == ','; }));
        if (item.Trimmed().Size() > 0) items.push_back(SplitLastWord(item.Trimmed()));
        if (rest.Size() > 0) rest = rest.From(1);
    }
    return items;
}

template <typename Item>
std::vector<Item> ParseAliasedItems(Piece clause) {
    std::vector<Item> items;
    for (const ListItem& item : QryParseItemList(clause)) items.push_back({item.head.Text(), item.lastWord.Text()});
    return items;
}

QryOrderByItem OrderByItem(const ListItem& item) {
    const std::string direction = item.lastWord.LowerText();
    if (direction == "asc" || direction == "desc") return {item.head.Text(), direction};
    return {item.whole.Text()};
}

// Conditions

// The length of the longest comparison at a position. Part of a longer symbol, such as "<=>" or "->", is none.
std::size_t ComparisonLength(Piece condition, std::size_t at) {
    const std::string_view rest = condition.mask.substr(at);
    const char before = at > 0 ? condition.mask[at - 1] : ' ';
    std::size_t longest = 0;
    for (std::string_view comparison : QryOperators()) {
        if (comparison.size() <= longest || !rest.starts_with(comparison)) continue;
        const char after = comparison.size() < rest.size() ? rest[comparison.size()] : ' ';
        const bool startsClean =
            IsNameChar(comparison.front()) ? !IsNameChar(before) : !IsOneOf(before, "<>=!~^&|*-+@#:?%/");
        const bool endsClean = IsNameChar(comparison.back()) ? IsOneOf(after, " (") : !IsOneOf(after, "<>=!~^&|*@%");
        if (startsClean && endsClean) longest = comparison.size();
    }
    return longest;
}

bool IsJunctionAt(Piece piece, std::size_t at) {
    return IsKeywordAt(piece, at, "and") || IsKeywordAt(piece, at, "or");
}

// The opening parentheses that belong to an operand, as in "(a + b) * 2 > c", rather than group conditions.
std::unordered_set<const char*> OperandParentheses(Piece clause) {
    std::unordered_set<const char*> operands;
    std::vector<const char*> open;
    for (std::size_t at = 0; at < clause.Size(); ++at) {
        if (clause.mask[at] == '(') open.push_back(&clause.mask[at]);
        if (clause.mask[at] != ')' || open.empty()) continue;
        const std::size_t next = clause.mask.find_first_not_of(' ', at + 1);
        if (next != kNone && clause.mask[next] != ')' && !IsJunctionAt(clause, next)) operands.insert(open.back());
        open.pop_back();
    }
    return operands;
}

Piece QryTakeConnector(Piece& rest, const std::unordered_set<const char*>& operandParentheses) {
    std::size_t end = 0;
    while (end < rest.Size()) {
        if (IsJunctionAt(rest, end)) {
            end = std::min(rest.mask.find_first_of(" (", end), rest.Size());
        } else if (rest.mask[end] == ' ' || (rest.mask[end] == '(' && !operandParentheses.contains(&rest.mask[end]))) {
            ++end;
        } else {
            break;
        }
    }
    return TakeUpTo(rest, end);
}

constexpr std::string_view kOuterJoinMark = " (+)";

Piece TakeCondition(Piece& rest) {
    const std::size_t end =
        FindOutside(rest, [&](std::size_t at) { return rest.mask[at] == ')' || IsJunctionAt(rest, at); });
    const Piece condition = rest.UpTo(end).Trimmed();
    return TakeUpTo(rest, condition.mask.ends_with(kOuterJoinMark) ? condition.Size() - kOuterJoinMark.size() : end);
}

Piece QryTakeClosing(Piece& rest) {
    std::size_t end = 0;
    while (end < rest.Size() && IsOneOf(rest.mask[end], " )")) {
        end += rest.mask.substr(end).starts_with(kOuterJoinMark) ? kOuterJoinMark.size() : 1;
    }
    return TakeUpTo(rest, end);
}

// Without a comparison, all of the condition is the first expression.
QryWhereItem QrySplitCondition(Piece condition) {
    const std::size_t start =
        FindOutside(condition, [&](std::size_t at) { return ComparisonLength(condition, at) > 0; });
    const std::size_t length = ComparisonLength(condition, start);
    return {.expression1 = condition.UpTo(start).Text(),
            .comparison = condition.From(start).UpTo(length).LowerText(),
            .expression2 = condition.From(start + length).Text()};
}

std::vector<QryWhereItem> QryParseConditions(Piece clause) {
    const auto operandParentheses = OperandParentheses(clause);
    std::vector<QryWhereItem> rows;
    for (Piece rest = clause.Trimmed(); rest.Size() > 0;) {
        const Piece connector = QryTakeConnector(rest, operandParentheses);
        QryWhereItem row = QrySplitCondition(TakeCondition(rest));
        row.connector = connector.LowerText();
        row.closing = QryTakeClosing(rest).LowerText();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Clauses

// What may end a clause. After a set operator comes another query.
constexpr std::string_view kClauseEnds[] = {"where", "group by",  "having", "order by",
                                            "union", "intersect", "except", "minus"};
constexpr std::string_view kSelectListEnd[] = {"from"};

std::size_t FindKeyword(Piece piece, std::span<const std::string_view> keywords) {
    return FindOutside(piece, [&](std::size_t at) {
        return std::ranges::any_of(keywords, [&](std::string_view keyword) { return IsKeywordAt(piece, at, keyword); });
    });
}

// The text of the clause when it is the next one, else an empty piece.
Piece TakeClause(Piece& rest, std::string_view keyword, std::span<const std::string_view> ends = kClauseEnds) {
    if (!QryMatchKeyword(rest.mask, keyword)) return {};
    rest = rest.From(keyword.size());
    return TakeUpTo(rest, FindKeyword(rest, ends));
}

QryStream ParseClauses(const SqueezedSql& sql) {
    constexpr std::string_view kSelect[] = {"select"};
    QryStream query;
    Piece rest = sql.Whole();
    if (const std::size_t start = FindKeyword(rest, kSelect); start < rest.Size()) {
        query.leadingText = TakeUpTo(rest, start).Text();
    }
    query.selectItems = ParseAliasedItems<QrySelectItem>(TakeClause(rest, "select", kSelectListEnd));
    query.fromItems = ParseAliasedItems<QryFromItem>(TakeClause(rest, "from"));
    query.whereItems = QryParseConditions(TakeClause(rest, "where"));
    for (const ListItem& item : QryParseItemList(TakeClause(rest, "group by"))) {
        query.groupByItems.push_back(item.whole.Text());
    }
    query.havingItems = QryParseConditions(TakeClause(rest, "having"));
    for (const ListItem& item : QryParseItemList(TakeClause(rest, "order by"))) {
        query.orderByItems.push_back(OrderByItem(item));
    }
    if (rest.Size() > 0) query.trailingText = StrTrim(sql.SourceFrom(rest));
    return query;
}

// Updatability

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A column, qualified or not, or "*": what a server can write through.
bool IsPlainColumn(const QrySelectItem& item) {
    std::string_view rest = StrTrim(item.expression);
    if (rest.empty() || (rest.front() >= '0' && rest.front() <= '9')) return false;
    while (!rest.empty() && rest != "*") {
        DbmSpan span = DbmSpan::Code;
        std::size_t length = DbmSpanLength(DbmAnyDialect(), rest, '\0', &span);
        if (span == DbmSpan::Literal) return false;
        if (span == DbmSpan::Comment) length = 0;
        if (length == 0)
            length = std::ranges::find_if_not(rest, [](char c) { return IsNameChar(LowerAscii(c)); }) - rest.begin();
        if (length == 0) return false;
        rest.remove_prefix(length);
    }
    return true;
}

bool IsAggregateAt(Piece piece, std::size_t at, std::span<const std::string> aggregates) {
    if (at > 0 && IsNameChar(piece.mask[at - 1])) return false;
    const std::string_view rest = piece.mask.substr(at);
    const std::size_t end = std::ranges::find_if_not(rest, IsNameChar) - rest.begin();
    const std::size_t next = rest.find_first_not_of(' ', end);
    return end > 0 && next != kNone && rest[next] == '(' &&
           std::ranges::find(aggregates, rest.substr(0, end)) != aggregates.end();
}

constexpr std::string_view kNotUpdatable[] = {"distinct",   "over",      "limit",      "offset",      "fetch",
                                              "union",      "intersect", "except",     "minus",       "left join",
                                              "right join", "full join", "left outer", "right outer", "full outer"};

}  // namespace

bool QryIsUpdatable(const QryStream& query, const QryUpdateRules& rules) {
    if (!query.leadingText.empty() || !query.trailingText.empty() || !query.groupByItems.empty() ||
        !query.havingItems.empty()) {
        return false;
    }
    if (rules.oneTable && (query.fromItems.size() != 1 || std::ranges::none_of(query.selectItems, IsPlainColumn))) {
        return false;
    }
    const SqueezedSql sql(QryBuildSelectText(query), DbmAnyDialect());
    const Piece whole = sql.Whole();
    const auto refuses = [&](std::size_t at) {
        const auto keywordAt = [&](std::string_view keyword) { return IsKeywordAt(whole, at, keyword); };
        return std::ranges::any_of(kNotUpdatable, keywordAt) || (rules.oneTable && keywordAt("join")) ||
               IsAggregateAt(whole, at, rules.aggregates);
    };
    return FindOutside(whole, refuses) == whole.Size();
}

QryStream QryParseSelectText(std::string_view text, const DbmDialect& dialect) {
    const SqueezedSql sql(text, dialect);
    QryStream query = ParseClauses(sql);
    // The builder may only add the "select" and "from" that a text without them lacks at its start.
    if (SqueezedSql(QryBuildSelectText(query), dialect).Signature().ends_with(sql.Signature())) return query;
    QryStream verbatim;
    verbatim.trailingText = StrTrim(text);
    return verbatim;
}

}  // namespace qv
