// The context of one run of the application generator: the settings, read once, the libraries, the templates, the
// selection with its window records, the application and main-window records and the two menus. The generator's own
// run keeps its context while its dialogs go back and forth; the attribute dialogs make a passing one of their own.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/appgen/generation_model.h"
#include "engine/appgen/libraries.h"
#include "engine/appgen/menu_model.h"
#include "engine/appgen/server.h"
#include "engine/appgen/templates.h"
#include "engine/core/messages.h"
#include "engine/pdm/model.h"

namespace qv {

// The seven templates every context holds first, in this order.
enum class AgnStandardTemplate : std::size_t {
    Application = 0,
    FirstMenu = 1,
    SecondMenu = 2,
    MainWindow = 3,
    Table = 4,
    View = 5,
    Reference = 6,
};
inline constexpr std::size_t kAgnStandardTemplates = 7;

// The generator's keys of the program's settings file.
struct AgnSettings {
    std::array<std::string, kAgnStandardLibraries> libraries;
    std::string additionalLibraries;
    std::string profileName;
    std::string profileFile;
    std::string subModel;
    std::string comparisonFile;
    std::array<std::string, kAgnStandardTemplates> templates;
};
AgnSettings AgnReadSettings();

struct AgnContext {
    explicit AgnContext(PdmModel& model) : model(&model) {}

    PdmModel* model;  // The root model.
    AgnSettings settings;
    AgnApplicationRecord application;
    std::unique_ptr<AgnObjectEntry> mainWindow;
    AgnGenerationModel generation;
    std::vector<AgnTemplate> templates;
    AgnLibraryList libraries;
    std::array<AgnMenuRecord, 2> menus;  // The first, then the second.
    std::unique_ptr<AgnServer> server;   // Made when the pass first needs it.

    AgnTemplate& Template(AgnStandardTemplate which) { return templates[static_cast<std::size_t>(which)]; }
    AgnMenuRecord& FirstMenu() { return menus[0]; }
    AgnMenuRecord& SecondMenu() { return menus[1]; }
};

// A context whose selection comes from the model; nothing else is read yet.
std::unique_ptr<AgnContext> AgnCreateContext(PdmModel& model);
// Reads the settings, the libraries and the templates, and for the generator's own run the records of the
// selection and the menus. False, reported, when the library interface, a library, a template or the profile is
// missing.
[[nodiscard]] bool AgnPrepareContext(AgnContext& context, bool forRun);
// Drops what preparing made; the selection stays.
void AgnClearContext(AgnContext& context);

// The generator's own run: its context is prepared again from the settings each time the options change.
// Null, reported, when it cannot be prepared; the run's context is then gone.
AgnContext* AgnPrepareRun(PdmModel& model);
void AgnEndRun();
// The context of the running generator, or null.
AgnContext* AgnCurrentContext();

// The seven standard templates, from the model's attributes and their classes' defaults, else from the settings,
// which the model then keeps. False, reported, when one is set nowhere.
[[nodiscard]] bool AgnLoadTemplates(AgnContext& context);
void AgnSaveTemplateNames(const std::vector<AgnTemplate>& templates);
// The context's template of that name and kind, appended when it holds none.
std::size_t AgnSelectTemplate(AgnContext& context, std::string_view name, AgnTemplateKind kind);

// The model's code and name and the window and ViewPanel libraries.
void AgnSetContextVariables(const AgnContext& context);

// Whether the window names are unique and none is the main window's; when not, a question with these buttons, or
// only an information without them. True when they are unique or the user says Yes.
bool AgnCheckWindowNames(AgnContext& context, std::optional<MsgButtons> buttons);

}  // namespace qv
