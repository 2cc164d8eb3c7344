// The generation pass: the server and the libraries are opened, then the menus, the main window, the application
// and every window record are generated in that order, each step reported in the Messages window. A failed step asks
// whether to go on; Cancel in the progress window stops the pass after the step that is running.
#pragma once

#include <cstdint>

#include "engine/appgen/context.h"

namespace qv {

// The progress window, which the front end shows while the pass runs; the Messages window is in it.
class AgnProgress {
public:
    virtual ~AgnProgress() = default;
    virtual void Begin(const AgnContext& context, int32_t total) = 0;
    // Shows the counts and lets the program take its messages; keyboard and mouse input meanwhile is dropped.
    virtual void Update(int32_t done, int32_t total, int32_t shown) = 0;
    // Whether the user has asked to stop.
    virtual bool Cancelled() = 0;
    virtual void End(bool cancelled, int32_t shown) = 0;
};

// The steps the pass counts: the menus with work, the main window and the application, and every window record.
int32_t AgnCountSteps(const AgnContext& context);
// Done of total as a whole percentage, at most 100.
int32_t AgnProgressPercent(int32_t done, int32_t total);

// True when the pass went through, failed steps included; false when it was cancelled or could not start.
[[nodiscard]] bool AgnRunGeneration(AgnContext& context, AgnProgress& progress);

}  // namespace qv
