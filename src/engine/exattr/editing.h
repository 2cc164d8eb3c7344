// What the extended-attribute dialogs do besides showing things: their shared settings, the check of a type, the texts
// of the value pickers, the objects that carry attributes with their labels, and the steps that take a dialog's rows
// into the set at OK. The rows are the dialogs' drafts: until OK the set holds nothing of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagram/drawing/font.h"
#include "engine/exattr/attribute_set.h"

namespace qv {

// ---- Settings of the dialogs, read once

bool ExaGetSortName();  // The lists by name, else by type.
void ExaSetSortName(bool byName);
bool ExaGetDispName();  // Objects by name, else by code.
void ExaSetDispName(bool byName);

// ---- Types

// The pseudo types, then each type that a constant or a definition uses, once.
std::vector<std::string> ExaTypeList(const ExaAttributeSet& set);

struct ExaTypeCheck {
    std::string type;               // Cleaned of blanks; a pseudo type in its proper spelling.
    const Text* refusal = nullptr;  // What to tell the user when it is refused.
};

// A parenthesised type must be a pseudo type or one that `listed` holds already, unless `forced` (Ctrl held).
ExaTypeCheck ExaCheckType(std::string_view typed, std::span<const std::string> listed, bool forced);

// ---- The pickers behind "..."

enum class ExaPicker { None, Color, Font, FontName, FontSize, FontStyle, File, Path };

ExaPicker ExaPickerOf(std::string_view type);
// The font that the fonts dialog starts from, and the value that a chosen font gives.
FntSpec ExaFontOfText(ExaPicker picker, std::string_view text);
std::string ExaTextOfFont(ExaPicker picker, const FntSpec& font);

// ---- Objects

// A column or an index reads as TABLE.COLUMN. An object without a name shows its code.
std::string ExaObjectLabel(const ExaObjectType& type, const ObjHeader& object, bool byName);
// The model alone for a model-level type; else the root's live objects of the class, in the order of their labels.
std::vector<ObjHeader*> ExaListObjects(const ExaAttributeSet& set, const ExaObjectType& type, bool byName);

struct ExaReference {
    std::string label;
    ExaValueText value;
};

// The objects that hold a value of the definition, deleted ones that still exist included, by label.
std::vector<ExaReference> ExaListReferences(const ExaAttributeSet& set, const ExaAttribute& definition, bool byName);

// ---- Rows of the constants dialog

struct ExaConstantRow {
    int32_t id = 0;  // Of its constant; 0 for a row that has none yet.
    NameText name;
    ExaTypeText type;
    ExaValueText value;
    bool reserved = false;
    bool changed = false;  // Added or edited since the rows were filled.
};

ExaConstant* ExaFindConstantById(ExaAttributeSet& set, int32_t id);
std::vector<ExaConstantRow> ExaConstantRows(const ExaAttributeSet& set);

// Defaults and values that hold the constant's name take the new name, or its value when its type changes.
void ExaRenameConstantRefs(ExaAttributeSet& set, const ExaConstant& constant, std::string_view newName,
                           std::string_view newType);
// Defaults and values that hold the constant's name take its value.
void ExaReplaceConstantRefs(ExaAttributeSet& set, const ExaConstant& constant);
// Renames and deletions are worked out from the names stored before any of them, so that constants may swap names.
void ExaApplyConstantRows(ExaAttributeSet& set, std::span<const ExaConstantRow> rows,
                          std::span<const ExaConstantRow> removed);

// ---- Rows of the definitions dialog

struct ExaDefRow {
    int32_t id = 0;  // Of its definition; 0 for a row that has none yet.
    NameText name;
    ExaTypeText type;
    LabelText label;
    ExaValueText defaultValue;
    bool hasValues = false;
    bool reserved = false;
    bool changed = false;
};

ExaAttribute* ExaFindDefById(ExaAttributeSet& set, int32_t id);
std::vector<ExaDefRow> ExaDefRows(const ExaAttributeSet& set, int32_t objectType);

// The object type of the rows and, when it has one, the type whose attributes are their twins.
struct ExaDefScope {
    int32_t objectType = 0;
    int32_t twinType = 0;
};

// A changed or deleted attribute changes or deletes its twin, the twin type's attribute of the same stored name.
void ExaApplyDefRows(ExaAttributeSet& set, ExaDefScope scope, std::span<const ExaDefRow> rows,
                     std::span<const ExaDefRow> removed);

// ---- Rows of the values dialog

struct ExaValueRow {
    int32_t definitionId = 0;
    NameText name;
    ExaTypeText type;
    LabelText label;
    ExaValueText text;    // As edited.
    ExaValueText filled;  // When the row was filled: the object's value, or the default.
    bool Changed() const { return text != filled; }
};

std::vector<ExaValueRow> ExaValueRows(const ExaAttributeSet& set, const ObjHeader& object);

enum class ExaRowsToApply { All, Changed };

// Stores the texts as typed; one equal to the default removes the object's value. The model is modified when a value
// is kept, also an unchanged one, or when anything changed.
void ExaApplyValueRows(ExaAttributeSet& set, ObjHeader& object, std::span<const ExaValueRow> rows,
                       ExaRowsToApply which = ExaRowsToApply::All);

// ---- The default attribute file

// Takes the choice of the default file. Nothing when the file cannot be read or holds no attributes, which has been
// reported; else whether a new file was named or its use switched on.
std::optional<bool> ExaChooseDefaultFile(std::string_view setCode, std::string_view path, bool use);
// Offers to import the default file now, when it is in use. True after an import.
bool ExaOfferDefaultFileImport(ExaAttributeSet& set);

}  // namespace qv
