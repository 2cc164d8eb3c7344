// The texts of the application generator. The variable names are what templates write between "_%" and "%_".
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kAgnVariableType{6002, "(Template)"};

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

}  // namespace qv::text
