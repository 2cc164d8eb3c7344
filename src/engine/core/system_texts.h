// The texts of the settings, the message boxes and the file layer.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kSettingsSection{20001, "Q-Vantelor Studio"};
inline constexpr Text kSettingsFile{20013, "QVMOD.INI"};

inline constexpr Text kCaptionConfirmation{20008, " %@PROG% - Confirmation "};
inline constexpr Text kCaptionMessage{20009, " %@PROG% - Message "};
inline constexpr Text kCaptionError{20010, " %@PROG% - Error "};

inline constexpr Text kFilAskReplace{22101, "The file '%@FILENAME%' already exists. Do you want to replace it ?"};
inline constexpr Text kFilAskDelete{22102, "Do you really want to delete the file '%@FILENAME%' ?"};
inline constexpr Text kFilAskCreateDirectory{22104,
                                             "The directory '%@DIRNAME%' doesn't exist. Do you want to create it ?"};
inline constexpr Text kFilCannotOpen{22151, "Can't open the file '%@FILENAME%'. Please check the file name."};
inline constexpr Text kFilInvalidName{22152, "Invalid file name '%@FILENAME%'. Please change the name of file."};
inline constexpr Text kFilInvalidDirectory{22153,
                                           "Invalid directory name '%@DIRNAME%'. Please change the directory name."};
inline constexpr Text kFilCannotCreateDirectory{
    22154, "Can't create the directory '%@DIRNAME%'. Please check the directory name."};
inline constexpr Text kFilCannotWrite{22155, "Unable to write this file to disk !"};
inline constexpr Text kFilInUse{
    22160,
    "The file '%@FILENAME%' is being used by another program. Close it there, or choose another file, and try again."};

}  // namespace qv::text
