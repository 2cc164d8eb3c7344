// The domain, column, table, index, reference and view sections of the physical model report. What a card needs from
// the rest of the model (the columns of a domain, the tables that hold one column definition) is gathered once per
// section, so that no card searches the model.
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/object_class.h"
#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/report/building_blocks.h"
#include "engine/report/pdm_sections.h"

namespace qv {
namespace {

using enum RptStyle;

// Writes the lists and cards of domains, columns, tables, indexes, references and views. The
// public functions choose and sort the objects and pass a row or card writer to the shared list
// and card loops, except for column and reference cards, which run loops of their own. A card
// writer opens its box, closes it, then adds the blocks its options ask for and finishes the card.
// A false result from any step is passed straight up, so nothing more is written after a failure.
std::string CodeText(const ObjHeader* object) {
    return std::string(RptCodeOf(object));
}

std::string_view DomainCodeOf(const PdmColumn& column) {
    const PdmDomain* domain = column.LiveDomain();
    return domain ? domain->Code().view() : std::string_view();
}

template <typename T, typename Write>
bool WriteEach(const ObjList<T>& objects, Write write) {
    for (const T& object : objects) {
        if (!write(object)) return false;
    }
    return true;
}

// ---- Domains

bool WriteDomainRow(RptReport& report, const PdmDomain& domain) {
    // The three cells are fixed and must match the columns set up in RptWritePdmDomainList; the
    // listing mode has no part in this table.
    return RptAddRow(report.document, {domain.Name().view(), domain.Code().view(), domain.dataType.view()});
}

using DomainColumns = std::unordered_map<const PdmDomain*, std::vector<const PdmColumn*>>;

// The columns of each domain whose table is there, in model order.
DomainColumns FindDomainColumns(const MdlModel& root) {
    // A domain that no listed column uses gets no entry, so readers must look it up with find. The
    // map holds pointers into the model and is good only while the model stays unchanged.
    DomainColumns columns;
    for (const PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(root)) {
        const PdmDomain* domain = column.domain.Get();
        if (domain && column.Table()) columns[domain].push_back(&column);
    }
    return columns;
}

bool WriteDomainCard(RptReport& report, const DomainColumns& uses, const PdmDomain& domain, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Domain);
    RptCardBox box(report, options);
    if (!RptWriteDomainHead(report, box, domain, first)) return false;
    if (options.reference) {
        // The table code stands before the two name columns, so the spread covers three columns
        // from the first, not the usual two.
        RptSubTable table(report, {[&](RptBlock& block) {
                                       RptAddColumn(block, "Table Code", 30, RptCells(30), true, false);
                                       return RptAddNameColumns(report, block, {"Column Name", "Column Code"}, true,
                                                                false);
                                   },
                                   0, 3});
        // A domain without columns adds no row. The table is then never opened, and closing it
        // succeeds without writing anything.
        const auto found = uses.find(&domain);
        if (found != uses.end()) {
            for (const PdmColumn* column : found->second) {
                const RptNameCells cells = RptNameCellsOf(report, *column);
                if (!table.Row({CodeText(column->Table()), std::string(cells.first), std::string(cells.second)})) {
                    return false;
                }
            }
        }
        if (!table.Close()) return false;
    }
    return box.Finish(2);
}

// ---- Columns

// One column definition: columns of the same name, code, type, label and domain are one card.
using ColumnKey = std::tuple<std::string_view, std::string_view, std::string_view, std::string_view, const PdmDomain*>;
// The key holds views of the column's own strings, so the model must not change while keys are in
// use. Length and precision are not compared; a card shows those of the first column in its run.
// Domains are compared by identity, not by code.
ColumnKey KeyOf(const PdmColumn& column) {
    return {column.Name().view(), column.Code().view(), column.dataType.view(), column.label.view(),
            column.domain.Get()};
}

// The given column supplies the whole card except the table list, which comes from the copies.
// With the reference option off, the copies are empty and not looked at.
bool WriteColumnCard(RptReport& report, const std::vector<const PdmColumn*>& copies, const PdmColumn& column,
                     bool first) {
    const RptCardOptions& options = report.Card(RptCard::Column);
    RptCardBox box(report, options);
    // A column without a live domain gets no Domain line at all, whereas an empty label still gets
    // its line.
    const PdmDomain* domain = column.LiveDomain();
    if (!box.Open("Column Card", column.Code(), first) || !box.Line("Name", column.Name()) ||
        !box.Line("Code", column.Code()) || !box.Line("Label", column.label, kRptLabelLimit) ||
        (domain && !box.Line("Domain", domain->Code())) ||
        !box.Line("Type", RptTypeLine(column.dataType, column.length, column.precision), kRptLabelLimit) ||
        !box.Close()) {
        return false;
    }
    // Each pair reads as: a switch that is off skips the block, and one that is on stops the card
    // if its block fails. The order of the pairs is the order of the blocks on the page.
    if ((options.rules && !RptWriteObjectRules(report, column, false)) ||
        (options.description && !RptWriteObjectDescription(report, column)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, column)) ||
        (options.checks && !RptWriteCheckParams(report.document, column.Checks(), nullptr, "")) ||
        (options.extendedAttributes && !RptWriteObjectValues(report, column))) {
        return false;
    }
    if (options.reference) {
        RptSubTable table(
            report, {[&](RptBlock& block) { return RptAddNameColumns(report, block, {"Table Name", "Table Code"}); }});
        for (const PdmColumn* copy : copies) {
            const PdmTable* owner = copy->Table();
            // A copy that belongs to no table still takes a row, with both cells empty.
            const RptNameCells cells = owner ? RptNameCellsOf(report, *owner) : RptNameCells();
            if (!table.Row({std::string(cells.first), std::string(cells.second)})) return false;
        }
        if (!table.Close()) return false;
    }
    return box.Finish();
}

