// The texts of the extended attributes.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

inline constexpr Text kExaPseudoTypes[] = {
    {26701, "(String)"},   {26702, "(Integer)"},   {26703, "(Float)"}, {26704, "(Hex)"},  {26705, "(Date)"},
    {26706, "(Time)"},     {26707, "(Boolean)"},   {26708, "(Color)"}, {26709, "(Font)"}, {26710, "(FontName)"},
    {26711, "(FontSize)"}, {26712, "(FontStyle)"}, {26713, "(File)"},  {26714, "(Path)"},
};

inline constexpr Text kExaChooseImport{26722, "Choose the Attribute Definition File to Import"};
inline constexpr Text kExaChooseExport{26723, "Choose the Attribute Definition File to Export"};
inline constexpr Text kExaImported{26724,
                                   "Attributes defined in the file %@FILENAME% have been successfully imported."};
inline constexpr Text kExaAskReplaceConstant{26725,
                                             "A constant '%NAME%' of type '%TYPE%' already exists. Do you want to "
                                             "replace its old value '%OLD%' by the new value '%NEW%' ?"};
inline constexpr Text kExaAskReplaceAttribute{
    26726, "An attribute '%NAME%' already exists. Do you want to replace its values ?"};
inline constexpr Text kExaNoAttributes{26758, "The file %@FILENAME% does not seem to contain any attributes."};
inline constexpr Text kExaCannotImport{
    26759, "The file %@FILENAME% does not seem to contain any attributes. Can not import attributes."};

}  // namespace qv::text
