// The repository and the table file, from 15,000 to 150,000 objects, and the sorting of a list dialog's rows.
#include "bench/support/bench.h"
#include "engine/core/naming.h"
#include "engine/core/table.h"
#include "support/stock_model.h"

namespace qv {
namespace {

// The shelf counts as one of the 20, so it holds 19 items.
constexpr int kObjectsPerShelf = 20;

// Different for each index, and in no order.
std::string NameOf(int index) {
    // The modulus is prime and no divisor of 7919, so indexes below 1,000,003 give different
    // numbers: 1 gives 7919, and 127 gives 1,005,713 - 1,000,003 = 5710. The 64-bit product
    // matters for indexes above 271,181, where an int would overflow.
    return "Article number " + StrFromLong(int64_t{index} * 7919 % 1'000'003);
}

void Fill(MdlModel& model, const std::vector<std::string>& codes) {
    // The step is missing here because the inner loop advances the index. Code 0 goes to a shelf
    // and 1 to 19 to its items; at 20 the inner loop ends and the next shelf takes that code. The
    // inner loop doesn't test the end of the codes, so their number must be a multiple of 20, as
    // 15,000 and 150,000 are.
    for (std::size_t index = 0; index < codes.size();) {
        auto& shelf = ObjCreate<StockShelf>(model);
        ObjSetCode(shelf, codes[index]);
        shelf.description = "Holds what is needed most often.\r\nCounted every week.";
        while (++index % kObjectsPerShelf != 0) {
            auto& item = ObjCreateLink<StockItem>(model, &shelf);
            ObjSetName(item, codes[index]);
            ObjSetCode(item, codes[index]);
            item.label = "An item of the usual kind";
            item.quantity = static_cast<int32_t>(index);
        }
    }
}

void RunRepository(Bench& bench, int size) {
    std::vector<std::string> codes;
    bench.Time("derive codes", [&] {
        for (int index = 0; index < size; ++index) codes.push_back(NamFixCode(NameOf(index)));
    });
    const auto model = MdlCreate<StockModel>();
    bench.Time("create", [&] { Fill(*model, codes); });
    bench.Time("find by code", [&] {
        const auto isItem = [&](const std::string& code) { return MdlFindObjectByCode<StockItem>(*model, code); };
        // The search is for items only, so the codes of shelves find nothing: 15,000 - 750 =
        // 14,250 hits.
        bench.Check(std::ranges::count_if(codes, isItem) == size - size / kObjectsPerShelf, "finding every item");
    });
    bench.Time("write", [&] { bench.Check(StockSave(*model, "STOCK.TBL"), "the save"); });

    std::unique_ptr<StockModel> loaded;
    bench.Time("read", [&] { loaded = StockLoad("STOCK.TBL"); });
    bench.Check(loaded && MdlCountObjects(*loaded) == codes.size(), "reading every object");

    bench.Time("delete", [&] {
        // Only shelves are deleted by name; the count of 0 checked below holds only if the items
        // linked to them go too.
        for (StockShelf& shelf : MdlListOfClass<StockShelf>(*model)) ObjDelete(shelf);
    });
    bench.Check(MdlCountObjects(*model) == 0, "deleting every object");
    // The model read from the file is the one still full at this point, so its release is what
    // gets timed.
    bench.Time("close", [&] { loaded.reset(); });
}

void RunList(Bench& bench, int size) {
    TblTable table({{"NUMBER", TblColumnType::RowNumber}, {"NAME", TblColumnType::Text, 30}});
    bench.Time("fill", [&] {
        // Column 1 is NAME; column 0 is the row number and gets no text. The names come in no
        // order, which leaves the sort real work.
        for (int index = 0; index < size; ++index) TblSetText(TblAppendRecord(table), 1, NameOf(index));
    });
    table.sortColumn = 1;
    bench.Time("sort", [&] { bench.Check(TblSort(table) >= 0, "the sort"); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("objects", {15'000, 150'000}, [&](int size) { qv::RunRepository(bench, size); });
    bench.Run("list rows", {10'000, 100'000}, [&](int size) { qv::RunList(bench, size); });
    return bench.Finish();
}
