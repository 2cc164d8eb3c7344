/*
 * Turns a model into sorted lines that two models can be compared by, builds a sample model for
 * such comparisons, and runs a script as a fuzzer's body. RevDescribeModel gathers a line from a
 * Describe helper for each object, while RevDescription leaves out what a source can't give back.
 * Lines are sorted, but the columns within a line keep their model order, so a different column
 * order still counts as a difference.
 */
#include "support/reverse_support.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/modelkit/value_spec.h"
#include "engine/pdm/target.h"
#include "engine/pdm/type_mapping.h"
#include "engine/reverse/script/script_run.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

// The switches are nested: without keys the text ends after the type, so the checks are left out
// as well, even when they are on. A mandatory key with everything on reads "ID integer !pk".
std::string DescribeColumn(const PdmColumn& column, RevDescription what) {
    std::string text(column.Code());
    if (what.types) text.append(" ").append(column.dataType);
    if (!what.keys) return text;
    text += column.mandatory ? " !" : " ?";
    // The foreign mark also needs references, because a description without references shouldn't
    // differ by their columns.
    if (column.primary) text += "pk";
    if (column.foreign && what.references) text += "fk";
    if (!what.checks) return text;
    // One bound is enough, and the missing one leaves its side empty: a minimum of 1 alone gives
    // "1..".
    if (!column.Checks().minimum.empty() || !column.Checks().maximum.empty()) {
        text.append(" ").append(column.Checks().minimum).append("..").append(column.Checks().maximum);
    }
    if (!column.Checks().listOfValues.empty()) {
        std::string values;
        // Just the value of each entry goes into the text, so lists that differ elsewhere compare
        // equal.
        for (const ListedValue& value : ValParseList(column.Checks().listOfValues))
            values.append(values.empty() ? "" : "|").append(value.value);
        text.append(" [").append(values).append("]");
    }
    if (!column.Checks().defaultValue.empty()) text.append(" =").append(column.Checks().defaultValue);
    if (!column.label.empty()) text.append(" '").append(column.label).append("'");
    return text;
}

std::string DescribeTable(const PdmTable& table, RevDescription what) {
    std::string text = StrCat(table.Code(), ":");
    bool first = true;
    for (const PdmColumn& column : table.Columns()) {
        text.append(first ? " " : ", ").append(DescribeColumn(column, what));
        first = false;
    }
    if (what.checks && !table.label.empty()) text.append(" '").append(table.label).append("'");
    return text;
}

std::string DescribeIndex(const PdmIndex& index, RevDescription what) {
    std::string text = StrCat("index ", index.Table()->Code(), ".", index.Code(), index.unique ? " unique" : "", ":");
    bool first = true;
    for (const PdmIndexColumn& indexColumn : index.IndexColumns()) {
        const PdmColumn* column = indexColumn.Column();
        // An index column may lack its column; it then shows as "?" and still counts in the list.
        text.append(first ? " " : ", ").append(column ? column->Code() : "?");
        if (what.order && !indexColumn.ascending) text.append(" desc");
        first = false;
    }
    return text;
}

std::string DescribeAltKey(const PdmAltKey& key) {
    std::string text = StrCat("key ", key.Table()->Code(), ":");
    bool first = true;
    for (const PdmColumn& column : key.Columns()) {
        text.append(first ? " " : ", ").append(column.Code());
        first = false;
    }
    return text;
}

std::string DescribeReference(const PdmReference& reference, RevDescription what) {
    std::string text = StrCat("reference ", what.referenceNames ? StrCat(reference.Code(), " ") : "",
                              reference.Parent()->Code(), ">", reference.Child()->Code());
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
        text.append(" ").append(joined.parent.Code()).append("=").append(joined.child.Code());
    }
    // Rules appear as enumerator numbers. A deferral other than the two tested adds nothing to the
    // line.
    if (what.rules) {
        text.append(" delete ").append(StrFromLong(static_cast<int32_t>(reference.deleteRule)));
        text.append(" update ").append(StrFromLong(static_cast<int32_t>(reference.updateRule)));
        if (reference.deferral == PdmDeferral::Deferrable) text.append(" deferrable");
        if (reference.deferral == PdmDeferral::InitiallyDeferred) text.append(" deferred");
    }
    return text;
}

std::string DescribeView(const PdmView& view) {
    std::string text = StrCat("view ", view.Code(), ":", view.withCheckOption ? " check," : "", " tables");
    for (const ObjHeader& table : view.Tables()) text.append(" ").append(table.Code());
    return text;
}

}  // namespace

