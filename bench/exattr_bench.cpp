// Extended attributes of physical models of 500 and 5,000 tables with 20 columns, with one attribute valued on every
// column by the name of a constant: the values dialog's list of columns and rows, renaming the constant, save, open and
// the report's cards of the values.
#include <optional>

#include "bench/support/bench.h"
#include "engine/exattr/editing.h"
#include "engine/pdm/attributes.h"
#include "engine/report/attribute_sections.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

constexpr std::string_view kPath = "ATTRIBUTES.PDM";

// The constant and the attribute share the type (Color), and each column's value is the constant's
// name, not its 255 0 0. This is what makes renaming the constant touch every value.
void Fill(ExaAttributeSet& set, MdlModel& model) {
    ExaConstant& red = ExaNewConstant(set);
    red.name = "RED";
    red.type = "(Color)";
    red.value = "255 0 0";
    ExaAttribute& colour = ExaNewDef(set);
    colour.objectType = PdmColumn::kClass.id;
    colour.name = "Colour";
    colour.type = "(Color)";
    for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(model)) ExaNewValue(colour, column).text = "RED";
}

void Run(Bench& bench, int size) {
    // Held in an optional so that the document can be destroyed halfway, before the saved file is
    // opened into another.
    std::optional<PdmDesk> made(std::in_place);
    made->UseSqlite();
    PdmModel& model = made->document.Root();
    PdmFillLargeModel(model, size);
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    Fill(set, model);
    const ExaObjectType& columns = *ExaFindObjectType(set, PdmColumn::kClass.id);
    const std::size_t columnCount = MdlListObjectsOfClass<PdmColumn>(model).Count();

    bench.Time("list the columns", [&] {
        const std::vector<ObjHeader*> objects = ExaListObjects(set, columns, true);
        bench.Check(objects.size() == columnCount, "the list");
        // Rows are built for the first column only, while the list above covers all of them.
        bench.Check(!ExaValueRows(set, *objects.front()).empty(), "the rows");
    });
    bench.Time("rename the constant", [&] {
        std::vector<ExaConstantRow> rows = ExaConstantRows(set);
        // Switches between the two names, so the step does a real renaming however often it is
        // run: RED becomes ROUGE, and ROUGE becomes RED again.
        rows.front().name = rows.front().name == "RED" ? "ROUGE" : "RED";
        // The rows are copies; the set changes only when they are applied below, with this row
        // marked as changed.
        rows.front().changed = true;
        ExaApplyConstantRows(set, rows, {});
        // Looks at the last value, which has to carry the constant's new name although only the
        // constant's row was edited.
        const ExaValue& last = set.definitions.front().values.All().back();
        bench.Check(last.text.view() == rows.front().name.view(), "the values renamed");
    });
    model.path = kPath;
    bench.Time("save", [&] { bench.Check(PdmSaveFile(made->document), "the save"); });
    // From here on model, set and columns refer to destroyed objects and must not be used. The
    // number of columns was copied and stays valid for the last check.
    made.reset();
    std::optional<PdmDesk> opened(std::in_place);
    bench.Time("open", [&] { bench.Check(PdmLoadFile(opened->document, kPath), "opening"); });
    bench.Time("write the value cards", [&] {
        RptSettings settings;
        settings.kind = RptOutputKind::Text;
        settings.destination = RptDestination::File;
        settings.outputPath = "VALUES.TXT";
        RptResetPageLayout(settings);
        RptDocument document(settings);
        // The three calls depend on each other in this order; if one fails, those after it are
        // skipped and the check reports the failure.
        bench.Check(RptBeginDocument(document, "Bench") &&
                        ExaWriteReportValuesCards(document, opened->document.Root(), {}) && RptEndDocument(document),
                    "the value cards");
    });
    // Stays 0 if the opened model has no attribute set, and the check below then fails. Otherwise
    // it adds up the values of the definitions made for columns, which should be one per column:
    // 10,000 for 500 tables of 20.
    std::size_t readBack = 0;
    if (const ExaAttributeSet* read = opened->document.Root().attributes.get()) {
        for (const ExaAttribute& definition : read->definitions) {
            if (definition.objectType == PdmColumn::kClass.id) readBack += definition.values.All().size();
        }
    }
    bench.Check(readBack == columnCount, "the values read back");
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
