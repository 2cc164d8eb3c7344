/*
 * Ties the switches, page bands and chosen objects of the conceptual and physical reports to
 * settings files and dialogs. Two constexpr tables drive it: a row links a file key and a check
 * box to a member of RptModelSettings, and reset, read, write and delete loop over the kind's
 * table, so they cover the same switches. Header, footer and one-page flag also live in the
 * engine's RptSettings; reading a type ends by copying them to the engine, and writing one starts
 * by copying them back. Before a report, RptPrepareSelections trims the chosen objects to those
 * that the reported model can still supply.
 */
#include "engine/report/report_kinds.h"

#include "engine/cdm/objects.h"
#include "engine/core/settings.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/pdm/objects.h"
#include "engine/report/texts.h"

namespace qv {
namespace {

// Longest band definition kept, in chars of the std::string. Both ways in are cut to it: ReadBand
// for text from the file, RptTakeEngineSettings for text from the engine. A definition of 140
// chars keeps its first 131.
constexpr std::size_t kMaxBandDefinition = 131;

// Leaves option null and card at Rule. RptFlagMember::Of tests section first, so neither is looked
// at for a row built here.
constexpr RptFlagMember Section(bool RptSections::* section) {
    return {.section = section};
}
// Leaves section null, which is what sends RptFlagMember::Of on to the card's options: Table with
// &O::indexes resolves to settings.Card(Table).indexes.
constexpr RptFlagMember Option(RptCard card, bool RptCardOptions::* option) {
    return {.card = card, .option = option};
}

using S = RptSections;
using O = RptCardOptions;
using enum RptCard;

// Rows with this dialog sit in the report dialog itself; nonzero plain numbers such as 346 are the
// options dialogs that the card tables below name.
constexpr int32_t kCdm = kRptCdmReportDialog;
constexpr int32_t kPdm = kRptPdmReportDialog;

// The conceptual kind knows no missing-key value of its own: it is the default.
constexpr RptFlagField Cdm(std::string_view key, bool value, int32_t dialog, int32_t box, RptFlagMember member) {
    return {key, value, value, dialog, box, member};
}

// The association list and card have no check box, and so no association card its options dialog.
constexpr RptFlagField kCdmFields[] = {
    Cdm("CdmCardTitl", true, kCdm, 101, Section(&S::titlePage)),
    Cdm("CdmTablCont", true, kCdm, 102, Section(&S::contents)),
    Cdm("CdmCardGrph", false, kCdm, 204, Section(&S::graphics)),
    Cdm("CdmPageGrph", true, 0, 0, Section(&S::graphicsOnePage)),
    Cdm("CdmCardModl", true, kCdm, 103, Section(&S::modelCard)),
    Cdm("CdmListRule", true, kCdm, 104, Section(&S::ruleList)),
    Cdm("CdmListDomn", true, kCdm, 105, Section(&S::domainList)),
    Cdm("CdmListInfo", true, kCdm, 106, Section(&S::dataItemList)),
    Cdm("CdmListEntt", true, kCdm, 107, Section(&S::entityList)),
    Cdm("CdmListAssc", true, kCdm, 0, Section(&S::associationList)),
    Cdm("CdmListRlsh", true, kCdm, 109, Section(&S::relationshipList)),
    Cdm("CdmCardRule", false, kCdm, 110, Option(Rule, &O::section)),
    Cdm("CdmCardDomn", false, kCdm, 112, Option(Domain, &O::section)),
    Cdm("CdmCardInfo", false, kCdm, 114, Option(DataItem, &O::section)),
    Cdm("CdmCardEntt", true, kCdm, 116, Option(Entity, &O::section)),
    Cdm("CdmCardAssc", false, kCdm, 0, Option(Association, &O::section)),
    Cdm("CdmCardRlsh", false, kCdm, 122, Option(Relationship, &O::section)),
    Cdm("CdmCardInhr", false, kCdm, 120, Option(Inheritance, &O::section)),
    Cdm("CdmListNote", false, kCdm, 124, Section(&S::notes)),
    Cdm("CdmRulePage", false, 346, 140, Option(Rule, &O::pageBreak)),
    Cdm("CdmRuleDesc", true, 346, 141, Option(Rule, &O::description)),
    Cdm("CdmRuleNote", false, 346, 142, Option(Rule, &O::annotation)),
    Cdm("CdmRuleCexp", true, 346, 404, Option(Rule, &O::clientExpression)),
    Cdm("CdmRuleSexp", true, 346, 405, Option(Rule, &O::serverExpression)),
    Cdm("CdmRuleRefr", true, 346, 144, Option(Rule, &O::reference)),
    Cdm("CdmDomnPage", false, 340, 140, Option(Domain, &O::pageBreak)),
    Cdm("CdmDomnRule", true, 340, 152, Option(Domain, &O::rules)),
    Cdm("CdmDomnChck", true, 340, 143, Option(Domain, &O::checks)),
    Cdm("CdmDomnRefr", true, 340, 144, Option(Domain, &O::reference)),
    Cdm("CdmInfoPage", false, 341, 140, Option(DataItem, &O::pageBreak)),
    Cdm("CdmInfoRule", true, 341, 152, Option(DataItem, &O::rules)),
    Cdm("CdmInfoChck", true, 341, 143, Option(DataItem, &O::checks)),
    Cdm("CdmInfoDesc", true, 341, 141, Option(DataItem, &O::description)),
    Cdm("CdmInfoNote", false, 341, 142, Option(DataItem, &O::annotation)),
    Cdm("CdmInfoRefr", false, 341, 144, Option(DataItem, &O::reference)),
    Cdm("CdmEnttPage", true, 342, 140, Option(Entity, &O::pageBreak)),
    Cdm("CdmEnttRule", true, 342, 152, Option(Entity, &O::rules)),
    Cdm("CdmEnttDesc", true, 342, 141, Option(Entity, &O::description)),
    Cdm("CdmEnttNote", false, 342, 142, Option(Entity, &O::annotation)),
    Cdm("CdmEnttProp", true, 342, 145, Option(Entity, &O::members)),
    Cdm("CdmEnttRatt", false, 342, 403, Option(Entity, &O::memberRules)),
    Cdm("CdmEnttDatt", false, 342, 401, Option(Entity, &O::memberDescriptions)),
    Cdm("CdmEnttNatt", false, 342, 402, Option(Entity, &O::memberAnnotations)),
    Cdm("CdmEnttChck", false, 342, 143, Option(Entity, &O::checks)),
    Cdm("CdmEnttRefr", false, 342, 144, Option(Entity, &O::reference)),
    Cdm("CdmAsscPage", false, 0, 0, Option(Association, &O::pageBreak)),
    Cdm("CdmAsscRule", true, 0, 0, Option(Association, &O::rules)),
    Cdm("CdmAsscDesc", true, 0, 0, Option(Association, &O::description)),
    Cdm("CdmAsscNote", false, 0, 0, Option(Association, &O::annotation)),
    Cdm("CdmAsscProp", true, 0, 0, Option(Association, &O::members)),
    Cdm("CdmAsscRatt", false, 0, 0, Option(Association, &O::memberRules)),
    Cdm("CdmAsscDatt", false, 0, 0, Option(Association, &O::memberDescriptions)),
    Cdm("CdmAsscNatt", false, 0, 0, Option(Association, &O::memberAnnotations)),
    Cdm("CdmAsscChck", false, 0, 0, Option(Association, &O::checks)),
    Cdm("CdmAsscRefr", false, 0, 0, Option(Association, &O::reference)),
    Cdm("CdmRlshPage", false, 344, 140, Option(Relationship, &O::pageBreak)),
    Cdm("CdmRlshRule", true, 344, 152, Option(Relationship, &O::rules)),
    Cdm("CdmRlshDesc", true, 344, 141, Option(Relationship, &O::description)),
    Cdm("CdmRlshNote", false, 344, 142, Option(Relationship, &O::annotation)),
    Cdm("CdmInhrPage", false, 345, 140, Option(Inheritance, &O::pageBreak)),
    Cdm("CdmInhrRule", true, 345, 152, Option(Inheritance, &O::rules)),
    Cdm("CdmInhrDesc", true, 345, 141, Option(Inheritance, &O::description)),
    Cdm("CdmInhrNote", false, 345, 142, Option(Inheritance, &O::annotation)),
};

// The long form, for a switch whose value for a missing key differs from its default. PdmTablIndx
// and PdmTablRefr pass false and true: a type without the key loads with the switch off, while
// RptResetModelSettings turns it on.
constexpr RptFlagField Pdm(std::string_view key, bool missing, bool byDefault, int32_t dialog, int32_t box,
                           RptFlagMember member) {
    return {key, missing, byDefault, dialog, box, member};
}
// One value serves both cases. The number of arguments, five against six, picks the overload.
constexpr RptFlagField Pdm(std::string_view key, bool value, int32_t dialog, int32_t box, RptFlagMember member) {
    return {key, value, value, dialog, box, member};
}

// Check box numbers repeat between dialogs, so a control is known only by dialog and box together:
// 140 is the page break in each card's options dialog, and 481 with 140 is that of rules. A switch
// needs a row here to be read, written and deleted; without one, RptResetModelSettings leaves it
// at the initial value in its struct.
constexpr RptFlagField kPdmFields[] = {
    Pdm("PdmCardTitl", true, kPdm, 101, Section(&S::titlePage)),
    Pdm("PdmTablCont", true, kPdm, 102, Section(&S::contents)),
    Pdm("PdmCardGrph", false, kPdm, 204, Section(&S::graphics)),
    Pdm("PdmPageGrph", true, 0, 0, Section(&S::graphicsOnePage)),
    Pdm("PdmCardModl", true, kPdm, 103, Section(&S::modelCard)),
    Pdm("PdmListRule", true, kPdm, 104, Section(&S::ruleList)),
    Pdm("PdmListDomn", true, kPdm, 105, Section(&S::domainList)),
    Pdm("PdmListColn", false, kPdm, 106, Section(&S::columnList)),
    Pdm("PdmListTabl", true, kPdm, 107, Section(&S::tableList)),
    Pdm("PdmListIndx", true, kPdm, 108, Section(&S::indexList)),
    Pdm("PdmListView", false, kPdm, 109, Section(&S::viewList)),
    Pdm("PdmListTrgr", false, kPdm, 111, Section(&S::triggerList)),
    Pdm("PdmListProc", false, kPdm, 110, Section(&S::procedureList)),
    Pdm("PdmCardRule", false, kPdm, 112, Option(Rule, &O::section)),
    Pdm("PdmCardDomn", true, kPdm, 114, Option(Domain, &O::section)),
    Pdm("PdmCardTabl", true, kPdm, 118, Option(Table, &O::section)),
    Pdm("PdmCardColn", false, kPdm, 116, Option(Column, &O::section)),
    Pdm("PdmCardRefr", false, kPdm, 120, Option(Reference, &O::section)),
    Pdm("PdmCardView", false, kPdm, 122, Option(View, &O::section)),
    Pdm("PdmCardTrgr", false, kPdm, 124, Option(Trigger, &O::section)),
    Pdm("PdmCardProc", false, kPdm, 126, Option(Procedure, &O::section)),
    Pdm("PdmCardTspc", false, kPdm, 128, Option(Tablespace, &O::section)),
    Pdm("PdmCardStor", false, kPdm, 130, Option(Storage, &O::section)),
    Pdm("PdmListNote", false, kPdm, 134, Section(&S::notes)),
    Pdm("PdmRulePage", false, 481, 140, Option(Rule, &O::pageBreak)),
    Pdm("PdmRuleDesc", true, 481, 141, Option(Rule, &O::description)),
    Pdm("PdmRuleNote", false, 481, 142, Option(Rule, &O::annotation)),
    Pdm("PdmRuleCexp", true, 481, 504, Option(Rule, &O::clientExpression)),
    Pdm("PdmRuleSexp", true, 481, 505, Option(Rule, &O::serverExpression)),
    Pdm("PdmRuleExta", true, 481, 148, Option(Rule, &O::extendedAttributes)),
    Pdm("PdmRuleRefr", true, 481, 144, Option(Rule, &O::reference)),
    Pdm("PdmDomnPage", false, 450, 140, Option(Domain, &O::pageBreak)),
    Pdm("PdmDomnRule", true, 450, 152, Option(Domain, &O::rules)),
    Pdm("PdmDomnChck", true, 450, 143, Option(Domain, &O::checks)),
    Pdm("PdmDomnExta", true, 450, 148, Option(Domain, &O::extendedAttributes)),
    Pdm("PdmDomnRefr", true, 450, 144, Option(Domain, &O::reference)),
    Pdm("PdmColnPage", false, 451, 140, Option(Column, &O::pageBreak)),
    Pdm("PdmColnRule", true, 451, 152, Option(Column, &O::rules)),
    Pdm("PdmColnDesc", true, 451, 141, Option(Column, &O::description)),
    Pdm("PdmColnNote", false, 451, 142, Option(Column, &O::annotation)),
    Pdm("PdmColnChck", true, 451, 143, Option(Column, &O::checks)),
    Pdm("PdmColnExta", true, 451, 148, Option(Column, &O::extendedAttributes)),
    Pdm("PdmColnRefr", true, 451, 144, Option(Column, &O::reference)),
    Pdm("PdmTablPage", true, 452, 140, Option(Table, &O::pageBreak)),
    Pdm("PdmTablRule", true, 452, 152, Option(Table, &O::rules)),
    Pdm("PdmTablDesc", true, 452, 141, Option(Table, &O::description)),
    Pdm("PdmTablNote", false, 452, 142, Option(Table, &O::annotation)),
    Pdm("PdmTablProp", true, 452, 145, Option(Table, &O::members)),
    Pdm("PdmTablRcol", false, 452, 503, Option(Table, &O::memberRules)),
    Pdm("PdmTablDcol", false, 452, 501, Option(Table, &O::memberDescriptions)),
    Pdm("PdmTablNcol", false, 452, 502, Option(Table, &O::memberAnnotations)),
    Pdm("PdmTablChck", false, 452, 143, Option(Table, &O::checks)),
    Pdm("PdmTablExta", false, 452, 148, Option(Table, &O::extendedAttributes)),
    Pdm("PdmTablIndx", false, true, 452, 146, Option(Table, &O::indexes)),
    Pdm("PdmTablRefr", false, true, 452, 144, Option(Table, &O::reference)),
    Pdm("PdmRefrPage", false, 453, 140, Option(Reference, &O::pageBreak)),
    Pdm("PdmRefrRule", true, 453, 152, Option(Reference, &O::rules)),
    Pdm("PdmRefrDesc", true, 453, 141, Option(Reference, &O::description)),
    Pdm("PdmRefrNote", false, 453, 142, Option(Reference, &O::annotation)),
    Pdm("PdmRefrExta", false, 453, 148, Option(Reference, &O::extendedAttributes)),
    Pdm("PdmViewPage", false, 482, 140, Option(View, &O::pageBreak)),
    Pdm("PdmViewRule", true, 482, 152, Option(View, &O::rules)),
    Pdm("PdmViewDesc", true, 482, 141, Option(View, &O::description)),
    Pdm("PdmViewNote", false, 482, 142, Option(View, &O::annotation)),
    Pdm("PdmViewExta", false, 482, 148, Option(View, &O::extendedAttributes)),
    Pdm("PdmTrgrPage", false, 483, 140, Option(Trigger, &O::pageBreak)),
    Pdm("PdmTrgrCust", true, 483, 506, Option(Trigger, &O::userDefinedOnly)),
    Pdm("PdmProcPage", false, 484, 140, Option(Procedure, &O::pageBreak)),
    Pdm("PdmProcDesc", true, 484, 141, Option(Procedure, &O::description)),
    Pdm("PdmProcNote", false, 484, 142, Option(Procedure, &O::annotation)),
    Pdm("PdmTspcPage", false, 485, 140, Option(Tablespace, &O::pageBreak)),
    Pdm("PdmTspcDesc", true, 485, 141, Option(Tablespace, &O::description)),
    Pdm("PdmTspcNote", false, 485, 142, Option(Tablespace, &O::annotation)),
    Pdm("PdmStorPage", false, 486, 140, Option(Storage, &O::pageBreak)),
    Pdm("PdmStorDesc", true, 486, 141, Option(Storage, &O::description)),
    Pdm("PdmStorNote", false, 486, 142, Option(Storage, &O::annotation)),
    Pdm("PdmEditExta", false, kPdm, 132, Section(&S::extendedAttributes)),
    Pdm("PdmListCnst", true, kRptExtAttrDialog, 149, Section(&S::constantList)),
    Pdm("PdmCardExta", true, kRptExtAttrDialog, 150, Section(&S::attributeCards)),
    Pdm("PdmCardExtv", true, kRptExtAttrDialog, 151, Section(&S::valueCards)),
};

// Section box and options dialog repeat numbers from kCdmFields and must agree with them: Entity
// has 116 in the report dialog and 342 for its options in both tables.
constexpr RptCardRow kCdmCards[] = {
    {Rule, "Business Rule Card", 110, 111, 346, CdmRule::kClass.id},
    {Domain, "Domain Card", 112, 113, 340, CdmDomain::kClass.id},
    {DataItem, "Data item Card", 114, 115, 341, CdmDataItem::kClass.id},
    {Entity, "Entity Card", 116, 117, 342, CdmEntity::kClass.id},
    {Relationship, "Relationship Card", 122, 123, 344, CdmRelationship::kClass.id},
    {Inheritance, "Inheritance Card", 120, 121, 345, CdmInheritance::kClass.id},
};

// The class at the end of a row must be the one that SelectionClass gives for the card, or
// RptPrepareSelections would drop the chosen objects as being of another class. Trigger therefore
// has PdmTable in both places.
constexpr RptCardRow kPdmCards[] = {
    {Rule, "Business Rule Card", 112, 113, 481, PdmRule::kClass.id},
    {Domain, "Domain Card", 114, 115, 450, PdmDomain::kClass.id},
    {Column, "Column Card", 116, 117, 451, 0},
    {Table, "Table Card", 118, 119, 452, PdmTable::kClass.id},
    {Reference, "Reference Card", 120, 121, 453, PdmReference::kClass.id},
    {View, "View Card", 122, 123, 482, PdmView::kClass.id},
    {Trigger, "Trigger Card", 124, 125, 483, PdmTable::kClass.id},
    {Procedure, "Procedure Card", 126, 127, 484, PdmProcedure::kClass.id},
    {Tablespace, "Tablespace Card", 128, 129, 485, PdmTablespace::kClass.id},
    {Storage, "Storage Card", 130, 131, 486, PdmStorage::kClass.id},
};

// The objects a selection holds, by card.
constexpr const ObjClassDesc* kSelectionClasses[kRptCardCount] = {
    nullptr,  // Rules: the kind decides.
    nullptr,  // Domains: the kind decides.
    &CdmDataItem::kClass,
    &CdmEntity::kClass,
    &CdmAssociation::kClass,
    &CdmRelationship::kClass,
    &CdmInheritance::kClass,
    &PdmColumn::kClass,
    &PdmTable::kClass,
    &PdmReference::kClass,
    &PdmView::kClass,
    &PdmTable::kClass,
    &PdmProcedure::kClass,
    &PdmTablespace::kClass,
    &PdmStorage::kClass,
};

// Gives the class that objects chosen for a card must have. Rule and Domain exist in both kinds
// under different classes, so they are settled before the lookup; their null entries in the table
// must not be dereferenced.
const ObjClassDesc& SelectionClass(RptModelKind kind, RptCard card) {
    const bool physical = kind == RptModelKind::Physical;
    if (card == Rule) return physical ? PdmRule::kClass : CdmRule::kClass;
    if (card == Domain) return physical ? PdmDomain::kClass : CdmDomain::kClass;
    // The index is the enum value, so kSelectionClasses has to follow the order of RptCard: Table
    // is 8, and entry 8 is PdmTable. A card inserted into the enum needs an entry at the same
    // place.
    return *kSelectionClasses[static_cast<std::size_t>(card)];
}

// File keys of the two bands, with the texts that stand in for empty values. Bands are strings and
// do not fit RptFlagField, so read, write and delete handle them beside the loop over the
// switches.
struct BandKeys {
    std::string_view header;
    std::string_view footer;
    Text headerDefault;
    Text footerDefault;
};

// The key views point at string literals, so they stay valid however long the returned struct is
// kept.
BandKeys BandsOf(RptModelKind kind) {
    if (kind == RptModelKind::Physical) {
        return {"PdmRptHeader", "PdmRptFooter", text::kPdmRptHeader, text::kPdmRptFooter};
    }
    return {"CdmRptHeader", "CdmRptFooter", text::kCdmRptHeader, text::kCdmRptFooter};
}

// An empty value counts as no value: a band saved as empty comes back with the kind's default
// wording when the type is next read.
std::string ReadBand(std::string_view file, std::string_view type, std::string_view key, Text fallback) {
    std::string value = IniReadString(file, type, key).substr(0, kMaxBandDefinition);
    // Only stored text has been cut to the limit; the fallback is taken whole.
    return value.empty() ? std::string(fallback.wording) : value;
}

}  // namespace

// The reset asks Kind() which table to use, so kind_ has to be set in the initialiser list, before
// the body runs.
RptModelSettings::RptModelSettings(RptModelKind kind) : kind_(kind) {
    RptResetModelSettings(*this);
}

// Callers share one object: a change made through the reference is what the next caller sees.
RptModelSettings& RptGetCdmSettings() {
    static RptModelSettings settings(RptModelKind::Conceptual);
    return settings;
}

// Independent of the conceptual record, so a reset or a loaded type of one kind leaves the other
// as it is.
RptModelSettings& RptGetPdmSettings() {
    static RptModelSettings settings(RptModelKind::Physical);
    return settings;
}

// The span views a constexpr array at namespace scope, so it may be kept for the whole program
// run.
std::span<const RptFlagField> RptFlagFields(RptModelKind kind) {
    if (kind == RptModelKind::Physical) return kPdmFields;
    return kCdmFields;
}

std::span<const RptCardRow> RptCardRows(RptModelKind kind) {
    if (kind == RptModelKind::Physical) return kPdmCards;
    return kCdmCards;
}

// Changes the record alone. The engine keeps its earlier bands and one-page flag until
// RptGiveEngineSettings runs, and a WriteType before that would copy those earlier values back
// over the defaults.
void RptResetModelSettings(RptModelSettings& settings) {
    // Cleared first because the table covers just the switches of its own kind. The conceptual
    // table has no row for columnList, for example, so this line is what returns it to false.
    settings.sections = {};
    settings.cards = {};
    // Takes byDefault where ReadType takes missing, so a reset physical record has the index
    // option of table cards on.
    for (const RptFlagField& field : RptFlagFields(settings.Kind())) field.member.Of(settings) = field.byDefault;
    const BandKeys bands = BandsOf(settings.Kind());
    settings.header = bands.headerDefault.wording;
    settings.footer = bands.footerDefault.wording;
    // With this on, RptReportedModel does not look at the sub-model name.
    settings.globalModel = true;
    settings.subModelName = "";
    // Each optional becomes unset, which stands for every object of the card's kind; a set but
    // empty list would stand for none.
    settings.selections = {};
}

// Hands over these three values and nothing more; fonts, margins and the other shared settings
// reach the engine's record through RptLoadType.
void RptGiveEngineSettings(const RptModelSettings& settings, RptSettings& engine) {
    engine.headerText = settings.header;
    engine.footerText = settings.footer;
    engine.graphicsOnePage = settings.sections.graphicsOnePage;
}

// The way back, with one difference: the text is cut here. After a cut the engine still holds the
// longer text until RptGiveEngineSettings runs again.
void RptTakeEngineSettings(RptModelSettings& settings, const RptSettings& engine) {
    settings.header = engine.headerText.substr(0, kMaxBandDefinition);
    settings.footer = engine.footerText.substr(0, kMaxBandDefinition);
    settings.sections.graphicsOnePage = engine.graphicsOnePage;
}

// RptSettingsFile builds the file name from this, giving pdmrpt.ini and cdmrpt.ini. With another
// name here, the types already stored would no longer be found.
std::string_view RptModelReport::Name() const {
    return settings_.Kind() == RptModelKind::Physical ? "pdm" : "cdm";
}

// The type shown is the type loaded, its one-page flag included, so that saving it keeps what it holds.
void RptModelReport::ReadType(std::string_view file, std::string_view type) {
    const BandKeys bands = BandsOf(settings_.Kind());
    settings_.header = ReadBand(file, type, bands.header, bands.headerDefault);
    settings_.footer = ReadBand(file, type, bands.footer, bands.footerDefault);
    for (const RptFlagField& field : RptFlagFields(settings_.Kind())) {
        // Every switch in the kind's table is assigned, so none keeps its value from the type
        // shown before. Without its key, PdmTablIndx becomes false here although its default is
        // true.
        field.member.Of(settings_) = IniReadBool(file, type, field.key, field.missing);
    }
    // Has to come last, as it copies what the lines above have read. Without it, WriteType, which
    // starts from the engine's values, would save the previous type's bands under this one.
    RptGiveEngineSettings(settings_, engine_);
}

// Although const, this changes the record: settings_ is a reference, and the constness of the
// method does not reach through it.
void RptModelReport::WriteType(std::string_view file, std::string_view type) const {
    // Must run before the writes, so that the bands, and the one-page flag that the loop finds in
    // sections, are those the engine holds now.
    RptTakeEngineSettings(settings_, engine_);
    const BandKeys bands = BandsOf(settings_.Kind());
    IniWriteString(file, type, bands.header, settings_.header);
    IniWriteString(file, type, bands.footer, settings_.footer);
    // Switches without a check box are written too, so the association options of a loaded type
    // survive a save.
    for (const RptFlagField& field : RptFlagFields(settings_.Kind())) {
        IniWriteBool(file, type, field.key, field.member.Of(settings_));
    }
}

// Removes the kind's own keys only. Fonts, margins and shared switches of the same section are
// deleted by the free function DeleteType in report_types.cpp, which calls this at its end.
void RptModelReport::DeleteType(std::string_view file, std::string_view type) const {
    const BandKeys bands = BandsOf(settings_.Kind());
    IniDeleteKey(file, type, bands.header);
    IniDeleteKey(file, type, bands.footer);
    for (const RptFlagField& field : RptFlagFields(settings_.Kind())) IniDeleteKey(file, type, field.key);
}

// Works in place, so what is dropped for one sub-model does not return for the next. If tables A
// and B are chosen and the reported sub-model holds only A, a later report on the whole model
// still has only A.
void RptPrepareSelections(RptModelSettings& settings, const MdlModel& reported, ObjSortKey key) {
    for (std::size_t index = 0; index < kRptCardCount; ++index) {
        RptCardSelection& selection = settings.selections[index];
        // An unset selection means every object and has nothing to trim. A set one stays set even
        // when all its objects go, so it does not turn into "every object".
        if (!selection) continue;
        const ObjClassDesc& objects = SelectionClass(settings.Kind(), static_cast<RptCard>(index));
        // A stale handle, a deleted object or one of another class has no card; sub-models hold only some classes.
        const MdlModel& scope = objects.inSubModels ? reported : MdlGetRoot(reported);
        const MdlModel& root = MdlGetRoot(reported);
        // Classes and models are compared by address. A kept object must belong to the root even
        // when a sub-model is reported; whether that sub-model holds it is a separate question,
        // answered by MdlHasOwnObject. For a class that sub-models do not hold, scope is the root,
        // so its objects are not dropped for being absent from the sub-model.
        selection->RemoveIf([&](const ObjHeader& object) {
            return object.IsDeleted() || &object.Class() != &objects || &object.Model() != &root ||
                   !MdlHasOwnObject(scope, object);
        });
        // Sorting after the removal means that only objects that stay are compared.
        ObjListSort(*selection, key);
    }
}

// globalModel wins over the name, which may still hold text. Going through MdlGetRoot gives the
// same model whether the window shows the root or one of its sub-models.
MdlModel& RptReportedModel(const RptModelSettings& settings, MdlModel& windowModel) {
    if (settings.globalModel) return MdlGetRoot(windowModel);
    return MdlFindSubModelByName(windowModel, settings.subModelName);
}

}  // namespace qv
