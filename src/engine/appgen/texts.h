// The texts of the application generator. The variable names are what templates write between "_%" and "%_".
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The generator's section of the program's settings file and its keys; setup writes the first three.
inline constexpr Text kAgnSettingsSection{6001, "KF-Gen"};
inline constexpr Text kAgnVariableType{6002, "(Template)"};
inline constexpr Text kAgnServerCommandKey{6003, "KFLinkServer"};
inline constexpr Text kAgnProfileFileKey{6114, "DatabaseProfileINI"};
inline constexpr Text kAgnTemplateLibraryKey{6100, "TemplateLibrary"};
inline constexpr Text kAgnApplicationLibraryKey{6101, "ApplicationLibrary"};
inline constexpr Text kAgnMenuLibraryKey{6102, "MenuLibrary"};
inline constexpr Text kAgnWindowLibraryKey{6103, "WindowLibrary"};
inline constexpr Text kAgnViewPanelLibraryKey{6104, "ViewPanelLibrary"};
inline constexpr Text kAgnProfileNameKey{6105, "DatabaseProfile"};
inline constexpr Text kAgnSubModelKey{6115, "SubModel"};
inline constexpr Text kAgnComparisonFileKey{6116, "ComparisonFile"};
inline constexpr std::string_view kAgnAdditionalLibrariesKey = "AdditionalLibraries";
// The names of the standard templates, in their order.
inline constexpr Text kAgnApplicationTemplateKey{6106, "ApplicationTemplate"};
inline constexpr Text kAgnFirstMenuTemplateKey{6107, "FirstMenuTemplate"};
inline constexpr Text kAgnSecondMenuTemplateKey{6108, "SecondMenuTemplate"};
inline constexpr Text kAgnMainWindowTemplateKey{6109, "MainWindowTemplate"};
inline constexpr Text kAgnTableTemplateKey{6110, "TableTemplate"};
inline constexpr Text kAgnViewTemplateKey{6111, "ViewTemplate"};
inline constexpr Text kAgnReferenceTemplateKey{6112, "ReferenceTemplate"};

// The roles of the standard templates, for message 6200.
inline constexpr Text kAgnApplicationTemplateRole{6120, "application template"};
inline constexpr Text kAgnFirstMenuTemplateRole{6121, "first menu's template"};
inline constexpr Text kAgnSecondMenuTemplateRole{6122, "second menu's template"};
inline constexpr Text kAgnMainWindowTemplateRole{6123, "main window's template"};
inline constexpr Text kAgnTableTemplateRole{6124, "tables' window template"};
inline constexpr Text kAgnViewTemplateRole{6125, "views' window template"};
inline constexpr Text kAgnReferenceTemplateRole{6126, "references' window template"};

// The roles of the standard libraries, for message 6200.
inline constexpr Text kAgnTemplateLibraryRole{6127, "template library"};
inline constexpr Text kAgnApplicationLibraryRole{6128, "application library"};
inline constexpr Text kAgnMenuLibraryRole{6129, "menu library"};
inline constexpr Text kAgnWindowLibraryRole{6130, "window library"};
inline constexpr Text kAgnViewPanelLibraryRole{6131, "ViewPanel library"};
inline constexpr Text kAgnProfileNameRole{6132, "database profile"};

inline constexpr Text kAgnMissingSetting{6200,
                                         "The %GenObject% of the %GenClass% is not set: the application cannot be "
                                         "generated. Set it in the generation options or in the settings."};
// The variables that messages use.
inline constexpr Text kAgnObjectVariable{6396, "GenObject"};
inline constexpr Text kAgnClassVariable{6397, "GenClass"};
inline constexpr Text kAgnKindVariable{6395, "GenKind"};
inline constexpr Text kAgnOtherObjectVariable{6394, "GenOtherObject"};
inline constexpr Text kAgnOtherKindVariable{6392, "GenOtherKind"};

// Window names that two windows share, or that a window shares with the main window.
inline constexpr Text kAgnAskSharedWindowName{6216,
                                              "Two windows are named %GenObject%: the window of the %GenKind% "
                                              "%GenClass% and the window of the %GenOtherKind% %GenOtherObject%. "
                                              "Keep these names?"};
inline constexpr Text kAgnAskMainWindowName{6217,
                                            "The window of the %GenKind% %GenClass% is named %GenObject%, as the "
                                            "main window is. Keep this name?"};
inline constexpr Text kAgnSharedWindowName{6218,
                                           "Two windows are named %GenObject%: the window of the %GenKind% "
                                           "%GenClass% and the window of the %GenOtherKind% %GenOtherObject%. Give "
                                           "each window a name of its own before generating."};
inline constexpr Text kAgnMainWindowName{6219,
                                         "The window of the %GenKind% %GenClass% is named %GenObject%, as the main "
                                         "window is. Give it a name of its own before generating."};

