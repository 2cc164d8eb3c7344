/*
 * Carries the development tool's formats, edit styles, validation rules and column settings into
 * the model's extended attributes. Formats and styles are first registered under their file ids,
 * and property rows then fill them in; a style's kind has to come before its other properties,
 * which are matched by that kind. Domain settings are gathered apart, completed from the parent
 * domain, and written to a column at the end. That last step finds formats, styles, defaults and
 * rules through the context, so all of them must have been read by then.
 */
#include "engine/import/kf_attributes.h"

#include <cmath>

#include "engine/core/strings.h"
#include "engine/exattr/attribute_set.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/objects.h"

namespace qv {
namespace {

using namespace erx;

constexpr std::size_t kStyleTextLength = 254;
constexpr std::size_t kDomainTextLength = 80;

// The keywords of the tool's objects and properties.
constexpr std::string_view kFormatObject = "CP_DFM";
constexpr std::string_view kEditStyleObject = "CP_EST";
constexpr std::string_view kFormatText = "DF_FOR";
constexpr std::string_view kFormatType = "DF_TYP";
constexpr std::string_view kStyleKind = "ES_TYP";
constexpr std::string_view kValueList = "ES_VLD";

ExaAttributeSet& SetOf(ErxImportContext& context) {
    return ExaCreatePdmSet(context.model);
}

// Negative numbers are written as their unsigned 32-bit value: -1 becomes "4294967295".
std::string Unsigned(int32_t value) {
    return std::to_string(static_cast<uint32_t>(value));
}

// The result is one character long for any code: 65 gives "A", and 0 gives a string holding a NUL
// character, not an empty string.
std::string Character(int32_t code) {
    return std::string(1, static_cast<char>(code));
}

// ---- Edit styles

KfEditStyle& CloneStyleRecord(ErxImportContext& context, const KfEditStyle& head, int16_t sequence) {
    // Flag, text and reserved text are not copied from the head, but the type is, so the head
    // needs its type before any record is cloned. Pointers to earlier records are kept in the
    // context while new ones are made here, so the library must not move its records.
    KfEditStyle& row = KfCreateEditStyle(SetOf(context).styles);
    row.type = head.type;
    row.counter = head.counter;
    row.sequence = sequence;
    row.name = head.name;
    return row;
}

struct KindOfFile {
    int32_t code;  // ES_TYP's value.
    KfEditStyleKind kind;
    int fixedRows;  // Records 2 and 3, or 2 only.
};

// Radio buttons and lists have no fixed rows; their further records come from the value list, and
// their second and third pointers stay null.
constexpr KindOfFile kKindsOfFile[] = {
    {0, KfEditStyleKind::CheckBox, 2},  {1, KfEditStyleKind::Radio, 0}, {2, KfEditStyleKind::List, 0},
    {3, KfEditStyleKind::ViewPanel, 2}, {4, KfEditStyleKind::Edit, 1},  {5, KfEditStyleKind::EditMask, 1},
};

void SetKind(ErxImportContext& context, ErxKfStyleEntry& style, int32_t code) {
    const auto found = std::ranges::find(kKindsOfFile, code, &KindOfFile::code);
    // An unknown code leaves the head unchanged and makes no fixed rows.
    if (found == std::end(kKindsOfFile)) return;
    KfEditStyle& head = *style.head;
    head.type = static_cast<int16_t>(found->kind);
    // This assigns the whole flag word, so bits set by properties read before the kind are lost.
    head.flag = KfEditStyleBaseFlag(found->kind);
    if (found->fixedRows >= 1) style.second = &CloneStyleRecord(context, head, 2);
    if (found->fixedRows >= 2) style.third = &CloneStyleRecord(context, head, 3);
    if (found->kind == KfEditStyleKind::EditMask) {
        // Three positions: the type digit, the focus mark and the accelerator, with a space for no
        // accelerator. The effects MaskType, MaskFocus and MaskAccelerator each overwrite one of
        // them. Record 2 exists at this point because the table gives an edit mask one fixed row.
        head.reserved = "00 ";
        style.second->reserved = "0";
    }
}

// What a property does to the style.
enum class Effect {
    Bit,            // ORs the bit into the head's flag word.
    Case,           // IVAL 27 sets the bit, 28 the lower-case bit.
    HeadNumber,     // The head's text is IVAL.
    HeadText,       // The head's text is SVAL.
    HeadCharacter,  // The head's reserved text is the character IVAL.
    HeadReservedNumber,
    SecondText,
    SecondCharacter,
    SecondFocus,   // Record 2's reserved text is "1".
    SecondNumber,  // Record 2's reserved text is IVAL.
    ThirdText,
    ThirdPercent,  // Record 3's reserved text is IVAL and "%".
    MaskType,      // The first reserved character is the type digit.
    MaskFocus,
    MaskAccelerator,
    RangeMinimum,
    RangeMaximum,
    Values,
};

// One rule for a property name within one style kind. The bit counts from the lowest, so 29 stands
// for 0x20000000; lowerBit matters only to the Case effect.
struct Property {
    KfEditStyleKind kind;
    std::string_view name;
    Effect effect;
    int bit = 0;
    int lowerBit = 0;
};

using K = KfEditStyleKind;
using E = Effect;

// Entries are found by kind and name together, which is why the value list stands here once for
// each kind that takes one. A view panel has no such entry, so a value list given to it is
// ignored.
constexpr Property kProperties[] = {
    {K::CheckBox, "ESC3D", E::Bit, 29},
    {K::CheckBox, "ESC3ST", E::Bit, 30},
    {K::CheckBox, "ESCSCL", E::Bit, 28},
    {K::CheckBox, "ESCLFT", E::Bit, 31},
    {K::CheckBox, kValueList, E::Values},
    {K::Radio, "ERS3D", E::Bit, 30},
    {K::Radio, "ESRSCL", E::Bit, 29},
    {K::Radio, "ESRLFT", E::Bit, 31},
    {K::Radio, "ESRACR", E::HeadNumber},
    {K::Radio, kValueList, E::Values},
    {K::List, "ESLREQ", E::Bit, 22},
    {K::List, "ESLNUL", E::Bit, 23},
    {K::List, "ESLARR", E::Bit, 26},
    {K::List, "ESLLST", E::Bit, 27},
    {K::List, "ESLVSC", E::Bit, 28},
    {K::List, "ESLHSC", E::Bit, 29},
    {K::List, "ESLEDT", E::Bit, 30},
    {K::List, "ESLSRT", E::Bit, 31},
    {K::List, "ESLCAS", E::Case, 25, 24},
    {K::List, "ESLACC", E::HeadCharacter},
    {K::List, "ESLLIM", E::HeadNumber},
    {K::List, kValueList, E::Values},
    {K::ViewPanel, "ESDARR", E::Bit, 21},
    {K::ViewPanel, "ESDREQ", E::Bit, 22},
    {K::ViewPanel, "ESDNUL", E::Bit, 23},
    {K::ViewPanel, "ESDSPL", E::Bit, 24},
    {K::ViewPanel, "ESDHBR", E::Bit, 25},
    {K::ViewPanel, "ESDLST", E::Bit, 28},
    {K::ViewPanel, "ESDVSC", E::Bit, 29},
    {K::ViewPanel, "ESDHSC", E::Bit, 30},
    {K::ViewPanel, "ESDEDT", E::Bit, 31},
    {K::ViewPanel, "ESDCAS", E::Case, 27, 26},
    {K::ViewPanel, "ESDACC", E::SecondCharacter},
    {K::ViewPanel, "ESDLIM", E::HeadReservedNumber},
    {K::ViewPanel, "ESDWID", E::ThirdPercent},
    {K::ViewPanel, "ESDNAM", E::HeadText},
    {K::ViewPanel, "ESDDAT", E::SecondText},
    {K::ViewPanel, "ESDDSP", E::ThirdText},
    {K::Edit, "ESEREQ", E::Bit, 19},
    {K::Edit, "ESENUL", E::Bit, 20},
    {K::Edit, "ESERO", E::Bit, 21},
    {K::Edit, "ESEVAL", E::Bit, 22},
    {K::Edit, "ESECOD", E::Bit, 23},
    {K::Edit, "ESEVBR", E::Bit, 24},
    {K::Edit, "ESEHBR", E::Bit, 25},
    {K::Edit, "ESEBSC", E::Bit, 26},
    {K::Edit, "ESEHSC", E::Bit, 27},
    {K::Edit, "ESEPAS", E::Bit, 28},
    {K::Edit, "ESESEL", E::Bit, 29},
    {K::Edit, "ESECAS", E::Case, 31, 30},
    {K::Edit, "ESELIM", E::HeadNumber},
    {K::Edit, "ESEFOR", E::SecondText},
    {K::Edit, "ESEFOC", E::SecondFocus},
    {K::Edit, "ESEACC", E::HeadCharacter},
    {K::Edit, kValueList, E::Values},
    {K::EditMask, "ESMCOD", E::Bit, 27},
    {K::EditMask, "ESMRO", E::Bit, 28},
    {K::EditMask, "ESMSPN", E::Bit, 29},
    {K::EditMask, "ESMSKP", E::Bit, 30},
    {K::EditMask, "ESMREQ", E::Bit, 31},
    {K::EditMask, "ESMTYP", E::MaskType},
    {K::EditMask, "ESCREC", E::MaskFocus},
    {K::EditMask, "ESMACC", E::MaskAccelerator},
    {K::EditMask, "ESMFOR", E::HeadText},
    {K::EditMask, "ESMINC", E::SecondNumber},
    {K::EditMask, "ESMMIN", E::RangeMinimum},
    {K::EditMask, "ESMMAX", E::RangeMaximum},
    {K::EditMask, kValueList, E::Values},
};

// Changes one position and keeps the others, filling any gap with spaces: "00 " with '1' at 1
// becomes "01 ", and "0" with 'A' at 2 becomes "0 A".
void SetReservedCharacter(KfEditStyle& row, std::size_t at, char c) {
    std::string reserved(row.reserved.view());
    if (reserved.size() <= at) reserved.resize(at + 1, ' ');
    reserved[at] = c;
    row.reserved = reserved;
}

// The values of one property row. The effect decides which member counts: Values reads the id,
// number effects read the number, text effects the text. The text is a view and owns nothing.
struct PropertyRow {
    int32_t id;             // PHYS_OBJ_PROP_VALUE.
    int32_t number;         // IVAL.
    std::string_view text;  // SVAL.
};

// The value list of a rule: lines of a value, a tab and a label.
std::vector<std::pair<std::string_view, std::string_view>> ValueLines(std::string_view values) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    for (const std::string_view line : StrSplit(values, "\r\n")) {
        const std::size_t tab = line.find('\t');
        // A line without a tab is all value and has an empty label. Both parts are views into the
        // rule's text, which must outlive the list.
        lines.emplace_back(line.substr(0, tab), tab == std::string_view::npos ? "" : line.substr(tab + 1));
    }
    return lines;
}

// The id names a validation rule, so the rules must be in the context before style properties are
// read. An unknown rule, or one without values, adds nothing to the style.
void ReadValueList(ErxImportContext& context, ErxKfStyleEntry& style, int32_t ruleId) {
    const ErxRuleEntry* rule = context.rules.Find(ruleId);
    if (!rule || rule->valuesText.empty()) return;
    const auto lines = ValueLines(rule->valuesText);
    KfEditStyle& head = *style.head;
    const KfEditStyleKind kind = static_cast<KfEditStyleKind>(head.type);
    // A check box spreads its lines over fixed places: the first line's label becomes the head's
    // text and its value goes to record 2, the second value to record 3, the third to a new record
    // 4. From "Y", tab, "Active" and "N", tab, "Inactive" come head "Active", record 2 "Y" and
    // record 3 "N"; the labels after the first are not used.
    if (kind == KfEditStyleKind::CheckBox) {
        if (!lines.empty()) {
            if (style.second) style.second->text = lines[0].first;
            head.text = lines[0].second;
        }
        if (lines.size() > 1 && style.third) style.third->text = lines[1].first;
        if (lines.size() > 2) CloneStyleRecord(context, head, 4).text = lines[2].first;
        return;
    }
    // Other kinds get two records for each line, the label before the value. If the first sequence
    // is n, the first line takes n and n + 1, the second n + 2 and n + 3.
    int16_t sequence = KfCodeTableFirstSequence(kind);
    for (const auto& [value, label] : lines) {
        CloneStyleRecord(context, head, sequence++).text = label;
        CloneStyleRecord(context, head, sequence++).text = value;
    }
}

// Carries out one table entry on the style's records. The effects on records 2 and 3 check for
// null because those records exist only after SetKind has made them.
void ApplyProperty(ErxImportContext& context, ErxKfStyleEntry& style, const Property& property,
                   const PropertyRow& row) {
    KfEditStyle& head = *style.head;
    KfEditStyle* const second = style.second;
    KfEditStyle* const third = style.third;
    switch (property.effect) {
        case E::Bit: head.flag |= uint32_t{1} << property.bit; break;
        // For a list, 27 sets bit 25 and 28 sets bit 24; another number sets neither.
        case E::Case:
            if (row.number == 27) head.flag |= uint32_t{1} << property.bit;
            if (row.number == 28) head.flag |= uint32_t{1} << property.lowerBit;
            break;
        case E::HeadNumber: head.text = Unsigned(row.number); break;
        case E::HeadText: head.text = row.text; break;
        case E::HeadCharacter: head.reserved = Character(row.number); break;
        case E::HeadReservedNumber: head.reserved = Unsigned(row.number); break;
        case E::SecondText:
            if (second) second->text = row.text;
            break;
        case E::SecondCharacter:
            if (second) second->reserved = Character(row.number);
            break;
        case E::SecondFocus:
            if (second) second->reserved = "1";
            break;
        case E::SecondNumber:
            if (second) second->reserved = Unsigned(row.number);
            break;
        case E::ThirdText:
            if (third) third->text = row.text;
            break;
        case E::ThirdPercent:
            if (third) third->reserved = StrCat(Unsigned(row.number), "%");
            break;
        // Codes 80 to 84 become the digits '0' to '4', so 82 writes '2'. A code outside that range
        // keeps the digit already there.
        case E::MaskType:
            if (row.number >= 80 && row.number <= 84)
                SetReservedCharacter(head, 0, static_cast<char>('0' + row.number - 80));
            break;
        case E::MaskFocus: SetReservedCharacter(head, 1, '1'); break;
        case E::MaskAccelerator: SetReservedCharacter(head, 2, static_cast<char>(row.number)); break;
        // The minimum goes in front with a tab and the maximum behind with a tilde, so the rows
        // may come in either order: 1 and 9 give "1", a tab and "~9" both ways.
        case E::RangeMinimum:
            if (second) second->text = StrCat(row.text, "\t", second->text);
            break;
        case E::RangeMaximum:
            if (second) second->text = StrCat(second->text, "~", row.text);
            break;
        case E::Values: ReadValueList(context, style, row.id); break;
    }
}

// The kind property sets the style up; all others are looked up under the kind that the head has
// at that moment.
void ReadStyleProperty(ErxImportContext& context, std::string_view name, const PropertyRow& row,
                       ErxKfStyleEntry& style) {
    if (name == kStyleKind) {
        SetKind(context, style, row.number);
        return;
    }
    const std::optional<KfEditStyleKind> kind = KfEditStyleKindOf(style.head->type);
    if (!kind) return;
    // A kind and name pair stands in the table once at most, so a row has one effect or, when the
    // name belongs to another kind, none.
    for (const Property& property : kProperties) {
        if (property.kind == *kind && property.name == name) ApplyProperty(context, style, property, row);
    }
}

// ---- Domains and columns

struct DomainNumber {
    std::string_view property;
    int32_t ErxKfDomainAttributes::* field;
    bool isId;  // From CS_DOMAINPV_ID_VAL, else CS_DOMAINPV_INT_VAL.
};

constexpr std::string_view kJustifications[] = {"Left", "Right", "Center"};

// The justification written for a code: 23 to 25, or only to 24 for labels.
std::string_view Justification(int32_t code, int32_t highest) {
    // A code out of range, -1 for not set included, gives an empty text, which the column writer
    // does not store. With 24 as the highest, a label centred by 25 is therefore not written.
    return code >= 23 && code <= highest ? kJustifications[code - 23] : std::string_view();
}

// With two decimals.
std::string Size(int32_t value, bool isWidth) {
    // Rounding comes before the cut, which alone would only drop digits: a width of 100 is 0.578,
    // written as 0.58 and not 0.57.
    const std::string text = StrFromFloat(std::round(ErxKfConvertSize(value, isWidth) * 100) / 100);
    return text.substr(0, text.find('.') + 3);
}

}  // namespace