// ---- Tables

std::string SourceOf(const PdmTable& table) {
    // Class number 0 stands for no source. An unknown class or an empty code also gives an empty
    // text, and the card then shows the Source label without a value.
    const ObjClassDesc* source = table.sourceClass != 0 ? ClsFind(table.sourceClass) : nullptr;
    if (!source || table.sourceCode.empty()) return {};
    return StrCat(ClsGetName(*source), "  ", table.sourceCode);
}

bool WriteColumnTable(RptReport& report, const ObjList<PdmColumn>& columns) {
    RptSubTable table(report, {[&](RptBlock& block) {
                          // The second title heads the code beside the name; the third replaces it
                          // where the code stands beside the label. The type and flag columns are
                          // added even when the name columns fail, so the table keeps its shape
                          // and the result only tells whether it may take rows.
                          const bool named = RptAddNameColumns(report, block, {"Column Name", "Code", "Column Code"});
                          RptAddColumn(block, "Type", 30, RptCells(15), true, false);
                          RptAddColumn(block, "P", 1, RptCells(1), false, false);
                          RptAddColumn(block, "M", 1, RptCells(1), false, false);
                          return named;
                      }});
    for (const PdmColumn& column : columns) {
        const RptNameCells cells = RptNameCellsOf(report, column);
        // Five cells to match the five columns: two for the listing mode, then type, primary and
        // mandatory.
        if (!table.Row({std::string(cells.first), std::string(cells.second), column.dataType.str(),
                        std::string(RptYes(column.primary)), std::string(RptYes(column.mandatory))})) {
            return false;
        }
    }
    return table.Close();
}

