// What setup records of the installation in the settings files of the program, the interface program and the
// dictionary program, after the files are copied. Each is false when a write failed.
#pragma once

#include <string_view>

#include "setup/install/install_state.h"

namespace qv {

inline constexpr std::string_view kStpProgramIni = "QVMOD.INI";
inline constexpr std::string_view kStpInterfaceIni = "DUDID.INI";
inline constexpr std::string_view kStpProgramSection = "Q-Vantelor Studio";

// The shipped QVMOD.INI merged in, then the paths of this installation. The report settings files are copied when
// the user has none.
[[nodiscard]] bool StpWriteProgramIni(const StpInstallState& state);
[[nodiscard]] bool StpWriteInterfaceIni(const StpInstallState& state);
[[nodiscard]] bool StpWriteDictionaryIni(const StpInstallState& state);

}  // namespace qv