// Makes the empty format or the head of an edit style for an object row; only the name is known
// here, and ErxKfReadStyles adds the rest. False means that the row is of another type and nothing
// was made.
bool ErxKfRegisterStyleObject(ErxImportContext& context, const ErxRow& row) {
    const std::string_view type = row.Text(col::kPhysicalObjectType);
    const std::string_view name = StrTruncate(row.Text(col::kPhysicalObjectName), kMaxNameLength);
    const int32_t id = row.Number(col::kPhysicalObjectId);
    KfStyleLibraries& libraries = SetOf(context).styles;
    if (type == kFormatObject) {
        KfFormat& format = KfCreateFormat(libraries);
        format.name = name;
        // With a repeated id the second format is still made, but property rows reach the first,
        // since the index finds the entry added first.
        context.kfFormats.Add(id, &format);
    } else if (type == kEditStyleObject) {
        KfEditStyle& head = KfCreateEditStyle(libraries);
        head.name = name;
        // The head is record 1; the records cloned from it start at 2.
        head.sequence = 1;
        context.kfEditStyles.Add(id, {.head = &head});
    } else {
        return false;
    }
    MdlSetModified(context.model);
    return true;
}

// The result tells whether the row belongs to a format or an edit style, not whether it changed
// something: a row for an unregistered id is also answered with true.
bool ErxKfReadStyles(ErxImportContext& context, const ErxRow& row) {
    const std::string_view type = row.Text(col::kPhysicalObjectType);
    const int32_t id = row.Number(col::kPhysicalObjectId);
    const std::string_view property = row.Text(col::kPhysObjPropId);
    const PropertyRow values{row.Number(col::kPhysObjPropValue), row.Number(col::kPhysObjPropIval),
                             StrTruncate(row.Text(col::kPhysObjPropSval), kStyleTextLength)};
    if (type == kFormatObject) {
        KfFormat* const* format = context.kfFormats.Find(id);
        if (!format) return true;
        if (property == kFormatText) (*format)->text = values.text;
        // A format keeps the code itself as its type, unlike an edit mask, which stores a digit
        // made from it.
        if (property == kFormatType && values.number >= 80 && values.number <= 84) {
            (*format)->type = static_cast<int16_t>(values.number);
        }
        return true;
    }
    if (type != kEditStyleObject) return false;
    if (ErxKfStyleEntry* style = context.kfEditStyles.Find(id)) ReadStyleProperty(context, property, values, *style);
    return true;
}