// The blocks are grouped by kind, not by column: the rules of all columns come first, then all
// descriptions, and so on. Two columns A and B with rules and descriptions give rules A, rules B,
// description A, description B.
bool WriteColumnBlocks(RptReport& report, const ObjList<PdmColumn>& columns, const RptCardOptions& options) {
    if (options.memberRules &&
        !WriteEach(columns, [&](const PdmColumn& column) { return RptWriteObjectRules(report, column, false); })) {
        return false;
    }
    // Descriptions and annotations ask for a title here, unlike in a column's own card, since
    // several columns follow one another under a single table card.
    if (options.memberDescriptions &&
        !WriteEach(columns, [&](const PdmColumn& column) { return RptWriteObjectDescription(report, column, true); })) {
        return false;
    }
    if (options.memberAnnotations &&
        !WriteEach(columns, [&](const PdmColumn& column) { return RptWriteObjectAnnotation(report, column, true); })) {
        return false;
    }
    if (options.checks && !WriteEach(columns, [&](const PdmColumn& column) {
            return RptWriteCheckParams(report.document, column.Checks(), &column, DomainCodeOf(column));
        })) {
        return false;
    }
    // The values of the columns need both switches, extended attributes and members. When either
    // is off the first half is true and nothing is written.
    return !(options.extendedAttributes && options.members) ||
           WriteEach(columns, [&](const PdmColumn& column) { return RptWriteObjectValues(report, column); });
}

bool WriteIndexTable(RptReport& report, const ObjList<PdmIndex>& indexes) {
    // Only the index code column is spread; the flags, column code and sort direction keep their
    // widths.
    RptSubTable table(report, {[](RptBlock& block) {
                                   RptAddColumn(block, "Index Code", 30, RptCells(28), true, false);
                                   for (const std::string_view flag : {"P", "F", "U", "C"}) {
                                       RptAddColumn(block, flag, 1, RptCells(1), false, false);
                                   }
                                   RptAddColumn(block, "Column Code", 30, RptCells(28), true, false);
                                   RptAddColumn(block, "Sort", 4, RptCells(4), false, false);
                                   return true;
                               },
                               0, 1});
    for (const PdmIndex& index : indexes) {
        // HasRows is false until the first row is written, so the empty row separates indexes and
        // does not precede the first one.
        if (table.HasRows() && !table.EmptyRow()) return false;
        bool firstRow = true;
        for (const PdmIndexColumn& entry : index.IndexColumns()) {
            // Five cells cover the index code and its four flags; with column code and direction
            // each row has seven. An index on A ascending and B descending gives one row with
            // code, flags, A, ASC and a second with five blanks, B, DESC.
            std::vector<std::string> cells(5);
            if (firstRow) {
                cells = {index.Code().str(), std::string(RptYes(index.primary)), std::string(RptYes(index.foreign)),
                         std::string(RptYes(index.unique)), std::string(RptYes(index.cluster))};
            }
            cells.push_back(CodeText(entry.Column()));
            cells.emplace_back(entry.ascending ? "ASC" : "DESC");
            if (!table.Row(cells)) return false;
            firstRow = false;
        }
    }
    return table.Close();
}

// The joins of the references at one end of the table: the other table on each reference's first row.
bool WriteReferenceTable(RptReport& report, std::initializer_list<std::string_view> titles,
                         const ObjList<PdmReference>& references, bool asChild) {
    RptBlock block;
    const RptTableShape shape{[&](RptBlock& table) {
                                  for (const std::string_view title : titles) {
                                      RptAddColumn(table, title, 30, RptCells(30), true, false);
                                  }
                                  return true;
                              },
                              0, 3};
    // The table is opened at once instead of with its first row, so its titles appear even when
    // there are no references at this end.
    if (!RptSkipLines(report.document, 1) || !RptOpenShapedTable(report, block, shape)) return false;
    bool firstReference = true;
    for (const PdmReference& reference : references) {
        if (!firstReference && !RptAddRow(report.document, {std::string_view()})) return false;
        firstReference = false;
        bool firstRow = true;
        // The far end of the reference is named: the parent when the card's table is the child,
        // and the child when it is the parent. It appears on the first join's row, and the rows of
        // the other joins leave that cell empty.
        const PdmTable* other = asChild ? reference.Parent() : reference.Child();
        for (const PdmJoin& join : reference.Joins()) {
            // A join whose pair or column does not resolve still gets its row, with empty cells
            // for what is gone.
            const PdmColumnPair* pair = join.Pair();
            const std::string parent = CodeText(pair ? pair->ParentColumn() : nullptr);
            const std::string child = CodeText(pair ? pair->ChildColumn() : nullptr);
            // The key columns swap with the point of view to match the titles given by the caller.
            // If ORDERS.CUST refers to CUSTOMER.ID, the card of ORDERS shows CUSTOMER, ID, CUST,
            // and the card of CUSTOMER shows ORDERS, CUST, ID.
            if (!RptAddRow(report.document, {firstRow ? CodeText(other) : std::string(), asChild ? parent : child,
                                             asChild ? child : parent})) {
                return false;
            }
            firstRow = false;
        }
    }
    return RptCloseTable(report.document);
}

