// Modify Database: the script that takes a database from its archived model to the current one, with all its rows.

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/dbaccess/trigger_names.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_writers.h"
#include "engine/modelkit/check_report.h"
#include "engine/pdm/check.h"
#include "engine/pdm/file.h"
#include "engine/pdm/script_text_check.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/target.h"
#include "engine/pdm/texts.h"
#include "engine/pdm/view_tables.h"
#include "engine/sqlgen/alter_checks.h"
#include "engine/sqlgen/alter_plan.h"
#include "engine/sqlgen/alter_script.h"
#include "engine/sqlgen/constraint_writers.h"
#include "engine/sqlgen/default_writers.h"
#include "engine/sqlgen/table_order.h"
#include "engine/sqlgen/texts.h"
#include "engine/sqlgen/triggers/table_writer.h"

namespace qv {
namespace {

using NameSet = std::unordered_set<std::string, StrTextHash, StrTextEqual>;

// A table is created with all that the DBMS can declare, whatever was chosen for Generate Database.
void AskForEverything(SqlGenOptions& options, const DbmDefinition& definition) {
    options.createTable = true;
    options.dropTable = false;
    options.primaryKey = definition.enablePrimaryKey;
    options.foreignKey = definition.enableForeignKey;
    options.alternateKey = definition.enableUniqueConstraint;
    options.check = definition.enableCheck;
    options.defaultValue = definition.enableDefault;
    options.userDefinedType = definition.enableUserType;
    options.commentOnTable = !definition.tableComment.empty();
    options.commentOnColumn = !definition.columnComment.empty();
    options.commentOnView = !definition.viewComment.empty();
    options.foreignKeyIndex = options.otherIndexes = definition.enableIndex;
    // Where the key makes its own index, a second one would repeat it.
    options.primaryKeyIndex = definition.enableIndex && !(definition.enablePrimaryKey && definition.pkAutoIndex);
    options.alternateKeyIndex = definition.enableIndex && !definition.enableUniqueConstraint;
}

// For a temporary copy. Physical options go too, since they may need the key.
SqlGenOptions ColumnsOnly(const SqlGenOptions& options) {
    SqlGenOptions bare;
    bare.addTitles = bare.alternateKeyIndex = false;
    bare.uppercase = options.uppercase;
    bare.lowercase = options.lowercase;
    bare.noAccent = options.noAccent;
    bare.ansiCharacters = options.ansiCharacters;
    return bare;
}

void AltWriteColumnList(SqlScript& out, const std::vector<std::string>& items) {
    constexpr std::size_t kMaxLineLength = 98;
    for (const std::string& item : items) {
        if (&item != &items.front()) out.pending += ", ";
        if (out.pending.size() + item.size() > kMaxLineLength) {
            SqlFlushBuffer(out);
            out.pending = "    ";
        }
        out.pending += item;
    }
}

struct CopiedColumns {
    std::vector<std::string> targets;
    std::vector<std::string> values;
};

void WriteCopy(SqlScript& out, std::string_view from, std::string_view to, const CopiedColumns& columns) {
    out.pending = StrCat("insert into ", to, " (");
    AltWriteColumnList(out, columns.targets);
    out.pending += ')';
    SqlFlushBuffer(out);
    out.pending = "select ";
    AltWriteColumnList(out, columns.values);
    SqlFlushBuffer(out);
    SqlWriteStatement(out, StrCat("from ", from));
}

using TableSet = std::unordered_set<const PdmTable*>;

// The archived tables stand for the database: each carries the name that its rows have at that point of the script.
class Alteration {
public:
    Alteration(SqlRun& run, PdmModel& archive)
        : run_(run), archive_(archive), matches_(AltMatchTables(run.model, archive)) {}

    // False when the rows of a table could not be copied.
    [[nodiscard]] bool Plan() {
        tables_ = SqlOrderTables(run_.model, run_.options.tables);
        for (PdmTable& table : tables_) {
            codesTakingPart_.insert(table.Code().str());
            if (run_.options.tableModification && matches_.Other(table) && !PlanChange(table)) return false;
        }
        for (const PdmModel* model : {&run_.model, &archive_}) {
            for (const PdmTable& table : MdlListOfClass<PdmTable>(*model)) tableNames_.Take(BareName(table), npos);
        }
        if (!run_.options.tableModification) return true;
        PlanViews();
        PlanTriggers();
        std::vector<AltCheckedChange> checked;
        for (const Change& change : changes_) checked.push_back({&change, !change.copied.targets.empty()});
        PlanTriggerChecks(checked);
        PlanOrphanChecks();
        fitChecks_ = AltPlanFitChecks(run_, checked);
        remade_ = AltPlanRemade(run_, checked);
        return true;
    }

    const std::vector<AltRemade>& Remade() const { return remade_; }

    const std::vector<AltOrphanCheck>& OrphanChecks() const { return orphanChecks_; }
    const std::vector<AltFitCheck>& FitChecks() const { return fitChecks_; }

    bool RemakesTriggers() const { return !triggersRemade_.empty(); }
    const std::vector<AltRebuiltTable>& RebuiltTables() const { return rebuiltTables_; }
    bool TriggersLeftOut() const { return triggersLeftOut_; }

