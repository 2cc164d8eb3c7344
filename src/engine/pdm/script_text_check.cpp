#include "engine/pdm/script_text_check.h"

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
        : root_(root), target_{root_.definition, root_.genOptions}, report_(report) {}

    // Says so when the text, written bare where `kind` stands, is not that clause and only that.
    void Judge(const ObjHeader& object, DbmFragment kind, const Text& part, std::string_view text,
               const PdmTable* table = nullptr) {
        if (TxtIsBlank(text)) return;
        const DbmFragmentFault fault = DbmJudgeFragment(target_.definition, kind, text);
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
        if (!DbmClientReadsQuoted(DbmDialectOf(target_.definition), text)) return;
        VarSet("PART", ResLoadExpandedString(part));
        VarSet("WHY", ResLoadExpandedString(text::kPdmTextClientReadsQuoted));
        VarSet("OFTABLE", table ? StrCat(" of table \"", table->Code(), "\"") : std::string());
        report_.Error(text::kPdmTextUnfit, object);
    }

    void Label(const ObjHeader& object, std::string_view label, const std::string& statement,
               const PdmTable* table = nullptr) {
        const DbmDialect& dialect = DbmDialectOf(target_.definition);
        if (!DbmRefersInLiteral(dialect, statement, "COMMENT")) return;
        Quoted(object, text::kPdmPartLabel, label.empty() ? object.Name().view() : label, table);
    }

    void Names(const PdmTable& table) {
        const DbmDefinition& definition = target_.definition;
        Quoted(table, text::kPdmPartName, SqlBareTableName(target_, table));
        Label(table, table.label, definition.tableComment);
        for (const PdmColumn& column : table.Columns()) {
            Quoted(column, text::kPdmPartName, SqlBareColumnName(target_, column), &table);
            Label(column, column.label, definition.columnComment, &table);
        }
        for (const PdmIndex& index : table.Indexes()) Quoted(index, text::kPdmPartName, index.Code(), &table);
        for (const PdmAltKey& key : table.AltKeys()) Quoted(key, text::kPdmPartName, key.Code(), &table);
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
        const DbmDialect& dialect = DbmDialectOf(target_.definition);
        for (const std::string_view value :
             {checks.minimum.view(), checks.maximum.view(), checks.defaultValue.view(), checks.listOfValues.view()}) {
            if (DbmClientReadsLiteral(dialect, value)) Quoted(object, text::kPdmPartValue, value, table);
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
    for (const PdmTable& table : MdlListOfClass<PdmTable>(scope)) {
        check.Names(table);
        for (const PdmColumn& column : table.Columns()) check.Values(column, column, &table);
        check.Options(table, table.options);
        check.Options(table, table.primaryKeyOptions);
        for (const PdmIndex& index : table.Indexes()) check.Options(index, index.options, &table);
        for (const PdmAltKey& key : table.AltKeys()) check.Options(key, key.options, &table);
    }
    for (const PdmView& view : MdlListOfClass<PdmView>(scope)) {
        check.Quoted(view, text::kPdmPartName, SqlBareTableName(check.Target(), view));
        check.Label(view, view.label, check.Target().definition.viewComment);
        check.Judge(view, DbmFragment::Query, text::kPdmPartQuery, QryBuildSelectText(view.query));
    }
}

}  // namespace qv
