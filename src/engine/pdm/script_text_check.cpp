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
    TextCheck(const MdlModel& scope, CheckReport& report)
        : root_(PdmRoot(scope)), target_{root_.definition, root_.genOptions}, report_(report) {}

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

    void Options(const ObjHeader& object, std::string_view options, const PdmTable* table = nullptr) {
        if (!target_.definition.enableOption || options.empty()) return;
        Judge(object, DbmFragment::Option, text::kPdmPartOptions, OptStripTemplateMarkers(options), table);
    }

    // The data type, and the check that the script writes for it.
    void Values(const ObjHeader& object, std::string_view dataType, const PdmTable* table = nullptr) {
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

    // Its columns, its own options, and those of its indexes and keys, in that order. One walk of the table's
    // dependants finds them all: a check of a large model reads each table once.
    void Table(const PdmTable& table) {
        indexes_.clear();
        keys_.clear();
        for (const ObjLink* link : table.AllDependants()) {
            if (!ObjIsVisible(link)) continue;
            if (const auto* column = ObjCast<PdmColumn>(link)) {
                Values(*column, column->dataType, &table);
            } else if (const auto* index = ObjCast<PdmIndex>(link)) {
                indexes_.push_back(index);
            } else if (const auto* key = ObjCast<PdmAltKey>(link)) {
                keys_.push_back(key);
            }
        }
        Options(table, table.options);
        Options(table, table.primaryKeyOptions);
        for (const PdmIndex* index : indexes_) Options(*index, index->options, &table);
        for (const PdmAltKey* key : keys_) Options(*key, key->options, &table);
    }

    const PdmModel& Root() const { return root_; }

private:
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
    std::array<Judged, kKinds> judged_;
    struct Last {
        DbmFragment kind;
        std::string_view text;  // Kept by `judged_`, whose keys stay where they are.
        DbmFragmentFault fault;
    };
    std::optional<Last> last_;
    std::vector<const PdmIndex*> indexes_;  // Of the table being read; they keep their room from one to the next.
    std::vector<const PdmAltKey*> keys_;
};

}  // namespace

void PdmCheckScriptTexts(const MdlModel& scope, CheckReport& report) {
    TextCheck check(scope, report);
    const PdmModel& root = check.Root();
    check.DatabaseCode();
    check.Options(root, root.options);
    for (const PdmTablespace& space : MdlListOfClass<PdmTablespace>(root)) check.Options(space, space.options);
    for (const PdmStorage& space : MdlListOfClass<PdmStorage>(root)) check.Options(space, space.options);
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(root)) check.Values(domain, domain.dataType);
    for (const PdmTable& table : MdlListOfClass<PdmTable>(scope)) check.Table(table);
    for (const PdmView& view : MdlListOfClass<PdmView>(scope)) {
        check.Judge(view, DbmFragment::Query, text::kPdmPartQuery, QryBuildSelectText(view.query));
    }
}

}  // namespace qv
