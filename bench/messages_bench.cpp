// Lines written to the Messages window as a long run writes them: 5,000 lines until drawn, in the Messages window and
// in the progress dialog of reverse engineering, which takes the window's place during a run; and a script reverse in
// that dialog whose log has some 3,400 lines beside the same reverse with some 1,800. The lines should cost the run
// little, however many it says.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/reverse/script/script_run.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr int kLines = 5'000;
constexpr double kTargetLinesMs = 200;
constexpr int kTables = 1'790;  // The run says some ten lines more.
constexpr int kMoreLines = 1'600;
constexpr int kRounds = 5;
constexpr double kTargetGrowth = 1.10;

std::string Line(int number) {
    return StrCat("Table \"TABLE_", StrFromLong(number), "\" has no Index.");
}

void TimeLines(Bench& bench, std::string_view step, LogHost& log, const std::function<void(std::string_view)>& add) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        log.Clear();
        BenchPumpMessages();
        const auto start = BenchClock::now();
        for (int line = 0; line < kLines; ++line) add(Line(line));
        (void)MwnGetWindow();  // Shows the lines that wait.
        RedrawWindow(MwnGetWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        BenchPumpMessages();
        best = std::min(best, BenchMillisecondsSince(start));
    }
    bench.Record(step, best);
    std::printf("%s: %.1f ms (target %.0f ms)%s\n", std::string(step).c_str(), best, kTargetLinesMs,
                best <= kTargetLinesMs ? "" : ", MISSED");
}

// A script whose reverse says a line for each of its tables, of 20 columns and a key each.
std::string WriteScript() {
    std::string script;
    for (int table = 0; table < kTables; ++table) {
        script += StrCat("create table T", StrFromLong(table), " (ID integer not null");
        for (int column = 1; column < 20; ++column) script += StrCat(", C", StrFromLong(column), " varchar(20)");
        script += ", primary key (ID));\n";
    }
    const std::string path = BenchScratchPath("LOG.SQL");
    (void)FilSaveFile(path, script);
    return path;
}

// The run's own dialog, which says some of its lines twice: the same reverse with a longer log.
class RepeatingDialog final : public RevPrompter {
public:
    RepeatingDialog(RevProgressDialog& dialog, int repeated) : dialog_(dialog), repeated_(repeated) {}

    void SetProgress(int32_t percent) override { dialog_.SetProgress(percent); }
    void SetLineNumber(int32_t line) override { dialog_.SetLineNumber(line); }
    void Log(std::string_view line) override {
        dialog_.Log(line);
        if (repeated_-- > 0) dialog_.Log(line);
    }
    bool IsCancelled() override { return dialog_.IsCancelled(); }
    RevChoice AskAbortIgnore(const Text& question) override { return dialog_.AskAbortIgnore(question); }

private:
    RevProgressDialog& dialog_;
    int repeated_;
};

double ReverseInDialog(Bench& bench, const std::string& path, int repeated, int& lines) {
    PdmDesk target;
    PdmSetDbmsDefinition(target.document.Root(), ShippedDefinition("POSTGRES.DEF"));
    ScriptedMergePrompter merge;
    const auto start = BenchClock::now();
    {
        RevProgressDialog progress(nullptr, IDD_REV_SCRIPT_PROGRESS, "PostgreSQL", path);
        RepeatingDialog prompter(progress, repeated);
        bench.Check(RevReverseScriptFile(target.document, path, prompter, merge), "the run");
        BenchPumpMessages();
    }
    const double took = BenchMillisecondsSince(start);
    lines = static_cast<int>(TxtCountLines(WndGetText(GetDlgItem(MwnGetWindow(), IDC_MESSAGES_TEXT))));
    return took;
}

// The two runs alternate, so that whatever else the machine does falls on both alike.
void TimeLongerLog(Bench& bench) {
    const std::string path = WriteScript();
    double shorterBest = 1e9, longerBest = 1e9;
    int shorterLines = 0, longerLines = 0;
    for (int round = 0; round < kRounds; ++round) {
        shorterBest = std::min(shorterBest, ReverseInDialog(bench, path, 0, shorterLines));
        longerBest = std::min(longerBest, ReverseInDialog(bench, path, kMoreLines, longerLines));
    }
    bench.Record("reverse, shorter log", shorterBest);
    bench.Record("reverse, longer log", longerBest);
    const double growth = longerBest / shorterBest;
    std::printf("reverse in dialog 435: %d lines %.1f ms, %d lines %.1f ms, %.0f %% longer (target %.0f %%)%s\n",
                shorterLines, shorterBest, longerLines, longerBest, 100 * (growth - 1), 100 * (kTargetGrowth - 1),
                growth <= kTargetGrowth ? "" : ", MISSED");
}

void Run(Bench& bench) {
    LogHost& messages = MwnLogHost();
    (void)messages.Close(false);
    bench.Check(messages.Show(), "the Messages window");
    messages.Clear();
    BenchPumpMessages();
    TimeLines(bench, "5,000 lines in the Messages window", messages,
              [&](std::string_view line) { bench.Check(messages.AddLine(line), "a line"); });
    {
        RevProgressDialog progress(nullptr, IDD_REV_SCRIPT_PROGRESS, "PostgreSQL", "BENCH.SQL");
        bench.Check(progress.IsOpen(), "the progress dialog");
        TimeLines(bench, "5,000 lines in the progress dialog", messages,
                  [&](std::string_view line) { progress.Log(line); });
    }
    TimeLongerLog(bench);
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    qv::BenchStartProgram(bench);
    bench.Run("runs", {1}, [&](int) { qv::Run(bench); });
    return bench.Finish();
}
