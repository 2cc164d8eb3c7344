// The kinds of model that the program edits. Each editor registers how its models are made and opened; New, Open, the
// recent files and the command line go through that, and are grey for a kind that is not registered.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

enum class ModelKind { Conceptual, Physical };

struct ModelKindOps {
    void (*createWindow)(HWND frame) = nullptr;                            // A new, empty model.
    void (*openInNewWindow)(HWND frame, std::string_view path) = nullptr;  // An empty path: the user chooses the file.
};

void AppRegisterModelKind(ModelKind kind, const ModelKindOps& ops);
bool AppHasModelKind(ModelKind kind);

// Both do nothing for a kind that is not registered.
void AppNewModel(ModelKind kind);
void AppOpenModel(ModelKind kind, std::string_view path = {});

// By the extension: CDM and OLD are conceptual, PDM and APM physical.
ModelKind AppModelKindOfPath(std::string_view path, ModelKind otherwise);

constexpr ModelKind OtherModelKind(ModelKind kind) {
    return kind == ModelKind::Conceptual ? ModelKind::Physical : ModelKind::Conceptual;
}

}  // namespace qv
