// The application generator on 500 and 5,000 tables of 10 columns, each table the child of the one before: the
// comparison of the model with its saved file after a tenth of the tables changed, the building of the generation
// model with a window for every table and reference, and the rebuild of a menu script with an item for every window.
#include "bench/support/bench.h"
#include "engine/appgen/attribute_names.h"
#include "engine/appgen/comparison.h"
#include "engine/appgen/context.h"
#include "engine/appgen/menu_merge.h"
#include "engine/appgen/menu_model.h"
#include "engine/appgen/texts.h"
#include "engine/core/files.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/kfl_library.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

constexpr int kColumns = 9;  // Beside the key.
constexpr std::string_view kSaved = "BENCH.PDM";

// Builds the model in an order that matters: the attribute set is created and filled from the file
// before any value is set, because the window attribute set at the end is looked up by name in
// that set.
void Fill(Bench& bench, PdmDesk& desk, int size) {
    desk.UseSqlite();
    ExaAttributeSet& set = ExaCreatePdmSet(desk.document.Root());
    bench.Check(ExaImportFile(set, BenchCheckoutPath("data\\attributes\\kestrelf.exa"), ExaClash::Keep),
                "the attribute file");
    for (int table = 1; table <= size; ++table) {
        PdmTableBuilder builder = desk.db.Table(StrCat("t", StrFromLong(table))).Key("id");
        for (int column = 1; column <= kColumns; ++column) builder.Column(StrCat("c", StrFromLong(column)));
        // The first table has no parent, so size tables give size - 1 references, which is 499 for
        // 500 tables.
        if (table > 1) desk.db.Reference(StrCat("t", StrFromLong(table - 1)), StrCat("t", StrFromLong(table)));
    }
    for (ObjHeader& object : MdlListObjects(desk.document.Root())) {
        if (ObjCast<PdmTable>(&object) || ObjCast<PdmReference>(&object)) {
            // Tables and references both get the value, so 500 tables mark 500 + 499 = 999
            // objects. The check after the generation model counts on this number.
            std::ignore = ExaSetValueText(set, object, text::kAgnAttrGenerateWindow.wording, "TRUE", ExaExpand::Yes);
        }
    }
}

}  // namespace
}  // namespace qv

int main() {
    using namespace qv;
    Bench bench;
    KflFiles files;
    // The load function keeps a reference to files, so files must live as long as this platform is
    // installed.
    UlkInstallPlatform({.load = [&] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; },
                        .showCompileError = [](const UlkCompileError*, const UlkEntry&) {}});
    // Only the first pair is spelled out: the element type of the list is deduced from it, and the
    // bare braces below convert to that type. The text literals decay to pointers, so their
    // different lengths don't matter.
    for (const auto& [key, value] : {std::pair{&text::kAgnTemplateLibraryKey, "C:\\KF\\T.KFL"},
                                     {&text::kAgnApplicationLibraryKey, "C:\\KF\\A.KFL"},
                                     {&text::kAgnMenuLibraryKey, "C:\\KF\\M.KFL"},
                                     {&text::kAgnWindowLibraryKey, "C:\\KF\\W.KFL"},
                                     {&text::kAgnViewPanelLibraryKey, "C:\\KF\\V.KFL"},
                                     {&text::kAgnProfileNameKey, "BENCH"}}) {
        AgnWriteSetting(key->wording, value);
    }
    bench.Run("tables", {500, 5'000}, [&](int size) {
        PdmDesk desk;
        Fill(bench, desk, size);
        PdmModel& model = desk.document.Root();
        // The copy is written before any column is renamed. Saved after the loop below, it would
        // equal the model and the comparison would have nothing to find.
        bench.Check(
            MdlSaveCopy(kPdmFileKind, kSaved, [&](FilStream& stream) { return PdmWriteModel(stream, desk.document); }),
            "the saved model");
        int changed = 0;
        for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
            // The count is tested before it rises, so the tables at 0, 10, 20 and so on are
            // changed: 50 of 500, each by a new code for its first column.
            if (changed++ % 10 == 0) ObjSetCode(*table.Columns().begin(), "renamed");
        }
        bench.Time("comparison", [&] {
            const std::optional<ObjList<>> list = PdmListChangedObjects(model, kSaved);
            // A comparison that yields no list fails here, and so does an empty list.
            bench.Check(list && !list->empty(), "the changed objects");
        });

        // Declared outside the timed step because the check after it and the menu step still read
        // its generation.
        std::unique_ptr<AgnContext> context;
        bench.Time("generation model", [&] {
            context = AgnCreateContext(model);
            bench.Check(AgnPrepareContext(*context, true), "the generation model");
        });
        // One entry for each table and each reference marked in Fill: 2 * 500 - 1 = 999 for the
        // smaller size.
        bench.Check(context->generation.entries.size() == static_cast<std::size_t>(2 * size - 1), "every window");

        bench.Time("menu rebuild", [&] {
            AgnMenuRecord menu;
            menu.items.push_back({});
            // The first item carries the name of the menu itself, the same name that is passed
            // below when the script is read back.
            menu.items[0].text = "m_main";
            AgnMenuItem windows;
            windows.text = "&Windows";
            menu.items.push_back(windows);
            bench.Check(AgnInsertMenuWindowItems(menu, context->generation) == 1, "the window items");
            AgnTypeRegistry registry;
            const std::string script = AgnRebuildMenuScript(menu.items, "", registry);
            // The script is parsed again and only the number of items is compared, so this catches
            // an item lost or added, not one whose text differs.
            bench.Check(AgnReadMenuScript(script, "m_main", {"M", "T", {}}).items.size() == menu.items.size(),
                        "the menu read back");
        });
    });
    // Replaces the platform before files, which its load function refers to, goes out of scope.
    UlkInstallPlatform({});
    return bench.Finish();
}
