/*
 * Keeps a table of the functions that create and open each kind of model, and calls them with the
 * frame window as owner.
 */
#include "windows/shell/model_kinds.h"

#include <map>

#include "engine/core/paths.h"
#include "windows/shell/frame.h"

namespace qv {
namespace {

std::map<ModelKind, ModelKindOps>& Kinds() {
    // Built at the first call, so a registration made during static initialization finds it ready.
    static std::map<ModelKind, ModelKindOps> kinds;
    return kinds;
}

}  // namespace

void AppRegisterModelKind(ModelKind kind, const ModelKindOps& ops) {
    Kinds()[kind] = ops;
}

bool AppHasModelKind(ModelKind kind) {
    // Looking up an unregistered kind inserts an entry with null functions, hence false; both
    // functions are needed.
    return Kinds()[kind].createWindow && Kinds()[kind].openInNewWindow;
}

void AppNewModel(ModelKind kind) {
    if (AppHasModelKind(kind)) Kinds()[kind].createWindow(FrmGetFrameWindow());
}

void AppOpenModel(ModelKind kind, std::string_view path) {
    if (AppHasModelKind(kind)) Kinds()[kind].openInNewWindow(FrmGetFrameWindow(), path);
}

ModelKind AppModelKindOfPath(std::string_view path, ModelKind otherwise) {
    if (FilHasExtension(path, "CDM") || FilHasExtension(path, "OLD")) return ModelKind::Conceptual;
    if (FilHasExtension(path, "PDM") || FilHasExtension(path, "APM")) return ModelKind::Physical;
    return otherwise;
}

}  // namespace qv
