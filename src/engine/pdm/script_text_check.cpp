#include "engine/pdm/script_text_check.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/options.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_writers.h"
#include "engine/modelkit/check_report.h"
#include "engine/pdm/check_expression.h"
#include "engine/pdm/model.h"
#include "engine/pdm/texts.h"
#include "engine/query/query.h"

namespace qv {
namespace {

struct FaultText {
    DbmFragmentFault fault;
    const Text& why;
};

constexpr FaultText kWhy[] = {
    {DbmFragmentFault::EndsStatement, text::kPdmTextEndsStatement},
    {DbmFragmentFault::ClientCommand, text::kPdmTextClientCommand},
    {DbmFragmentFault::LeftOpen, text::kPdmTextLeftOpen},
    {DbmFragmentFault::Unpaired, text::kPdmTextUnpaired},
    {DbmFragmentFault::LineBreak, text::kPdmTextLineBreak},
};

class TextCheck {
public:
    TextCheck(const PdmModel& root, CheckReport& report)
        : root_(root),
          target_{root_.definition, root_.genOptions},
          report_(report),
          dialect_(DbmDialectOf(root_.definition)),
          clientReadsInQuotes_(DbmClientReadsInQuotes(dialect_)),
          tableLabelInLiteral_(DbmRefersInLiteral(dialect_, root_.definition.tableComment, "COMMENT")),
          columnLabelInLiteral_(DbmRefersInLiteral(dialect_, root_.definition.columnComment, "COMMENT")),
          viewLabelInLiteral_(DbmRefersInLiteral(dialect_, root_.definition.viewComment, "COMMENT")) {}

    // Says so when the text, written bare where `kind` stands, is not that clause and only that.
    void Judge(const ObjHeader& object, DbmFragment kind, const Text& part, std::string_view text,
               const PdmTable* table = nullptr) {
        if (TxtIsBlank(text)) return;
        const DbmFragmentFault fault = JudgeOnce(kind, text);
        if (fault == DbmFragmentFault::None) return;
        const auto why = std::ranges::find(kWhy, fault, &FaultText::fault);
        VarSet("PART", ResLoadExpandedString(part));
        VarSet("WHY", ResLoadExpandedString(why == std::end(kWhy) ? text::kPdmTextLeftOpen : why->why));
        VarSet("OFTABLE", table ? StrCat(" of table \"", table->Code(), "\"") : std::string());
        report_.Error(text::kPdmTextUnfit, object);
    }

    // A name is written quoted, and a label where the definition's comment puts it in a literal; neither hides from
    // the client what it reads inside quotes.
    void Quoted(const ObjHeader& object, const Text& part, std::string_view text, const PdmTable* table = nullptr) {
        if (!clientReadsInQuotes_ || !DbmClientReadsQuoted(dialect_, text)) return;
        VarSet("PART", ResLoadExpandedString(part));
        VarSet("WHY", ResLoadExpandedString(text::kPdmTextClientReadsQuoted));
        VarSet("OFTABLE", table ? StrCat(" of table \"", table->Code(), "\"") : std::string());
        report_.Error(text::kPdmTextUnfit, object);
    }

    // Whether the definition's comment statement puts the label in a literal is found once, in `inLiteral`.
    void Label(const ObjHeader& object, std::string_view label, bool inLiteral, const PdmTable* table = nullptr) {
        if (!inLiteral) return;
        Quoted(object, text::kPdmPartLabel, label.empty() ? object.Name().view() : label, table);
    }

    void ViewLabel(const PdmView& view) { Label(view, view.label, viewLabelInLiteral_); }

    void Names(const PdmTable& table) {
        ReadParts(table);
        Names();
    }

    // Its names and labels, then its columns' values, then its own options and those of its indexes and keys.
    void Table(const PdmTable& table) {
        ReadParts(table);
        Names();
        for (const PdmColumn* column : columns_) Values(*column, *column, &table);
        Options(table, table.options);
        Options(table, table.primaryKeyOptions);
        for (const PdmIndex* index : indexes_) Options(*index, index->options, &table);
        for (const PdmAltKey* key : keys_) Options(*key, key->options, &table);
    }

