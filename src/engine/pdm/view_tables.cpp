/*
 * Keeps a view's list of tables and references in step with the FROM items of its query, and
 * orders views by what they read. Table names are compared through TablePart, without owner and
 * quotes and in capitals. A change of the query goes through PdmVwSyncTableList to the list, and a
 * change of the list through QryRebuildFromItems to the query. The functions that change a view
 * call Touch last, so that the redraw finds query and list complete.
 */
#include "engine/pdm/view_tables.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/core/strings.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/view_query.h"

namespace qv {
namespace {

// A table's name without the quotes of a server: "x", `x` or [x].
std::string_view Unquoted(std::string_view name) {
    DbmSpan span = DbmSpan::Code;
    // The quoted span must cover the whole name, so a string literal or a name with only a quoted
    // beginning stays as it is. The length test comes first because a lone quote has no second one
    // to remove.
    const bool quoted =
        name.size() >= 2 && DbmSpanLength(DbmAnyDialect(), name, '\0', &span) == name.size() && span == DbmSpan::Name;
    return quoted ? name.substr(1, name.size() - 2) : name;
}

std::string TablePart(const QryFromItem& item) {
    return StrToUpper(NameText(Unquoted(QrySplitLastName(item.table))));
}

// Codes are upper case unless the naming rules say otherwise.
PdmTable* FindTable(const MdlModel& model, const QryFromItem& item) {
    PdmTable* table = MdlFindObjectByCode<PdmTable>(model, TablePart(item));
    return table ? table : MdlFindObjectByCode<PdmTable>(model, Unquoted(QrySplitLastName(item.table)));
}

// A word of a join without the parentheses that servers put around joins: (a x join b y on (...)).
std::string_view WithoutParentheses(std::string_view word) {
    while (word.starts_with('(')) word.remove_prefix(1);
    while (word.ends_with(')')) word.remove_suffix(1);
    return word;
}

void Touch(PdmView& view) {
    ObjMarkModified(view);
    ObjRedrawSymbols(view);
}

}  // namespace

std::vector<QryFromItem> PdmVwTablesOf(const QryFromItem& item) {
    // The text of a join may be divided between the two fields, so they are read as one. "(a x
    // join b y on ...)" gives a and b, without their aliases, while an item without a join is
    // returned whole, alias included.
    const std::string text = StrCat(item.table, " ", item.alias);
    const std::vector<std::string_view> words = StrSplit(text, " \t\r\n");
    const auto isJoin = [](std::string_view word) { return StrEqualNoCase(word, "join"); };
    if (words.empty() || std::ranges::none_of(words, isJoin)) return {item};
    std::vector<QryFromItem> tables;
    // A subquery names no table of its own here.
    const auto add = [&tables](std::string_view word) {
        const std::string_view name = WithoutParentheses(word);
        if (!name.empty() && !StrEqualNoCase(name, "select") && !StrEqualNoCase(name, "lateral")) {
            tables.push_back({.table = std::string(name)});
        }
    };
    add(words.front());
    // The word after the join must exist, so a text that breaks off after JOIN adds nothing.
    for (std::size_t at = 1; at + 1 < words.size(); ++at) {
        if (isJoin(words[at])) add(words[at + 1]);
    }
    return tables;
}

// Its FROM items, and the word after each FROM or JOIN of its whole text, which finds those of subqueries, unions and
// a query kept whole.
std::vector<std::string> PdmVwNamesRead(const QryStream& query) {
    std::vector<std::string> names;
    for (const QryFromItem& item : query.fromItems) {
        for (const QryFromItem& table : PdmVwTablesOf(item)) names.push_back(TablePart(table));
    }
    // Both sources are needed: in "from a, b" the text yields only the word after FROM, and b
    // comes from the FROM items. The result may repeat names and hold words that are no table, as
    // "extract(year from d)" adds D, so callers should look names up and not take them as given.
    const std::string text = QryBuildSelectText(query);
    const std::vector<std::string_view> words = StrSplit(text, " \t\r\n,()");
    for (std::size_t at = 0; at + 1 < words.size(); ++at) {
        if (StrEqualNoCase(words[at], "from") || StrEqualNoCase(words[at], "join"))
            names.push_back(TablePart({.table = std::string(words[at + 1])}));
    }
    return names;
}

bool PdmVwSyncTableList(const QryStream& query, const MdlModel& model, ObjList<>& objects) {
    std::vector<QryFromItem> tables;
    for (const QryFromItem& item : query.fromItems) std::ranges::move(PdmVwTablesOf(item), std::back_inserter(tables));
    std::unordered_set<std::string> named;
    for (const QryFromItem& item : tables) named.insert(TablePart(item));
    bool changed = objects.RemoveIf([&](const ObjHeader& object) {
        return ObjCast<PdmTable>(&object) && !named.contains(StrToUpper(object.Code()));
    });

    ObjSet listed(objects);
    for (const QryFromItem& item : tables) {
        const PdmTable* table = FindTable(model, item);
        // A table that was listed already is passed over, so a reference taken off the list
        // between old tables does not come back. For a new table, a reference is added once both
        // ends are listed; with two new tables that happens at the second.
        if (!table || !listed.Add(*table)) continue;
        changed = true;
        for (const PdmReference& reference : table->References()) {
            if (listed.Contains(*reference.Parent()) && listed.Contains(*reference.Child())) listed.Add(reference);
        }
    }
    objects = listed.List();
    // The call stands before "changed" because || would otherwise skip it, and references to
    // removed tables would stay in the list.
    return ObjListDropDanglingLinks(objects) || changed;
}

std::vector<const PdmView*> PdmVwInReadingOrder(const ObjList<PdmView>& list) {
    std::vector<const PdmView*> views;
    for (const PdmView& view : list) views.push_back(&view);
    std::unordered_map<std::string, std::size_t, StrTextHash, StrTextEqual> byName;
    for (std::size_t at = 0; at < views.size(); ++at) {
        // A query may use a view's code or its name. The first view to claim a text keeps it.
        byName.try_emplace(views[at]->Code().str(), at);
        byName.try_emplace(views[at]->Name().str(), at);
    }
    std::vector<std::vector<std::size_t>> reads(views.size());
    for (std::size_t at = 0; at < views.size(); ++at) {
        for (const std::string& name : PdmVwNamesRead(views[at]->query)) {
            const auto found = byName.find(name);
            if (found != byName.end() && found->second != at) reads[at].push_back(found->second);
        }
    }
    // Depth first, without recursion: a view goes out once all that it reads has.
    enum class Seen { No, Open, Out };
    std::vector<Seen> seen(views.size(), Seen::No);
    std::vector<const PdmView*> ordered;
    std::vector<std::pair<std::size_t, std::size_t>> path;  // A view, and the next of the views that it reads.
    for (std::size_t root = 0; root < views.size(); ++root) {
        if (seen[root] != Seen::No) continue;
        seen[root] = Seen::Open;
        path.emplace_back(root, 0);
        while (!path.empty()) {
            // These are references into the path's last entry, which emplace_back may move. Hence
            // next is advanced before the push, and neither is used after it.
            auto& [at, next] = path.back();
            if (next < reads[at].size()) {
                const std::size_t read = reads[at][next++];
                // An Out view is already in the result, and an Open one is waiting further up the
                // path. Skipping both puts each view out once and ends the walk even where views
                // read each other. If V1 reads V2, V1 is opened first, but V2 goes out before it.
                if (seen[read] != Seen::No) continue;
                seen[read] = Seen::Open;
                path.emplace_back(read, 0);
                continue;
            }
            seen[at] = Seen::Out;
            ordered.push_back(views[at]);
            path.pop_back();
        }
    }
    return ordered;
}

bool PdmVwSyncTables(PdmView& view) {
    return PdmVwSyncTableList(view.query, view.Model(), view.objects);
}

void PdmVwSetTables(PdmView& view, ObjList<> objects) {
    ObjListDropDanglingLinks(objects);
    view.objects = std::move(objects);
    // With no table in the list the FROM items stay as they were.
    QryRebuildFromItems(view.query, view.objects);
    Touch(view);
}

void PdmVwBuildDefaultQuery(PdmView& view) {
    view.query = QryDefaultQuery(view.objects);
    Touch(view);
}

void PdmVwSetSql(PdmView& view, std::string_view selectText) {
    const QryStream before =
        std::exchange(view.query, QryParseSelectText(selectText, DbmDialectOf(PdmDefinitionOf(view))));
    // Names are rewritten while the list still holds the old tables, since the old query's names
    // resolve only through them. Syncing first could remove a table that an old alias stood for.
    QryRewriteNames(view.objects, before, view.query);
    PdmVwSyncTables(view);
    Touch(view);
}

ObjList<> PdmVwSelectedObjects(const PdmDocument& document) {
    ObjSet selected;
    // The set takes an object once, even if several of its symbols are selected.
    for (const Handle<SymSymbol> symbol : GrpCollectSelection(document.graph)) {
        if (const auto* table = symbol->Object<PdmTable>()) selected.Add(*table);
        if (const auto* reference = symbol->Object<PdmReference>()) selected.Add(*reference);
    }
    ObjList<> objects = selected.List();
    ObjListCloseLinks(objects, std::array{PdmReference::kClass.id}, true);
    return objects;
}

PdmView& PdmVwCreateInDiagram(PdmDocument& document, const ObjList<>& objects) {
    GrpGraph& graph = document.graph;
    // The centre is taken before GedDeselectAll clears the selection that it depends on.
    const GeoPoint centre = GrpHasSelection(graph) ? GeoRectCenter(GrpGetSelectionBounds(graph)) : GeoPoint{};
    PdmView& view = PdmCreateView(document.model);
    view.objects = objects;
    PdmVwBuildDefaultQuery(view);
    GedDeselectAll(document);
    GrpSelect({&PdmAddViewSymbol(document, graph, view, centre)});
    return view;
}

}  // namespace qv
