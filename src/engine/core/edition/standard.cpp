// The standard edition's switch, linked into QVMOD.EXE and every test that runs as it.
#include "engine/core/settings.h"

namespace qv {

bool SysIsKfEdition() {
    return false;
}

}  // namespace qv
