/*
 * Turns the views of a model into query texts of keyword clauses and compiles each as an entry of
 * a tool library. KfRunQueryGeneration wraps KfGenerateQueries, which gets the library and
 * application ready, then walks the views; KfMakeQueryEntry takes the text of one view from
 * KfBuildQueryText, which runs a QueryWriter over it. Names and expressions pass through the same
 * escaping and case rule, whichever clause they end in. The message variables of the run are set
 * before the library is prepared, because creating the application reads them.
 */
#include "engine/devtool/query_text.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "engine/pdm/view_query.h"

namespace qv {
namespace {

constexpr QryAliases kWithoutSelectAliases{.tables = true, .selectItems = false};

// The names of the text: quotes escaped, and lower case outside quoted stretches unless the query keeps case.
std::string Name(std::string_view text, KfQueryStyle style) {
    // Escaping applies in both styles, since the text always lands between quotes; only the
    // lowering depends on the style. Count(ID) becomes count(id), or stays as it is when the query
    // keeps case.
    const std::string escaped = UlkEscapeQuotes(text);
    return style.caseSensitive ? escaped : KfLowerOutsideQuotes(escaped);
}

// Each code goes through Name on its own and the dot is added between them: column CUST_ID of
// table CUSTOMER gives customer.cust_id in the lower-case style. A column without a table keeps
// the dot and gives .cust_id.
std::string ColumnName(const PdmColumn& column, KfQueryStyle style) {
    const PdmTable* table = column.Table();
    return StrCat(table ? Name(table->Code(), style) : std::string(), ".", Name(column.Code(), style));
}

// Writes the parts of the layout; `q` is the quote that the layout adds.
class QueryWriter {
public:
    QueryWriter(const PdmView& view, KfQueryStyle style)
        : view_(view), style_(style), q_(style.embedded ? "~\"" : "\"") {}

    // The clauses come in a fixed order: tables, columns, joins, conditions, groups, group
    // conditions, then the sort order. Setting text_ here starts the text afresh, which also makes
    // up for the move at the end.
    std::string Write() {
        text_ = "KFSELECT(";
        for (const QryFromItem& item : Query().fromItems) {
            if (!item.table.empty()) Line(StrCat(" TABLE(NAME=", Quoted(Name(item.table, style_)), ")"));
        }
        for (const QrySelectItem& item : Query().selectItems) {
            if (item.expression.empty()) continue;
            // An expression that resolves to a column of the view's objects is written by its
            // codes; whatever does not resolve, such as a function call, becomes a COMPUTE clause
            // with its own text.
            const PdmColumn* column = QryResolveColumn(view_.objects, Query(), item.expression, kWithoutSelectAliases);
            Line(column ? StrCat(" COLUMN(NAME=", Quoted(ColumnName(*column, style_)), ")")
                        : StrCat(" COMPUTE(NAME=", Quoted(Name(item.expression, style_)), ")"));
        }
        // Join rows are written at once, so they all stand before the first WHERE. The remaining
        // rows are gathered in their order, because Conditions needs to know each row's neighbours
        // to place LOGIC and the closing parentheses.
        std::vector<const QryWhereItem*> conditions;
        for (const QryWhereItem& row : Query().whereItems) {
            if (HasCondition(row) && QryIsJoinCondition(view_.objects, Query(), row)) {
                Line(StrCat(" JOIN(LEFT=", Quoted(Ref(row.expression1)), " OP=", Quoted(row.comparison),
                            " RIGHT=", Quoted(Ref(row.expression2)), ")"));
            } else {
                conditions.push_back(&row);
            }
        }
        Conditions(conditions, " WHERE(");
        for (const std::string& column : Query().groupByItems) {
            Line(StrCat(" GROUP(NAME=", Quoted(Ref(column)), ")"));
        }
        std::vector<const QryWhereItem*> having;
        for (const QryWhereItem& row : Query().havingItems) having.push_back(&row);
        Conditions(having, " HAVING(");
        // Closes KFSELECT( itself; the ORDER clauses follow outside it.
        Line(")");
        for (const QryOrderByItem& item : Query().orderByItems) {
            if (item.column.empty()) continue;
            // Any direction that contains "desc", in any case, sorts downwards; everything else,
            // an empty direction included, is ascending.
            const bool descending = StrFindNoCase(item.direction, "desc") != std::string_view::npos;
            Line(StrCat(" ORDER(NAME=", Quoted(Ref(item.column)), descending ? " ASC=no)" : " ASC=yes)"));
        }
        return std::move(text_);
    }

private:
    const QryStream& Query() const { return view_.query; }
    static bool HasCondition(const QryWhereItem& row) { return !row.expression1.empty() && !row.comparison.empty(); }
    std::string Quoted(std::string_view text) const { return StrCat(q_, text, q_); }
    std::string Ref(std::string_view expression) const { return KfQueryColumnRef(view_, expression, style_); }
    void Line(std::string_view part) { StrAppendToBuffer(text_, part, true); }
    void Append(std::string_view part) { text_ += part; }