    // In a file of their own: a body holds ordinary terminators, so each statement ends with the block terminator,
    // which the statements of the alteration cannot take, since a template may hold more than one.
    void WriteTriggers() {
        const ScopedValue blocks(run_.definition.useBlockTerminator, !run_.definition.blockTerminator.empty());
        const ScopedValue dialect(run_.out.dialect, &DbmDialectOfTriggers(run_.definition));
        SqlWriteScriptTitle(run_.out);
        for (const PdmTable& table : tables_) {
            const auto remade = triggersRemade_.find(&table);
            if (remade == triggersRemade_.end()) continue;
            if (AltDropTriggers(table)) TrgCommitDrops(run_.out, run_.definition.commit);
            TrgWriteTableTriggers(run_.out, table, triggerNames_.at(&table), remade->second);
        }
    }

    // Each table that the script gives a temporary name, to keep its rows while its table is rebuilt.
    const std::vector<AltSetAside>& TemporaryTables() const { return temporaryTables_; }

    // The tables, as written, that the script drops with their rows.
    const std::vector<std::string>& DroppedTables() const { return droppedTables_; }
    // The columns that the script drops with their values, each as "T.C", of the tables that stay.
    const std::vector<std::string>& DroppedColumns() const { return droppedColumns_; }

    // The views, as written, that the script drops before the tables change and makes again at its end.
    std::vector<std::string> DroppedViews() const {
        std::vector<std::string> names;
        for (const PdmView* view : droppedViews_) names.push_back(SqlTableName(run_.target, *view));
        return names;
    }

    void Write() {
        const DbmDefinition& definition = run_.definition;
        const ScopedValue drop(run_.definition.dropTable,
                               definition.altDropTable.empty() ? definition.dropTable : definition.altDropTable);
        SqlWriteScriptTitle(run_.out);
        run_.options.addTitles = false;
        AltCheckOrphans();
        AltWriteTriggerChecks(run_, rebuiltTables_);
        AltWriteFitChecks(run_, fitChecks_);
        AltDropViews();
        if (run_.options.indexModification) AltDropChangedIndexes();
        if (run_.options.tableModification) {
            AltDropStaleTriggers();
            AltDropRemovedTables();
            LogDroppedColumns();
            FreeWantedNames();
            AltCreateNewTables();
            for (const Change& change : changes_) InFileOf(*change.current, [&] { AltModifyTable(change); });
        }
        AltCreateChangedIndexes();
        AltWriteForeignKeys();
        AltCreateViews();
        SqlWriteTemplateStatement(run_.out, run_.definition.commit);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    struct Change : AltTableChange {
        CopiedColumns copied{};  // Empty for a table that is changed in place.
        bool setAside = false;   // Its rows are in a temporary copy already.
    };

    std::string BareName(const PdmTable& table) const { return std::string(SqlBareTableName(run_.target, table)); }
    std::string Name(const PdmTable& table) const { return SqlTableName(run_.target, table); }
    // Where foreign keys are added to tables by name, scripts drop keys by name, and a table renamed in place would
    // keep the names that were made from its old name: it is made anew instead.
    bool CanRename() const {
        const DbmDefinition& definition = run_.definition;
        const bool namesFollowTable = definition.enableConstraintName && !definition.fkInTable;
        return !definition.renameTable.empty() && !namesFollowTable;
    }

    bool TakesPart(const PdmTable& table) const {
        return !run_.options.tables || codesTakingPart_.contains(table.Code().view());
    }

    bool PlanChange(PdmTable& table) {
        Change change{AltCompareTables(run_.target, matches_, table)};
        if (change.rebuilt || (change.renamed && !CanRename())) {
            const AltMatches<PdmColumn> columns = AltMatchColumns(table, *change.archived);
            for (const PdmColumn& column : table.Columns()) {
                const PdmColumn* old = columns.Other(column);
                const auto value =
                    old ? SqlColumnName(run_.target, *old)
                        : AltFillValue(run_.definition, run_.model.definition.physicalToConceptual, column);
                if (!value) return ReportNoValue(column);
                change.copied.targets.push_back(SqlColumnName(run_.target, column));
                change.copied.values.push_back(*value);
            }
        }
        if (change.rebuilt || change.renamed || !change.columns.empty()) changes_.push_back(std::move(change));
        return true;
    }

    static bool ReportNoValue(const PdmColumn& column) {
        VarSet("COLUMN", column.Code());
        VarSet("TABLE", column.Table()->Code());
        MwnAppendStringId(text::kAltNeedsDefault);
        return false;
    }

    // Empty when the file cannot be made.
    std::string BeginFileOf(const PdmTable& table) {
        std::string path = run_.files.AddForObject(table.Code(), run_.definition.tableExtension, kMaxNameLength);
        std::optional<FilStream> file = FilOpenStream(path, FilOpenMode::Create);
        return file && file->Close() ? path : "";
    }

    void InFileOf(const PdmTable& table, const std::function<void()>& write) {
        if (run_.options.oneFileOnly || !run_.definition.enableMultiFile) return write();
        const auto [entry, isNew] = filesByCode_.try_emplace(table.Code().str());
        if (isNew) entry->second = BeginFileOf(table);
        if (entry->second.empty()) return write();
        SqlWriteFile(run_, entry->second, FilOpenMode::ReadWrite, write);
    }

    bool IsUnchanged(const PdmIndex& index) const {
        const PdmTable* otherTable = matches_.Other(*index.Table());
        const PdmIndex* other = otherTable ? otherTable->FindIndex(index.Code()) : nullptr;
        return other && !AltCompareIndexes(index, *other);
    }

    void AltDropChangedIndexes() {
        for (const PdmIndex& index : MdlListOfClass<PdmIndex>(archive_)) {
            const PdmTable* table = matches_.Other(*index.Table());
            if (!table || !TakesPart(*table) || IsUnchanged(index)) continue;
            InFileOf(*table, [&] { SqlDropIndex(run_, SqlIndexOf(index)); });
        }
    }

    // Its rows go with it, which the log says of each.
    void AltDropRemovedTables() {
        const std::vector<PdmTable*> tables = SqlOrderTables(archive_).Pointers();
        for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
            if (matches_.Other(**table) || !TakesPart(**table)) continue;
            droppedTables_.push_back(Name(**table));
            VarSet("TABLE", droppedTables_.back());
            MwnAppendStringId(text::kAltDropsTable);
            InFileOf(**table, [&] { SqlDropTable(run_, **table); });
        }
    }