    void Options(const ObjHeader& object, std::string_view options, const PdmTable* table = nullptr) {
        if (!target_.definition.enableOption || options.empty()) return;
        Judge(object, DbmFragment::Option, text::kPdmPartOptions, OptStripTemplateMarkers(options), table);
    }

    // The data type, the check that the script writes for it, and the values that it writes as literals where the
    // target has no pieces to write them in.
    void Values(const ObjHeader& object, const ValueSpec& values, const PdmTable* table = nullptr) {
        const std::string_view dataType = values.dataType;
        const CheckParameters& checks = values.Checks();
        for (const std::string_view value :
             {checks.minimum.view(), checks.maximum.view(), checks.defaultValue.view(), checks.listOfValues.view()}) {
            if (!clientReadsInQuotes_) break;
            if (DbmClientReadsLiteral(dialect_, value)) Quoted(object, text::kPdmPartValue, value, table);
        }
        Judge(object, DbmFragment::DataType, text::kPdmPartDataType, dataType, table);
        if (SqlHasCheck(target_, object)) {
            Judge(object, DbmFragment::Check, text::kPdmPartCheck, SqlBuildCheckExpression(target_, object), table);
        }
    }

    // Where the database's statements put its code inside a literal, the client or the server makes a file of that
    // name: it must name a file in the folder where the script runs, not a path elsewhere or on another host.
    void DatabaseCode() {
        const SqlGenOptions& options = target_.options;
        if (!options.createDatabase && !options.openDatabase && !options.dropDatabase) return;
        const DbmDefinition& definition = target_.definition;
        const DbmDialect& dialect = DbmDialectOf(definition);
        const bool file = std::ranges::any_of(
            std::initializer_list<const std::string*>{&definition.createDatabase, &definition.openDatabase,
                                                      &definition.dropDatabase},
            [&](const std::string* statement) { return DbmRefersInLiteral(dialect, *statement, "DATABASE"); });
        const std::string_view code = root_.Code();
        if (!file || IsFileOfItsFolder(code)) return;
        VarSet("CODE", code);
        report_.Error(text::kPdmDatabaseCodeNoFile, root_);
    }

    const PdmModel& Root() const { return root_; }
    const SqlTarget& Target() const { return target_; }

private:
    // One walk of the table's dependants finds its columns, indexes and keys, in their order: a check of a large model
    // reads each table once.
    void ReadParts(const PdmTable& table) {
        table_ = &table;
        columns_.clear();
        indexes_.clear();
        keys_.clear();
        for (const ObjLink* link : table.AllDependants()) {
            if (!ObjIsVisible(link)) continue;
            if (const auto* column = ObjCast<PdmColumn>(link)) {
                columns_.push_back(column);
            } else if (const auto* index = ObjCast<PdmIndex>(link)) {
                indexes_.push_back(index);
            } else if (const auto* key = ObjCast<PdmAltKey>(link)) {
                keys_.push_back(key);
            }
        }
    }

    // Of the table that ReadParts read. Names and labels are only asked what the client reads inside quotes.
    void Names() {
        if (!clientReadsInQuotes_) return;
        const PdmTable& table = *table_;
        Quoted(table, text::kPdmPartName, SqlBareTableName(target_, table));
        Label(table, table.label, tableLabelInLiteral_);
        for (const PdmColumn* column : columns_) {
            Quoted(*column, text::kPdmPartName, SqlBareColumnName(target_, *column), &table);
            Label(*column, column->label, columnLabelInLiteral_, &table);
        }
        for (const PdmIndex* index : indexes_) Quoted(*index, text::kPdmPartName, index->Code(), &table);
        for (const PdmAltKey* key : keys_) Quoted(*key, text::kPdmPartName, key->Code(), &table);
    }

    // Looked up by the text as it stands, without a copy.
    struct ExactHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Judged = std::unordered_map<std::string, DbmFragmentFault, ExactHash, std::equal_to<>>;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(DbmFragment::Option) + 1;  // The last kind.

