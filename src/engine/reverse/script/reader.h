// The state of reading one creation script: the model being built, its tables and columns by their names as written,
// and the foreign keys that wait for the end of the script, when every parent and primary key is known.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/strings.h"
#include "engine/pdm/model.h"
#include "engine/reverse/run.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {

struct RevScriptTable {
    PdmTable* table = nullptr;  // Null once the script drops it again.
    std::unordered_map<std::string, PdmColumn*, StrTextHash, StrTextEqual> columns;
    std::unordered_set<std::string> columnCodes;
    // Where each table has its own names of indexes, as on MariaDB, the codes of its own.
    std::unordered_set<std::string> indexCodes;
    // The primary key as the script lists it, with its constraint's name and line.
    ObjList<PdmColumn> keyOrder;
    std::string keyName;
    int32_t keyLine = 0;
};

enum class RevKeyParent { AsListed, PrimaryKey };

// A foreign key as the script writes it.
struct RevForeignKey {
    RevScriptTable* child = nullptr;
    std::string name;  // The constraint's, when it has one.
    std::vector<std::string> columns;
    std::string parent;
    std::string parentOwner;                 // When the script names it.
    std::vector<std::string> parentColumns;  // Empty when the parent's primary key is meant.
    PdmIntegrityRule deleteRule = PdmIntegrityRule::Restrict;
    PdmIntegrityRule updateRule = PdmIntegrityRule::Restrict;
    PdmDeferral deferral = PdmDeferral::Immediate;
    // What the model does not keep, as written: ON UPDATE SET NULL, NOT VALID; and a rule of RESTRICT where the
    // server checks it otherwise than the model's rule, which is written as none.
    std::vector<std::string> clausesLeftOut;
    std::vector<std::string> restricts;
    int32_t line = 0;
};

// A type that the script makes of its own, as PostgreSQL's enumerations and domains: what its columns take of it.
struct RevUserType {
    std::vector<std::string> words;   // Its type, as a column's words.
    std::vector<std::string> values;  // An enumeration's.
    std::string defaultValue;         // As written after DEFAULT.
    std::vector<std::string> checks;  // The conditions, on VALUE.
    // The tables and columns that took the type, by their names: a check added to a domain later is theirs too.
    std::vector<std::pair<std::string, std::string>> columns;
    bool notNull = false;
    bool enumeration = false;
    bool used = false;
    int32_t line = 0;
    std::string statement;  // The first words, by which it is said as passed over when no column takes it.
};

// Whether the name that a cursor `before` gave, leaving `after`, was quoted in its last part, as public."Order" is.
bool RevNameIsQuoted(std::string_view before, std::string_view after);

class RevScriptReader {
public:
    explicit RevScriptReader(RevRun& run);

    void Read(std::string_view text, int32_t line);
    // The statement before the one at this line has no end, and the two are read apart.
    void SayNotEnded(int32_t line);
    // The statement at this line and the one before are sent in one query, where the client waits for `delimiter`;
    // the two are read apart, as the server runs them.
    void SaySentTogether(int32_t line, std::string_view delimiter);
    // Gives a key listed in another order than its table's columns its index, joins the foreign keys, and gives
    // primary-key columns their mandatory flag.
    void Finish();

    struct Row;
    // The statement that the text begins, whose words are then taken off; null for one that is not read.
    static const Row* FindRow(DdlCursor& text, bool sybase);

