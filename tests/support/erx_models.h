// Small ERX files that both imports read: two entities joined by a relationship, a domain with a rule and its values,
// and an Oracle or Sybase target.
#pragma once

#include "support/erx_file.h"

namespace qv {

// DO_TD and DO_TV, and a display for the whole model.
ErxFile ErxSmallModel(int32_t database = 174, int32_t version = 7);

}  // namespace qv
