// The texts of the development-tool links.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kXlkWindowClass{13001, "VxtXlkEdt"};
inline constexpr Text kXlkIniFile{13003, "DUDID.INI"};
inline constexpr Text kXlkIniSection{13004, "Q-Vantelor/XLK"};
inline constexpr Text kXlkProgramFile{13005, "DUDID.EXE"};

inline constexpr Text kKfInitializing{14000, "Initializing..."};
inline constexpr Text kKfChooseLibrary{14001, "Choose a Library file"};
inline constexpr Text kKfLibraryFilter{14002, "KF Libraries|*.kfl|"};
inline constexpr Text kKfGeneration30{14003, " Kestrelforge 3.0 Generation"};
inline constexpr Text kKfGeneration40{14004, " Kestrelforge 4.0 Generation"};
inline constexpr Text kKfGenerated{14010, "Kestrelforge Extended Attributes have been successfully generated."};
inline constexpr Text kKfNotGenerated{14011, "Kestrelforge Extended Attributes have not been generated."};
inline constexpr Text kKfImported{14020, "Kestrelforge Extended Attributes have been successfully imported."};
inline constexpr Text kKfNotImported{14021, "Kestrelforge Extended Attributes have not been imported."};

inline constexpr Text kKfAskReplaceTable{14201, "Do you want to replace the Attributes of Table '%TblName%'?"};
inline constexpr Text kKfAskReplaceColumn{14211,
                                          "Do you want to replace the Attributes of Column '%TblName%.%ColName%'?"};
inline constexpr Text kKfAskReplaceFormat{14221, "Do you want to replace the Format Mask '%FmtName%'?"};
inline constexpr Text kKfAskReplaceValidRule{14231, "Do you want to replace the Validation Rule '%VldName%'?"};
inline constexpr Text kKfAskReplaceEditStyle{14241, "Do you want to replace the Edit Style '%EdtName%'?"};

inline constexpr Text kKfNoCatalogTables{14500,
                                         "Unable to access the Kestrelforge Catalog Tables. Please install these "
                                         "Tables with Kestrelforge before using this option."};
inline constexpr Text kKfAskSkipTable{14501, "Unable to access Table '%TblName%'.Do you want to continue?"};
inline constexpr Text kKfAskSkipColumn{14502, "Invalid column name '%TblName%.%ColName%'.Do you want to continue?"};

// TeamWindows.
inline constexpr Text kTwGenerated{15003, "TeamWindows Extended Attributes have been successfully generated."};
inline constexpr Text kTwNotGenerated{15004, "TeamWindows Extended Attributes have not been generated."};
inline constexpr Text kTwImported{15005, "TeamWindows Extended Attributes have been successfully imported."};
inline constexpr Text kTwNotImported{15006, "TeamWindows Extended Attributes have not been imported."};
inline constexpr Text kTwNoRepository{15500,
                                      "Can not find TeamWindows Repository Tables.Please check that this database is "
                                      "configured for TeamWindows."};
inline constexpr Text kTwNoProperty{15501,
                                    "The Attribute '%AtrName%' does not exist in the TeamWindows Repository.Please "
                                    "create this Attribute in TeamWindows."};
inline constexpr Text kTwNotNumeric{15502, "The value '%AtrVale%' of the Attribute '%AtrName%' is not numeric."};
inline constexpr Text kTwNotBoolean{15503, "The value '%AtrVale%' of the Attribute '%AtrName%' is not boolean."};
inline constexpr Text kTwNotListed{
    15504, "The value '%AtrVale%' of the Attribute '%AtrName%' is not in the valid values list."};
inline constexpr Text kTwTableNameTooLong{
    15505,
    "The TeamWindows Repository cannot hold the name '%TblName%', which is longer "
    "than 32 characters. The values of its columns are not written."};

inline constexpr Text kCatSelectFailed{9221, "An error has occured while selecting data from Table '%TABLE%'."};
inline constexpr Text kCatInsertFailed{9222, "An error has occured while inserting data in Table '%TABLE%'."};
inline constexpr Text kCatDeleteFailed{9224, "An error has occured while deleting data in Table '%TABLE%'."};

}  // namespace qv::text
