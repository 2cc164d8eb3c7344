#include "windows/import/commands.h"

namespace qv {

bool ErxAddImportCommands() {
    return true;
}

}  // namespace qv