bool WriteTableCard(RptReport& report, const PdmTable& table, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Table);
    RptCardBox box(report, options);
    if (!box.Open("Table Card", table.Code(), first) || !box.Line("Name", table.Name()) ||
        !box.Line("Code", table.Code()) || !box.Line("Label", table.label, kRptLabelLimit) ||
        !box.Line("Number", RptNumber(table.rowCount)) || !box.Line("Source", SourceOf(table)) || !box.Close()) {
        return false;
    }
    // These blocks belong to the table itself and come before those of its columns and indexes.
    // The physical options have no switch here and appear whenever any text is left in them.
    if (!RptWriteOptionsBlock(report, table.options) || (options.rules && !RptWriteObjectRules(report, table, false)) ||
        (options.description && !RptWriteObjectDescription(report, table)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, table)) ||
        (options.extendedAttributes && !RptWriteObjectValues(report, table))) {
        return false;
    }
    // A table with no dependants has nothing for the member blocks below, so the card goes
    // straight to its end.
    if (!table.AllDependants().empty()) {
        const ObjList<PdmColumn> columns = table.Columns();
        const ObjList<PdmIndex> indexes = table.Indexes();
        // The column blocks are tried even when the column table is switched off, because rules,
        // descriptions, annotations and checks have switches of their own.
        if ((options.members && !WriteColumnTable(report, columns)) || !WriteColumnBlocks(report, columns, options)) {
            return false;
        }
        // The attribute values of the indexes follow their table and depend on its switch: without
        // the index option neither is written.
        if (options.indexes && (!WriteIndexTable(report, indexes) ||
                                (options.extendedAttributes && !WriteEach(indexes, [&](const PdmIndex& index) {
                                     return RptWriteObjectValues(report, index);
                                 })))) {
            return false;
        }
        // One reference at either end brings out both tables, so a table that is only a parent
        // also shows the titles of the first one.
        if (options.reference && !table.References().empty() &&
            (!WriteReferenceTable(report, {"Reference To", "Primary Key", "Foreign Key"}, table.ReferencesAsChild(),
                                  true) ||
             !WriteReferenceTable(report, {"Referenced By", "Foreign Key", "Primary Key"}, table.ReferencesAsParent(),
                                  false))) {
            return false;
        }
    }
    return box.Finish();
}

// ---- References and views

std::string_view RuleText(PdmIntegrityRule rule) {
    switch (rule) {
        case PdmIntegrityRule::Cascade: return "Cascade";
        case PdmIntegrityRule::SetNull: return "Set null";
        // Any value other than cascade and set null reads as Restrict.
        default: return "Restrict";
    }
}

