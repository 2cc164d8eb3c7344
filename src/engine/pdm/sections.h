// The object sections of a physical model file. The same tables serve writing, loading, merging and pasting.
#pragma once

#include "engine/modelkit/model_fields.h"
#include "engine/pdm/model.h"

namespace qv {

// Spliced whole into the table, column and reference sections. The domain, index and rule sections
// name just the ones they keep, through their own members, so a field added here does not reach
// those.
inline constexpr std::tuple kPdmSourceFields{
    Field{"SOID", &PdmSource::sourceId},
    Field{"TOBJ", &PdmSource::sourceClass, Digits{5}},
    Field{"COBJ", &PdmSource::sourceCode},
};

// The quoted names are what the file holds, for loading as well as writing: renaming one leaves
// values already saved under the old name without a field.
inline constexpr auto kPdmModelSection =
    MakeSection<PdmModel>("VXTMODL", kModelHeadFields, Field{"OPTS", &PdmModel::options},
                          Field{"DBMS", &PdmModel::dbmsName}, Field{"FILE", &PdmModel::definitionFile},
                          Field{"HEAD", &PdmModel::beginScript}, Field{"FOOT", &PdmModel::endScript}, kModelTailFields);

inline constexpr auto kPdmDomainSection =
    MakeSection<PdmDomain>("VXTDOMN", kDomainFields, Field{"SOID", &PdmDomain::sourceId});

// PKOP holds the physical options of the primary key, apart from the table's own in OPTS; an
// alternate key keeps its options in its own section.
inline constexpr auto kPdmTableSection = MakeSection<PdmTable>(
    "VXTTABL", IdentityFields("TABL"), kModelKeyField, kTextFields<PdmTable>, Field{"NBRC", &PdmTable::rowCount},
    kPdmSourceFields, Field{"OPTS", &PdmTable::options}, Field{"PKOP", &PdmTable::primaryKeyOptions}, kNumberField);

// A column is a link whose first end is its table, which is how it comes up among the table's
// dependants.
inline constexpr auto kPdmColumnSection = MakeSection<PdmColumn>(
    "VXTCOLN", IdentityFields("COLN"), kTextFields<PdmColumn>, End1Field("TABL"), Field{"DOMN", &PdmColumn::domain},
    kValueFields, Field{"PRIM", &PdmColumn::primary}, Field{"FORN", &PdmColumn::foreign},
    Field{"MAND", &PdmColumn::mandatory}, Field{"DISP", &PdmColumn::displayed}, kPdmSourceFields, kNumberField);

// Both ends are tables, so their two fields are numbered to tell them apart. Which columns match
// is not kept here: the joins say it, each tying the reference to one column pair.
inline constexpr auto kPdmReferenceSection = MakeSection<PdmReference>(
    "VXTREFR", IdentityFields("REFR"), kNameField, kCodeField, kDescriptionField, kAnnotationField, End1Field("TABL1"),
    End2Field("TABL2"), Field{"URUL", &PdmReference::updateRule, Digits{1}},
    Field{"DRUL", &PdmReference::deleteRule, Digits{1}}, Field{"MAND", &PdmReference::mandatory},
    Field{"CPRT", &PdmReference::changeParentAllowed}, Field{"DEFR", &PdmReference::deferral, Digits{1}},
    kPdmSourceFields, kNumberField);

// A pair knows its two columns but no reference; a join ties it to one.
inline constexpr auto kPdmColumnPairSection =
    MakeSection<PdmColumnPair>("VXTCCOL", IdentityFields("CCOL"), End1Field("COLN1"), End2Field("COLN2"));

inline constexpr auto kPdmJoinSection =
    MakeSection<PdmJoin>("VXTCREF", IdentityFields("CREF"), End1Field("REFR"), End2Field("CCOL"), kNumberField);

// CODE is read with ObjHeader::Code but set through PdmSetIndexCode, so loading a code runs that
// function instead of storing into a member.
inline constexpr auto kPdmIndexSection =
    MakeSection<PdmIndex>("VXTINDX", IdentityFields("INDX"), Field{"CODE", Property{&ObjHeader::Code, PdmSetIndexCode}},
                          End1Field("TABL"), Field{"PRIM", &PdmIndex::primary}, Field{"FORN", &PdmIndex::foreign},
                          Field{"UNIQ", &PdmIndex::unique}, Field{"CLUS", &PdmIndex::cluster},
                          Field{"OPTS", &PdmIndex::options}, Field{"COBJ", &PdmIndex::sourceCode}, kNumberField);

// The direction belongs to the index's use of the column and not to the column itself, so one
// column can ascend in one index and descend in another.
inline constexpr auto kPdmIndexColumnSection =
    MakeSection<PdmIndexColumn>("VXTCIDX", IdentityFields("CIDX"), End1Field("INDX"), End2Field("COLN"),
                                Field{"ASCD", &PdmIndexColumn::ascending}, kNumberField);

inline constexpr auto kPdmAltKeySection =
    MakeSection<PdmAltKey>("VXTAKEY", IdentityFields("AKEY"), kNameField, kCodeField, End1Field("TABL"),
                           Field{"OPTS", &PdmAltKey::options}, kNumberField);

inline constexpr auto kPdmAltKeyColumnSection =
    MakeSection<PdmAltKeyColumn>("VXTCKEY", IdentityFields("CKEY"), End1Field("AKEY"), End2Field("COLN"), kNumberField);

// A trigger of one table, or with no table the model's own text of a template item.
struct PdmTriggerRow {
    Flags<TrgState> state;
    NameText itemName;
    std::string text;
    NameText name;
    // Zero when the row has no table.
    int32_t tableKey = 0;
    bool always = false;
};

// The row is a plain struct and not a model object, so it has no identity fields and no link end:
// its table is a bare key, which the code that loads the row has to look up.
inline constexpr auto kPdmTriggerSection = MakeSection<PdmTriggerRow>(
    "VXTTRGR", Field{kFlagsColumn, &PdmTriggerRow::state, Digits{5}}, Field{"TEMP", &PdmTriggerRow::itemName},
    Field{"TEXT", &PdmTriggerRow::text}, Field{"NAME", &PdmTriggerRow::name}, Field{"TABL", &PdmTriggerRow::tableKey},
    Field{"ALWS", &PdmTriggerRow::always});

inline constexpr auto kPdmProcedureSection = MakeSection<PdmProcedure>(
    "VXTPROC", IdentityFields("PROC"), kTextFields<PdmProcedure>, Field{"TEXT", &PdmProcedure::body},
    Field{"FUNC", &PdmProcedure::isFunction}, kNumberField);

// The file keeps the query as SELECT text, built on saving and parsed on loading, so a part of the
// query that QryBuildSelectText leaves out does not survive the trip.
inline constexpr Property kPdmViewQuery{
    [](const PdmView& view) { return QryBuildSelectText(view.query); },
    [](PdmView& view, std::string_view text) { view.query = QryParseSelectText(text); }};

inline constexpr auto kPdmViewSection =
    MakeSection<PdmView>("VXTVIEW", IdentityFields("VIEW"), kTextFields<PdmView>, Field{"LOBJ", &PdmView::objects},
                         Field{"QURY", kPdmViewQuery}, Field{"UPDT", &PdmView::updatable},
                         Field{"GENE", &PdmView::generate}, Field{"CHCK", &PdmView::withCheckOption}, kNumberField);

inline constexpr auto kPdmRuleSection = MakeSection<PdmRule>("VXTRULE", kRuleFields, Field{"SOID", &PdmRule::sourceId},
                                                             Field{"COBJ", &PdmRule::sourceCode}, kNumberField);

// Joined into one tuple because tablespaces and storages differ here only in class, section name
// and identity name; a field added to it goes into both.
inline constexpr auto kPdmOptionObjectFields =
    std::tuple_cat(kTextFields<PdmOptionObject>, std::tuple{Field{"OPTS", &PdmOptionObject::options}, kNumberField});
inline constexpr auto kPdmTablespaceSection =
    MakeSection<PdmTablespace>("VXTTSPC", IdentityFields("TSPC"), kPdmOptionObjectFields);
inline constexpr auto kPdmStorageSection =
    MakeSection<PdmStorage>("VXTSTOR", IdentityFields("STOR"), kPdmOptionObjectFields);

}  // namespace qv