// Adds the tool's rule to rule entries that are already in the context, so those must be read
// first. False means only that the file lacks the section; skipped rows do not count as failure.
bool ErxReadKfValidationRules(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kCsValidationRuleSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!ErxIs(row.Text(col::kCsValRuleType), kw::kVrSvr)) continue;
        ErxRuleEntry* entry = context.rules.Find(row.Number(col::kCsValRuleId));
        const bool hasClientRule = row.Number(col::kClientRule) != 0;
        // Only entries of client type 0 or 2 get a tool rule.
        if (!entry || (entry->clientType != 0 && entry->clientType != 2)) continue;
        // A rule needs either a client expression or a value list to be built from.
        if (!hasClientRule && entry->valuesText.empty()) continue;
        KfValidRule& rule = KfCreateValidRule(SetOf(context).styles);
        // The column writer reaches the rule through this pointer; where it stays null, no
        // validation attributes are written.
        entry->toolRule = &rule;
        rule.name = StrTruncate(row.Text(col::kCsValRuleName), kMaxNameLength);
        rule.message = StrTruncate(row.Text(col::kClientWarning), kStyleTextLength);
        if (rule.message.empty()) rule.message = text::kErxKfDefaultMessage.wording;
        rule.type = static_cast<int16_t>(80);
        // The client expression takes precedence over the value list. It is limited again after
        // rewriting, because each "@col" grows by three characters when it becomes "@column".
        rule.text = hasClientRule ? ErxKfRewriteColumnRef(StrTruncate(context.TextOf(row, col::kClientRule), 255),
                                                          kStyleTextLength)
                                  : ErxKfMakeListRule(entry->valuesText, kStyleTextLength);
    }
    return true;
}