    // Dropped in place or left out of a rebuilt table's copy: either way their values go, which the log says of each.
    void LogDroppedColumns() {
        for (const Change& change : changes_) {
            const std::string table = Name(*change.current);
            for (const AltColumnChange& column : change.columns) {
                if (column.current) continue;
                const std::string name = SqlColumnName(run_.target, *column.archived);
                droppedColumns_.push_back(StrCat(table, ".", name));
                VarSet("TABLE", table);
                VarSet("COLUMN", name);
                MwnAppendStringId(text::kAltDropsColumn);
            }
        }
    }

    // A renamed table whose old name another table takes first goes to a temporary name.
    void FreeWantedNames() {
        NameSet wanted;
        for (const PdmTable& table : tables_) wanted.insert(BareName(table));
        for (Change& change : changes_) {
            if (!change.renamed || !wanted.contains(BareName(*change.archived))) continue;
            change.setAside = !CanRename();
            InFileOf(*change.current, [&] {
                if (change.setAside) return CopyAside(*change.archived);
                AltRenameTable(*change.archived, TemporaryName(*change.archived));
            });
        }
    }

    void AltCreateTable(const PdmTable& table) {
        SqlWriteTable(run_, table);
        created_.insert(&table);
    }

    void AltCreateNewTables() {
        for (const PdmTable& table : tables_) {
            if (!matches_.Other(table)) InFileOf(table, [&] { AltCreateTable(table); });
        }
    }

    std::string TemporaryName(const PdmTable& table) {
        const auto limit = static_cast<std::size_t>(std::max(run_.definition.maxTableLength, 1));
        std::string name = tableNames_.Take("tmp_" + BareName(table), limit);
        AltSetAside& setAside = temporaryTables_.emplace_back(SqlWrittenName(run_.target, name));
        const PdmTable* current = matches_.Other(table);
        for (const PdmReference& reference : current ? current->ReferencesAsParent() : ObjList<PdmReference>()) {
            const PdmTable& child = *reference.Child();
            if (&child != current) setAside.children.push_back(Name(child));
        }
        return name;
    }

    static void Call(PdmTable& archived, std::string_view name) {
        ObjSetName(archived, name);
        ObjSetCode(archived, name);
    }

    void AltRenameTable(PdmTable& archived, std::string_view newName) {
        VarSet("OLDTABL", Name(archived));
        Call(archived, newName);
        VarSet("NEWTABL", Name(archived));
        SqlDropTable(run_, archived);
        SqlWriteTemplateStatement(run_.out, run_.definition.renameTable);
    }

    void DropOldTable(const PdmTable& archived) {
        SqlDropTable(run_, archived);
        SqlOracleDropCluster(run_, archived);
    }

    void CreateTemporaryTable(const PdmTable& table) {
        const ScopedValue bare(run_.options, ColumnsOnly(run_.options));
        const ScopedValue ops(run_.ops, run_.ops);
        run_.ops.afterTable = nullptr;
        if (run_.ops.createTableHead.writer == SqlOracleCreateTableHead) run_.ops.createTableHead = SqlCreateTableHead;
        run_.ops.tableOptions = nullptr;
        SqlDropTable(run_, table);
        SqlWriteTable(run_, table);
    }

    // Never by renaming: the foreign keys of other tables would follow, and go with the temporary table.
    void CopyAside(PdmTable& archived) {
        const std::string oldName = BareName(archived);
        const std::string temporaryName = TemporaryName(archived);
        CopiedColumns columns;
        for (const PdmColumn& column : archived.Columns())
            columns.targets.push_back(SqlColumnName(run_.target, column));
        columns.values = columns.targets;
        Call(archived, temporaryName);
        CreateTemporaryTable(archived);
        WriteCopy(run_.out, SqlWrittenName(run_.target, oldName), Name(archived), columns);
        Call(archived, oldName);
        DropOldTable(archived);
        Call(archived, temporaryName);
        for (PdmIndex& index : archived.Indexes()) index.cluster = false;
    }

