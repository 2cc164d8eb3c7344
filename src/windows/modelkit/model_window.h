// What the conceptual and the physical editor share: files, the dictionary, sub-models, the clipboard and the options.
// A kind describes itself and supplies the few steps that differ:
//
//     class CdmEditorState : public ModelWindow {
//     public:
//         static constexpr GedDocOps kDocOps{ModelKind::Conceptual, "VxtMcdEdt", kCdmFileKind, "MCD", ...};
//         CdmEditorState() : ModelWindow(kDocOps) {}
//         bool OnCommand(const WndCommand& command) override {
//             return Commands().Run(command.id, *this) || ModelWindow::OnCommand(command);
//         }
//         ...  // StateOf likewise; GedWindow's Setup and MakeDocument; the pure functions below.
//     };
//
//     KitRegisterEditor<CdmEditorState>(IDI_CDM);
//
// model_ids.h lists the commands that run here. New and Open with Shift held go to the other kind.
#pragma once

#include <windows.h>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelkit/merge_questions.h"
#include "engine/modelkit/model_file.h"
#include "windows/diagram/editor_window.h"
#include "windows/modelkit/model_ids.h"

namespace qv {

struct GedDocOps {
    ModelKind kind;
    std::string_view windowClass;
    const ModelFileKind& file;
    std::string_view family;  // Of the object classes: "MCD" or "MPD".
    std::string_view clipboardFormat;
    std::string_view clipboardFormatAlt;  // Pasted, but never copied.
};

// What a higher folder keeps with an open model, such as its connection to a database or the objects chosen for a
// report.
class ModelWindowPart {
public:
    virtual ~ModelWindowPart() = default;
};

class ModelWindow : public GedWindow {
public:
    const GedDocOps& DocOps() const { return docOps_; }
    ModelWindow& Main() const { return static_cast<ModelWindow&>(GedWindow::Main()); }
    // No symbol, object or sub-model and no change, so that a file or an import may go into it.
    bool IsEmpty() const;

    // Into this window when it is empty, else into a new one. An empty path: the user chooses the file.
    void OpenFile(std::string_view path = {});
    // The root model, through Save As when it has no file. A consolidation asked for there replaces this window.
    bool Save();

    // One for all the windows of the model. It is made at first use, and goes just before the model.
    template <std::derived_from<ModelWindowPart> Part>
    Part& PartOf() const {
        auto& parts = Main().parts_;
        for (const auto& part : parts) {
            if (auto* found = dynamic_cast<Part*>(part.get())) return *found;
        }
        return static_cast<Part&>(*parts.emplace_back(std::make_unique<Part>()));
    }

    bool OnClose() override;
    void OnDestroy() override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;

    // Of a sub-model that Sub-Model > New made empty, until its members are first chosen: whether the root was
    // modified before, so that Cancel there can take the sub-model back.
    std::optional<bool> rootModifiedBeforeNew;

    // ---- What a kind of model supplies. The caller has cleared undo, and shows the wait cursor for the three on
    // files.

    // For New only. False closes the window again.
    virtual bool StartNewModel() { return true; }
    virtual bool LoadFile(std::string_view path) = 0;  // CdmLoadFile: into this window, which is empty.
    virtual bool SaveFile() = 0;                       // CdmSaveFile.
    virtual bool MergeFile(std::string_view path, MergePrompter& prompter) = 0;
    // Nothing when the selection has no private form.
    virtual std::optional<std::string> CopySelection() = 0;
    virtual bool PasteSelection(std::string data) = 0;
    // Without `placeNodes`, only the symbols of links. True when any was made.
    virtual bool PlaceMissingSymbols(bool placeNodes) = 0;
    virtual void SetShowNames(bool names) = 0;
    virtual void EditPreferences() = 0;  // See GedEditPreferences.

protected:
    explicit ModelWindow(const GedDocOps& docOps) : docOps_(docOps) {}

private:
    const GedDocOps& docOps_;
    std::vector<std::unique_ptr<ModelWindowPart>> parts_;
};

// A window on a new, empty model, without StartNewModel: for generations and imports. Null on failure.
ModelWindow* KitCreateModelWindow(const GedDocOps& docOps);
ModelWindow* KitNewModelWindow(const GedDocOps& docOps);
// An empty path: the user chooses the file. Null after Cancel, and for a file that is missing or that another program
// holds; the window stays when its file was read but was not a whole model of its kind.
ModelWindow* KitOpenFileInNewWindow(const GedDocOps& docOps, std::string_view path = {});
// Brings the model's window to the front; a sub-model that has none gets one.
ModelWindow* GedOpenSubModelWindow(ModelWindow& anyOfTheModel, MdlModel& model);

// The five-button question of a merge.
class MergeDialogs : public MergePrompter {
public:
    explicit MergeDialogs(HWND owner) : owner_(owner) {}
    MergeButton Ask(const Text& question) override;

private:
    HWND owner_;
};

// The diagram engine, and what this folder plugs into it and into the shell. Harmless when repeated.
[[nodiscard]] bool KitStartModelWindows();

// Also makes the kind known to New, Open, the recent files and the command line.
template <typename Editor>
[[nodiscard]] bool KitRegisterEditor(int iconId) {
    AppRegisterModelKind(Editor::kDocOps.kind,
                         {[](HWND) { KitNewModelWindow(Editor::kDocOps); },
                          [](HWND, std::string_view path) { KitOpenFileInNewWindow(Editor::kDocOps, path); }});
    return KitStartModelWindows() && WndRegisterClass<Editor>(Editor::kDocOps.windowClass, iconId);
}

}  // namespace qv