bool WriteJoinLines(RptReport& report, RptCardBox& box, const PdmReference& reference) {
    RptDocument& document = report.document;
    // Codes are cut to the room between the tab stops at 16 and 42 cells: one blank and 25
    // characters fill those 26 cells exactly. A longer code would run past the centred stop and
    // push the rest of the line out of place.
    constexpr int32_t kCode = 25;
    const auto cut = [](std::string text) { return text.substr(0, kCode); };
    // The tabs in these texts count on the five stops that WriteReferenceCard sets. The arrow is
    // centred at 42 cells and the child's code starts after the stop at 48.
    if (!box.EmptyLine() || !RptWriteText(document, "Join", {Bold, LeadingTab}) || !RptWriteText(document, "\t:\t ") ||
        !RptWriteText(document, cut(CodeText(reference.Parent())), Underline) || !RptWriteText(document, "\t<--\t ") ||
        !RptWriteText(document, cut(CodeText(reference.Child())), {Underline, LineEnd}) || !box.EmptyLine()) {
        return false;
    }
    for (const PdmJoin& join : reference.Joins()) {
        const PdmColumnPair* pair = join.Pair();
        // Three tabs with blanks between them pass the label, colon and value stops, so each
        // parent column stands under the parent table's code and each equals sign under the arrow.
        if (!RptWriteText(document, "\t \t \t ") ||
            !RptWriteText(document, cut(CodeText(pair ? pair->ParentColumn() : nullptr))) ||
            !RptWriteText(document, "\t = \t ") ||
            !RptWriteText(document, cut(CodeText(pair ? pair->ChildColumn() : nullptr)), LineEnd)) {
            return false;
        }
    }
    return true;
}

bool WriteReferenceCard(RptReport& report, const PdmReference& reference, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Reference);
    RptCardBox box(report, options);
    // The first three stops are those of an ordinary card; the last two are added for the join
    // lines.
    if (!box.OpenWithTabs(
            "Reference Card", reference.Name(), first,
            {{RptCells(4)}, {RptCells(14)}, {RptCells(16)}, {RptCells(42), RptTabKind::Centered}, {RptCells(48)}}) ||
        !box.Line("Name", reference.Name()) || !box.Line("Code", reference.Code()) ||
        !box.Plain("Parent", CodeText(reference.Parent())) || !box.Plain("Child", CodeText(reference.Child())) ||
        !WriteJoinLines(report, box, reference) ||
        !box.RunOn("Modification rule for parent Table", RuleText(reference.updateRule)) ||
        !box.RunOn("Deletion rule for parent Table", RuleText(reference.deleteRule)) ||
        !box.RunOn("Parent mandatory for the child Table", RptYesNo(reference.mandatory)) ||
        !box.RunOn("Change parent allowed for the child Table", RptYesNo(reference.changeParentAllowed)) ||
        !box.Close()) {
        return false;
    }
    if ((options.rules && !RptWriteObjectRules(report, reference, false)) ||
        (options.description && !RptWriteObjectDescription(report, reference)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, reference)) ||
        (options.extendedAttributes && !RptWriteObjectValues(report, reference))) {
        return false;
    }
    return box.Finish();
}

bool WriteViewCard(RptReport& report, const PdmView& view, bool first) {
    const RptCardOptions& options = report.Card(RptCard::View);
    RptCardBox box(report, options);
    RptDocument& document = report.document;
    // Three leading tabs bring the text to the third stop, under the value of the Usage line,
    // without a label or colon.
    const auto continued = [&](std::string_view value) {
        return RptWriteText(document, "", LeadingTab) && RptWriteText(document, "", LeadingTab) &&
               RptWriteText(document, value, {LeadingTab, LineEnd});
    };
    if (!box.Open("View Card", view.Name(), first) || !box.Line("Name", view.Name()) ||
        !box.Line("Code", view.Code()) || !box.Line("Label", view.label, kRptLabelLimit) ||
        !box.Line("Usage", view.updatable ? "Updatable" : "Select Only") ||
        !continued(view.generate ? "Generate View" : "Dont't Generate View") ||
        (view.withCheckOption && !continued("With check option")) || !box.Close()) {
        return false;
    }
    if ((options.rules && !RptWriteObjectRules(report, view, false)) ||
        (options.description && !RptWriteObjectDescription(report, view))) {
        return false;
    }
    // The query text is built even for an empty query, and its block is left out when nothing
    // results. It stands between the description and the annotation.
    const std::string query = QryBuildSelectText(view.query, {.leadingText = true, .trailingText = true});
    if ((!query.empty() && !RptWriteTextBlock(report, "SQL Query of the View:", query, true)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, view)) ||
        (options.extendedAttributes && !RptWriteObjectValues(report, view))) {
        return false;
    }
    return box.Finish();
}

}  // namespace