    void AltRebuildTable(const Change& change) {
        PdmTable& archived = *change.archived;
        // Foreign keys within the statements of other tables can only learn the new name by following it.
        const bool renamesFirst = change.renamed && CanRename() && run_.definition.fkInTable;
        if (renamesFirst) AltRenameTable(archived, BareName(*change.current));
        if (change.rebuilt && !change.setAside) {
            CopyAside(archived);
        } else if (!change.setAside) {
            SqlDropTable(run_, *change.current);
        }
        AltCreateTable(*change.current);
        WriteCopy(run_.out, Name(archived), Name(*change.current), change.copied);
        AltRestartSerials(*change.current);
        DropOldTable(archived);
    }

    // What a column holds before the script runs: its archived column, in the table that the archive names, or the
    // value that fills it.
    std::string ValueBefore(const PdmColumn& column, const PdmTable* archived,
                            const AltMatches<PdmColumn>& columns) const {
        const PdmColumn* old = archived ? columns.Other(column) : nullptr;
        if (old) return StrCat(Name(*archived), ".", SqlColumnName(run_.target, *old));
        const TypPatternMap& types = run_.model.definition.physicalToConceptual;
        return AltFillValue(run_.definition, types, column).value_or("NULL");
    }

    // The child's rows whose key is given, and finds no row of the parent as it will be: a parent made anew has none.
    std::string OrphansOf(const PdmReference& reference) const {
        const PdmTable& child = *reference.Child();
        const PdmTable& oldChild = *matches_.Other(child);
        const PdmTable* oldParent = matches_.Other(*reference.Parent());
        const AltMatches<PdmColumn> childColumns = AltMatchColumns(child, oldChild);
        const AltMatches<PdmColumn> parentColumns =
            oldParent ? AltMatchColumns(*reference.Parent(), *oldParent) : AltMatches<PdmColumn>();
        std::string given;
        std::string joins;
        for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
            const std::string value = ValueBefore(joined.child, &oldChild, childColumns);
            const std::string_view conjunction = given.empty() ? "" : " and ";
            given += StrCat(conjunction, value, " is not null");
            joins += StrCat(conjunction, ValueBefore(joined.parent, oldParent, parentColumns), " = ", value);
        }
        std::string count = StrCat("select count(*) from ", Name(oldChild), " where ", given);
        if (oldParent) count += StrCat(" and not exists (select 1 from ", Name(*oldParent), " where ", joins, ")");
        return count;
    }

    // Whether the script writes the reference's foreign key, given the tables that it makes: in a child's statement,
    // or on its own after the tables where a child or a parent is made. A table outside the selection also gets back
    // the keys that went with a rebuilt parent.
    bool WritesForeignKey(const PdmReference& reference, const TableSet& made) const {
        const PdmTable& child = *reference.Child();
        const PdmTable& parent = *reference.Parent();
        if (made.contains(&child)) return true;
        const bool affected = TakesPart(child) || (matches_.Other(child) && matches_.Other(parent));
        return !run_.definition.fkInTable && affected && made.contains(&parent);
    }

    // A foreign key that the script declares again over rows that are there may find them without a parent: a parent
    // made anew has none of the rows that the old one had. The rows are counted before the script changes anything,
    // as some servers cannot undo what went before a stop, and some take the rows without checking them.
    void PlanOrphanChecks() {
        TableSet made;
        for (const PdmTable& table : tables_) {
            if (!matches_.Other(table)) made.insert(&table);
        }
        for (const Change& change : changes_) {
            if (!change.copied.targets.empty()) made.insert(change.current);
        }
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(run_.model)) {
            const bool hasRows = matches_.Other(*reference.Child()) != nullptr;
            if (!hasRows || reference.IsReflexive() || !WritesForeignKey(reference, made)) continue;
            if (reference.JoinedColumns().empty()) continue;
            const PdmTable& child = *reference.Child();
            orphanChecks_.push_back({&child, Name(child), Name(*reference.Parent()), OrphansOf(reference)});
        }
    }

    // Where the definition can stop a script on a count, the script checks the rows itself, for a client that runs it.
    void AltCheckOrphans() {
        const std::string_view check = run_.definition.altCheckForeignKey;
        if (check.empty()) return;
        for (const AltOrphanCheck& orphans : orphanChecks_) {
            SqlSetTableVariables(run_, *orphans.child);
            VarSetWhole("ORPHANS", orphans.count);
            SqlWriteTemplateStatement(run_.out, check);
        }
    }

    // Where a serial column made anew counts from its start, the next row would take the number of a copied one.
    void AltRestartSerials(const PdmTable& table) {
        const std::string_view restart = run_.definition.restartSerial;
        if (restart.empty()) return;
        SqlSetTableVariables(run_, table);
        for (const PdmColumn& column : table.Columns()) {
            if (!PdmHasSerialType(column)) continue;
            SqlSetColumnVariables(run_, column, SqlPadding::None);
            SqlWriteTemplateStatement(run_.out, restart);
        }
    }

