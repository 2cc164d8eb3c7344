#include "engine/pdm/check.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/modelkit/check_report.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/model.h"
#include "engine/pdm/script_text_check.h"
#include "engine/pdm/sql_names.h"
#include "engine/pdm/view_query.h"
#include "engine/pdm/view_tables.h"

namespace qv {
namespace {

// Whether the table has such a dependant: a table's first column usually tells, where listing them all would read
// every column of the model.
template <typename T>
bool HasDependant(const PdmTable& table, bool (*wanted)(const T&) = [](const T&) { return true; }) {
    return std::ranges::any_of(table.AllDependants(), [&](const ObjLink* link) {
        const T* object = ObjCast<T>(link);
        return ObjIsVisible(object) && wanted(*object);
    });
}

// Each object for which no cut name was free: the script would declare its name twice.
void ReportUnfit(const PdmUnfitKeys& unfit, CheckReport& report) {
    for (const PdmUnfitKey& key : unfit) {
        const auto* column = ObjCast<PdmColumn>(key.object);
        const auto* index = ObjCast<PdmIndex>(key.object);
        const PdmTable* table = column ? column->Table() : index ? index->Table() : nullptr;
        VarSet("KEY", key.key);
        VarSet("OFTABLE", table ? StrCat(" of table \"", table->Code(), "\"") : std::string());
        VarSet("LIMIT", std::to_string(key.limit));
        VarSet("CUT", key.cut);
        VarSet("HOLDER", key.holder.empty() ? std::string_view("another") : std::string_view(key.holder));
        report.Error(text::kPdmNoUniqueCutKey, *key.object);
    }
}

void PdmCheckTables(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingTables);
    PdmUnfitKeys unfit;
    PdmMakeTableCodesUnique(scope, PdmDefinitionOf(scope), true, &unfit);
    PdmTruncateColumnCodes(scope, PdmDefinitionOf(scope), true, &unfit);
    ReportUnfit(unfit, report);
    for (const PdmTable& table : MdlListOfClass<PdmTable>(scope)) {
        if (!HasDependant<PdmColumn>(table)) {
            report.Error(text::kPdmTableHasNoColumn, table);
            continue;
        }
        const auto isKey = [](const PdmColumn& column) { return column.primary; };
        if (!HasDependant<PdmColumn>(table, isKey)) report.Warning(text::kPdmTableHasNoPrimaryKey, table);
        if (!HasDependant<PdmIndex>(table)) report.Warning(text::kPdmTableHasNoIndex, table);
    }
}

void PdmCheckReferences(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingReferences);
    PdmUnfitKeys unfit;
    PdmMakeReferenceCodesUnique(scope, PdmDefinitionOf(scope), true, &unfit);
    ReportUnfit(unfit, report);
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(scope)) {
        if (!reference.Joins().empty()) continue;
        VarSet("OBJNAME1", reference.Parent()->Name());
        VarSet("OBJNAME2", reference.Child()->Name());
        report.Error(text::kPdmReferenceHasNoJoin, reference);
        report.Line(text::kPdmReferenceHasNoJoinEnd);
    }
}

// Indexes and alternate keys are never members of a sub-model: they are in scope with their table.
template <typename T>
ObjList<T> OfTablesIn(const MdlModel& scope) {
    ObjList<T> objects = MdlListObjectsOfClass<T>(scope);
    objects.RemoveIf([&](const T& object) { return !MdlHasOwnObject(scope, *object.Table()); });
    return objects;
}

// Whether any member of the index or key stands for a column, as its Columns() would list it.
template <typename Member, typename T>
bool HasAColumn(const T& object) {
    return std::ranges::any_of(object.AllDependants(), [](const ObjLink* link) {
        const Member* member = ObjCast<Member>(link);
        return ObjIsVisible(member) && member->Column() != nullptr;
    });
}

template <typename Member, typename T>
void CheckHaveColumns(const ObjList<T>& objects, const Text& finding, CheckReport& report) {
    for (const T& object : objects) {
        if (HasAColumn<Member>(object)) continue;
        VarSet("TABLE", object.Table()->Name());
        report.Error(finding, object);
    }
}

// The name by which the database knows a table, view or index: where it folds names, only one of both cases keeps its
// case, and elsewhere case tells none apart.
std::string RelationKey(const DbmDefinition& definition, std::string_view code) {
    return definition.foldsUnquotedNames && SqlHasBothCases(code) ? std::string(code) : StrToUpperKeepAccents(code);
}

// Where indexes share their names with tables and views, the database refuses an index of such a name.
void CheckIndexesNameNoRelation(const MdlModel& scope, const ObjList<PdmIndex>& indexes, CheckReport& report) {
    const DbmDefinition& definition = PdmDefinitionOf(scope);
    if (!definition.indexesShareTableNames || indexes.empty()) return;
    std::unordered_map<std::string, const ObjHeader*> relations;
    const MdlModel& root = PdmRoot(scope);
    for (const PdmTable& table : MdlListOfClass<PdmTable>(root))
        relations.try_emplace(RelationKey(definition, table.Code()), &table);
    for (const PdmView& view : MdlListOfClass<PdmView>(root))
        relations.try_emplace(RelationKey(definition, view.Code()), &view);
    for (const PdmIndex& index : indexes) {
        const auto found = relations.find(RelationKey(definition, index.Code()));
        if (found == relations.end()) continue;
        VarSet("TABLE", index.Table()->Name());
        VarSet("KIND", ObjCast<PdmView>(found->second) ? "view" : "table");
        VarSet("NAME", found->second->Code().view());
        report.Error(text::kPdmIndexNamesARelation, index);
    }
}

