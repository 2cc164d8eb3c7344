// The trigger, procedure, tablespace and storage sections of the physical model report. Triggers are not objects: a
// table has one of a kind when the generator would write it, for the table's references or because the table has one
// of its own to be generated always. Names and code are the generator's own, the names worked out once per section.
#include "engine/pdm/model.h"
#include "engine/pdm/table_triggers.h"
#include "engine/report/pdm_sections.h"
#include "engine/sqlgen/triggers/table_writer.h"

namespace qv {
namespace {

using enum RptStyle;

// One trigger of a table.
struct TableTrigger {
    // Refers to an element of the span from TrgTableKinds(), not to a copy, so the element must
    // stay in place while the TableTrigger is used.
    const TrgTableKind& kind;
    // The same position serves TrgTableKinds() and the table's names; TriggersOf reads the two
    // side by side.
    std::size_t index;  // Into the table's names.
    // Views the entry in the names held by TriggerNaming, so it is good only while that object
    // lives.
    std::string_view name;
    // True when the table has a trigger of its own for this kind, whether or not that is the
    // reason it is listed.
    bool userDefined;
};

// What the trigger sections share: the target as previews see it, and every name.
class TriggerNaming {
public:
    // Works the names out here, once, so a section builds one object and uses it for all its
    // tables. The model is held by reference and must outlive it.
    explicit TriggerNaming(const PdmModel& model)
        : model_(model), options_(PreviewOptions(model.genOptions)), names_(TrgNameObjects(model.definition, model)) {}

    // Pairs the root's definition with the preview options, not the model's own generation
    // options, so a trigger switched off for generation can still be judged and shown.
    const SqlTarget Target() const { return {model_.definition, options_}; }

    // The triggers of the table, insert, update and delete, leaving out those it has not of its own when asked to.
    std::vector<TableTrigger> TriggersOf(const PdmTable& table, bool userDefinedOnly) const {
        std::vector<TableTrigger> triggers;
        const auto found = names_.find(&table);
        // A table without an entry in the names gives an empty list, not an error.
        if (found == names_.end()) return triggers;
        const std::span<const TrgTableKind> kinds = TrgTableKinds();
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            const TrgTableKind& kind = kinds[index];
            // Skipped kinds still advance the index, which keeps it in step with the names: if
            // kind 0 is a procedure, the trigger at kind 1 still reads name 1.
            if (kind.isProcedure) continue;
            const bool own = TrgFindTableTrigger(table, kind.bodyItem) != nullptr;
            // Having a trigger of its own is not enough: if it is not marked as always generated
            // and the kind is not needed for the table either, it is left out.
            if (!TrgGetTableTriggerAlways(table, kind.bodyItem) && !kind.needed(Target(), table)) continue;
            // A kind with an empty name is dropped even when it passed the test above.
            if (found->second[index].empty() || (userDefinedOnly && !own)) continue;
            triggers.push_back({kind, index, found->second[index], own});
        }
        return triggers;
    }

    // The generated code of one trigger.
    std::string CodeOf(const PdmTable& table, const TableTrigger& trigger) const {
        // Takes a trigger from TriggersOf for the same table; at() throws for a table that has no
        // names. The kind's use tells the writer which trigger to write. The text is copied out
        // because the script ends with this call, and a failed stream gives an empty string.
        SqlScript out{Target()};
        TrgWriteTableTriggers(out, table, names_.at(&table), trigger.kind.use);
        return out.stream.Failed() ? std::string() : std::string(out.stream.Contents());
    }

private:
    // What previews of the template editors use: every trigger option.
    static SqlGenOptions PreviewOptions(SqlGenOptions options) {
        // The options came in by value, so these changes leave the model's generation options as
        // they were.
        TrgSetEveryTriggerOption(options.triggers);
        options.ansiCharacters = true;
        return options;
    }

