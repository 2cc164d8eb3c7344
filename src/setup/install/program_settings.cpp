/*
 * Writes the settings that the installed programs read, from the directories and choices in the
 * install state. Each function writes its keys in order and gives up at the first failure, leaving
 * the earlier ones written. Where a function merges a whole settings file, it does so before
 * setting single keys, so that the values for this installation have the last word.
 */
#include "setup/install/program_settings.h"

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "setup/install/settings_merge.h"

namespace qv {
namespace {

using enum StpIniMode;

struct Setting {
    std::string_view section;
    std::string_view key;
    std::string value;
    // Entries that name no mode overwrite what is there.
    StpIniMode mode = Replace;
};

bool WriteAll(std::string_view file, std::initializer_list<Setting> settings) {
    for (const Setting& setting : settings) {
        if (!FCreateIniKeyValue(file, setting.section, setting.key, setting.value, setting.mode)) return false;
    }
    return true;
}

// Joins without adding a separator, relying on the directory's closing backslash: "C:\QV\" and
// "script" give "C:\QV\script".
std::string In(const StpInstallState& state, std::string_view name) {
    return StrCat(state.installDir, name);
}

}  // namespace

bool StpWriteProgramIni(const StpInstallState& state) {
    constexpr std::string_view s = kStpProgramSection;
    if (!StpMergeIniFile(state.installDir, kStpProgramIni, kStpProgramIni, KeepExisting)) return false;
    const std::string definitions = In(state, "def\\");
    // The paths are replaced so that they follow the directory chosen in this run. DisplayMode
    // alone keeps a value that is already there.
    if (!WriteAll(kStpProgramIni, {
                                      {s, "Home", state.installDir},
                                      {s, "HelpFile", In(state, "help\\index.html")},
                                      {s, "DisplayMode", state.monochrome ? "BW" : "Color", KeepExisting},
                                      {s, "DefaultBase", StrCat(definitions, "SYSTEM10.DEF")},
                                      {s, "DefPath", definitions},
                                      {s, "ScriptDir", In(state, "script")},
                                  })) {
        return false;
    }
    const std::string installed = In(state, kStpProgramIni);
    // The merge above keeps existing values, so LineStyle is taken from the copy in the install
    // directory and written over them. A missing or unreadable copy counts as empty text, and then
    // the key is left alone.
    const std::string lineStyle =
        FilExists(installed) ? StpReadIniTextKey(FilLoadFile(installed).value_or(""), s, "LineStyle") : "";
    if (!lineStyle.empty() && !FCreateIniKeyValue(kStpProgramIni, s, "LineStyle", lineStyle, Replace)) return false;
    // Only the edition has a kfHome, and it too must end with a backslash for "kf.ini" to be put
    // straight after it.
    if (state.kfEdition &&
        !WriteAll(kStpProgramIni, {
                                      {"KF-Gen", "KFLinkServer", In(state, "kfsrv040.exe")},
                                      {"KF-Gen", "DatabaseProfileINI", StrCat(state.kfHome, "kf.ini")},
                                      {"KF-Gen", "KFHome", state.kfHome},
                                  })) {
        return false;
    }
    // A failed copy has been told; the user's program still runs without them.
    for (const std::string_view report : {"cdmrpt.ini", "pdmrpt.ini"}) {
        (void)StpCopyFileIfMissing(state.installDir, report, state.settingsDir, report);
    }
    return true;
}

bool StpWriteInterfaceIni(const StpInstallState& state) {
    return StpMergeIniFile(state.installDir, kStpInterfaceIni, kStpInterfaceIni, KeepExisting) &&
           WriteAll(kStpInterfaceIni, {
                                          {"Q-Vantelor/XLK", "Home", state.installDir},
                                          {"Q-Vantelor/XLK", "HelpFile", In(state, "help\\index.html")},
                                          {"Kestrelforge", "DefaultLib", In(state, "qvdef.kfl")},
                                          {"KF", "DDEServer", In(state, "krv2kf4.exe")},
                                          {"TW", "Execute", In(state, "krv2sw.exe")},
                                      });
}

bool StpWriteDictionaryIni(const StpInstallState& state) {
    // StpWriteProgramIni makes this same merge, so it is needed here only when the dictionary is
    // installed without the program.
    if (!state.installProgram && !StpMergeIniFile(state.installDir, kStpProgramIni, kStpProgramIni, KeepExisting)) {
        return false;
    }
    return WriteAll(kStpProgramIni, {
                                        {"Q-Vantelor Dictionary", "Home", state.installDir},
                                        {"Q-Vantelor Dictionary", "HelpFile", In(state, "RIRID.HLP")},
                                    });
}

}  // namespace qv
