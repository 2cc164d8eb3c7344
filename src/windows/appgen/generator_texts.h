// The texts of the application generator's dialogs and of the start of the development tool.
#pragma once

#include <string_view>

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kAgnSelectObjectsTitle{6000, " Objects of the Application "};
inline constexpr Text kAgnInsertFirstMenuItems{6133, "&Insert window items into menu:"};
inline constexpr Text kAgnInsertSecondMenuItems{6134, "Insert window items into m&enu:"};
inline constexpr Text kAgnAskSaveBeforeOptions{6207,
                                               "The windows of the application have changed. Store the changes in the "
                                               "model before the options are edited?"};
inline constexpr Text kAgnMenuItemWithoutText{6215, "Every menu item needs a text."};
inline constexpr Text kAgnAskCancelGeneration{6220, "Stop the generation? The step that is running is finished first."};

// Button 402 of the selection question while the model keeps a selection of its own.
inline constexpr std::string_view kAgnPreviousFilter = "On Previous &Filter";

// The development tool's program, its main window, and the windows of an application it runs.
inline constexpr std::string_view kAgnToolProgram = "KF040.EXE";
inline constexpr std::string_view kAgnToolWindowClass = "KFFRAME040";
inline constexpr std::string_view kAgnToolRunClasses[] = {"GQWNR040", "GQWND040"};
inline constexpr std::string_view kAgnToolCommandFormat = "%s /P a /L %s /O %s";
inline constexpr std::string_view kAgnToolStartFailed = "Executing %s failed: error code = %d";

}  // namespace qv::text
