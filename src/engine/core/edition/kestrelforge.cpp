// The Kestrelforge edition's switch, linked into its executable and into the tests that run as it.
#include "engine/core/settings.h"

namespace qv {

bool SysIsKfEdition() {
    return true;
}

}  // namespace qv