    // Every row counts, with or without a condition; the parentheses of the rows stay with their expressions, so
    // that "a and (b or c)" keeps its meaning.
    void Conditions(std::span<const QryWhereItem* const> rows, std::string_view keyword) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QryWhereItem& row = *rows[i];
            // A row's connector joins it to the row before, but LOGIC is written at the end of
            // that earlier clause, which is therefore left open until now. Rows "a = 1" and "or b
            // = 2" give WHERE(EXP1="a" OP="=" EXP2="1" LOGIC="or") and then WHERE(EXP1="b" OP="="
            // EXP2="2"). A connector that does not begin with "or" counts as "and".
            if (i > 0) {
                const bool orWord = StrStartsWithNoCase(StrTrim(row.connector), "or");
                Append(StrCat(" LOGIC=", Quoted(orWord ? "or" : "and"), ")"));
            }
            if (!HasCondition(row)) continue;
            const std::string first = StrCat(StrTrim(QryWithoutJoiningWord(row.connector)), Ref(row.expression1));
            std::string_view op = row.comparison;
            std::string second = Ref(row.expression2);
            // The null tests are one comparison in the row but an operator and an operand in the
            // text: "IS  NULL" becomes OP="is" EXP2="null". Whatever the row holds as its second
            // expression is replaced.
            if (StrEqualNoCase(StrSqueezeBlanks(op), "is null")) {
                op = "is";
                second = "null";
            } else if (StrEqualNoCase(StrSqueezeBlanks(op), "is not null")) {
                op = "is not";
                second = "null";
            }
            second += StrTrim(row.closing);
            Line(StrCat(keyword, "EXP1=", Quoted(first), " OP=", Quoted(op), " EXP2=", Quoted(second)));
        }
        // The last clause has no following row to close it.
        if (!rows.empty()) Append(")");
    }

    const PdmView& view_;
    const KfQueryStyle style_;
    const std::string_view q_;
    std::string text_;
};

// The folder always ends in a backslash, so that a file name can follow it directly: C:\Work
// becomes C:\Work\.
std::string HomeFolder() {
    std::string home = IniReadAppString(kHomeKey);
    if (home.empty()) home = FilGetCurrentDir();
    if (!home.ends_with('\\')) home += '\\';
    return home;
}

// True when the library and application exist, made here if need be; false when the user declined or the
// creation failed, which has been reported.
bool PrepareLibrary(const KfQueryRun& run) {
    // Remembers that the user has just agreed to a new library, so that the application it needs
    // is made without a second question.
    bool created = false;
    if (!FilExists(run.library)) {
        if (MsgAsk(text::kKfAskCreateLibrary) != MsgAnswer::Yes) return false;
        if (!UlkCreateLibrary(run.library, ResLoadExpandedString(text::kKfLibraryComment))) return false;
        created = true;
    }
    if (UlkEntryExists(run.library, run.application, kUlkApplication)) {
        std::ignore = UlkSetSingleLibrary(run.library, run.application);
        return true;
    }
    if (!created && MsgAsk(text::kKfAskCreateApplication) != MsgAnswer::Yes) return false;
    std::string defaultLibrary = XlkIniReadString(kKfIniSection, "DefaultLib");
    if (defaultLibrary.empty()) {
        // HOME has to be set before the text is loaded, as loading expands the variables in it.
        VarSet("HOME", HomeFolder());
        defaultLibrary = ResLoadExpandedString(text::kKfDefaultLibrary);
    }
    // UlkCreateApplication reads this variable along with KFAPP and MODLNAME, which
    // KfGenerateQueries has set by now.
    VarSet("KFDEFLIB", defaultLibrary);
    return UlkCreateApplication(defaultLibrary, run.library, run.application);
}

}  // namespace

std::string KfQueryColumnRef(const PdmView& view, std::string_view expression, KfQueryStyle style) {
    const PdmColumn* column = QryResolveColumn(view.objects, view.query, expression, kWithoutSelectAliases);
    return column ? ColumnName(*column, style) : Name(expression, style);
}

std::optional<std::string> KfBuildQueryText(const PdmView& view, KfQueryStyle style) {
    // A query with select items but no tables of its own still gives a text; only when both lists
    // are empty is there nothing to write.
    if (view.objects.empty() || (view.query.fromItems.empty() && view.query.selectItems.empty())) {
        return std::nullopt;
    }
    return QueryWriter(view, style).Write();
}

std::optional<UlkEntry> KfMakeQueryEntry(const PdmView& view, KfQueryStyle style) {
    std::optional<std::string> text = KfBuildQueryText(view, style);
    if (!text) return std::nullopt;
    return UlkEntry{.name = view.Code(), .comment = view.label, .kind = kUlkQuery, .text = std::move(text)};
}

KfQueryOutcome KfGenerateQueries(KfQueryRun& run) {
    VarSet("MODLNAME", run.model.Name());
    VarSet("KFLIB", run.library);
    VarSet("KFAPP", run.application);
    if (!PrepareLibrary(run)) return KfQueryOutcome::NotGenerated;

    MergeQuestions questions(run.prompter);
    bool failed = false;
    for (const PdmView& view : MdlListOfClass<PdmView>(run.model)) {
        if (UlkFindListedEntry(view.Code(), kUlkQuery) != 0) {
            VarSet("KFQRY", view.Code());
            const MergeAnswer answer = questions.Ask(text::kKfAskReplaceQuery);
            // Cancel ends the run at once, but the queries compiled for earlier views stay in the
            // library.
            if (answer == MergeAnswer::Cancel) return KfQueryOutcome::NotGenerated;
            if (answer == MergeAnswer::No) continue;
        }
        // A view that gives no entry is passed over and does not count as a failure.
        const std::optional<UlkEntry> entry = KfMakeQueryEntry(view, {.caseSensitive = run.caseSensitive});
        if (entry && !UlkImportEntry(run.library, *entry)) failed = true;
    }
    return failed ? KfQueryOutcome::CompileFailed : KfQueryOutcome::Generated;
}

bool KfRunQueryGeneration(KfQueryRun& run) {
    // A declined question, a cancelled run and a failed compilation all end in the same message
    // here.
    if (KfGenerateQueries(run) != KfQueryOutcome::Generated) {
        MsgError(text::kKfQueriesNotGenerated);
        return false;
    }
    MsgInfo(text::kKfQueriesGenerated);
    return true;
}

}  // namespace qv
