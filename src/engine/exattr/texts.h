// The texts of the extended attributes.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The ids run without a gap in the order of the entries, so the entry at index i has id 26701 + i:
// "(Color)" at index 7 is 26708. An entry put in the middle would break that relation for those
// after it.
inline constexpr Text kExaPseudoTypes[] = {
    {26701, "(String)"},   {26702, "(Integer)"},   {26703, "(Float)"}, {26704, "(Hex)"},  {26705, "(Date)"},
    {26706, "(Time)"},     {26707, "(Boolean)"},   {26708, "(Color)"}, {26709, "(Font)"}, {26710, "(FontName)"},
    {26711, "(FontSize)"}, {26712, "(FontStyle)"}, {26713, "(File)"},  {26714, "(Path)"},
};

inline constexpr Text kExaAskCreateType{26720, "Data type '%TYPE%' does not exist. Do you want to create it ?"};
inline constexpr Text kExaAskUseConstant{26721, "Do you want to replace the value '%VALE%' by an existing constant ?"};
inline constexpr Text kExaChooseDefaultFile{26728, "Choose the default attribute definition file"};
// Placeholders come in two spellings, with and without "@" after the first percent sign. A change
// of wording has to keep the spelling and the name as they are, or the value no longer finds its
// place.
inline constexpr Text kExaAskImportDefaultFile{26729,
                                               "Do you want to import the attributes defined in the file %@FILENAME% "
                                               "now ?"};
// A clash takes both the name and the type, so the wording gives both. The attribute text below
// names only the name.
inline constexpr Text kExaSameConstant{26752,
                                       "A constant of same name ('%NAME%') and same type ('%TYPE%') already exists. "
                                       "Please choose another name."};
inline constexpr Text kExaSameAttribute{
    26754, "An attribute of same name ('%NAME%') already exists. Please choose another name."};
inline constexpr Text kExaTypeMustBeEntered{26755, "The data type must be entered."};
inline constexpr Text kExaTypeInvalid{26756, "The data type is invalid."};
inline constexpr Text kExaTypeUnknown{26757, "The standard data type is not known."};
inline constexpr Text kExaReservedConstantName{26760, "The reserved constant name should not be modified."};
inline constexpr Text kExaReservedConstantType{26761, "The reserved constant type should not be modified."};
inline constexpr Text kExaReservedAttributeName{26762, "The reserved attribute name should not be modified."};
inline constexpr Text kExaReservedAttributeType{26763, "The reserved attribute type should not be modified."};

// The ids do not follow the order of declaration: 26722 to 26726 stand here, after 26766 above.
// Look through both groups before giving a new text a number.
inline constexpr Text kExaChooseImport{26722, "Choose the Attribute Definition File to Import"};
inline constexpr Text kExaChooseExport{26723, "Choose the Attribute Definition File to Export"};
inline constexpr Text kExaImported{26724,
                                   "Attributes defined in the file %@FILENAME% have been successfully imported: "
                                   "%@DEFINITIONS% definitions and %@CONSTANTS% constants."};
inline constexpr Text kExaAskReplaceConstant{26725,
                                             "A constant '%NAME%' of type '%TYPE%' already exists. Do you want to "
                                             "replace its old value '%OLD%' by the new value '%NEW%' ?"};
inline constexpr Text kExaAskReplaceAttribute{
    26726, "An attribute '%NAME%' already exists. Do you want to replace its values ?"};
inline constexpr Text kExaNoAttributes{26758, "The file %@FILENAME% does not seem to contain any attributes."};
// It opens with the same sentence as the text before it but has its own id, so a change to that
// sentence has to be made in both.
inline constexpr Text kExaCannotImport{
    26759, "The file %@FILENAME% does not seem to contain any attributes. Can not import attributes."};

}  // namespace qv::text
