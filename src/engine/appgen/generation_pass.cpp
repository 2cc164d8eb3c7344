/*
 * Generates what a prepared context describes: the menus, then the main window and the
 * application, then the windows of the chosen objects. AgnRunGeneration makes a Pass for a single
 * run, which starts the server, sets the library list and goes through the steps. A failed step
 * asks the user whether to go on, and a stop by the user ends the pass; failed_ and cancelled_
 * carry these outcomes to the closing message. The steps are counted once beforehand, so that
 * progress can be shown against a fixed total.
 */
#include "engine/appgen/generation_pass.h"

#include <algorithm>

#include "engine/appgen/menu_model.h"
#include "engine/appgen/template_variables.h"
#include "engine/appgen/texts.h"
#include "engine/appgen/window_generation.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"

namespace qv {
namespace {

class Pass {
public:
    Pass(AgnContext& context, AgnProgress& progress)
        : context_(context), progress_(progress), total_(AgnCountSteps(context)) {}

    bool Run() {
        progress_.Begin(context_, total_);
        Update();
        MwnClear();
        MwnAppendStringId(text::kAgnPassBegins);
        if (!OpenServerAndLibraries()) {
            // A server or library list that cannot be had ends the pass like a stop by the user,
            // so Run answers false in both cases.
            cancelled_ = true;
        } else {
            GenerateAll();
        }
        MwnAppendStringId(cancelled_ ? text::kAgnPassCancelled
                                     : (failed_ ? text::kAgnPassEndedWithFailures : text::kAgnPassEnded));
        progress_.End(cancelled_, shown_);
        // The server belongs to the context and outlives this Pass, while its cancel check holds a
        // pointer to the Pass; left in place, a later call of it would reach a destroyed object.
        if (context_.server) context_.server->SetCancelCheck({});
        // Failures the user chose to pass over still give true.
        return !cancelled_;
    }

private:
    bool OpenServerAndLibraries() {
        MwnAppendStringId(text::kAgnStartingServer);
        // A server the context already has is used again, but Begin is called for every pass.
        if (!context_.server) context_.server = AgnMakeServer();
        if (!context_.server || !context_.server->Begin(std::nullopt)) {
            MwnAppendStringId(text::kAgnServerNotStarted);
            return false;
        }
        context_.server->SetCancelCheck([this] { return progress_.Cancelled(); });
        const AgnTemplate& application = context_.Template(AgnStandardTemplate::Application);
        const std::string& templates = context_.libraries.Get(AgnLibraryRole::Template);
        if (application.name.empty() || templates.empty()) return false;
        MwnAppendStringId(text::kAgnSettingLibraries);
        if (!UlkSetLibraryList(context_.libraries.Distinct(), application.name, templates)) {
            MwnAppendStringId(text::kAgnServerNotStarted);
            return false;
        }
        return true;
    }

    void GenerateAll() {
        // Both menu names are set before either menu is generated.
        for (const AgnMenuRecord& menu : context_.menus) {
            if (menu.templateIndex && *menu.templateIndex < context_.templates.size()) {
                AgnSetMarkedNameVariable(context_.templates[*menu.templateIndex].name, menu.entry.name);
            }
        }
        VarSet(text::kAgnKindVariable.wording, text::kAgnMenuStep.wording);
        for (AgnMenuRecord& menu : context_.menus) {
            VarSet(text::kAgnObjectVariable.wording, menu.entry.name);
            // A position rather than a count of steps: 0 during the first menu, 1 from the second
            // on, even if that one has no work, and one more for each window generated. With two
            // such windows it ends at 3.
            if (&menu == &context_.SecondMenu()) ++shown_;
            // Step is also true for a failure the user passed over, so the step still counts as
            // done below.
            if (menu.HasWork() && !Step([&] { return AgnGenerateMenu(context_, menu, [this] { Update(); }); })) {
                return;
            }
            if (menu.HasWork()) Advance();
            if (cancelled_) return;
        }
        if (!GenerateApplication() || cancelled_) return;
        VarSet(text::kAgnKindVariable.wording, text::kAgnWindowStep.wording);
        for (const auto& window : context_.generation.entries) {
            if (!window->generate) continue;
            VarSet(text::kAgnObjectVariable.wording, window->entry.name);
            ++shown_;
            if (!WindowStep(*window)) return;
            Advance();
            if (progress_.Cancelled()) cancelled_ = true;
            if (cancelled_) return;
        }
        AgnClearTemplates(context_.templates);
    }