bool RptWritePdmDomainList(RptReport& report) {
    const RptTableShape shape{[](RptBlock& block) {
        RptAddColumn(block, "Name", 30, RptCells(30));
        RptAddColumn(block, "Code", 30, RptCells(30));
        RptAddColumn(block, "Type", 30, RptCells(15));
        return true;
    }};
    return RptWriteListSection(report, "List of Domains", false, shape, RptRootSorted<PdmDomain>(report),
                               [&](const PdmDomain& domain) { return WriteDomainRow(report, domain); });
}

bool RptWritePdmDomainCards(RptReport& report) {
    // Walking all columns is worth it only when the cards list them. Both this test and the one in
    // WriteDomainCard read the same option, so the empty map is never searched.
    const DomainColumns uses =
        report.Card(RptCard::Domain).reference ? FindDomainColumns(report.Root()) : DomainColumns();
    return RptWriteCards<PdmDomain>(
        report, RptCard::Domain, [&] { return RptRootSorted<PdmDomain>(report); },
        [&](const PdmDomain& domain, bool first) { return WriteDomainCard(report, uses, domain, first); });
}

bool RptWritePdmColumnList(RptReport& report) {
    const RptTableShape shape{[](RptBlock& block) {
                                  RptAddColumn(block, "Column Code", 30, RptCells(28));
                                  RptAddColumn(block, "Type", 30, RptCells(15));
                                  RptAddColumn(block, "Table Code", 30, RptCells(30));
                                  return true;
                              },
                              2, 1};
    return RptWriteListSection(
        report, "List of Columns", false, shape, RptRootSorted<PdmColumn>(report), [&](const PdmColumn& column) {
            const PdmTable* table = column.Table();
            // A column without a table is left out, and true is returned so that the list goes on
            // with the next one.
            return !table ||
                   RptAddRow(report.document, {column.Code().view(), column.dataType.view(), table->Code().view()});
        });
}

// Every column by code, one card for each run of equal definitions; the card names every table that holds it.
bool RptWritePdmColumnCards(RptReport& report) {
    const MdlModel& root = report.Root();
    std::map<ColumnKey, std::vector<const PdmColumn*>> copies;
    if (report.Card(RptCard::Column).reference) {
        // The copies are gathered from the whole model beforehand, so a card can name every table
        // of its definition, also those of columns that come later in the sorted walk.
        for (const PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(root)) copies[KeyOf(column)].push_back(&column);
    }
    const std::vector<const PdmColumn*> none;
    std::optional<ColumnKey> last;
    bool first = true;
    // Sorting by code, whatever order the report uses, brings columns of equal code together, and
    // equal definitions share their code. If CUST_ID comes as integer, integer, char, two cards
    // result, the first naming both integer tables.
    for (const PdmColumn& column : MdlListObjectsSorted<PdmColumn>(root, ObjSortKey::Code)) {
        const ColumnKey key = KeyOf(column);
        // Before the first card the comparison is with a key whose parts are all empty, so columns
        // with nothing filled in are passed over at the start.
        if (key == last.value_or(ColumnKey{"", "", "", "", nullptr})) continue;
        const auto found = copies.find(key);
        // With the reference option off the map is empty, and each card gets the empty list, which
        // must outlive the call because it is passed by reference.
        if (!WriteColumnCard(report, found == copies.end() ? none : found->second, column, first)) return false;
        last = key;
        first = false;
    }
    return true;
}

bool RptWritePdmTableList(RptReport& report) {
    // Tables follow the reported model here, unlike the columns and indexes. A row count of 0 or
    // less leaves the number cell empty.
    return RptWriteNumberedList(report, "List of Tables", true, RptScopeSorted<PdmTable>(report),
                                [](const PdmTable& table) { return table.rowCount; });
}

