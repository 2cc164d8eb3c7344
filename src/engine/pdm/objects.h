// The objects of a physical model. Make them with the PdmCreate functions, delete them with ObjDelete.
//
// The lists returned here are snapshots that leave out deleted objects. They cost by the links of the object that is
// asked, never by the size of the model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sparse_text.h"
#include "engine/dbms/trigger_library.h"
#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/data_model.h"
#include "engine/pdm/texts.h"
#include "engine/query/query.h"

namespace qv {

inline constexpr std::string_view kPdmFamily = "MPD";

class PdmAltKey;
class PdmAltKeyColumn;
class PdmColumn;
class PdmColumnPair;
class PdmIndex;
class PdmIndexColumn;
class PdmJoin;
class PdmReference;

// The conceptual object that a table, column or reference was generated from. `a.Source() = b.Source()` copies it.
struct PdmSource {
    int32_t sourceId = 0;  // 0 for an object that the user made.
    ClassId sourceClass = 0;
    NameText sourceCode;  // Archiving puts the object's own code here, so that it is recognised after a renaming.

    PdmSource& Source() { return *this; }
    const PdmSource& Source() const { return *this; }
};

// A trigger or procedure that the user attached to one table. See table_triggers.h.
struct TrgTableTrigger {
    Flags<TrgState> state = TrgState::New;
    NameText itemName;  // The template item whose text it replaces.
    NameText name;
    std::string text;
    bool always = false;   // Generated even when the usual condition of its kind does not hold.
    int32_t sequence = 0;  // Orders the triggers of a model by their creation.
};

class PdmDomain : public Domain {
public:
    static constexpr ObjClassDesc kClass{
        .id = 41, .family = kPdmFamily, .name = text::kPdmDomain, .shortName = text::kPdmDomainShort};

    int32_t sourceId = 0;

protected:
    void OnDelete() override;
};

class PdmTable : public ObjHeader, public PdmSource {
public:
    static constexpr ObjClassDesc kClass{.id = 34,
                                         .family = kPdmFamily,
                                         .name = text::kPdmTable,
                                         .shortName = text::kPdmTableShort,
                                         .masculine = false,
                                         .inSubModels = true};

    ObjList<PdmColumn> Columns() const;
    // The columns flagged as its key, in the order of its primary-key index: the first index flagged primary whose
    // columns are exactly these, in any order. In column order where no index is such.
    ObjList<PdmColumn> PrimaryKey() const;
    ObjList<PdmIndex> Indexes() const;
    ObjList<PdmAltKey> AltKeys() const;

    // At either end; a reference from the table to itself is listed once here, and in both lists below.
    ObjList<PdmReference> References() const;
    ObjList<PdmReference> ReferencesAsChild() const;  // Its foreign keys.
    ObjList<PdmReference> ReferencesAsParent() const;

    // The first with exactly this code, or null.
    PdmColumn* FindColumn(std::string_view code, const PdmColumn* excluded = nullptr) const;
    PdmIndex* FindIndex(std::string_view code, const PdmIndex* excluded = nullptr) const;
    PdmAltKey* FindAltKey(std::string_view code, const PdmAltKey* excluded = nullptr) const;

    LabelText label;
    int32_t rowCount = 0;
    MemBlock options;
    MemBlock primaryKeyOptions;
    std::vector<TrgTableTrigger> triggers;  // Deleted ones included.
    bool generate = true;                   // Not stored. Off only during a generation, for a table that will go.

protected:
    void OnDelete() override;
    void OnRelease() override;
};

class PdmColumn : public ObjLink, public ValueSpec, public PdmSource {
public:
    static constexpr ObjClassDesc kClass{.id = 35,
                                         .family = kPdmFamily,
                                         .name = text::kPdmColumn,
                                         .shortName = text::kPdmColumnShort,
                                         .masculine = false};

    PdmTable* Table() const { return End1<PdmTable>(); }
    // Null when it has none, or its domain has been deleted.
    PdmDomain* LiveDomain() const;

    Handle<PdmDomain> domain;
    Handle<PdmTable> originTable;       // Not stored. The table that a migrated or inherited column was copied from.
    SparseText<kMaxLabelLength> label;  // Mostly empty, and held by every column.
    bool primary = false;
    bool foreign = false;
    bool mandatory = false;
    bool displayed = true;

protected:
    void OnDelete() override;
    void OnRelease() override { ReleaseTexts(); }
};

// What happens to the child rows when a parent row's key changes, or the row goes. The values are stored in files.
enum class PdmIntegrityRule : int32_t { Restrict = 1, Cascade = 2, SetNull = 3 };

// When the database checks a reference's key: after each statement, or, where a transaction may put the check off
// to its commit, so that a child row can come before its parent. The values are stored in files.
enum class PdmDeferral : int32_t { Immediate = 0, Deferrable = 1, InitiallyDeferred = 2 };

// One column of a foreign key, and the key column that it refers to.
struct PdmJoinedColumns {
    PdmColumn& parent;
    PdmColumn& child;
    PdmColumnPair& pair;
    PdmJoin& join;
};

class PdmReference : public ObjLink, public PdmSource {
public:
    static constexpr ObjClassDesc kClass{.id = 36,
                                         .family = kPdmFamily,
                                         .name = text::kPdmReference,
                                         .shortName = text::kPdmReferenceShort,
                                         .masculine = false,
                                         .inSubModels = true};