    void AltModifyTable(const Change& change) {
        // The drop of a rebuilt table takes its triggers along; those that it cannot are dropped with the others.
        if (change.copied.targets.empty() || run_.definition.altDropTable.empty())
            std::ignore = AltDropTriggers(*change.current);
        VarSet("OLDTABL", Name(*change.archived));
        VarSet("NEWTABL", Name(*change.current));
        if (!change.copied.targets.empty()) return AltRebuildTable(change);
        if (change.renamed) AltRenameTable(*change.archived, BareName(*change.current));
        SqlSetTableVariables(run_, *change.current);
        for (const AltColumnChange& column : change.columns) AltModifyColumn(column);
    }

    // As a clause of an alteration where the definition has one, else as a statement of its own.
    void WriteColumnStatement(const PdmColumn& column, std::string_view clause, std::string_view statement) {
        SqlSetColumnVariables(run_, column, SqlPadding::None);
        if (clause.empty()) return SqlWriteTemplateStatement(run_.out, statement);
        SqlBeginAlterTable(run_);
        SqlExpandIntoBuffer(run_.out, clause);
        run_.out.pending =
            (TxtCountLines(clause) == 1 ? "    " : "") + SqlSqueezeOutsideQuotes(run_.definition, run_.out.pending);
        SqlEndAlterTable(run_);
    }

    void AltWriteAddColumn(const PdmColumn& column) {
        const DbmDefinition& definition = run_.definition;
        if (!definition.altAddColumn.empty() || definition.alterTable.empty()) {
            return WriteColumnStatement(column, definition.altAddColumn, definition.addColumn);
        }
        SqlBeginAlterTable(run_);
        SqlFlushBuffer(run_.out);
        SqlWriteText(run_.out, "    add ");
        SqlWriteColumn(run_, column, SqlColumnNumber(column));
        run_.out.pending = SqlSqueezeOutsideQuotes(run_.definition, run_.out.pending);
        SqlEndAlterTable(run_);
    }

    void AltModifyColumn(const AltColumnChange& change) {
        const DbmDefinition& definition = run_.definition;
        if (!change.archived) return AltWriteAddColumn(*change.current);
        if (!change.current)
            return WriteColumnStatement(*change.archived, definition.altDropColumn, definition.dropColumn);
        VarSet("OLDCOLN", SqlColumnName(run_.target, *change.archived));
        VarSet("NEWCOLN", SqlColumnName(run_.target, *change.current));
        if (change.renamed) WriteColumnStatement(*change.archived, definition.altRenameColumn, definition.renameColumn);
        if (!change.modified) return;
        if (!definition.altModifyColumn.empty() || !definition.modifyColumn.empty())
            return WriteColumnStatement(*change.current, definition.altModifyColumn, definition.modifyColumn);
        if (!definition.altRedeclareColumn.empty()) return AltRedeclareColumn(*change.current);
        // The type first: the default that follows is one of the new type.
        const PdmColumn& column = *change.current;
        if (change.typeChanged) WriteColumnStatement(column, definition.altColumnType, {});
        if (change.defaultChanged) {
            const bool none = column.Checks().defaultValue.empty();
            WriteColumnStatement(column, none ? definition.altDropDefault : definition.altSetDefault, {});
        }
        if (change.mandatoryChanged)
            WriteColumnStatement(column, column.mandatory ? definition.altSetNotNull : definition.altDropNotNull, {});
    }

    // With all that the model gives the column, as its table's statement declares it.
    void AltRedeclareColumn(const PdmColumn& column) {
        SqlBeginAlterTable(run_);
        SqlFlushBuffer(run_.out);
        SqlWriteText(run_.out, StrCat("    ", run_.definition.altRedeclareColumn, " "));
        SqlWriteColumn(run_, column, SqlColumnNumber(column));
        run_.out.pending = SqlSqueezeOutsideQuotes(run_.definition, run_.out.pending);
        SqlEndAlterTable(run_);
    }

    void WriteIndex(const SqlIndex& index) {
        InFileOf(*index.table, [&] { SqlWriteIndex(run_, index); });
    }

    // A table that was created has no index yet, whatever the options say.
    void AltCreateChangedIndexes() {
        for (const PdmIndex& index : MdlListOfClass<PdmIndex>(run_.model)) {
            const bool changed = run_.options.indexModification && TakesPart(*index.Table()) && !IsUnchanged(index);
            if (changed || created_.contains(index.Table())) WriteIndex(SqlIndexOf(index));
        }
        for (const PdmTable& table : tables_) {
            if (!created_.contains(&table)) continue;
            for (const SqlIndex& index : SqlIndexesOf(run_, table)) {
                if (index.forAltKey) WriteIndex(index);
            }
        }
    }

    // Whether the view uses a table that the script drops, rebuilds, renames or alters: a view may go with the table,
    // or with a column, or keep what was there before. A server ties a view to every table that its query names, in
    // a subquery too, whatever the view's list of tables says.
    bool UsesChangedTable(const PdmView& view) const {
        const bool listed = std::ranges::any_of(view.Tables(), [&](const PdmTable& table) {
            return changedTables_.contains(&table) || (!matches_.Other(table) && archiveTables_.contains(&table));
        });
        return listed || std::ranges::any_of(NamesIn(QryBuildSelectText(view.query)),
                                             [&](std::string_view name) { return changedTableNames_.contains(name); });
    }