    // A model's texts repeat, its data types above all, and the judgement depends only on the text: each is read
    // once.
    DbmFragmentFault JudgeOnce(DbmFragment kind, std::string_view text) {
        // Columns one after another mostly have the same type: the last text is asked first.
        if (last_ && last_->kind == kind && last_->text == text) return last_->fault;
        Judged& judged = judged_[static_cast<std::size_t>(kind)];
        auto found = judged.find(text);
        if (found == judged.end()) {
            found = judged.emplace(std::string(text), DbmJudgeFragment(target_.definition, kind, text)).first;
        }
        last_ = Last{kind, found->first, found->second};
        return found->second;
    }

    static bool IsFileOfItsFolder(std::string_view code) {
        const auto unfit = [](char c) {
            return static_cast<unsigned char>(c) < 0x20 ||
                   std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        };
        return !code.empty() && code.front() != '.' && code.front() != ' ' && !std::ranges::any_of(code, unfit);
    }

    const PdmModel& root_;
    SqlTarget target_;
    CheckReport& report_;
    const DbmDialect& dialect_;
    const bool clientReadsInQuotes_;
    const bool tableLabelInLiteral_;
    const bool columnLabelInLiteral_;
    const bool viewLabelInLiteral_;
    std::array<Judged, kKinds> judged_;
    struct Last {
        DbmFragment kind;
        std::string_view text;  // Kept by `judged_`, whose keys stay where they are.
        DbmFragmentFault fault;
    };
    std::optional<Last> last_;
    // The parts of the table being read; they keep their room from one table to the next.
    const PdmTable* table_ = nullptr;
    std::vector<const PdmColumn*> columns_;
    std::vector<const PdmIndex*> indexes_;
    std::vector<const PdmAltKey*> keys_;
};

}  // namespace

void PdmCheckArchivedNames(const PdmModel& model, const PdmModel& archive, CheckReport& report) {
    TextCheck check(model, report);
    for (const PdmTable& table : MdlListOfClass<PdmTable>(archive)) check.Names(table);
    for (const PdmView& view : MdlListOfClass<PdmView>(archive)) {
        check.Quoted(view, text::kPdmPartName, SqlBareTableName(check.Target(), view));
    }
}

void PdmCheckScriptTexts(const MdlModel& scope, CheckReport& report) {
    TextCheck check(PdmRoot(scope), report);
    const PdmModel& root = check.Root();
    check.DatabaseCode();
    check.Options(root, root.options);
    check.Quoted(root, text::kPdmPartName, root.Code());
    const SqlTriggerOptions& triggers = root.genOptions.triggers;
    for (const NameText* name : {&triggers.messageTable, &triggers.messageNumberColumn, &triggers.messageTextColumn}) {
        check.Quoted(root, text::kPdmPartName, name->view());
    }
    for (const PdmTablespace& space : MdlListOfClass<PdmTablespace>(root)) {
        check.Quoted(space, text::kPdmPartName, space.Code());
        check.Options(space, space.options);
    }
    for (const PdmStorage& space : MdlListOfClass<PdmStorage>(root)) {
        check.Quoted(space, text::kPdmPartName, space.Code());
        check.Options(space, space.options);
    }
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(root)) {
        check.Quoted(domain, text::kPdmPartName, SqlBareUserTypeName(check.Target(), domain));
        check.Values(domain, domain);
    }
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(scope)) {
        check.Quoted(reference, text::kPdmPartName, reference.Code());
    }
    for (const PdmTable& table : MdlListOfClass<PdmTable>(scope)) check.Table(table);
    for (const PdmView& view : MdlListOfClass<PdmView>(scope)) {
        check.Quoted(view, text::kPdmPartName, SqlBareTableName(check.Target(), view));
        check.ViewLabel(view);
        check.Judge(view, DbmFragment::Query, text::kPdmPartQuery, QryBuildSelectText(view.query));
    }
}

}  // namespace qv