// Takes one property row of a domain into its attributes; a row of an unlisted type changes
// nothing, and a later row of the same type replaces the earlier value.
void ErxKfReadDomainAttributes(const ErxRow& row, ErxKfDomainAttributes& attributes) {
    static constexpr DomainNumber kNumbers[] = {
        {"CD_PED", &ErxKfDomainAttributes::editStyleId, true},
        {"CD_PHT", &ErxKfDomainAttributes::height, false},
        {"CD_PMK", &ErxKfDomainAttributes::formatId, true},
        {"CD_PWD", &ErxKfDomainAttributes::width, false},
        {"CD_PJT", &ErxKfDomainAttributes::dataJustify, false},
        {"CD_PLP", &ErxKfDomainAttributes::labelJustify, false},
        {"CD_PHP", &ErxKfDomainAttributes::headerJustify, false},
        {"CD_KFM", &ErxKfDomainAttributes::bitmap, false},
        {"CD_PCS", &ErxKfDomainAttributes::textCase, false},
        {"CD_PIN", &ErxKfDomainAttributes::initialValueId, true},
    };
    static constexpr std::pair<std::string_view, std::string ErxKfDomainAttributes::*> kTexts[] = {
        {"CD_PCM", &ErxKfDomainAttributes::comment},
        {"CD_PHD", &ErxKfDomainAttributes::header},
        {"CD_PLB", &ErxKfDomainAttributes::label},
    };
    const std::string_view type = row.Text(col::kCsDomainpvType);
    for (const DomainNumber& number : kNumbers) {
        if (type != number.property) continue;
        attributes.*number.field = row.Number(number.isId ? col::kCsDomainpvIdVal : col::kCsDomainpvIntVal);
    }
    for (const auto& [property, field] : kTexts) {
        if (type != property) continue;
        // The text is limited twice because rewriting can lengthen it: "%AttDef" has 7 characters,
        // its replacement 13.
        attributes.*field =
            ErxKfRewriteMessage(StrTruncate(row.Text(col::kCsDomainpvStrVal), kDomainTextLength), kDomainTextLength);
    }
}

