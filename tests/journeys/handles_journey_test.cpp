// A session of many models must not run out of handles: what a model window takes, its closing gives back.
#include "windows/diagram/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr int kCycles = 50;
// The first cycles fill the caches of fonts, pens and the file chooser, which last as long as the process.
constexpr int kWarmUpCycles = 2;

struct Sample {
    const char* kind;
    const char* file;
    int openCommand;
};

class Handles : public Journey, public testing::WithParamInterface<Sample> {
protected:
    void OpenAndClose(const std::string& path) const {
        Menu(GetParam().openCommand);
        ChooseFile(path);
        Menu(IDM_CLOSE);
    }
};

TEST_P(Handles, OpeningAndClosingAModelFiftyTimesLeaksNone) {
    const std::string path = CopyIn(GetParam().file);
    Start(path);
    Menu(IDM_CLOSE);
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) OpenAndClose(path);
    const JourneyHandles before = CountHandles();
    for (int cycle = 0; cycle < kCycles; ++cycle) OpenAndClose(path);
    const JourneyHandles after = CountHandles();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_GT(before.gdiObjects, 0);
    Exit();
}

INSTANTIATE_TEST_SUITE_P(Samples, Handles,
                         testing::Values(Sample{"Conceptual", "data/samples/BOOKSHOP.CDM", IDM_OPEN_CDM},
                                         Sample{"Physical", "data/samples/BOOKSHOP.PDM", IDM_OPEN_PDM}),
                         [](const testing::TestParamInfo<Sample>& sample) { return sample.param.kind; });

}  // namespace
}  // namespace qv
