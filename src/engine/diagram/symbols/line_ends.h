// Where the heads and labels of a line go.
#pragma once

#include "engine/diagram/symbols/lines.h"

namespace qv {

void LnkFitLabel(GrvView& view, LnkLabel& label);
// The heads first, since the labels keep clear of them.
void LnkPlaceOrnaments(SymPolyline& line);

}  // namespace qv