    // The words and quoted names of a text, as its server reads them: a literal or a comment names nothing.
    std::vector<std::string_view> NamesIn(std::string_view text) const {
        const DbmDialect& dialect = DbmDialectOf(run_.definition);
        std::vector<std::string_view> names;
        for (std::size_t at = 0; at < text.size();) {
            const std::string_view rest = text.substr(at);
            const char before = at == 0 ? ' ' : text[at - 1];
            DbmSpan span = DbmSpan::Code;
            if (const std::size_t length = DbmSpanLength(dialect, rest, before, &span)) {
                if (span == DbmSpan::Name && length >= 2) names.push_back(rest.substr(1, length - 2));
                at += length;
                continue;
            }
            std::size_t word = 0;
            while (word < rest.size() && DbmIsWordChar(dialect, rest[word])) ++word;
            if (word > 0 && !(rest[0] >= '0' && rest[0] <= '9')) names.push_back(rest.substr(0, word));
            at += std::max<std::size_t>(word, 1);
        }
        return names;
    }

    // Views are matched by code. Those that the changes touch, in either model, and the views that read them, are
    // dropped before the tables change, the outermost first, and created again from the model at the end, each after
    // the views that it reads.
    void PlanViews() {
        if (run_.definition.createView.empty() || run_.definition.dropView.empty()) return;
        for (const Change& change : changes_) {
            changedTables_.insert({change.current, change.archived});
            changedTableNames_.insert({BareName(*change.current), BareName(*change.archived)});
        }
        for (const PdmTable& table : MdlListOfClass<PdmTable>(archive_)) {
            archiveTables_.insert(&table);
            if (!matches_.Other(table)) changedTableNames_.insert(BareName(table));
        }
        NameSet codes;
        std::vector<const PdmView*> archived = PdmVwInReadingOrder(MdlListOfClass<PdmView>(archive_));
        std::vector<const PdmView*> current = PdmVwInReadingOrder(MdlListOfClass<PdmView>(run_.model));
        // Until no more join: a view of one model may read one that only the other model has a reason to drop.
        std::size_t before = 0;
        do {
            before = codes.size();
            for (const std::vector<const PdmView*>* views : {&archived, &current}) {
                for (const PdmView* view : *views) {
                    if (UsesChangedTable(*view) || ReadsAny(*view, codes)) codes.insert(view->Code().str());
                }
            }
        } while (codes.size() != before);
        for (const PdmView* view : archived) {
            if (codes.contains(view->Code().view()) && view->generate) droppedViews_.push_back(view);
        }
        for (const PdmView* view : current) {
            if (codes.contains(view->Code().view()) && view->generate) createdViews_.push_back(view);
        }
    }

    static bool ReadsAny(const PdmView& view, const NameSet& codes) {
        return std::ranges::any_of(PdmVwNamesRead(view.query),
                                   [&](const std::string& name) { return codes.contains(name); });
    }

    void AltDropViews() {
        for (auto view = droppedViews_.rbegin(); view != droppedViews_.rend(); ++view) {
            VarSet("VIEW", SqlTableName(run_.target, **view));
            SqlWriteTemplateStatement(run_.out, run_.definition.dropView);
        }
    }

    void AltCreateViews() {
        for (const PdmView* view : createdViews_) {
            VarSet("VIEW", SqlTableName(run_.target, *view));
            run_.ops.createView(run_, *view);
            if (run_.options.commentOnView) SqlViewComment(run_, *view);
        }
    }

    // A table that is dropped and created again loses its triggers, and one that is renamed keeps those named after
    // its old name, as do the tables whose triggers name it. Where the model gives them triggers, they are dropped
    // under their archived names, those of a table that changes just before, so that none fires on the copy and no
    // procedure stays behind, and made again from the model after the script, as Generate Triggers makes them.
    // The model's templates give triggers to tables whose database never had them, so each gets back only those that
    // the database had, or all of them where the options ask for that.
    void PlanTriggers() {
        if (!run_.definition.enableTrigger) return;
        const Flags<TrgUse> kinds = TrgKindsOf(run_.options.triggers);
        triggerNames_ = TrgNameObjects(run_.definition, run_.model);
        const auto remake = [&](const PdmTable& table, const Change& change) {
            if (!matches_.Other(table) || !TrgTableHasTriggers(run_.target, table, triggerNames_[&table], kinds))
                return;
            triggersRemade_.try_emplace(&table, kinds);
            if (change.renamed) triggersNamingRenamed_.try_emplace(&table, change.archived);
        };
        // Some servers keep a trigger tied to each table that it names, and refuse to drop one while they do.
        const bool neighbours = !run_.definition.altDropTable.empty();
        for (const Change& change : changes_) {
            const bool rebuilt = !change.copied.targets.empty();
            if (rebuilt || change.renamed) remake(*change.current, change);
            if (!change.renamed && !(rebuilt && neighbours)) continue;
            for (const PdmReference& reference : change.current->References()) {
                remake(*reference.Parent(), change);
                remake(*reference.Child(), change);
            }
        }
        if (triggersRemade_.empty()) return;
        archivedTriggerNames_ = TrgNameObjects(run_.definition, archive_);
        if (run_.options.remakeTriggers) return LogTriggersRemade(text::kAltTriggersAsked);
        KeepTriggersThatTheDatabaseHad();
    }

