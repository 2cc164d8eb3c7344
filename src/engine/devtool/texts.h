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

// The tool's libraries and the queries generated into them.
inline constexpr Text kKfQueriesGenerated{14030, "Kestrelforge Queries have been successfully generated."};
inline constexpr Text kKfQueriesNotGenerated{14031, "Kestrelforge Queries have not been generated."};
// "1" while the generator opens an object's attribute dialog, which then edits only that object's generation.
inline constexpr Text kKfGeneratorModeVariable{14033, "KFRAD"};
// A view chosen for a side of a reference no longer shows that side's key columns: said by the reference's attribute
// dialog, and by the generator, which then makes no ViewPanel of it.
inline constexpr Text kKfViewLacksParentKey{
    10301, "The view %ViewCode% does not show every parent column of the joins of the reference %ReferenceCode%."};
inline constexpr Text kKfViewLacksChildKey{
    10302, "The view %ViewCode% does not show every child column of the joins of the reference %ReferenceCode%."};
inline constexpr Text kUlkLoading{14034, "Loading ULKA..."};
inline constexpr Text kUlkCannotLoad{14050,
                                     "Can not load dynamic library 'KFULK0N0.DLL'.Please ensure that Kestrelforge "
                                     "directory is in the PATH."};
inline constexpr Text kUlkNoFunction{14051, "Can not find function '%KFPROCNAME%'"};
inline constexpr Text kUlkNoDefaultLibrary{14052, "Can not access default library '%KFDEFLIB%'"};
inline constexpr Text kUlkNoDefaultApplication{
    14053, "The default library '%KFDEFLIB%' does not contain the application 'default'"};
inline constexpr Text kUlkError{14059, "ULKA Error: %ULKERROR%"};
inline constexpr Text kKfDefaultLibrary{14060, "%HOME%qvdef.kfl"};
inline constexpr Text kKfAskCreateLibrary{14061, "The library %KFLIB% does not exist.Do you want to create it?"};
inline constexpr Text kKfLibraryComment{14062, "Library Created from model %MODLNAME%"};
inline constexpr Text kKfAskCreateApplication{
    14070, "The application %KFAPP% does not exist in library %KFLIB%.Do you want to create it?"};
inline constexpr Text kKfApplicationComment{14071, "Application Created from model %MODLNAME%"};
inline constexpr Text kKfApplicationTemplate{14072,
                                             "forward\r\n"
                                             "global transaction sqlca\r\n"
                                             "global dynamicdescriptionarea sqlda\r\n"
                                             "global dynamicstagingarea sqlsa\r\n"
                                             "global error error\r\n"
                                             "global message message\r\n"
                                             "end forward\r\n"
                                             "\r\n"
                                             "global type %KFAPP% from application\r\n"
                                             " end type\r\n"
                                             "global %KFAPP% %KFAPP%\r\n"
                                             "\r\n"
                                             "on %KFAPP%.create\r\n"
                                             "appname = \"%KFAPP%\"\r\n"
                                             "sqlca = create transaction\r\n"
                                             "sqlda = create dynamicdescriptionarea\r\n"
                                             "sqlsa = create dynamicstagingarea\r\n"
                                             "error = create error\r\n"
                                             "message = create message\r\n"
                                             "end on\r\n"
                                             "\r\n"
                                             "on %KFAPP%.destroy\r\n"
                                             "destroy( sqlca )\r\n"
                                             "destroy( sqlda )\r\n"
                                             "destroy( sqlsa )\r\n"
                                             "destroy( error )\r\n"
                                             "destroy( message )\r\n"
                                             "end on\r\n"};
inline constexpr Text kKfAskReplaceQuery{14080, "Do you want to replace the query %KFQRY%?"};
inline constexpr Text kUlkEntryFailed{14600,
                                      "[An ULKA Error occured while attempting to compile/insert %EntryType% "
                                      "'%EntryName%']"};
// The texts of the interface's failure codes -1 to -15.
inline constexpr Text kUlkFailures[] = {
    {14601, "Invalid parameter list"},   {14602, "Duplicate operation"},     {14603, "Object not found"},
    {14604, "Bad library name"},         {14605, "Library list not set"},    {14606, "Library not in lib list"},
    {14607, "Library I/O error"},        {14608, "Object exists"},           {14609, "Invalid name"},
    {14610, "Buffer size is too small"}, {14611, "Compile error"},           {14612, "Link error"},
    {14613, "Current appl not set"},     {14614, "Object has no ancestors"}, {14615, "Object has no references"},
};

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
