// The smallest model that uses the whole core: shelves, and the items that lie on them, with a file of their own.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/model.h"
#include "engine/core/stream.h"

namespace qv {

class StockModel : public MdlModel {
public:
    static constexpr ObjClassDesc kClass{.id = 900, .name = {0, "Stock"}, .shortName = {0, "Stk"}};
};

class StockShelf : public ObjHeader {
public:
    static constexpr ObjClassDesc kClass{.id = 901, .name = {0, "Shelf"}, .shortName = {0, "Shf"}};
};

class StockItem : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 902, .name = {0, "Item"}, .shortName = {0, "Itm"}};

    BoundedText<252> label;
    int32_t quantity = 0;
    bool fragile = false;
    Bytes seal;
};

[[nodiscard]] bool StockSave(const MdlModel& model, std::string_view path);
std::unique_ptr<StockModel> StockLoad(std::string_view path);  // Null for a damaged file.

}  // namespace qv
