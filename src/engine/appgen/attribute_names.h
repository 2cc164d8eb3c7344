// The generator's settings of a model and its objects: extended attributes that kestrelf.exa defines, with their
// defaults there, for the model (33), tables (34), views (46) and references (36).
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The model.
inline constexpr Text kAgnAttrTemplateLibrary{10101, "KF_TemplateLibrary"};
// The wording is the key by which an attribute's value is looked up in a model's attribute set. It
// has to equal the name in the definition, or the lookup misses the value.
inline constexpr Text kAgnAttrApplicationLibrary{10102, "KF_ApplicationLibrary"};
inline constexpr Text kAgnAttrMenuLibrary{10103, "KF_MenuLibrary"};
inline constexpr Text kAgnAttrWindowLibrary{10104, "KF_WindowLibrary"};
inline constexpr Text kAgnAttrViewPanelLibrary{10105, "KF_ViewPanelLibrary"};
inline constexpr Text kAgnAttrGenerateApplication{10106, "KF_GenerateApplication"};
inline constexpr Text kAgnAttrDatabaseProfile{10107, "KF_DatabaseProfile"};
inline constexpr Text kAgnAttrProfileFile{10108, "KF_ProfileFile"};
inline constexpr Text kAgnAttrApplicationTitle{10109, "KF_ApplicationTitle"};
inline constexpr Text kAgnAttrApplicationName{10110, "KF_ApplicationName"};
inline constexpr Text kAgnAttrMainWindowName{10111, "KF_MainWindowName"};
inline constexpr Text kAgnAttrFirstMenuName{10112, "KF_FirstMenuName"};
inline constexpr Text kAgnAttrSecondMenuName{10113, "KF_SecondMenuName"};
// This and the next three keep the names of standard templates. AgnLoadTemplates reads them from
// the model first, and fills an empty one from the user's settings.
inline constexpr Text kAgnAttrApplicationTemplate{10114, "KF_ApplicationTemplate"};
inline constexpr Text kAgnAttrFirstMenuTemplate{10115, "KF_FirstMenuTemplate"};
inline constexpr Text kAgnAttrSecondMenuTemplate{10116, "KF_SecondMenuTemplate"};
inline constexpr Text kAgnAttrMainWindowTemplate{10117, "KF_MainWindowTemplate"};
inline constexpr Text kAgnAttrMenuMode{10118, "KF_MenuMode"};
inline constexpr Text kAgnAttrGenerateFirstMenu{10119, "KF_GenerateFirstMenu"};
inline constexpr Text kAgnAttrGenerateSecondMenu{10120, "KF_GenerateSecondMenu"};
inline constexpr Text kAgnAttrWindowItemsPosition{10121, "KF_WindowItemsPosition"};
inline constexpr Text kAgnAttrSelectionMode{10122, "KF_SelectionMode"};

// Tables, views and references.
inline constexpr Text kAgnAttrGenerateWindow{10131, "KF_GenerateWindow"};
// Values on tables, views and references take part in the comparison with a model file: a changed
// one puts its object on the list of changed objects. The model's own attributes above are not
// compared.
inline constexpr Text kAgnAttrWindowName{10132, "KF_WindowName"};
inline constexpr Text kAgnAttrWindowTitle{10133, "KF_WindowTitle"};
// Its default is kept separately for tables, views and references, and serves as the standard
// window template of that class.
inline constexpr Text kAgnAttrWindowTemplate{10134, "KF_WindowTemplate"};
// Worded KF_WindowLib, not KF_WindowLibrary as for the model: two different attributes, which must
// not be exchanged.
inline constexpr Text kAgnAttrObjectWindowLibrary{10135, "KF_WindowLib"};
inline constexpr Text kAgnAttrMenuItemText{10137, "KF_MenuItemText"};
inline constexpr Text kAgnAttrViewPanelName{10138, "KF_ViewPanelName"};
inline constexpr Text kAgnAttrViewPanelStyle{10139, "KF_ViewPanelStyle"};
inline constexpr Text kAgnAttrViewPanelKeep{10140, "KF_ViewPanelKeep"};
// Differs in the same way from the model's KF_ViewPanelLibrary.
inline constexpr Text kAgnAttrObjectViewPanelLibrary{10141, "KF_ViewPanelLib"};
inline constexpr Text kAgnAttrMarked{10142, "KF_Marked"};

// References.
inline constexpr Text kAgnAttrMasterOwnSettings{10151, "KF_MasterOwnSettings"};
// A whole number, the key of the view that stands in for the parent table. With 0, or a key that
// no view has, the parent itself is the master.
inline constexpr Text kAgnAttrMasterObject{10152, "KF_MasterObject"};
inline constexpr Text kAgnAttrMasterViewPanel{10153, "KF_MasterViewPanel"};
inline constexpr Text kAgnAttrMasterStyle{10154, "KF_MasterStyle"};
inline constexpr Text kAgnAttrMasterKeep{10155, "KF_MasterKeep"};
inline constexpr Text kAgnAttrMasterLibrary{10156, "KF_MasterLibrary"};
inline constexpr Text kAgnAttrDetailViewPanel{10157, "KF_DetailViewPanel"};
inline constexpr Text kAgnAttrDetailStyle{10158, "KF_DetailStyle"};
inline constexpr Text kAgnAttrDetailKeep{10159, "KF_DetailKeep"};
inline constexpr Text kAgnAttrDetailLibrary{10160, "KF_DetailLibrary"};
// The same for the detail side, where the child table is the fallback.
inline constexpr Text kAgnAttrDetailObject{10161, "KF_DetailObject"};

}  // namespace qv::text
