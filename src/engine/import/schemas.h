// What an ERX file calls its sections and columns, and the layout in which the importers take each section's rows.
// A column is known by its name; the importers address it by the constant of that name.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/text_id.h"

namespace qv {
// Builds the constant tables that tell the ERX reader which columns to expect, in three layers:
// name constants, an array of column definitions for each section, and a section definition that
// ties a section's name to its array. An importer passes a section definition to ErxSection::Open,
// which maps the columns that the file names onto this layout, and then asks each ErxRow for
// values by the same column constants. It is all fixed at compile time, so there is no state to
// set up; only the order of declaration counts, names before arrays and arrays before sections.
enum class ErxType : int8_t { Text = 1, Int = 3, Long = 4 };
// An aggregate filled by position, so the order of its members is part of every table below.
// {col::kEntityId} alone gives a Long of width 12, while {col::kEntityName, ErxType::Text, 65}
// sets all three. A member put in between would shift the values of the text columns.
struct ErxColumnDef {
    Text name;
    // The default makes a bare name a number column. A text column has to say so, or the reader
    // would expect a sign and digits in its field and refuse a quoted text.
    ErxType type = ErxType::Long;
    // Number columns keep the default, which has room for the longest 32-bit number: -2147483648
    // takes 11 characters. A text column should state its own width, as 12 would otherwise become
    // its limit without notice.
    int32_t width = 12;  // The most characters of a text.
};
// Ties a section's name to its layout. It is a view and owns nothing, so the array behind it must
// live at least as long as the definition and whatever still reads through it; the arrays below
// are namespace constants and last for the whole run.
struct ErxSectionDef {
    Text name;
    // The span takes its length from the array it is given, so a column added to an array is
    // counted without a second edit. An array of three columns gives a span of size 3.
    std::span<const ErxColumnDef> columns;
};
namespace erx::sec {
// The section names, numbered without a gap from 16520 to 16548 in the order in which the layouts
// stand below. The numbers are kept apart from those of the columns, which run from 16000 to
// 16145. None is 0, as id 0 marks a column that only the file names.
inline constexpr Text kDiagramOption{16520, "DIAGRAM_OPTION"};
// The one section that the reader treats by itself: ErxReadTexts gathers its rows into the index
// that is then handed to ErxSection::Open for the others.
inline constexpr Text kErwText{16521, "ERW_TEXT"};
inline constexpr Text kErwinEntity{16522, "ERWIN_ENTITY"};
inline constexpr Text kEntPhysicalPv{16523, "ENT_PHYSICAL_PV"};
inline constexpr Text kErwinSubtypeRel{16524, "ERWIN_SUBTYPE_REL"};
inline constexpr Text kErwinDefault{16525, "ERWIN_DEFAULT"};
inline constexpr Text kCsValidationRule{16526, "CS_VALIDATION_RULE"};
inline constexpr Text kCsValidValues{16527, "CS_VALID_VALUES"};
inline constexpr Text kDomain{16528, "DOMAIN"};
inline constexpr Text kDomainPropValue{16529, "DOMAIN_PROP_VALUE"};
inline constexpr Text kErwinRelationship{16530, "ERWIN_RELATIONSHIP"};
inline constexpr Text kRelPhysProp{16531, "REL_PHYS_PROP"};
inline constexpr Text kErwinEau{16532, "ERWIN_EAU"};
inline constexpr Text kEntityIndex{16533, "ENTITY_INDEX"};
inline constexpr Text kIndexPhysicalPv{16534, "INDEX_PHYSICAL_PV"};
inline constexpr Text kIndexMember{16535, "INDEX_MEMBER"};
inline constexpr Text kIdxMbrPhysPv{16536, "IDX_MBR_PHYS_PV"};
inline constexpr Text kPhysicalObject{16537, "PHYSICAL_OBJECT"};
// A column has this name too, both as a constant and as a string. The namespaces sec and col keep
// the two apart, and so do their ids, 16538 here and 16082 there, so the qualifier must not be
// dropped.
inline constexpr Text kPhysObjPropValue{16538, "PHYS_OBJ_PROP_VALUE"};
inline constexpr Text kSubject{16539, "SUBJECT"};
inline constexpr Text kDisplay{16540, "DISPLAY"};
inline constexpr Text kColor{16541, "COLOR"};
inline constexpr Text kFont{16542, "FONT"};
inline constexpr Text kTextBlock{16543, "TEXT_BLOCK"};
inline constexpr Text kErwinDiagViewObj{16544, "ERWIN_DIAG_VIEW_OBJ"};
inline constexpr Text kTemplate{16545, "TEMPLATE"};
inline constexpr Text kGlobalTemplate{16546, "GLOBAL_TEMPLATE"};
inline constexpr Text kTableConstraint{16547, "TABLE_CONSTRAINT"};
inline constexpr Text kEntitySpTemplate{16548, "ENTITY_SP_TEMPLATE"};
}  // namespace erx::sec

namespace erx::col {
// The column names. One constant serves each section that has a column of that name, so an
// importer can carry a value from one section to another under the same constant. This one is in
// every layout below, though not always first: ENT_PHYSICAL_PV has it third and
// ERWIN_DIAG_VIEW_OBJ fifth.
inline constexpr Text kErwinDiagramId{16000, "ERWIN_DIAGRAM_ID"};
inline constexpr Text kOptionName{16001, "OPTION_NAME"};
inline constexpr Text kOptionValue{16002, "OPTION_VALUE"};
// The key of ErxTextIndex. Other sections do not repeat this name: their columns that hold a
// text's number have names of their own.
inline constexpr Text kErwinTextId{16003, "ERWIN_TEXT_ID"};
inline constexpr Text kErwinTextValue{16004, "ERWIN_TEXT_VALUE"};
inline constexpr Text kEntityId{16005, "ENTITY_ID"};
inline constexpr Text kEntityType{16006, "ENTITY_TYPE"};
inline constexpr Text kEntityName{16007, "ENTITY_NAME"};
inline constexpr Text kEntityNote{16008, "ENTITY_NOTE"};
inline constexpr Text kEntityDefinition{16009, "ENTITY_DEFINITION"};
// Shared by twelve layouts, from ENT_PHYSICAL_PV to ENTITY_SP_TEMPLATE, as a number column. It
// usually follows ERWIN_DIAGRAM_ID, but in DISPLAY it comes after DISPLAY_ID.
inline constexpr Text kReserved{16010, "RESERVED"};
inline constexpr Text kTargetSystem{16011, "TARGET_SYSTEM"};
// A text of width 6 in its layout in spite of the ending ID, so it is read with ErxRow::Text.
// INDEX_PV_ID and PHYS_OBJ_PROP_ID are the same; the ending alone does not tell a column's type.
inline constexpr Text kPhysPropId{16012, "PHYS_PROP_ID"};
inline constexpr Text kPhysPropValue{16013, "PHYS_PROP_VALUE"};
inline constexpr Text kSubtypeId{16014, "SUBTYPE_ID"};
inline constexpr Text kSubtypeType{16015, "SUBTYPE_TYPE"};
inline constexpr Text kDiscriminatorName{16016, "DISCRIMINATOR_NAME"};
inline constexpr Text kDefaultId{16017, "DEFAULT_ID"};
inline constexpr Text kDefaultType{16018, "DEFAULT_TYPE"};
inline constexpr Text kDefaultName{16019, "DEFAULT_NAME"};
inline constexpr Text kClientValue{16020, "CLIENT_VALUE"};
inline constexpr Text kServerValue{16021, "SERVER_VALUE"};
inline constexpr Text kCsValRuleId{16022, "CS_VAL_RULE_ID"};
inline constexpr Text kCsValRuleType{16023, "CS_VAL_RULE_TYPE"};
inline constexpr Text kCsValRuleName{16024, "CS_VAL_RULE_NAME"};
inline constexpr Text kClientRule{16025, "CLIENT_RULE"};
inline constexpr Text kServerRule{16026, "SERVER_RULE"};
// A number in its layout, whereas the other columns whose names end in _TYPE are texts of width 6.
inline constexpr Text kClientType{16027, "CLIENT_TYPE"};
inline constexpr Text kClientWarning{16028, "CLIENT_WARNING"};
inline constexpr Text kCsValueName{16029, "CS_VALUE_NAME"};
inline constexpr Text kCsValue{16030, "CS_VALUE"};
inline constexpr Text kCsValueDisp{16031, "CS_VALUE_DISP"};
inline constexpr Text kCsDomainId{16032, "CS_DOMAIN_ID"};
inline constexpr Text kCsDomainType{16033, "CS_DOMAIN_TYPE"};
inline constexpr Text kCsDomainName{16034, "CS_DOMAIN_NAME"};
inline constexpr Text kParentCsDomainId{16035, "PARENT_CS_DOMAIN_ID"};
inline constexpr Text kCsDomainDefinition{16036, "CS_DOMAIN_DEFINITION"};
inline constexpr Text kCsDomainFlags{16037, "CS_DOMAIN_FLAGS"};
inline constexpr Text kCsDomainpvType{16038, "CS_DOMAINPV_TYPE"};
inline constexpr Text kCsDomainpvSeq{16039, "CS_DOMAINPV_SEQ"};
// Declared as a number in DOMAIN_PROP_VALUE, although the name speaks of text. The value held as a
// text is CS_DOMAINPV_STR_VAL.
inline constexpr Text kCsDomainpvTextVal{16040, "CS_DOMAINPV_TEXT_VAL"};
inline constexpr Text kCsDomainpvIntVal{16041, "CS_DOMAINPV_INT_VAL"};
inline constexpr Text kCsDomainpvIdVal{16042, "CS_DOMAINPV_ID_VAL"};
inline constexpr Text kCsDomainpvStrVal{16043, "CS_DOMAINPV_STR_VAL"};
inline constexpr Text kCsDomainpvInherit{16044, "CS_DOMAINPV_INHERIT"};
inline constexpr Text kRelationshipId{16045, "RELATIONSHIP_ID"};
inline constexpr Text kRelationshipType{16046, "RELATIONSHIP_TYPE"};
// This constant and the next are numbered among the relationship columns but belong to the layouts
// of DISPLAY, COLOR, FONT and ERWIN_DIAG_VIEW_OBJ. The ids therefore do not strictly follow the
// order of the layouts, and nothing should be worked out from a column's place in the sequence.
inline constexpr Text kFontType{16047, "FONT_TYPE"};
inline constexpr Text kColorType{16048, "COLOR_TYPE"};
// The two ends of a relationship have names of their own, as one row holds two entities and a
// column constant can stand for only one field of a row.
inline constexpr Text kParentEntity{16049, "PARENT_ENTITY"};
inline constexpr Text kParentType{16050, "PARENT_TYPE"};
inline constexpr Text kChildEntity{16051, "CHILD_ENTITY"};
inline constexpr Text kChildType{16052, "CHILD_TYPE"};
inline constexpr Text kRelationshipDefinition{16053, "RELATIONSHIP_DEFINITION"};
inline constexpr Text kVerbPhrase{16054, "VERB_PHRASE"};
inline constexpr Text kParentDeleteRule{16055, "PARENT_DELETE_RULE"};
inline constexpr Text kParentUpdateRule{16056, "PARENT_UPDATE_RULE"};
inline constexpr Text kCardinality{16057, "CARDINALITY"};
inline constexpr Text kNullRule{16058, "NULL_RULE"};
inline constexpr Text kForeignKeyName{16059, "FOREIGN_KEY_NAME"};
inline constexpr Text kAttributeId{16060, "ATTRIBUTE_ID"};
inline constexpr Text kEauBasename{16061, "EAU_BASENAME"};
inline constexpr Text kColumnPosition{16062, "COLUMN_POSITION"};
inline constexpr Text kEauNote{16063, "EAU_NOTE"};
inline constexpr Text kEauDefinition{16064, "EAU_DEFINITION"};
inline constexpr Text kAttributeType{16065, "ATTRIBUTE_TYPE"};
inline constexpr Text kEauRolename{16066, "EAU_ROLENAME"};
inline constexpr Text kEauPhysOrder{16067, "EAU_PHYS_ORDER"};
inline constexpr Text kIndexId{16068, "INDEX_ID"};
inline constexpr Text kIndexType{16069, "INDEX_TYPE"};
inline constexpr Text kIndexName{16070, "INDEX_NAME"};
inline constexpr Text kIndexPvId{16071, "INDEX_PV_ID"};
inline constexpr Text kIndexPvPhysObj{16072, "INDEX_PV_PHYS_OBJ"};
inline constexpr Text kIndexPvValue{16073, "INDEX_PV_VALUE"};
inline constexpr Text kIndexPosition{16074, "INDEX_POSITION"};
// Not to be mixed up with kForeignKeyName: this is a number column of INDEX_MEMBER, the other a
// text column of REL_PHYS_PROP.
inline constexpr Text kForeignKey{16075, "FOREIGN_KEY"};
inline constexpr Text kIndexMbrPvname{16076, "INDEX_MBR_PVNAME"};
inline constexpr Text kIndexMbrPvvalue{16077, "INDEX_MBR_PVVALUE"};
inline constexpr Text kPhysicalObjectId{16078, "PHYSICAL_OBJECT_ID"};
inline constexpr Text kPhysicalObjectType{16079, "PHYSICAL_OBJECT_TYPE"};
inline constexpr Text kPhysicalObjectName{16080, "PHYSICAL_OBJECT_NAME"};
inline constexpr Text kPhysObjPropId{16081, "PHYS_OBJ_PROP_ID"};
// The column that shares its name with its own section; see sec::kPhysObjPropValue. Here it is a
// number.
inline constexpr Text kPhysObjPropValue{16082, "PHYS_OBJ_PROP_VALUE"};
inline constexpr Text kPhysObjPropIval{16083, "PHYS_OBJ_PROP_IVAL"};
inline constexpr Text kPhysObjPropSval{16084, "PHYS_OBJ_PROP_SVAL"};
inline constexpr Text kSubjectId{16085, "SUBJECT_ID"};
inline constexpr Text kSubjectName{16086, "SUBJECT_NAME"};
inline constexpr Text kSubjectDescription{16087, "SUBJECT_DESCRIPTION"};
inline constexpr Text kSubjectAuthor{16088, "SUBJECT_AUTHOR"};
inline constexpr Text kSubjectCreationDate{16089, "SUBJECT_CREATION_DATE"};
// The name ends in DAT, unlike DISPLAY_MOD_DATE. Columns are found by name, so the spelling has to
// stay as the file has it: with another one the layout's column would have no file position and
// read as 0, while the file's would be added as an unknown column.
inline constexpr Text kSubjectModDat{16090, "SUBJECT_MOD_DAT"};
inline constexpr Text kDisplayId{16091, "DISPLAY_ID"};
inline constexpr Text kDisplayName{16092, "DISPLAY_NAME"};
inline constexpr Text kDisplayDescription{16093, "DISPLAY_DESCRIPTION"};
inline constexpr Text kDisplayAuthor{16094, "DISPLAY_AUTHOR"};
inline constexpr Text kDisplayCreationDate{16095, "DISPLAY_CREATION_DATE"};
inline constexpr Text kDisplayModDate{16096, "DISPLAY_MOD_DATE"};
// A colour column without the ending _ID that its neighbours have; in the layout it is a plain
// number like them.
inline constexpr Text kEntityFillColor{16097, "ENTITY_FILL_COLOR"};
inline constexpr Text kBackgroundColorId{16098, "BACKGROUND_COLOR_ID"};
inline constexpr Text kDefRelFontId{16099, "DEF_REL_FONT_ID"};
inline constexpr Text kDefEntNameFontId{16100, "DEF_ENT_NAME_FONT_ID"};
inline constexpr Text kDefEntDefFontId{16101, "DEF_ENT_DEF_FONT_ID"};
inline constexpr Text kDefElineColorId{16102, "DEF_ELINE_COLOR_ID"};
inline constexpr Text kDefEdefColorId{16103, "DEF_EDEF_COLOR_ID"};
inline constexpr Text kDefRelNameColorId{16104, "DEF_REL_NAME_COLOR_ID"};
inline constexpr Text kDefEntNameColorId{16105, "DEF_ENT_NAME_COLOR_ID"};
inline constexpr Text kColorId{16106, "COLOR_ID"};
inline constexpr Text kColorValue{16107, "COLOR_VALUE"};
inline constexpr Text kFontId{16108, "FONT_ID"};
inline constexpr Text kFontHeight{16109, "FONT_HEIGHT"};
inline constexpr Text kFontWidth{16110, "FONT_WIDTH"};
inline constexpr Text kFontEscapement{16111, "FONT_ESCAPEMENT"};
inline constexpr Text kFontOrientation{16112, "FONT_ORIENTATION"};
inline constexpr Text kFontWeight{16113, "FONT_WEIGHT"};
inline constexpr Text kFontItalic{16114, "FONT_ITALIC"};
inline constexpr Text kFontUnderline{16115, "FONT_UNDERLINE"};
inline constexpr Text kFontStrikeout{16116, "FONT_STRIKEOUT"};
inline constexpr Text kFontCharset{16117, "FONT_CHARSET"};
inline constexpr Text kFontOutprecision{16118, "FONT_OUTPRECISION"};
inline constexpr Text kFontClipprecision{16119, "FONT_CLIPPRECISION"};
inline constexpr Text kFontQuality{16120, "FONT_QUALITY"};
inline constexpr Text kFontPitchandfamily{16121, "FONT_PITCHANDFAMILY"};
inline constexpr Text kFontName{16122, "FONT_NAME"};
inline constexpr Text kOldfontHeight{16123, "OLDFONT_HEIGHT"};
inline constexpr Text kTextBlockId{16124, "TEXT_BLOCK_ID"};
inline constexpr Text kTextBlockType{16125, "TEXT_BLOCK_TYPE"};
inline constexpr Text kTextBlockText{16126, "TEXT_BLOCK_TEXT"};
inline constexpr Text kObjectId{16127, "OBJECT_ID"};
inline constexpr Text kObjectType{16128, "OBJECT_TYPE"};
inline constexpr Text kXcoord1{16129, "XCOORD1"};
inline constexpr Text kYcoord1{16130, "YCOORD1"};
inline constexpr Text kXcoord2{16131, "XCOORD2"};
inline constexpr Text kYcoord2{16132, "YCOORD2"};
// ENRN here but ENR in the colour column that follows. The two spellings are separate names to the
// reader and must not be evened out.
inline constexpr Text kEnrnFontId{16133, "ENRN_FONT_ID"};
inline constexpr Text kEnrColorId{16134, "ENR_COLOR_ID"};
inline constexpr Text kElineColorId{16135, "ELINE_COLOR_ID"};
inline constexpr Text kEfillColorId{16136, "EFILL_COLOR_ID"};
inline constexpr Text kEdefFontId{16137, "EDEF_FONT_ID"};
inline constexpr Text kEdefColorId{16138, "EDEF_COLOR_ID"};
inline constexpr Text kTemplateId{16139, "TEMPLATE_ID"};
inline constexpr Text kTemplateType{16140, "TEMPLATE_TYPE"};
inline constexpr Text kTemplateName{16141, "TEMPLATE_NAME"};
inline constexpr Text kTemplateCode{16142, "TEMPLATE_CODE"};
inline constexpr Text kTemplatePurpose{16143, "TEMPLATE_PURPOSE"};
inline constexpr Text kTargetServer{16144, "TARGET_SERVER"};
inline constexpr Text kTargetClient{16145, "TARGET_CLIENT"};
}  // namespace erx::col

namespace erx {
// Both the name and the value of an option are texts, so an importer that wants a number out of
// OPTION_VALUE has to convert it itself.
inline constexpr ErxColumnDef kDiagramOptionColumns[] = {
    {col::kErwinDiagramId}, {col::kOptionName, ErxType::Text, 6}, {col::kOptionValue, ErxType::Text, 255}};
// The array has to come first, since the span is formed from it while the constant is initialised.
// Being inline, array and definition are each one object in the whole program, however many
// sources include the header. The same pattern holds for every pair below.
inline constexpr ErxSectionDef kDiagramOptionSection{sec::kDiagramOption, kDiagramOptionColumns};
// The width of 255 does not bound the texts that the importers get: NextText hands the value over
// apart from the row, and up to kErxMaxText characters are kept. The index is keyed by
// ERWIN_TEXT_ID alone, without ERWIN_DIAGRAM_ID, so of two rows with text id 7 the first one
// counts even if their diagrams differ.
inline constexpr ErxColumnDef kErwTextColumns[] = {
    {col::kErwinDiagramId}, {col::kErwinTextId}, {col::kErwinTextValue, ErxType::Text, 255}};
inline constexpr ErxSectionDef kErwTextSection{sec::kErwText, kErwTextColumns};
// The name is held in the row itself, with a width of 65 where most other names have 255.
// ENTITY_NOTE and ENTITY_DEFINITION are numbers, so their fields can hold only a sign and digits,
// not the wording.
inline constexpr ErxColumnDef kErwinEntityColumns[] = {{col::kErwinDiagramId},
                                                       {col::kEntityId},
                                                       {col::kEntityType, ErxType::Text, 6},
                                                       {col::kEntityName, ErxType::Text, 65},
                                                       {col::kEntityNote},
                                                       {col::kEntityDefinition}};
inline constexpr ErxSectionDef kErwinEntitySection{sec::kErwinEntity, kErwinEntityColumns};
// One property of an entity per row: PHYS_PROP_ID is a text of width 6 and PHYS_PROP_VALUE a
// number. ENTITY_ID and ENTITY_TYPE are the constants that ERWIN_ENTITY uses, which lets the rows
// be matched to their entity.
inline constexpr ErxColumnDef kEntPhysicalPvColumns[] = {
    {col::kEntityId},     {col::kEntityType, ErxType::Text, 6},   {col::kErwinDiagramId},
    {col::kReserved},     {col::kTargetSystem, ErxType::Text, 6}, {col::kPhysPropId, ErxType::Text, 6},
    {col::kPhysPropValue}};
inline constexpr ErxSectionDef kEntPhysicalPvSection{sec::kEntPhysicalPv, kEntPhysicalPvColumns};
// The layout has no entity column, so the entities of a subtype cannot be learned from this
// section alone. Its only long text is DISCRIMINATOR_NAME, held in the row.
inline constexpr ErxColumnDef kErwinSubtypeRelColumns[] = {{col::kSubtypeId},
                                                           {col::kSubtypeType, ErxType::Text, 6},
                                                           {col::kErwinDiagramId},
                                                           {col::kReserved},
                                                           {col::kDiscriminatorName, ErxType::Text, 255}};
inline constexpr ErxSectionDef kErwinSubtypeRelSection{sec::kErwinSubtypeRel, kErwinSubtypeRelColumns};
// Only the type and the name are texts. CLIENT_VALUE and SERVER_VALUE are numbers, so a default
// such as 'N/A' could not stand in the row itself; the field would be refused as not a number.
inline constexpr ErxColumnDef kErwinDefaultColumns[] = {{col::kErwinDiagramId},
                                                        {col::kDefaultId},
                                                        {col::kDefaultType, ErxType::Text, 6},
                                                        {col::kDefaultName, ErxType::Text, 255},
                                                        {col::kClientValue},
                                                        {col::kServerValue}};
inline constexpr ErxSectionDef kErwinDefaultSection{sec::kErwinDefault, kErwinDefaultColumns};
// CLIENT_RULE and SERVER_RULE are numbers, while CLIENT_WARNING is a text held in the row.
// CS_VAL_RULE_ID with CS_VAL_RULE_TYPE comes back in CS_VALID_VALUES and TABLE_CONSTRAINT, so a
// change to these two columns touches three layouts.
inline constexpr ErxColumnDef kCsValidationRuleColumns[] = {{col::kErwinDiagramId},
                                                            {col::kCsValRuleId},
                                                            {col::kCsValRuleType, ErxType::Text, 6},
                                                            {col::kCsValRuleName, ErxType::Text, 255},
                                                            {col::kClientRule},
                                                            {col::kServerRule},
                                                            {col::kClientType},
                                                            {col::kClientWarning, ErxType::Text, 255}};
inline constexpr ErxSectionDef kCsValidationRuleSection{sec::kCsValidationRule, kCsValidationRuleColumns};
// Holds the values of a rule, a row for each, with the rule's id and type repeated. CS_VALUE is a
// number between two texts of width 255: reading it as a text because of its neighbours would be
// wrong.
inline constexpr ErxColumnDef kCsValidValuesColumns[] = {{col::kErwinDiagramId},
                                                         {col::kCsValRuleId},
                                                         {col::kCsValRuleType, ErxType::Text, 6},
                                                         {col::kCsValueName, ErxType::Text, 255},
                                                         {col::kCsValue},
                                                         {col::kCsValueDisp, ErxType::Text, 255}};
inline constexpr ErxSectionDef kCsValidValuesSection{sec::kCsValidValues, kCsValidValuesColumns};
// PARENT_CS_DOMAIN_ID lets a row name another row of this same section, and a parent may come
// later in the file than its child. A file without that column gives 0 for each row, which looks
// the same as a 0 written in the field.
inline constexpr ErxColumnDef kDomainColumns[] = {{col::kErwinDiagramId},
                                                  {col::kCsDomainId},
                                                  {col::kCsDomainType, ErxType::Text, 6},
                                                  {col::kCsDomainName, ErxType::Text, 255},
                                                  {col::kParentCsDomainId},
                                                  {col::kCsDomainDefinition},
                                                  {col::kCsDomainFlags}};
inline constexpr ErxSectionDef kDomainSection{sec::kDomain, kDomainColumns};
// A property has four value columns side by side: TEXT_VAL, INT_VAL and ID_VAL are numbers and
// STR_VAL is a text. Each row has a field for all four, and an empty number field is a fault of
// its own, so that the next value cannot slip into its place.
inline constexpr ErxColumnDef kDomainPropValueColumns[] = {{col::kErwinDiagramId},
                                                           {col::kCsDomainId},
                                                           {col::kCsDomainType, ErxType::Text, 6},
                                                           {col::kTargetSystem, ErxType::Text, 6},
                                                           {col::kCsDomainpvType, ErxType::Text, 6},
                                                           {col::kCsDomainpvSeq},
                                                           {col::kCsDomainpvTextVal},
                                                           {col::kCsDomainpvIntVal},
                                                           {col::kCsDomainpvIdVal},
                                                           {col::kCsDomainpvStrVal, ErxType::Text, 255},
                                                           {col::kCsDomainpvInherit}};
inline constexpr ErxSectionDef kDomainPropValueSection{sec::kDomainPropValue, kDomainPropValueColumns};
// CARDINALITY and NULL_RULE are texts of width 6 like the delete and update rules, not numbers.
// Each end has an id and a type, and VERB_PHRASE has the width of an entity's name, 65.
// RELATIONSHIP_DEFINITION is a number.
inline constexpr ErxColumnDef kErwinRelationshipColumns[] = {{col::kErwinDiagramId},
                                                             {col::kRelationshipId},
                                                             {col::kRelationshipType, ErxType::Text, 6},
                                                             {col::kParentEntity},
                                                             {col::kParentType, ErxType::Text, 6},
                                                             {col::kChildEntity},
                                                             {col::kChildType, ErxType::Text, 6},
                                                             {col::kRelationshipDefinition},
                                                             {col::kVerbPhrase, ErxType::Text, 65},
                                                             {col::kParentDeleteRule, ErxType::Text, 6},
                                                             {col::kParentUpdateRule, ErxType::Text, 6},
                                                             {col::kCardinality, ErxType::Text, 6},
                                                             {col::kNullRule, ErxType::Text, 6}};
inline constexpr ErxSectionDef kErwinRelationshipSection{sec::kErwinRelationship, kErwinRelationshipColumns};
// Starts with the three columns that open ERWIN_RELATIONSHIP, by which a row finds its
// relationship. With TARGET_SYSTEM in the row, one relationship can have several rows, each with a
// foreign key name.
inline constexpr ErxColumnDef kRelPhysPropColumns[] = {{col::kErwinDiagramId},
                                                       {col::kRelationshipId},
                                                       {col::kRelationshipType, ErxType::Text, 6},
                                                       {col::kTargetSystem, ErxType::Text, 6},
                                                       {col::kForeignKeyName, ErxType::Text, 255}};
inline constexpr ErxSectionDef kRelPhysPropSection{sec::kRelPhysProp, kRelPhysPropColumns};
// COLUMN_POSITION and EAU_PHYS_ORDER are two separate numbers, so the order of the rows need not
// be either of them. CS_DOMAIN_ID comes without the CS_DOMAIN_TYPE that goes with it in DOMAIN,
// and ATTRIBUTE_TYPE stands well away from ATTRIBUTE_ID. The relationship columns are part of
// every row; 0 and an empty text are what the importer sees if the file lacks them.
inline constexpr ErxColumnDef kErwinEauColumns[] = {{col::kErwinDiagramId},
                                                    {col::kAttributeId},
                                                    {col::kRelationshipId},
                                                    {col::kRelationshipType, ErxType::Text, 6},
                                                    {col::kEauBasename, ErxType::Text, 255},
                                                    {col::kEntityId},
                                                    {col::kEntityType, ErxType::Text, 6},
                                                    {col::kColumnPosition},
                                                    {col::kEauNote},
                                                    {col::kEauDefinition},
                                                    {col::kAttributeType, ErxType::Text, 6},
                                                    {col::kEauRolename, ErxType::Text, 255},
                                                    {col::kEauPhysOrder},
                                                    {col::kCsDomainId}};
inline constexpr ErxSectionDef kErwinEauSection{sec::kErwinEau, kErwinEauColumns};
// The section that gives an index its name; the three index sections after it repeat only INDEX_ID
// and INDEX_TYPE, together with the entity's two columns.
inline constexpr ErxColumnDef kEntityIndexColumns[] = {{col::kErwinDiagramId},
                                                       {col::kIndexId},
                                                       {col::kIndexType, ErxType::Text, 6},
                                                       {col::kIndexName, ErxType::Text, 255},
                                                       {col::kEntityId},
                                                       {col::kEntityType, ErxType::Text, 6}};
inline constexpr ErxSectionDef kEntityIndexSection{sec::kEntityIndex, kEntityIndexColumns};
// INDEX_PV_VALUE is a text here, whereas the matching value of an index member, INDEX_MBR_PVVALUE,
// is a number. INDEX_PV_ID is a text of width 6, and INDEX_PV_PHYS_OBJ a number.
inline constexpr ErxColumnDef kIndexPhysicalPvColumns[] = {{col::kErwinDiagramId},
                                                           {col::kIndexId},
                                                           {col::kIndexType, ErxType::Text, 6},
                                                           {col::kEntityId},
                                                           {col::kEntityType, ErxType::Text, 6},
                                                           {col::kTargetSystem, ErxType::Text, 6},
                                                           {col::kIndexPvId, ErxType::Text, 6},
                                                           {col::kIndexPvPhysObj},
                                                           {col::kIndexPvValue, ErxType::Text, 255}};
inline constexpr ErxSectionDef kIndexPhysicalPvSection{sec::kIndexPhysicalPv, kIndexPhysicalPvColumns};
// INDEX_POSITION is a field of the row, so the place of a member comes from there and not from the
// order of the rows. EAU_BASENAME repeats a column of ERWIN_EAU with the same type and width.
// FOREIGN_KEY is a number, not a name.
inline constexpr ErxColumnDef kIndexMemberColumns[] = {{col::kErwinDiagramId},
                                                       {col::kIndexId},
                                                       {col::kIndexType, ErxType::Text, 6},
                                                       {col::kAttributeId},
                                                       {col::kEntityId},
                                                       {col::kEntityType, ErxType::Text, 6},
                                                       {col::kEauBasename, ErxType::Text, 255},
                                                       {col::kIndexPosition},
                                                       {col::kForeignKey}};
inline constexpr ErxSectionDef kIndexMemberSection{sec::kIndexMember, kIndexMemberColumns};
// The first seven columns are those of INDEX_MEMBER in the same order, which lets a property be
// matched to its member. A change to that shared part in one layout has to be made in the other.
// The property is then given by a name of up to 255 characters and a number.
inline constexpr ErxColumnDef kIdxMbrPhysPvColumns[] = {{col::kErwinDiagramId},
                                                        {col::kIndexId},
                                                        {col::kIndexType, ErxType::Text, 6},
                                                        {col::kAttributeId},
                                                        {col::kEntityId},
                                                        {col::kEntityType, ErxType::Text, 6},
                                                        {col::kEauBasename, ErxType::Text, 255},
                                                        {col::kTargetSystem, ErxType::Text, 6},
                                                        {col::kIndexMbrPvname, ErxType::Text, 255},
                                                        {col::kIndexMbrPvvalue}};
inline constexpr ErxSectionDef kIdxMbrPhysPvSection{sec::kIdxMbrPhysPv, kIdxMbrPhysPvColumns};
// Puts its id and type before ERWIN_DIAGRAM_ID, unlike the index sections above. The importers ask
// by constant and not by place, so the difference does not reach them.
inline constexpr ErxColumnDef kPhysicalObjectColumns[] = {{col::kPhysicalObjectId},
                                                          {col::kPhysicalObjectType, ErxType::Text, 6},
                                                          {col::kErwinDiagramId},
                                                          {col::kReserved},
                                                          {col::kTargetSystem, ErxType::Text, 6},
                                                          {col::kPhysicalObjectName, ErxType::Text, 255}};
inline constexpr ErxSectionDef kPhysicalObjectSection{sec::kPhysicalObject, kPhysicalObjectColumns};
// Three value columns for one property: PHYS_OBJ_PROP_VALUE and PHYS_OBJ_PROP_IVAL are numbers,
// PHYS_OBJ_PROP_SVAL a text of width 255. The property is told by PHYS_OBJ_PROP_ID, which is
// itself a text. PHYSICAL_OBJECT_ID and its type lead back to PHYSICAL_OBJECT.
inline constexpr ErxColumnDef kPhysObjPropValueColumns[] = {
    {col::kPhysicalObjectId}, {col::kPhysicalObjectType, ErxType::Text, 6}, {col::kErwinDiagramId},
    {col::kReserved},         {col::kPhysObjPropId, ErxType::Text, 6},      {col::kPhysObjPropValue},
    {col::kPhysObjPropIval},  {col::kPhysObjPropSval, ErxType::Text, 255}};
inline constexpr ErxSectionDef kPhysObjPropValueSection{sec::kPhysObjPropValue, kPhysObjPropValueColumns};
// Both dates are numbers, so a field such as 2001-05-17 would be refused: only a leading sign and
// digits are taken. SUBJECT_DESCRIPTION is a number too, while the name and the author are texts
// in the row.
inline constexpr ErxColumnDef kSubjectColumns[] = {{col::kErwinDiagramId},
                                                   {col::kSubjectId},
                                                   {col::kSubjectName, ErxType::Text, 255},
                                                   {col::kSubjectDescription},
                                                   {col::kSubjectAuthor, ErxType::Text, 255},
                                                   {col::kSubjectCreationDate},
                                                   {col::kSubjectModDat}};
inline constexpr ErxSectionDef kSubjectSection{sec::kSubject, kSubjectColumns};
// SUBJECT_ID ties a display to its subject. The row has three font numbers and six colour numbers
// but only one FONT_TYPE and one COLOR_TYPE, which have to serve for all of them when they are
// looked up in FONT and COLOR, where id and type stand together.
inline constexpr ErxColumnDef kDisplayColumns[] = {{col::kErwinDiagramId},
                                                   {col::kSubjectId},
                                                   {col::kDisplayId},
                                                   {col::kReserved},
                                                   {col::kDisplayName, ErxType::Text, 255},
                                                   {col::kDisplayDescription},
                                                   {col::kDisplayAuthor, ErxType::Text, 255},
                                                   {col::kDisplayCreationDate},
                                                   {col::kDisplayModDate},
                                                   {col::kEntityFillColor},
                                                   {col::kBackgroundColorId},
                                                   {col::kDefRelFontId},
                                                   {col::kDefEntNameFontId},
                                                   {col::kDefEntDefFontId},
                                                   {col::kDefElineColorId},
                                                   {col::kDefEdefColorId},
                                                   {col::kDefRelNameColorId},
                                                   {col::kDefEntNameColorId},
                                                   {col::kFontType, ErxType::Text, 6},
                                                   {col::kColorType, ErxType::Text, 6}};
inline constexpr ErxSectionDef kDisplaySection{sec::kDisplay, kDisplayColumns};
// COLOR_VALUE has to fit a signed 32-bit number like every number column. A field of 5000000000
// would be reported as out of range rather than wrapped round onto some other colour.
inline constexpr ErxColumnDef kColorColumns[] = {
    {col::kColorId}, {col::kColorType, ErxType::Text, 6}, {col::kErwinDiagramId}, {col::kReserved}, {col::kColorValue}};
inline constexpr ErxSectionDef kColorSection{sec::kColor, kColorColumns};
// From FONT_HEIGHT to FONT_NAME the columns follow the members of the Windows LOGFONT structure,
// in the same order. The italic, underline and strikeout columns are numbers, not texts or truth
// values. FONT_HEIGHT may be negative, as LOGFONT allows, and the reader accepts the sign.
inline constexpr ErxColumnDef kFontColumns[] = {{col::kFontId},
                                                {col::kFontType, ErxType::Text, 6},
                                                {col::kErwinDiagramId},
                                                {col::kReserved},
                                                {col::kFontHeight},
                                                {col::kFontWidth},
                                                {col::kFontEscapement},
                                                {col::kFontOrientation},
                                                {col::kFontWeight},
                                                {col::kFontItalic},
                                                {col::kFontUnderline},
                                                {col::kFontStrikeout},
                                                {col::kFontCharset},
                                                {col::kFontOutprecision},
                                                {col::kFontClipprecision},
                                                {col::kFontQuality},
                                                {col::kFontPitchandfamily},
                                                {col::kFontName, ErxType::Text, 255},
                                                {col::kOldfontHeight}};
inline constexpr ErxSectionDef kFontSection{sec::kFont, kFontColumns};
// TEXT_BLOCK_TEXT is a number in spite of its name, so the row never holds the wording of the
// block.
inline constexpr ErxColumnDef kTextBlockColumns[] = {{col::kTextBlockId},
                                                     {col::kTextBlockType, ErxType::Text, 6},
                                                     {col::kErwinDiagramId},
                                                     {col::kReserved},
                                                     {col::kTextBlockText}};
inline constexpr ErxSectionDef kTextBlockSection{sec::kTextBlock, kTextBlockColumns};
// SUBJECT_ID and DISPLAY_ID say where an object is shown, OBJECT_ID and OBJECT_TYPE which object
// it is; the id alone does not tell what kind it has. The font and colour numbers are mixed, two
// fonts among four colours, and share one COLOR_TYPE and one FONT_TYPE. These two stand in the
// opposite order to DISPLAY's.
inline constexpr ErxColumnDef kErwinDiagViewObjColumns[] = {{col::kSubjectId},
                                                            {col::kDisplayId},
                                                            {col::kObjectId},
                                                            {col::kObjectType, ErxType::Text, 6},
                                                            {col::kErwinDiagramId},
                                                            {col::kReserved},
                                                            {col::kXcoord1},
                                                            {col::kYcoord1},
                                                            {col::kXcoord2},
                                                            {col::kYcoord2},
                                                            {col::kEnrnFontId},
                                                            {col::kEnrColorId},
                                                            {col::kElineColorId},
                                                            {col::kEfillColorId},
                                                            {col::kEdefFontId},
                                                            {col::kEdefColorId},
                                                            {col::kColorType, ErxType::Text, 6},
                                                            {col::kFontType, ErxType::Text, 6}};
inline constexpr ErxSectionDef kErwinDiagViewObjSection{sec::kErwinDiagViewObj, kErwinDiagViewObjColumns};
// TEMPLATE_CODE is a number, so the code itself is not in the row. TEMPLATE_ID and TEMPLATE_TYPE
// are the columns by which GLOBAL_TEMPLATE and ENTITY_SP_TEMPLATE refer to a template.
inline constexpr ErxColumnDef kTemplateColumns[] = {
    {col::kTemplateId},  {col::kTemplateType, ErxType::Text, 6}, {col::kErwinDiagramId},
    {col::kReserved},    {col::kTargetSystem, ErxType::Text, 6}, {col::kTemplateName, ErxType::Text, 255},
    {col::kTemplateCode}};
inline constexpr ErxSectionDef kTemplateSection{sec::kTemplate, kTemplateColumns};
// Has the first five columns of TEMPLATE, but TEMPLATE_PURPOSE in place of the name and the code,
// which have to be taken from TEMPLATE's own row.
inline constexpr ErxColumnDef kGlobalTemplateColumns[] = {
    {col::kTemplateId}, {col::kTemplateType, ErxType::Text, 6}, {col::kErwinDiagramId},
    {col::kReserved},   {col::kTargetSystem, ErxType::Text, 6}, {col::kTemplatePurpose, ErxType::Text, 6}};
inline constexpr ErxSectionDef kGlobalTemplateSection{sec::kGlobalTemplate, kGlobalTemplateColumns};
// Links an entity to a validation rule, each by its id and type, and carries nothing of the rule
// itself. The target is split into TARGET_SERVER and TARGET_CLIENT here, so asking for
// TARGET_SYSTEM, as in other sections, would not find a column of this layout.
inline constexpr ErxColumnDef kTableConstraintColumns[] = {{col::kEntityId},
                                                           {col::kEntityType, ErxType::Text, 6},
                                                           {col::kErwinDiagramId},
                                                           {col::kCsValRuleId},
                                                           {col::kCsValRuleType, ErxType::Text, 6},
                                                           {col::kTargetServer, ErxType::Text, 6},
                                                           {col::kTargetClient, ErxType::Text, 6}};
inline constexpr ErxSectionDef kTableConstraintSection{sec::kTableConstraint, kTableConstraintColumns};
// Links an entity to a template in the same way, with no data of its own beyond the two pairs of
// id and type and the target system. An entity may have several rows, and so may a template, so
// neither id can serve as a unique key.
inline constexpr ErxColumnDef kEntitySpTemplateColumns[] = {{col::kEntityId},
                                                            {col::kEntityType, ErxType::Text, 6},
                                                            {col::kTemplateId},
                                                            {col::kTemplateType, ErxType::Text, 6},
                                                            {col::kErwinDiagramId},
                                                            {col::kReserved},
                                                            {col::kTargetSystem, ErxType::Text, 6}};
inline constexpr ErxSectionDef kEntitySpTemplateSection{sec::kEntitySpTemplate, kEntitySpTemplateColumns};
}  // namespace erx

}  // namespace qv
