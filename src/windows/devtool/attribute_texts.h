// The texts of the edition's attribute dialogs.
#pragma once

#include <string_view>

#include "engine/core/text_id.h"
#include "windows/devtool/attribute_dialog_ids.h"

namespace qv::text {

// The edit-style kinds in the order of the tool's lists, then every kind.
inline constexpr Text kKfEditKindNames{5006,
                                       "Drop-Down List\nDrop-Down ViewPanel\nCheck Box\nRadio Buttons\nEdit "
                                       "Mask\nEdit\n(Any Kind)"};

// The generator's setting that lists the presentation styles of ViewPanels, as words.
inline constexpr Text kKfFormListKey{6118, "PresentationStyles"};

// A popup of the Dictionary menu.
inline constexpr std::string_view kKfAttributeMenu = "&Kestrelforge Attributes";
inline constexpr Text kKfChooseProfilesFile{14005, "Select Database Profiles .INI file"};
inline constexpr Text kKfProfilesFileFilter{14006, "INI Files (*.ini)|*.ini|All (*.*)|*.*|"};
inline constexpr Text kKfPathTooLong{10190, "A library path can have at most 80 characters."};

// What a validation rule may be written with, offered for insertion, one a line.
inline constexpr Text kKfRuleItems{5007,
                                   "@column\nand\nor\nnot\n>\n<\n>=\n<=\n=\n<>\nbetween  and \nin ()\nlike ''\nis "
                                   "null\nis not null"};

inline constexpr Text kKfAttributeMenuItems[] = {
    {IDM_KF_EDIT_STYLES, "&Edit Styles ..."},        {IDM_KF_MODEL_ATTRIBUTES, "&Model ..."},
    {IDM_KF_TABLE_ATTRIBUTES, "&Table ..."},         {IDM_KF_VIEW_ATTRIBUTES, "&View ..."},
    {IDM_KF_REFERENCE_ATTRIBUTES, "&Reference ..."}, {IDM_KF_COLUMN_ATTRIBUTES, "&Column ..."},
    {IDM_KF_DOMAIN_ATTRIBUTES, "&Domain ..."},
};

// After a separator.
inline constexpr Text kKfStyleMenuItems[] = {
    {IDM_KF_FORMATS, "Display &Formats ..."},
    {IDM_KF_VALID_RULES, "Validation R&ules ..."},
};

inline constexpr Text kKfAttributeCommandLines[] = {
    {IDM_KF_EDIT_STYLES, "Edit the Kestrelforge edit styles of the model"},
    {IDM_KF_MODEL_ATTRIBUTES, "Edit how the Kestrelforge application of the model is generated"},
    {IDM_KF_TABLE_ATTRIBUTES, "Edit the Kestrelforge attributes of the tables and how their windows are generated"},
    {IDM_KF_VIEW_ATTRIBUTES, "Edit how the Kestrelforge windows of the views are generated"},
    {IDM_KF_REFERENCE_ATTRIBUTES, "Edit how the Kestrelforge windows of the references are generated"},
    {IDM_KF_COLUMN_ATTRIBUTES, "Edit the Kestrelforge attributes of the columns"},
    {IDM_KF_DOMAIN_ATTRIBUTES, "Edit the Kestrelforge attributes of the domains"},
    {IDM_KF_FORMATS, "Edit the display formats of the model's Kestrelforge library"},
    {IDM_KF_VALID_RULES, "Edit the validation rules of the model's Kestrelforge library"},
};

}  // namespace qv::text