    PdmTable* Parent() const { return End1<PdmTable>(); }
    PdmTable* Child() const { return End2<PdmTable>(); }
    bool IsReflexive() const { return Parent() == Child(); }

    // In key order.
    ObjList<PdmJoin> Joins() const;
    // The same, resolved: `for (const auto& [parent, child, pair, join] : reference.JoinedColumns())`.
    std::vector<PdmJoinedColumns> JoinedColumns() const;

    PdmIntegrityRule updateRule = PdmIntegrityRule::Restrict;
    PdmIntegrityRule deleteRule = PdmIntegrityRule::Restrict;
    PdmDeferral deferral = PdmDeferral::Immediate;
    bool mandatory = false;  // Every child row has a parent.
    bool changeParentAllowed = true;

    // Not stored: marks that steer key migration during a generation.
    bool identifying = false;  // The migrated columns join the child's primary key.
    bool dependentMark = false;
    bool inheritanceMark = false;
    bool visited = false;

protected:
    void OnDelete() override;
};

class PdmColumnPair : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 37,
                                         .family = kPdmFamily,
                                         .name = text::kPdmColumnPair,
                                         .shortName = text::kPdmColumnPairShort,
                                         .plural = text::kPdmColumnPairs};

    PdmColumn* ParentColumn() const { return End1<PdmColumn>(); }
    PdmColumn* ChildColumn() const { return End2<PdmColumn>(); }
};

// Ties a column pair to a reference.
class PdmJoin : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 38,
                                         .family = kPdmFamily,
                                         .name = text::kPdmJoin,
                                         .shortName = text::kPdmJoinShort,
                                         .plural = text::kPdmJoins};

    PdmReference* Reference() const { return End1<PdmReference>(); }
    PdmColumnPair* Pair() const { return End2<PdmColumnPair>(); }
};

// An index is known by its code; its name is kept equal to it.
class PdmIndex : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 39,
                                         .family = kPdmFamily,
                                         .name = text::kPdmIndex,
                                         .shortName = text::kPdmIndexShort,
                                         .plural = text::kPdmIndexes,
                                         .startsWithVowel = true};

    PdmTable* Table() const { return End1<PdmTable>(); }
    ObjList<PdmIndexColumn> IndexColumns() const;
    ObjList<PdmColumn> Columns() const;

    MemBlock options;
    NameText sourceCode;  // The code that it was generated with; empty for an index that the user made.
    bool primary = false;
    bool foreign = false;
    bool unique = false;
    bool cluster = false;
    bool temporary = false;  // Not stored. Made for one script, and deleted after it.

protected:
    void OnDelete() override;
    void OnRelease() override { options.clear(); }
};

class PdmIndexColumn : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 40,
                                         .family = kPdmFamily,
                                         .name = text::kPdmIndexColumn,
                                         .shortName = text::kPdmIndexColumnShort,
                                         .plural = text::kPdmIndexColumns,
                                         .masculine = false};

    PdmIndex* Index() const { return End1<PdmIndex>(); }
    PdmColumn* Column() const { return End2<PdmColumn>(); }

    bool ascending = true;
};

class PdmAltKey : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 42,
                                         .family = kPdmFamily,
                                         .name = text::kPdmAltKey,
                                         .shortName = text::kPdmAltKeyShort,
                                         .plural = text::kPdmAltKeys,
                                         .masculine = false};

    PdmTable* Table() const { return End1<PdmTable>(); }
    ObjList<PdmAltKeyColumn> KeyColumns() const;
    ObjList<PdmColumn> Columns() const;

    MemBlock options;

protected:
    void OnRelease() override { options.clear(); }
};

class PdmAltKeyColumn : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 43,
                                         .family = kPdmFamily,
                                         .name = text::kPdmAltKeyColumn,
                                         .shortName = text::kPdmAltKeyColumnShort,
                                         .plural = text::kPdmAltKeyColumns,
                                         .masculine = false};

    PdmAltKey* AltKey() const { return End1<PdmAltKey>(); }
    PdmColumn* Column() const { return End2<PdmColumn>(); }
};

