// The texts that conceptual and physical models share.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The names between percent signs stand for values put in when the text is shown, so a new wording
// must keep their spelling.
inline constexpr Text kReplaceExistingObject{
    1122, "%@CTHE% %@CLSSNAME% \"%@OBJTCODE%\" already exists. Do you want to replace it ?"};

// These four follow the order of kRuleTypes.
inline constexpr Text kRuleTypeDefinition{1210, "Definition"};
inline constexpr Text kRuleTypeFact{1211, "Fact"};
inline constexpr Text kRuleTypeValidation{1212, "Validation"};
inline constexpr Text kRuleTypeFormula{1213, "Formula"};

inline constexpr Text kPrecisionNotBelowLength{1507, "The maximum length must be greater than the decimal precision."};
// Yes keeps the type as it was typed, although the generation will pass it on untranslated.
inline constexpr Text kKeepNonStandardDataType{
    1620,
    "\"%DATATYPE%\" is not a valid Q-Vantelor data type. It will not be translated for your target database during "
    "the PDM generation.Do you want to keep it ?"};

inline constexpr Text kChooseModelToLoad{26001, "Choose the Name of Model to be Loaded"};
inline constexpr Text kChooseModelToSave{26002, "Choose the Name of Model to be Saved"};
inline constexpr Text kChooseModelToDelete{26003, "Choose the Name of Model to be Deleted"};
inline constexpr Text kAskSaveChanges{26010,
                                      "Model \"%@MODLNAME%\" has been changed. Do you want to save current changes ?"};
inline constexpr Text kUnknownFileFormat{26011, "Unknown file format !"};
// A save writes the whole file anew and merges nothing, hence the warning about losing the other
// writer's work.
inline constexpr Text kAskReplaceChangedFile{
    26050,
    "The file '%@FILENAME%' has been written by another window or program since this window read or last saved it. "
    "Do you want to replace it, and lose what was written there ?"};
// Goes with ReadOutcome::Converted. MdlSaveFile refuses a model without a file, so the next save
// has to choose a path.
inline constexpr Text kObjectsLeftOut{
    26012,
    "The file is damaged: %@LEFTOUT% objects that refer to objects missing from it have been left out. The model is "
    "open without a file name, so that saving it cannot replace the file."};
// MdlWriteStream writes the end mark last, so a file can lack it even though each table before it
// was read in full.
inline constexpr Text kFileCutShort{
    26013,
    "The file %@FILENAME% seems cut short: it lacks the mark that ends every saved model, so what follows its last "
    "table may be lost. The model is open without a file name, so that saving it cannot replace the file."};
// No is not a refusal here: links still get their symbols, so the caller must not treat it as a
// cancel.
inline constexpr Text kAskDefaultSymbols{
    26022,
    "Do you want to generate default symbols for all objects without symbols ? Select \"Yes\" to generating symbols "
    "for all such objects. Select \"No\" to only generate symbols for links."};

}  // namespace qv::text