    // The main window and the application object.
    bool GenerateApplication() {
        const std::string mainName = context_.mainWindow ? std::string(context_.mainWindow->entry.name) : "";
        VarSet(text::kAgnKindVariable.wording, text::kAgnWindowStep.wording);
        VarSet(text::kAgnObjectVariable.wording, mainName);
        // Set ahead of the generate check, so that the variable holds the main window's name for
        // the later windows even when the application is not generated.
        VarSet(text::kAgnMainWindow.wording, mainName);
        if (!context_.application.generate) return true;
        if (context_.mainWindow && !WindowStep(*context_.mainWindow)) return false;
        // This Advance and the one after the application match the 2 that AgnCountSteps adds; it
        // runs even without a main window, which keeps the count in step.
        Advance();
        if (cancelled_) return false;
        VarSet(text::kAgnKindVariable.wording, text::kAgnApplicationStep.wording);
        VarSet(text::kAgnObjectVariable.wording, context_.application.entry.name);
        if (!Step([&] { return AgnGenerateApplication(context_) == 0; })) return false;
        Advance();
        return !cancelled_;
    }

    bool WindowStep(AgnObjectEntry& window) {
        MwnAppendStringId(text::kAgnGenerating);
        const int32_t code = AgnGenerateWindow(context_, window);
        if (code == 0) return true;
        // Widened before the sign is turned, since the smallest 32-bit value has no positive
        // counterpart in 32 bits. A code of -12 is shown as 12.
        MwnAppendText(StrCat("   [Error Code = ", StrFromLong(-static_cast<int64_t>(code)), "]"));
        return Failed();
    }

    // A step other than a window's. False when the pass is to stop.
    template <typename Run>
    bool Step(Run run) {
        MwnAppendStringId(text::kAgnGenerating);
        return run() || Failed();
    }

    // Counts the failure and asks whether to go on; a step that failed as the user stopped the pass (Cancel ends a
    // wait for the server) just stops it.
    bool Failed() {
        if (progress_.Cancelled()) {
            cancelled_ = true;
            return false;
        }
        failed_ = true;
        MwnAppendStringId(text::kAgnStepFailed);
        if (MsgAsk(text::kAgnAskContinue, MsgButtons::YesNo) == MsgAnswer::Yes) return true;
        cancelled_ = true;
        return false;
    }

    void Advance() {
        ++done_;
        Update();
        // Asked after each finished step, so that a stop takes effect even when no step fails.
        if (progress_.Cancelled()) cancelled_ = true;
    }

    void Update() { progress_.Update(done_, total_, shown_); }

    AgnContext& context_;
    AgnProgress& progress_;
    int32_t total_;
    int32_t done_ = 0;
    int32_t shown_ = 0;
    bool cancelled_ = false;
    bool failed_ = false;
};

}  // namespace

// With work in both menus, a generated application and three window records, the total is 2 + 2 +
// 3 = 7.
int32_t AgnCountSteps(const AgnContext& context) {
    int32_t total = 0;
    for (const AgnMenuRecord& menu : context.menus) total += menu.HasWork() ? 1 : 0;
    if (context.application.generate) total += 2;
    return total + static_cast<int32_t>(context.generation.entries.size());
}

int32_t AgnProgressPercent(int32_t done, int32_t total) {
    if (total <= 0) return 0;
    // Multiplied before dividing, as the whole-number quotient would otherwise be 0 until the end,
    // and in 64 bits so that the product cannot overflow. 3 of 7 steps give 300 / 7 = 42.
    return std::min<int32_t>(100, static_cast<int32_t>(static_cast<int64_t>(done) * 100 / total));
}

bool AgnRunGeneration(AgnContext& context, AgnProgress& progress) {
    return Pass(context, progress).Run();
}

}  // namespace qv