    // For the readers of notations without SQL, which make their objects as the statements do.
    void SetLine(int32_t line) { line_ = line; }
    // A line that builds nothing, counted by its first words as a statement passed over.
    void PassOverLine(std::string_view text) { CountPassedOver(text); }
    // A table is known by its name, and also by owner.name where the script gives its owner.
    // A quoted name may keep its case as its code.
    RevScriptTable& NewTable(std::string_view name, std::string_view owner = {}, bool quoted = false);
    // The table of that owner when there is one; else the first of that name.
    RevScriptTable* FindTable(std::string_view name, std::string_view owner = {});
    // Its type as written, with length and precision from it. Named in lower case.
    PdmColumn& NewColumn(RevScriptTable& entry, std::string_view name, std::string_view type, bool quoted = false);
    PdmColumn* FindColumn(RevScriptTable& entry, std::string_view name);
    // Without a name, one is made from the table's code.
    PdmIndex& NewIndex(RevScriptTable& entry, std::string_view name, bool unique, bool cluster);
    // An index with a column that the table has not: said in the log and counted as left out.
    void LeaveOutIndex(const RevScriptTable& entry, std::string_view name, std::string_view column);
    PdmDomain& NewDomain(std::string_view name);

private:
    // The statements and what they share (reader.cpp). Each statement gets the text after its keywords.
    void CreateTable(DdlCursor rest, const Row& row);
    void AlterTable(DdlCursor rest, const Row& row);
    void DropTable(DdlCursor rest, const Row& row);
    void CreateIndex(DdlCursor rest, const Row& row);
    static bool IndexColumnOrder(DdlCursor& text, bool descending, const std::function<void(std::string)>& lost);
    void CreateView(DdlCursor rest, const Row& row);
    void NameViewColumns(PdmView& view, std::string_view names);
    void CommentOnTable(DdlCursor rest, const Row& row);
    void CommentOnColumn(DdlCursor rest, const Row& row);
    void CreateTablespace(DdlCursor rest, const Row& row);
    void CreateStorage(DdlCursor rest, const Row& row);
    void CreateDatabase(DdlCursor rest, const Row& row);
    [[nodiscard]] bool AlterColumn(RevScriptTable& entry, std::string_view item);
    // The table and what waits for it leave the model; the entry stays, without its table.
    void Forget(RevScriptTable& entry);
    // A user type's name without the "T_" that the Sybase family's scripts may write before it.
    static std::string StripTypePrefix(std::string_view name);
    PdmDomain* FindDomain(std::string_view typeName);
    void Join(const RevForeignKey& key);
    void SayClausesNotKept(const RevForeignKey& key, std::string_view reference);
    void KeepKeyOrder(RevScriptTable& entry);
    void MakeKeyMandatory(const RevScriptTable& entry);
    // A code not taken yet among `taken`; a clash gets a number at its end, logged.
    std::string FreeCode(std::unordered_set<std::string>& taken, std::string_view name);
    std::string FreeCode(std::unordered_set<std::string>& taken, std::string_view name, std::string code);
    void TakeRelationName(std::string_view code);
    // The code of a table or a view: in the case written where the server tells them apart by it.
    std::string TableCode(std::string_view name) const;
    // The code that stands for a name in the scripts that the model writes: the derived one, or the name itself.
    std::string NameAsCode(std::string_view name, std::string derived, bool quoted) const;
    void Report(const Text& text);
    // The statement builds nothing; it is counted by its first words and said once for each kind at the end.
    void PassOver() { passed_ = true; }
    // The text of a comment, as a label takes it: one longer than a label is said.
    std::string_view CheckedLabel(const RevScriptTable& entry, std::string_view object, std::string_view text);
    void CountPassedOver(std::string_view text);
    void ReportPassedOver();
    void LeaveOut(const Text& text);
    std::string Options(const DbmOptions& options, std::string_view rest) const;
    std::string IndexOptions(std::string_view rest) const;

    RevRun& run_;
    PdmModel& model_;
    const DbmDefinition& definition_;
    bool sybase_ = false;
    bool paradox_ = false;
    int32_t line_ = 0;
    std::deque<RevScriptTable> entries_;
    std::unordered_map<std::string, RevScriptTable*, StrTextHash, StrTextEqual> tables_;
    std::unordered_map<std::string, RevScriptTable*, StrTextHash, StrTextEqual> ownedTables_;  // By owner.name.
    // By the name as written, where the server tells tables apart by its case; looked up before the others.
    std::unordered_map<std::string, RevScriptTable*> exactTables_;
    std::unordered_map<std::string, PdmView*, StrTextHash, StrTextEqual> views_;
    struct PassedKind {
        std::string words;
        int32_t line = 0;
        int32_t count = 0;
        bool defines = false;  // What the statements define is lost.
    };
    std::optional<std::string> ownTable_;  // The table of the server's own that the statement makes.
    std::vector<PassedKind> passedKinds_;
    std::unordered_map<std::string, std::size_t, StrTextHash, StrTextEqual> passedIndex_;
    bool passed_ = false;
    std::string_view statement_;  // The whole text of the statement being read.
    std::unordered_map<std::string, PdmDomain*, StrTextHash, StrTextEqual> domains_;
    std::unordered_set<std::string> tableCodes_;
    std::unordered_set<std::string> referenceCodes_;
    std::unordered_set<std::string> otherCodes_;
    std::vector<RevForeignKey> foreignKeys_;