    // The database itself says which triggers it holds when the script runs on it. Otherwise the archive tells of those
    // that it keeps as the tables' own, as a database read back keeps them; of the others nothing tells.
    void KeepTriggersThatTheDatabaseHad() {
        const std::optional<NameSet> present = TriggersOfTheDatabase();
        std::unordered_map<const PdmTable*, Flags<TrgUse>> leftOut;
        for (auto entry = triggersRemade_.begin(); entry != triggersRemade_.end();) {
            const PdmTable& archived = *matches_.Other(*entry->first);
            const TrgTableNames& names = archivedTriggerNames_.at(&archived);
            const Flags<TrgUse> had = EventsHad([&](const TrgTableKind& kind, std::size_t index) {
                return present ? present->contains(names[index])
                               : TrgFindTableTrigger(archived, kind.bodyItem) != nullptr;
            });
            if (!present) leftOut.emplace(entry->first, entry->second.Without(had));
            entry->second = entry->second & had;
            const bool any =
                TrgTableHasTriggers(run_.target, *entry->first, triggerNames_[entry->first], entry->second);
            if (!any && !present) LeaveOutTriggers(*entry->first);
            entry = any ? std::next(entry) : triggersRemade_.erase(entry);
        }
        if (present) return;
        LogTriggersRemade(text::kAltTriggersOwn);
        for (const PdmTable& table : tables_) {
            const auto found = leftOut.find(&table);
            if (found == leftOut.end()) continue;
            const auto staying = triggersStaying_.find(&table);
            if (staying != triggersStaying_.end()) VarSet("NAMED", Name(*staying->second));
            triggersLeftOut_ |=
                LogTriggers(table, found->second,
                            staying == triggersStaying_.end() ? text::kAltTriggersNotKnown : text::kAltTriggersStay);
        }
    }

    // Triggers that the database may have and the script does not make again would still name a renamed table, and
    // fail every change of their table's rows: they are dropped where the definition can drop one that may be missing.
    // A table made again under its new name takes them along where the drop of the old one drops the triggers that
    // name it.
    void LeaveOutTriggers(const PdmTable& table) {
        const auto naming = triggersNamingRenamed_.find(&table);
        const DbmDefinition& definition = run_.definition;
        if (naming == triggersNamingRenamed_.end() ||
            (definition.renameTable.empty() && !definition.altDropTable.empty()))
            return;
        if (TrgDropsPassWhereMissing(definition)) {
            staleTriggers_.insert(&table);
        } else {
            triggersStaying_.emplace(&table, naming->second);
        }
    }

    // Before any table changes, under the names of the archive.
    void AltDropStaleTriggers() {
        for (const PdmTable& table : tables_) {
            if (staleTriggers_.contains(&table)) InFileOf(table, [&] { std::ignore = AltDropTriggers(table); });
        }
    }

    std::optional<NameSet> TriggersOfTheDatabase() const {
        if (!run_.options.executeDirectly) return std::nullopt;
        const std::optional<std::vector<std::string>> names = OdbReadTriggerNames(OdbGetModelConnection(run_.model));
        if (!names) return std::nullopt;
        return NameSet(names->begin(), names->end());
    }

    // Of each event, the trigger and its procedure, where either was there.
    template <typename WasThere>
    static Flags<TrgUse> EventsHad(WasThere wasThere) {
        const std::span<const TrgTableKind> tableKinds = TrgTableKinds();
        Flags<TrgUse> had;
        for (std::size_t index = 0; index + 1 < tableKinds.size(); index += 2) {
            if (wasThere(tableKinds[index], index) || wasThere(tableKinds[index + 1], index + 1))
                had.Set({tableKinds[index].use, tableKinds[index + 1].use});
        }
        return had;
    }

    // Where the database could not be asked, the log says which triggers the script makes again, and why.
    void LogTriggersRemade(const Text& why) {
        for (const PdmTable& table : tables_) {
            const auto remade = triggersRemade_.find(&table);
            if (remade != triggersRemade_.end()) LogTriggers(table, remade->second, why);
        }
    }

    // Whether there were any to name.
    bool LogTriggers(const PdmTable& table, Flags<TrgUse> kinds, const Text& line) {
        const TrgTableNames& names = triggerNames_.at(&table);
        const std::span<const TrgTableKind> tableKinds = TrgTableKinds();
        std::string written;
        for (std::size_t index = 0; index < tableKinds.size(); ++index) {
            if (TrgTableHasTriggers(run_.target, table, names, kinds & Flags<TrgUse>{tableKinds[index].use}))
                written += StrCat(written.empty() ? "" : ", ", names[index]);
        }
        if (written.empty()) return false;
        VarSet("TABLE", Name(table));
        VarSetWhole("TRIGGERS", written);
        MwnAppendStringId(line);
        return true;
    }