bool RptWritePdmTableCards(RptReport& report) {
    return RptWriteCards<PdmTable>(
        report, RptCard::Table, [&] { return RptScopeSorted<PdmTable>(report); },
        [&](const PdmTable& table, bool first) { return WriteTableCard(report, table, first); });
}

bool RptWritePdmIndexList(RptReport& report) {
    const RptTableShape shape{[](RptBlock& block) {
        RptAddColumn(block, "Table Code", 30, RptCells(30));
        RptAddColumn(block, "Index Code", 30, RptCells(30));
        for (const std::string_view flag : {"P", "F", "U", "C"}) RptAddColumn(block, flag, 1, RptCells(1));
        return true;
    }};
    // Kept outside the row writer because it must last from one table to the next.
    bool firstTable = true;
    return RptWriteListSection(
        report, "List of Indexes", true, shape, RptRootSorted<PdmTable>(report), [&](const PdmTable& table) {
            const ObjList<PdmIndex> indexes = table.Indexes();
            // Tables without indexes are passed over before the separator is written, so they
            // leave no stray empty rows between the others.
            if (indexes.empty()) return true;
            if (!firstTable && !RptAddRow(report.document, {std::string_view()})) return false;
            firstTable = false;
            // The table code appears on its first index only: T with I1 and I2 gives a row T, I1
            // and a row with an empty first cell and I2.
            std::string_view owner = table.Code();
            for (const PdmIndex& index : indexes) {
                if (!RptAddRow(report.document, {owner, index.Code().view(), RptYes(index.primary),
                                                 RptYes(index.foreign), RptYes(index.unique), RptYes(index.cluster)})) {
                    return false;
                }
                owner = {};
            }
            return true;
        });
}

// By their parent tables, in the report's order; a choice of references only filters them.
bool RptWritePdmReferenceCards(RptReport& report) {
    const RptCardSelection& selection = report.settings.Selection(RptCard::Reference);
    // The choice is turned into a set once, so that each reference can be tested against it in the
    // loop.
    const ObjSet chosen = selection ? ObjSet(*selection) : ObjSet();
    bool first = true;
    for (const PdmTable& table : RptScopeSorted<PdmTable>(report)) {
        // Each reference is reached through its parent table, so one whose parent is outside the
        // reported model gets no card, even when it was chosen.
        for (const PdmReference& reference : table.ReferencesAsParent()) {
            if (selection && !chosen.Contains(reference)) continue;
            if (!WriteReferenceCard(report, reference, first)) return false;
            // Cleared after a card is written, not after a table, so that the heading comes with
            // the first card even if the leading tables have no chosen references.
            first = false;
        }
    }
    return true;
}

bool RptWritePdmViewList(RptReport& report) {
    const RptTableShape shape{[&](RptBlock& block) {
        // The result of the name columns is kept until the flag columns are added: the table then
        // has all its columns even when it may take no rows.
        const bool named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Upd", 1, RptCells(3), false, false);
        RptAddColumn(block, "Gen", 1, RptCells(3), false, false);
        return named;
    }};
    return RptWriteListSection(
        report, "List of Views", false, shape, RptRootSorted<PdmView>(report), [&](const PdmView& view) {
            const RptNameCells cells = RptNameCellsOf(report, view);
            return RptAddRow(report.document,
                             {cells.first, cells.second, RptYes(view.updatable), RptYes(view.generate)});
        });
}

// Chosen views come in the order of the choice's list; without a choice all views of the whole
// model come in the report's sort order.
bool RptWritePdmViewCards(RptReport& report) {
    return RptWriteCards<PdmView>(
        report, RptCard::View, [&] { return RptRootSorted<PdmView>(report); },
        [&](const PdmView& view, bool first) { return WriteViewCard(report, view, first); });
}

}  // namespace qv