    // The items of a table's list: columns, constraints, and what a column says of itself (table_items.cpp).
    void TableItem(RevScriptTable& entry, std::string_view item);
    void ConstraintItem(RevScriptTable& entry, DdlCursor rest, std::string name);
    bool BeginsConstraint(std::string_view item) const;
    bool NamesIndexColumns(DdlCursor rest) const;
    // A child of PARTITION OF or INHERITS begins with the columns of its parent.
    void InheritColumns(RevScriptTable& entry, DdlCursor& rest);
    // What LIKE takes of its parent besides the columns.
    struct LikeParts {
        bool defaults = false;
        bool checks = false;
        bool indexes = false;
        bool comments = false;
    };
    void LikeTable(RevScriptTable& entry, DdlCursor& rest, bool whole);
    void LikeColumn(RevScriptTable& entry, const PdmColumn& column, const LikeParts& parts);
    void LikeIndexes(RevScriptTable& entry, const RevScriptTable& parent);
    void InheritParents(RevScriptTable& entry, DdlCursor& rest);
    std::string ShortType(const RevScriptTable& entry, std::string_view column, std::string_view type);
    void TakeZone(std::vector<std::string>& words, DdlCursor& rest) const;
    // The value after DEFAULT: a literal as its value, an expression as written. SQL Server's default apart from its
    // column ends at FOR and the column's name.
    void TakeDefault(RevScriptTable& entry, PdmColumn& column, DdlCursor& rest, std::string_view endingWord = {});
    PdmColumn* DefaultedColumn(RevScriptTable& entry, DdlCursor& rest);
    void CheckKept(const RevScriptTable& entry, std::string_view condition);
    void Constraint(RevScriptTable& entry, DdlCursor& item, std::string name);
    void Column(RevScriptTable& entry, std::string_view item);
    // ALTER TABLE ... ADD COLUMN: false where the item adds no column.
    [[nodiscard]] bool AddColumn(RevScriptTable& entry, std::string_view item);
    void ForeignKeyTail(RevForeignKey key, DdlCursor& rest);
    PdmIntegrityRule TakeRule(RevForeignKey& key, DdlCursor& rest, bool deleting) const;
    // False, with the name that is not a column, when one of the list is not.
    [[nodiscard]] bool KeyColumns(RevScriptTable& entry, DdlCursor& rest, std::vector<PdmColumn*>& columns,
                                  std::string& missing);
    void IndexOn(RevScriptTable& entry, PdmIndex& index, const std::vector<PdmColumn*>& columns);
    void AltKeyOn(RevScriptTable& entry, std::string_view name, const std::vector<PdmColumn*>& columns);

    // While a table's list is read, its constraints wait here for all its columns.
    std::vector<std::pair<std::string_view, std::string>>* deferred_ = nullptr;
    std::unordered_set<std::string> indexCodes_;
    std::unordered_set<std::string> keyCodes_;

    // The types that the script makes of its own, PostgreSQL's enumerations and domains (user_types.cpp).
    void CreateType(DdlCursor rest, const Row& row);
    // CREATE EXTENSION, which a model does not hold: the types that it makes are said at each column that takes one.
    void CreateExtension(DdlCursor rest, const Row& row);
    void SayExtensionType(const RevScriptTable& entry, std::string_view column, std::string_view type);
    std::unordered_set<std::string> extensions_;
    void CreateDomain(DdlCursor rest, const Row& row);
    void AlterDomain(DdlCursor rest, const Row& row);
    void TakeDomainCheck(RevScriptTable& entry, PdmColumn& column, std::string_view domain, std::string_view condition);
    RevUserType& NewUserType(std::string_view name);
    // The type that a column's words name, when it is one that the script made.
    RevUserType* FindUserType(std::span<const std::string> words);
    void TakeUserType(RevScriptTable& entry, PdmColumn& column, RevUserType& type, std::string_view written);
    void ReportUnusedUserTypes();
    std::deque<RevUserType> userTypeList_;  // In the script's order.
    std::unordered_map<std::string, RevUserType*, StrTextHash, StrTextEqual> userTypes_;

    // The system procedures and named values of the Sybase family, and SQL Server's procedures that carry a
    // statement or a description (procedures.cpp).
    void SpPrimaryKey(DdlCursor rest, const Row& row);
    void SpForeignKey(DdlCursor rest, const Row& row);
    void SpAddType(DdlCursor rest, const Row& row);
    void CreateDefault(DdlCursor rest, const Row& row);
    void SpBindDefault(DdlCursor rest, const Row& row);
    void CreateRule(DdlCursor rest, const Row& row);
    void SpBindRule(DdlCursor rest, const Row& row);
    CheckParameters* BindingTarget(std::string_view target);
    // EXEC sp_executesql N'...': the statement that the text holds is read in its place.
    bool ReadExecuted(DdlCursor rest);
    // EXEC sp_addextendedproperty of a description: the label of its table or column.
    bool ReadDescription(DdlCursor rest);

    std::deque<std::string> executed_;  // The texts that sp_executesql ran, which read statements point into.
};

}  // namespace qv