void PdmCheckIndexes(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingIndexes);
    // Which index is a key's own decides whether its code is the script's to make unique.
    PdmRecomputeIndexKeyFlags(scope);
    PdmUnfitKeys unfit;
    PdmMakeIndexCodesUnique(scope, PdmDefinitionOf(scope), true, &unfit);
    ReportUnfit(unfit, report);
    const ObjList<PdmIndex> indexes = OfTablesIn<PdmIndex>(scope);
    CheckHaveColumns<PdmIndexColumn>(indexes, text::kPdmIndexHasNoColumn, report);
    CheckIndexesNameNoRelation(scope, indexes, report);
}

void PdmCheckAltKeys(const MdlModel& scope, CheckReport& report) {
    const ObjList<PdmAltKey> keys = OfTablesIn<PdmAltKey>(scope);
    if (!keys.empty()) report.Line(text::kPdmCheckingAltKeys);
    CheckHaveColumns<PdmAltKeyColumn>(keys, text::kPdmAltKeyHasNoColumn, report);
}

// The names that a check of a query can tell: of a table, a column, "*", each with its qualifiers. A quoted name or an
// expression is the server's to judge.
bool IsPlainName(std::string_view text) {
    if (text.ends_with(".*")) text.remove_suffix(2);
    const auto plain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())) && std::ranges::all_of(text, plain);
}

using NameSet = std::unordered_set<std::string, StrTextHash, StrTextEqual>;

template <typename T>
void AddCodes(NameSet& names, const MdlModel& model) {
    for (const T& object : MdlListOfClass<T>(model)) names.insert(object.Code().str());
}

// A qualifier that stands for another view, whose columns the model does not know.
bool NamesAView(const QryStream& query, std::string_view qualifier, const NameSet& views) {
    return views.contains(qualifier) || std::ranges::any_of(query.fromItems, [&](const QryFromItem& item) {
               return StrEqualNoCase(item.alias, qualifier) && views.contains(QrySplitLastName(item.table));
           });
}

class ViewCheck {
public:
    explicit ViewCheck(const MdlModel& model) {
        AddCodes<PdmTable>(tables_, model);
        AddCodes<PdmView>(views_, model);
    }

    // What its query reads that the model lacks, or that no table of its list has: the script would make a view
    // that the server refuses, or one over another table than the model shows.
    void Check(const PdmView& view, CheckReport& report) const {
        const QryStream& query = view.query;
        const auto plain = [](const QryFromItem& item) {
            return IsPlainName(item.table) && (item.alias.empty() || IsPlainName(item.alias));
        };
        if (QryIsKeptWhole(query)) return;
        // Each table that a FROM item names, also where it joins tables (as a server gives back every join).
        for (const QryFromItem& item : query.fromItems) {
            for (const QryFromItem& table : PdmVwTablesOf(item)) {
                if (!plain(table) || Knows(table.table)) continue;
                VarSet("TABLE", table.table);
                return report.Error(text::kPdmViewLacksTable, view);
            }
        }
        // The columns of a join, or of a query of another kind, are the server's to judge.
        if (!std::ranges::all_of(query.fromItems, plain)) return;
        for (const QrySelectItem& item : query.selectItems) {
            if (ReadsOutsideItsTables(view, item.expression)) {
                VarSet("COLUMN", item.expression);
                return report.Error(text::kPdmViewColumnOutsideTables, view);
            }
        }
    }

private:
    bool Knows(std::string_view table) const {
        const std::string_view name = QrySplitLastName(table);
        return tables_.contains(name) || views_.contains(name);
    }

    bool ReadsOutsideItsTables(const PdmView& view, std::string_view expression) const {
        const std::string_view qualifier = QrySplitQualifiedName(expression).qualifier;
        if (qualifier.empty() || !IsPlainName(expression) || NamesAView(view.query, qualifier, views_)) return false;
        if (expression.ends_with(".*")) return !QryResolveTable(view.objects, view.query, qualifier, true);
        return !QryResolveColumn(view.objects, view.query, expression, {.selectItems = false});
    }

    NameSet tables_;
    NameSet views_;
};

void PdmCheckViews(const MdlModel& scope, CheckReport& report) {
    const ObjList<PdmView> views = MdlListOfClass<PdmView>(scope);
    if (views.empty()) return;
    report.Line(text::kPdmCheckingViews);
    const ViewCheck check(PdmRoot(scope));
    for (const PdmView& view : views) check.Check(view, report);
}

}  // namespace

bool PdmCheckModel(MdlModel& scope) {
    CheckReport report;
    report.Begin(text::kPdmCheckingModel, scope);
    PdmCheckTables(scope, report);
    PdmCheckReferences(scope, report);
    PdmCheckIndexes(scope, report);
    PdmCheckAltKeys(scope, report);
    PdmCheckViews(scope, report);
    PdmCheckScriptTexts(scope, report);
    return report.End(text::kPdmModelCorrect, text::kPdmModelIncorrect);
}

}  // namespace qv
