// Reads any bytes as a bitmap file and as a placeable metafile. What is accepted must hold all that it claims, and
// must read back from its own file form.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/diagram/drawing/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view bytes = StrFromBytes({data, size});
    if (const std::optional<BmpDib> dib = BmpParseFile(bytes)) {
        for (int32_t i = 0; i < dib->NumColors(); ++i) dib->ColorAt(i);
        if (dib->Bits().empty() || BmpParseFile(BmpFileBytes(*dib)) != dib) std::abort();
    }
    if (const std::optional<WmfPicture> picture = WmfParsePlaceable(bytes)) {
        const std::optional<WmfPicture> again = WmfParsePlaceable(WmfPlaceableBytes(*picture));
        if (!again || again->Bits() != picture->Bits() || WmfNaturalSize(*picture).width < 0) std::abort();
    }
    return 0;
}