// Fills only what the child leaves open: a height of -1 takes the parent's 40, while a width of
// 200 stays. Just one level is looked at, so the parent must have inherited from its own parent
// before.
void ErxKfInheritDomainAttributes(ErxKfDomainAttributes& child, const ErxKfDomainAttributes& parent) {
    for (int32_t ErxKfDomainAttributes::* field :
         {&ErxKfDomainAttributes::editStyleId, &ErxKfDomainAttributes::height, &ErxKfDomainAttributes::formatId,
          &ErxKfDomainAttributes::width, &ErxKfDomainAttributes::dataJustify, &ErxKfDomainAttributes::labelJustify,
          &ErxKfDomainAttributes::headerJustify, &ErxKfDomainAttributes::bitmap, &ErxKfDomainAttributes::textCase,
          &ErxKfDomainAttributes::initialValueId}) {
        if (child.*field == -1) child.*field = parent.*field;
    }
    for (std::string ErxKfDomainAttributes::* field :
         {&ErxKfDomainAttributes::comment, &ErxKfDomainAttributes::header, &ErxKfDomainAttributes::label}) {
        if ((child.*field).empty()) child.*field = parent.*field;
    }
}

// Writes the completed settings of a domain to one object as named attributes. Ids are resolved
// here and the names or texts behind them are stored, not the ids; an id that finds nothing writes
// nothing.
void ErxKfWriteColumnAttributes(ErxImportContext& context, const ErxDomainEntry& domain, ObjHeader& object) {
    ExaAttributeSet& set = SetOf(context);
    const ErxKfDomainAttributes& kf = domain.kf;
    const auto store = [&](std::string_view name, std::string_view value) {
        // Empty values are skipped, so a property that is not set leaves the object's attribute
        // alone. The result of the call is dropped on purpose of the cast, and the remaining
        // attributes are still tried.
        if (!value.empty()) static_cast<void>(ExaSetValueText(set, object, name, value, ExaExpand::Yes));
    };
    if (const ErxKfStyleEntry* style = kf.editStyleId != -1 ? context.kfEditStyles.Find(kf.editStyleId) : nullptr) {
        store("KF_EditCode", style->head->name);
    }
    if (KfFormat* const* format = kf.formatId != -1 ? context.kfFormats.Find(kf.formatId) : nullptr) {
        store("KF_FormatCode", (*format)->name);
    }
    // The initial value is the default's client value; its server value plays no part here.
    if (const ErxDefaultEntry* initial = kf.initialValueId != -1 ? context.defaults.Find(kf.initialValueId) : nullptr) {
        store("KF_InitValue", initial->clientValue);
    }
    if (const KfValidRule* rule = domain.rule ? domain.rule->toolRule : nullptr) {
        store("KF_ValidCode", rule->name);
        store("KF_ValidText", rule->text);
        store("KF_ValidMsg", rule->message);
    }
    if (kf.height != -1) store("KF_Height", Size(kf.height, false));
    if (kf.width != -1) store("KF_Width", Size(kf.width, true));
    store("KF_DataJustify", Justification(kf.dataJustify, 25));
    store("KF_HeaderJustify", Justification(kf.headerJustify, 25));
    store("KF_LabelJustify", Justification(kf.labelJustify, 24));
    if (kf.bitmap == 89) store("KF_BitMap", "TRUE");
    store("KF_Comment", kf.comment);
    store("KF_Header", kf.header);
    store("KF_Label", kf.label);
    // The cast to a reference throws std::bad_cast when the object is not a ValueSpec, even if no
    // text case is set, so callers must pass one that is.
    auto& value = dynamic_cast<ValueSpec&>(object);
    if (kf.textCase == 27) value.EditChecks().upperCase = true;
    if (kf.textCase == 28) value.EditChecks().lowerCase = true;
}