    const PdmModel& model_;
    SqlGenOptions options_;
    // Looked up by the table's address, so callers must pass the model's own table objects, not
    // copies.
    TrgObjectNames names_;
};

// The enable flags and trigger names are read from the root, while the tables come from the
// reported object itself.
const PdmModel& RootOf(const RptReport& report) {
    return PdmRoot(report.reported);
}

ObjList<PdmTable> TablesByCode(const RptReport& report) {
    return MdlListObjectsSorted<PdmTable>(report.reported, ObjSortKey::Code);
}

bool WriteTriggerCard(RptReport& report, const TriggerNaming& naming, const PdmTable& table,
                      const TableTrigger& trigger, bool first) {
    RptCardBox box(report, report.Card(RptCard::Trigger));
    RptDocument& document = report.document;
    // The calls run left to right and the first failure ends the card. The Type line is put
    // together from pieces, the kind's bodyItem followed by ", User-Defined Trigger" or ", Default
    // Trigger", and only the last piece ends the line.
    if (!box.Open("Trigger Card", "", first) || !box.EmptyLine() || !box.Plain("Table Name", table.Name()) ||
        !box.Plain("Table Code", table.Code()) || !box.Plain("Trigger", trigger.name) ||
        !RptWriteText(document, "Type", {Bold, LeadingTab}) || !RptWriteText(document, ":", LeadingTab) ||
        !RptWriteText(document, trigger.kind.bodyItem, LeadingTab) ||
        !RptWriteText(document, trigger.userDefined ? ", User-Defined Trigger" : ", Default Trigger", LineEnd) ||
        !box.Close()) {
        return false;
    }
    const std::string code = naming.CodeOf(table, trigger);
    // Empty code, which is also what a failed generation gives, leaves out the block but still
    // finishes the card; only a failed write returns false.
    if (!code.empty() && !RptWriteTextBlock(report, "Trigger Code:", code, true, false)) return false;
    return box.Finish();
}

bool WriteProcedureCard(RptReport& report, const PdmProcedure& procedure, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Procedure);
    RptCardBox box(report, options);
    if (!box.Open("Procedure Card", procedure.Name(), first) || !box.Line("Name", procedure.Name()) ||
        !box.Line("Code", procedure.Code()) || !box.Line("Label", procedure.label, kRptLabelLimit) ||
        !box.Line("Type", procedure.isFunction ? "Function" : "Procedure") || !box.Close()) {
        return false;
    }
    // The order here is the order on the page: description, code, annotation. The card options
    // govern the first and last, while the code depends only on the body not being empty.
    if ((options.description && !RptWriteObjectDescription(report, procedure)) ||
        (!procedure.body.empty() &&
         !RptWriteTextBlock(report, procedure.isFunction ? "Function Code:" : "Procedure Code:", procedure.body,
                            true)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, procedure))) {
        return false;
    }
    return box.Finish();
}

bool WriteOptionCard(RptReport& report, RptCard card, std::string_view title, const PdmOptionObject& object,
                     bool first) {
    const RptCardOptions& options = report.Card(card);
    RptCardBox box(report, options);
    if (!box.Open(title, object.Name(), first) || !box.Line("Name", object.Name()) ||
        !box.Line("Code", object.Code()) || !box.Line("Label", object.label, kRptLabelLimit) || !box.Close()) {
        return false;
    }
    // The options block is asked for whatever the card options say; only description and
    // annotation can be switched off.
    if (!RptWriteOptionsBlock(report, object.options) ||
        (options.description && !RptWriteObjectDescription(report, object)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, object))) {
        return false;
    }
    return box.Finish();
}

// T selects the objects, card the settings and title the heading. Nothing ties the three together,
// so each caller must pass a matching set.
template <typename T>
bool WriteOptionCards(RptReport& report, RptCard card, std::string_view title) {
    return RptWriteCards<T>(
        report, card, [&] { return RptRootSorted<T>(report); },
        [&](const T& object, bool first) { return WriteOptionCard(report, card, title, object, first); });
}

}  // namespace