    void PlanTriggerChecks(std::span<const AltCheckedChange> checked) {
        if (!run_.definition.enableTrigger) return;
        if (archivedTriggerNames_.empty()) archivedTriggerNames_ = TrgNameObjects(run_.definition, archive_);
        rebuiltTables_ = AltPlanTriggerChecks(run_, checked, triggerNames_, archivedTriggerNames_);
        triggersLeftOut_ |= !rebuiltTables_.empty() && run_.definition.altCheckTriggers.empty();
    }

    // Whether it wrote the drops: once for each table.
    bool AltDropTriggers(const PdmTable& table) {
        if (!triggersRemade_.contains(&table) && !staleTriggers_.contains(&table)) return false;
        if (!triggersDropped_.insert(&table).second) return false;
        const PdmTable& archived = *matches_.Other(table);
        TrgWriteTableDrops(run_.out, archived, archivedTriggerNames_.at(&archived));
        return true;
    }

    void AltWriteForeignKeys() {
        if (run_.definition.fkInTable) return;
        for (const PdmTable& table : SqlOrderTables(run_.model)) {
            for (const PdmReference& reference : table.ReferencesAsChild()) {
                if (WritesForeignKey(reference, created_))
                    InFileOf(table, [&] { run_.ops.foreignKeyStatement(run_, reference); });
            }
        }
    }

    SqlRun& run_;
    PdmModel& archive_;
    const AltMatches<PdmTable> matches_;
    ObjList<PdmTable> tables_;
    std::vector<Change> changes_;
    NameSet codesTakingPart_;
    SqlUniqueNames tableNames_;
    TableSet created_;
    std::unordered_map<std::string, std::string> filesByCode_;
    std::vector<AltSetAside> temporaryTables_;
    std::vector<std::string> droppedTables_;
    std::vector<std::string> droppedColumns_;
    std::unordered_set<const PdmTable*> changedTables_;
    std::unordered_set<const PdmTable*> archiveTables_;
    NameSet changedTableNames_;  // Bare, in either model.
    std::vector<const PdmView*> droppedViews_;
    std::vector<const PdmView*> createdViews_;
    std::unordered_map<const PdmTable*, Flags<TrgUse>> triggersRemade_;  // With the kinds that each gets back.
    std::unordered_set<const PdmTable*> triggersDropped_;
    // The archived table that each one's triggers name, of the tables whose triggers a rename touches.
    std::unordered_map<const PdmTable*, const PdmTable*> triggersNamingRenamed_;
    std::unordered_set<const PdmTable*> staleTriggers_;                     // Dropped, and not made again.
    std::unordered_map<const PdmTable*, const PdmTable*> triggersStaying_;  // With the table that they name.
    bool triggersLeftOut_ = false;
    std::vector<AltRebuiltTable> rebuiltTables_;
    TrgObjectNames triggerNames_;
    TrgObjectNames archivedTriggerNames_;
    std::vector<AltOrphanCheck> orphanChecks_;
    std::vector<AltFitCheck> fitChecks_;
    std::vector<AltRemade> remade_;
};

}  // namespace

AltWrittenScript AltWriteAlterScript(PdmModel& model) {
    if (!PdmCheckModel(model)) return {};
    VarSet("@MODLNAME", model.Name());
    MwnAppendText("");
    MwnAppendStringId(text::kAltGenerating);
    const std::string& archivePath = model.genOptions.archivePath;
    const std::unique_ptr<PdmModel> archive = archivePath.empty() ? nullptr : PdmReadArchive(archivePath);
    // The script names the database's tables and columns as the archive has them, which the check did not see.
    if (archive) {
        CheckReport report;
        PdmCheckArchivedNames(model, *archive, report);
        if (report.ErrorCount() > 0) {
            std::ignore = report.End(text::kPdmModelCorrect, text::kPdmModelIncorrect);
            return {};
        }
    }
    std::unique_ptr<SqlRun> run = archive ? SqlStartRun(model) : nullptr;
    if (!run) return {};

    AskForEverything(run->options, run->definition);
    run->constraintNames = SqlNameConstraints(run->target, model);
    Alteration alteration(*run, *archive);
    if (!alteration.Plan()) return {};
    SqlSetScriptVariables(*run, run->options.alterScriptName);
    const std::string path = run->files.Add(run->options.alterScriptName);
    if (!SqlWriteFile(*run, path, FilOpenMode::Create, [&] { alteration.Write(); })) return {};
    std::string triggerFile;
    if (alteration.RemakesTriggers()) {
        const DbmExtension& extension = run->definition.triggerExtension;
        triggerFile = run->files.Add(
            StrCat(FilGetBaseName(run->options.alterScriptName), ".", extension.empty() ? "trg" : extension.str()));
        if (!SqlWriteFile(*run, triggerFile, FilOpenMode::Create, [&] { alteration.WriteTriggers(); })) return {};
    }
    return {std::move(run),
            alteration.OrphanChecks(),
            alteration.FitChecks(),
            alteration.Remade(),
            alteration.TemporaryTables(),
            alteration.DroppedTables(),
            alteration.DroppedColumns(),
            alteration.DroppedViews(),
            alteration.RebuiltTables(),
            std::move(triggerFile),
            alteration.TriggersLeftOut()};
}

}  // namespace qv
