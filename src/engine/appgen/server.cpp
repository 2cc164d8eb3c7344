/*
 * Keeps one maker function in a function-local static; installing replaces it, and asking for a
 * server gives null while none is installed.
 */
#include "engine/appgen/server.h"

namespace qv {
namespace {

std::function<std::unique_ptr<AgnServer>()>& Maker() {
    static std::function<std::unique_ptr<AgnServer>()> make;
    return make;
}

}  // namespace

void AgnInstallServer(std::function<std::unique_ptr<AgnServer>()> make) {
    Maker() = std::move(make);
}

std::unique_ptr<AgnServer> AgnMakeServer() {
    return Maker() ? Maker()() : nullptr;
}

}  // namespace qv