// The variables the generator sets itself, in the order they are looked up.
inline constexpr Text kAgnTableLabel{6300, "TableLabel"};
inline constexpr Text kAgnTableCode{6301, "TableCode"};
inline constexpr Text kAgnTableName{6302, "TableName"};
inline constexpr Text kAgnViewLabel{6303, "ViewLabel"};
inline constexpr Text kAgnViewCode{6304, "ViewCode"};
inline constexpr Text kAgnViewName{6305, "ViewName"};
inline constexpr Text kAgnReferenceCode{6306, "ReferenceCode"};
inline constexpr Text kAgnReferenceName{6307, "ReferenceName"};
inline constexpr Text kAgnModelCode{6308, "ModelCode"};
inline constexpr Text kAgnModelName{6309, "ModelName"};
inline constexpr Text kAgnWindowLibrary{6310, "WindowLibrary"};
inline constexpr Text kAgnViewPanelLibrary{6311, "ViewPanelLibrary"};
inline constexpr Text kAgnViewPanel{6312, "ViewPanel"};
inline constexpr Text kAgnMasterViewPanel{6313, "MasterViewPanel"};
inline constexpr Text kAgnDetailViewPanel{6314, "DetailViewPanel"};
inline constexpr Text kAgnWindowTitle{6315, "WindowTitle"};
inline constexpr Text kAgnDatabaseProfile{6316, "DatabaseProfile"};
inline constexpr Text kAgnApplicationTitle{6317, "ApplicationTitle"};
inline constexpr Text kAgnFirstMenu{6318, "FirstMenu"};
inline constexpr Text kAgnGetItems{6319, "GetItems"};
inline constexpr Text kAgnKeyNames{6320, "KeyNames"};
inline constexpr Text kAgnDetailKeyNames{6321, "DetailKeyNames"};
inline constexpr Text kAgnKeyTypes{6322, "KeyTypes"};
inline constexpr Text kAgnApplicationName{6323, "ApplicationName"};
inline constexpr Text kAgnProfileFile{6324, "ProfileFile"};
inline constexpr Text kAgnMainWindow{6325, "MainWindow"};

// The generation pass: its lines in the Messages window and its question.
inline constexpr Text kAgnApplicationStep{6137, "application"};
inline constexpr Text kAgnWindowStep{6138, "window"};
inline constexpr Text kAgnMenuStep{6139, "menu"};
inline constexpr Text kAgnPassBegins{6201, "The generation of the application begins."};
inline constexpr Text kAgnStartingServer{6202, "Starting the generation server..."};
inline constexpr Text kAgnSettingLibraries{6203, "Setting the libraries of the application..."};
inline constexpr Text kAgnServerNotStarted{6204, "The generation server or the libraries could not be set up."};
inline constexpr Text kAgnPassEndedWithFailures{6205, "The generation has ended; some steps failed."};
inline constexpr Text kAgnPassEnded{6206, "The generation has ended."};
inline constexpr Text kAgnGenerating{6208, "Generating the %GenKind% %GenObject%..."};
inline constexpr Text kAgnStepFailed{6209, "The %GenKind% %GenObject% could not be generated."};
inline constexpr Text kAgnAskContinue{6212,
                                      "The %GenKind% %GenObject% could not be generated. Go on with the next one?"};
inline constexpr Text kAgnPassCancelled{6221, "The generation was cancelled."};

// The first line of a ViewPanel request whose style the settings do not name.
inline constexpr Text kAgnDefaultRequestHeader{6230, "DEFAULT"};
// The section of the database-profile settings file that holds each application's libraries.
inline constexpr Text kAgnLibraryPathSection{6113, "Libraries"};

// Lines of the Messages window while ViewPanels are made.
inline constexpr Text kAgnTableWithoutKey{6213, "The table %TableCode% has no primary key: its ViewPanel has no key."};
inline constexpr Text kAgnViewWithoutKey{6214,
                                         "The view %ViewCode% shows no primary key column of its first table: its "
                                         "ViewPanel has no key."};

// The tool's names of the types of values, by type class from 80: the get-item calls and the retrieval arguments.
inline constexpr Text kAgnTypeOther{6400, "string"};
inline constexpr Text kAgnTypeNumber{6401, "number"};
inline constexpr Text kAgnTypeDate{6402, "date"};
inline constexpr Text kAgnTypeTime{6403, "time"};
inline constexpr Text kAgnTypeDateTime{6404, "datetime"};

// The names of the ViewPanel notation that the generator works on; the generation server writes the same.
inline constexpr Text kAgnSyntaxMain{6500, "viewpanel"};
inline constexpr Text kAgnSyntaxStatement{6501, "select"};
inline constexpr Text kAgnSyntaxColumn{6502, "column"};
inline constexpr Text kAgnSyntaxColumnName{6503, "name"};
inline constexpr Text kAgnSyntaxDatabaseName{6504, "dbname"};
inline constexpr Text kAgnSyntaxPresentation{6505, "presentation"};
inline constexpr Text kAgnSyntaxNested{6506, "sort"};
inline constexpr Text kAgnSyntaxBounds{6507, "bounds"};

}  // namespace qv::text
