// The measures and the faces of the real screen and printer, and system fonts made from our descriptions.
#pragma once

#include <windows.h>

#include "engine/diagram/drawing/font.h"
#include "windows/gdi/gdi_objects.h"

namespace qv {

// Start-up calls DspInit, PrnInitSettings and FntStartup, in this order.
[[nodiscard]] bool DspInit();
[[nodiscard]] bool FntStartup();

FntFaceList FntEnumFaces(HDC dc);
void FntReloadPrinterFaces();

// For controls and bars, and for the drawing context. Null for a font without a face.
OwnedFont FntCreateFromSpec(const FntSpec& spec, float zoom = 1);

}  // namespace qv