RevChoice RecordingRevPrompter::AskAbortIgnore(const Text& question) {
    // The question is recorded before the answer is looked up, so it is there even when the script
    // has run out and the run is aborted. The text is kept expanded, with its arguments filled in.
    questions.push_back(ResLoadExpandedString(question));
    if (answers.empty()) return RevChoice::Abort;
    const RevChoice answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

std::string RevDescribeModel(const PdmModel& model, RevDescription what) {
    std::vector<std::string> lines;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) lines.push_back(DescribeTable(table, what));
    if (what.indexes) {
        for (const PdmIndex& index : MdlListOfClass<PdmIndex>(model)) {
            // Without alternate keys, a unique index of one column is left out too, as it may
            // stand for such a key. Unique indexes of several columns and plain indexes stay.
            if (what.altKeys || !index.unique || index.IndexColumns().Count() != 1) {
                lines.push_back(DescribeIndex(index, what));
            }
        }
    }
    if (what.altKeys) {
        for (const PdmAltKey& key : MdlListOfClass<PdmAltKey>(model)) lines.push_back(DescribeAltKey(key));
    }
    if (what.references) {
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(model)) {
            lines.push_back(DescribeReference(reference, what));
        }
    }
    if (what.views) {
        for (const PdmView& view : MdlListOfClass<PdmView>(model)) lines.push_back(DescribeView(view));
    }
    // The kind is read back from the start of the line, and a line with no known prefix is a
    // table. Comparing the text alone would mix the kinds: a table ZONE would come before "index
    // ", but a table zone after "view ".
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const auto kind = [](const std::string& line) {
            if (line.starts_with("index ")) return 1;
            if (line.starts_with("key ")) return 2;
            return line.starts_with("reference ") ? 3 : line.starts_with("view ") ? 4 : 0;
        };
        return kind(a) != kind(b) ? kind(a) < kind(b) : a < b;
    });
    std::string text;
    for (const std::string& line : lines) text.append(line) += '\n';
    return text;
}

// The model must have its DBMS definition before this is called, since the types at the end are
// mapped by it. Calling Table again with a known code continues that table.
void RevBuildRoundTripModel(PdmBuilder& db) {
    PdmModel& model = db.Model();
    db.Table("PARENT").Key("P1").Key("P2").Column("CODE", "VA").AltKey("AK_CODE", {"CODE"});
    db.Table("PARENT").Index("IX_PAR", {"CODE", "P2"});  // Clipper names index files of eight letters.
    // P2 becomes the descending column, and the others ascend.
    for (PdmIndexColumn& column : MdlListOfClass<PdmIndexColumn>(model))
        column.ascending = column.Column()->Code() != "P2";
    db.Table("PARENT")->label = "Where the children come from";
    db.Table("CHILD").Key("ID").Column("P1").Column("P2");
    PdmReference& children = db.Reference("PARENT", "CHILD", {"P1", "P2"});
    children.deleteRule = children.updateRule = PdmIntegrityRule::Cascade;
    db.Table("EMP").Key("EMP_ID").Column("BOSS");
    // The column is named because joining by equal codes, as for ORDERS below, would pair EMP_ID
    // with itself.
    db.Reference("EMP", "EMP", {"BOSS"}).deleteRule = PdmIntegrityRule::SetNull;
    db.Table("ORDERS").Key("NUM").Column("EMP_ID");
    db.Reference("EMP", "ORDERS");
    db.View("V", "select P1, CODE from PARENT", {"PARENT"}).withCheckOption = false;
    // Comes last so that it reaches the columns of all the tables above. "VA" is just a mark until
    // here: such columns become text of length 20 and the rest integers of length 0, each in the
    // type that the definition maps them to.
    for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
        const bool text = column.dataType == "VA";
        SetDataType(column,
                    GenMapToPhysicalType(model.definition.conceptualToPhysical, {text ? "VA" : "I", text ? 20 : 0, 0}));
    }
}

void RevFuzzCreationScript(const DbmDefinition& definition, std::string_view script) {
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, definition);
    // It has no answers, so each question that the run asks is answered with Abort, and it never
    // cancels.
    RecordingRevPrompter prompter;
    RevRun run(model->definition, *model, prompter);
    const bool read = RevReadScriptText(run, script);
    // A refused script must leave neither tables nor views; a script that was read may well leave
    // the model empty. Aborting makes a broken rule show up as a crash, which a fuzzer notices.
    const bool empty = MdlListOfClass<PdmTable>(*model).empty() && MdlListOfClass<PdmView>(*model).empty();
    if (!read && !empty) std::abort();
    // Has to come before the description, which dereferences both ends. The description's text is
    // dropped: it is made to walk through what was built.
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(*model)) {
        if (!reference.Parent() || !reference.Child()) std::abort();
    }
    (void)RevDescribeModel(*model);
}

}  // namespace qv