bool RptWritePdmTriggerList(RptReport& report) {
    const PdmModel& root = RootOf(report);
    // A target without triggers counts as success with nothing written, and returning here avoids
    // working out the names.
    if (!root.definition.enableTrigger) return true;
    const TriggerNaming naming(root);
    const bool userDefinedOnly = report.Card(RptCard::Trigger).userDefinedOnly;
    const int32_t codeWidth = RptListWidth(report, RptListColumn::CodeInNameCode);
    // The order of these columns must match the cells in the row below: table, trigger, type,
    // user-defined.
    const RptTableShape shape{[&](RptBlock& block) {
        RptAddColumn(block, "Table", 30, codeWidth);
        RptAddColumn(block, "Trigger", 30, codeWidth);
        RptAddColumn(block, "Type", 16, RptCells(16), false, false);
        RptAddColumn(block, "User-Defined", 1, RptCells(12), false, false);
        return true;
    }};
    return RptWriteListSection(
        report, "List of Triggers", false, shape, TablesByCode(report), [&](const PdmTable& table) {
            // Rows are per trigger, not per table: a table with insert and delete triggers adds
            // two, one with none adds nothing.
            for (const TableTrigger& trigger : naming.TriggersOf(table, userDefinedOnly)) {
                if (!RptAddRow(report.document, {table.Code().view(), trigger.name, trigger.kind.bodyItem,
                                                 RptYes(trigger.userDefined)})) {
                    return false;
                }
            }
            return true;
        });
}

bool RptWritePdmTriggerCards(RptReport& report) {
    const PdmModel& root = RootOf(report);
    if (!root.definition.enableTrigger) return true;
    const TriggerNaming naming(root);
    const bool userDefinedOnly = report.Card(RptCard::Trigger).userDefinedOnly;
    // Kept across tables in place of the flag the callback receives, since a table may write
    // several cards or none. If the first table has no trigger and the second has two, those two
    // get true and then false.
    bool first = true;
    return RptWriteCards<PdmTable>(
        report, RptCard::Trigger, [&] { return TablesByCode(report); },
        [&](const PdmTable& table, bool) {
            for (const TableTrigger& trigger : naming.TriggersOf(table, userDefinedOnly)) {
                if (!WriteTriggerCard(report, naming, table, trigger, first)) return false;
                first = false;
            }
            return true;
        });
}

bool RptWritePdmProcedureList(RptReport& report) {
    if (!RootOf(report).definition.enableProcedure) return true;
    const RptTableShape shape{[&](RptBlock& block) {
        // The result is held so that the Func column can be added after the name columns and the
        // outcome still returned.
        const bool named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Func", 1, RptCells(4), false, false);
        return named;
    }};
    return RptWriteListSection(report, "List of Procedures", false, shape, RptRootSorted<PdmProcedure>(report),
                               [&](const PdmProcedure& procedure) {
                                   const RptNameCells cells = RptNameCellsOf(report, procedure);
                                   return RptAddRow(report.document,
                                                    {cells.first, cells.second, RptYes(procedure.isFunction)});
                               });
}

bool RptWritePdmProcedureCards(RptReport& report) {
    // As with triggers, a target without procedures gives success and no cards.
    if (!RootOf(report).definition.enableProcedure) return true;
    return RptWriteCards<PdmProcedure>(
        report, RptCard::Procedure, [&] { return RptRootSorted<PdmProcedure>(report); },
        [&](const PdmProcedure& procedure, bool first) { return WriteProcedureCard(report, procedure, first); });
}

// Unlike the trigger and procedure sections, this one and the storage cards test no enable flag of
// the definition.
bool RptWritePdmTablespaceCards(RptReport& report) {
    return WriteOptionCards<PdmTablespace>(report, RptCard::Tablespace, "Tablespace Card");
}

bool RptWritePdmStorageCards(RptReport& report) {
    return WriteOptionCards<PdmStorage>(report, RptCard::Storage, "Storage Card");
}

}  // namespace qv