// A key listed in column order takes the order of the first of the indexes that is flagged primary and has exactly
// its columns; it stays as it is where none has. A key of one column has one order.
void PdmOrderKeyByIndex(ObjList<PdmColumn>& key, const ObjList<PdmIndex>& indexes);

class PdmProcedure : public ObjHeader {
public:
    static constexpr ObjClassDesc kClass{.id = 44,
                                         .family = kPdmFamily,
                                         .name = text::kPdmProcedure,
                                         .shortName = text::kPdmProcedureShort,
                                         .masculine = false};

    LabelText label;
    MemBlock body;
    bool isFunction = false;

protected:
    void OnRelease() override { body.clear(); }
};

class PdmView : public ObjHeader {
public:
    static constexpr ObjClassDesc kClass{.id = 46,
                                         .family = kPdmFamily,
                                         .name = text::kPdmView,
                                         .shortName = text::kPdmViewShort,
                                         .masculine = false,
                                         .inSubModels = true};

    ObjList<PdmTable> Tables() const { return ObjListOfClass<PdmTable>(objects); }

    LabelText label;
    QryStream query;
    ObjList<> objects;  // The tables and references that it uses.
    bool updatable = true;
    bool generate = true;
    bool withCheckOption = true;

protected:
    void OnDelete() override;
    void OnRelease() override;
};

// Bits of a rule's `flagWord`: the texts that the user changed here, and that a regeneration therefore keeps.
enum class PdmRuleEdit : int32_t {
    Description = 0x10,
    ClientExpression = 0x20,
    ServerExpression = 0x40,
    Annotation = 0x80,
};

// Attach objects with RulAttachObject, and find an object's rules with RulRulesOf<PdmRule>.
class PdmRule : public BusinessRule {
public:
    static constexpr ObjClassDesc kClass{.id = 47,
                                         .family = kPdmFamily,
                                         .name = text::kPdmRule,
                                         .shortName = text::kPdmRuleShort,
                                         .plural = text::kPdmRules,
                                         .masculine = false};

    Flags<PdmRuleEdit> Edits() const { return Flags<PdmRuleEdit>::FromBits(flagWord); }
    void NoteEdit(PdmRuleEdit edit) { flagWord = (Edits() | edit).ToBits(); }

    int32_t sourceId = 0;
    NameText sourceCode;

protected:
    void OnDelete() override;
};

// Tablespaces and storages: a name for a text of physical options.
class PdmOptionObject : public ObjHeader {
public:
    LabelText label;
    MemBlock options;

protected:
    void OnRelease() override { options.clear(); }
};

class PdmTablespace : public PdmOptionObject {
public:
    static constexpr ObjClassDesc kClass{
        .id = 48, .family = kPdmFamily, .name = text::kPdmTablespace, .shortName = text::kPdmTablespaceShort};
};

class PdmStorage : public PdmOptionObject {
public:
    static constexpr ObjClassDesc kClass{
        .id = 49, .family = kPdmFamily, .name = text::kPdmStorage, .shortName = text::kPdmStorageShort};
};

// Each is made in the root of the given model or owner. Physical options start as the DBMS definition's defaults.

PdmDomain& PdmCreateDomain(MdlModel& model);
PdmTable& PdmCreateTable(MdlModel& model);
PdmProcedure& PdmCreateProcedure(MdlModel& model);
PdmView& PdmCreateView(MdlModel& model);
PdmRule& PdmCreateRule(MdlModel& model);
PdmTablespace& PdmCreateTablespace(MdlModel& model);
PdmStorage& PdmCreateStorage(MdlModel& model);

PdmColumn& PdmCreateColumn(PdmTable& table);
PdmIndex& PdmCreateIndex(PdmTable& table);
PdmIndexColumn& PdmCreateIndexColumn(PdmIndex& index, PdmColumn& column);
PdmAltKey& PdmCreateAltKey(PdmTable& table);
PdmAltKeyColumn& PdmCreateAltKeyColumn(PdmAltKey& key, PdmColumn& column);

// A reference starts without joins; see references.h.
PdmReference& PdmCreateReference(PdmTable& parent, PdmTable& child);
PdmColumnPair& PdmCreateColumnPair(PdmColumn& parentColumn, PdmColumn& childColumn);
PdmJoin& PdmCreateJoin(PdmReference& reference, PdmColumnPair& pair);
// A new pair and its join, after the reference's other joins.
PdmJoin& PdmJoinColumns(PdmReference& reference, PdmColumn& parentColumn, PdmColumn& childColumn);

// Makes it the table's column number `position`, counted from 0; the last one when there are fewer.
void PdmMoveColumn(PdmColumn& column, std::size_t position);
// Sets the code, and the name to match.
void PdmSetIndexCode(PdmIndex& index, std::string_view code);

bool PdmColumnInAltKey(const PdmColumn& column);
bool PdmColumnInIndex(const PdmColumn& column);

}  // namespace qv
