/*
 * Writes a stock model as a section of shelves and one of items, and reads it back by the names of
 * the sections. The same two field lists serve both directions, so a change to one alters saving
 * and loading together. Shelves go first because reading them fills the maps through which the
 * items find their shelf.
 */
#include "support/stock_model.h"

#include "engine/core/fields.h"
#include "engine/core/files.h"

namespace qv {
namespace {

constexpr auto kShelves =
    MakeSection<StockShelf>("VXTSHLF", IdentityFields("SHLF"), kNameField, kCodeField, kDescriptionField);

constexpr auto kItems = MakeSection<StockItem>("VXTITEM", IdentityFields("ITEM"), End1Field("SHLF"), kNameField,
                                               kCodeField, Field{"LABL", &StockItem::label},
                                               Field{"QNTY", &StockItem::quantity}, Field{"FRAG", &StockItem::fragile},
                                               Field{"SEAL", &StockItem::seal}, kDescriptionField, kAnnotationField);

void ReadShelves(FilStream& stream, MdlModel& model, OidMaps& maps) {
    for (TblSectionReader row(stream, kShelves, maps); row.Next();) {
        auto& shelf = ObjCreate<StockShelf>(model);
        row.Load(shelf);
        // Registers the shelf for the lookup in ReadItems.
        row.Map(shelf);
    }
}

void ReadItems(FilStream& stream, MdlModel& model, OidMaps& maps) {
    for (TblSectionReader row(stream, kItems, maps); row.Next();) {
        // An item whose shelf isn't found is not created, and reading goes on with the next row.
        if (auto* shelf = row.Object<StockShelf>("SHLF")) row.Load(ObjCreateLink<StockItem>(model, shelf));
    }
}

}  // namespace

bool StockSave(const MdlModel& model, std::string_view path) {
    return FilSaveSafely(path, [&](FilStream& stream) {
        TblWriteHeader(stream, "Stock", "4.0.0", "");
        TblWriteSection(stream, kShelves, MdlListOfClass<StockShelf>(model));
        TblWriteSection(stream, kItems, MdlListOfClass<StockItem>(model));
        return FilWriteEndMark(stream);
    });
}

std::unique_ptr<StockModel> StockLoad(std::string_view path) {
    std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
    if (!stream) return nullptr;
    // Held until the function returns, so it covers the creation of the model and of its objects.
    const auto loading = ObjSetLoading();
    auto model = MdlCreate<StockModel>();
    OidMaps maps;
    while (const auto name = TblReadNextTableName(*stream)) {
        if (name == kShelves.name) {
            ReadShelves(*stream, *model, maps);
        } else if (name == kItems.name) {
            ReadItems(*stream, *model, maps);
        } else {
            // Passing over an unknown table brings the stream to the next name.
            TblSkipTable(*stream, *name);
        }
    }
    // A stream failure at any point discards the whole model, so the caller doesn't get a
    // half-read one.
    return stream->Failed() ? nullptr : std::move(model);
}

}  // namespace qv