// Makes "@col > 0" into "@column > 0" and leaves "@column > 0" as it is, without exceeding the
// room given.
std::string ErxKfRewriteColumnRef(std::string_view text, std::size_t room) {
    constexpr std::string_view kShort = "@col";
    constexpr std::string_view kWhole = "@column";
    std::string out;
    for (std::size_t at = 0; at < text.size() && out.size() < room;) {
        if (text.substr(at, kShort.size()) != kShort) {
            out += text[at++];
            continue;
        }
        // A reference is written whole or the text ends before it: with room for 10, "a = 1 @col"
        // gives "a = 1 ". The loop condition keeps the subtraction from wrapping below zero.
        if (room - out.size() < kWhole.size()) break;
        out += kWhole;
        // A name that says "@column" already is taken whole.
        at += text.substr(at, kWhole.size()) == kWhole ? kWhole.size() : kShort.size();
    }
    return out;
}

// Joins the values into alternatives and drops their labels: lines with the values A and B give
// "@column = A OR @column = B". Values are inserted exactly as the file has them.
std::string ErxKfMakeListRule(std::string_view valuesText, std::size_t room) {
    constexpr std::string_view kCondition = "@column = ";
    constexpr std::string_view kOr = " OR ";
    std::string out;
    for (const std::string_view line : StrSplit(valuesText, "\r\n")) {
        const std::string_view value = line.substr(0, line.find('\t'));
        // Each alternative needs 10 characters besides its value, and 4 more for the joining word
        // after the first. A and B thus take 11 and 15, 26 in all; with room for 25 only A
        // remains.
        const std::size_t needed = value.size() + kCondition.size() + (out.empty() ? 0 : kOr.size());
        // The first alternative that does not fit ends the rule, so it is never cut in the middle
        // and later, shorter values are not tried.
        if (room - out.size() < needed) break;
        out += StrCat(out.empty() ? "" : kOr, kCondition, value);
    }
    return out;
}

// Replaces the file's macros by the tool's: "%AttName is required" becomes "%ColumnName% is
// required". Other text, including other percent signs, is copied character by character.
std::string ErxKfRewriteMessage(std::string_view text, std::size_t room) {
    static constexpr std::pair<std::string_view, std::string_view> kMacros[] = {{"%AttName", "%ColumnName%"},
                                                                                {"%AttDef", "%ColumnLabel%"}};
    std::string out;
    for (std::size_t at = 0; at < text.size() && out.size() < room;) {
        const auto macro = std::ranges::find_if(
            kMacros, [&](const auto& pair) { return text.substr(at, pair.first.size()) == pair.first; });
        if (macro == std::end(kMacros)) {
            out += text[at++];
            continue;
        }
        // As with column references, a macro that would not fit whole ends the text.
        if (room - out.size() < macro->second.size()) break;
        out += macro->second;
        at += macro->first.size();
    }
    return out;
}

// Width and height have different divisors: a width of 173 gives 1.0 and a height of 757 gives
// 5.0. They are floating-point numbers, so the fraction survives for Size to round.
double ErxKfConvertSize(int32_t value, bool isWidth) {
    return isWidth ? value / 173.0 : value / 151.4;
}

}  // namespace qv
