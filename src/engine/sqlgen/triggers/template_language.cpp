/*
 * Runs template text line by line: a line is taken from the front of a span, tried as a macro or
 * loop, then as a command, and otherwise written as script text. Model objects reach the text
 * through shared variables, set just before the line that reads them is expanded, so that order
 * must stay. Loop bodies, included items and rule texts take the same path one level deeper. A
 * second walk writes a template with its items put in place but expands no variables.
 */
#include "engine/sqlgen/triggers/template_language.h"

#include "engine/core/scope.h"
#include "engine/core/variables.h"
#include "engine/sqlgen/triggers/template_objects.h"
#include "engine/sqlgen/triggers/template_syntax.h"

namespace qv {
namespace {

using Lines = std::span<const std::string_view>;
using Block = std::vector<std::string_view>;

// Stops an item that includes itself.
constexpr int kMaxDepth = 16;
// A variable that is defined by itself can double with every line. The script fails before memory does.
constexpr std::size_t kMaxDefinedLength = 0x10000;

constexpr std::string_view kForEachParent = "FOREACH_PARENT";
constexpr std::string_view kForEachChild = "FOREACH_CHILD";
constexpr std::string_view kForEachColumn = "FOREACH_COLUMN";
constexpr std::string_view kEndFor = ".ENDFOR";

// Moves the caller's span on, which is how TakeBlock leaves Run at the line after a loop. The span
// must not be empty.
std::string_view TakeLine(Lines& rest) {
    const std::string_view line = rest.front();
    rest = rest.subspan(1);
    return line;
}

bool IsLoop(const TrgCallLine& call) {
    return StrEqualNoCase(call.name, kForEachParent) || StrEqualNoCase(call.name, kForEachChild) ||
           StrEqualNoCase(call.name, kForEachColumn);
}

// The first end closes the block, so an inner loop has to come from an item.
Block TakeBlock(Lines& rest) {
    // Holds views, so the text must outlive the block. Blank lines are left out, and without an
    // end line the block takes the rest of the text.
    Block block;
    while (!rest.empty()) {
        const std::string_view line = TakeLine(rest);
        if (StrEqualNoCase(line, kEndFor)) break;
        if (!line.empty()) block.push_back(line);
    }
    return block;
}

// Later lines are aligned under the first, with their own prefix ending where the call's did.
std::string ListLine(const TrgCallLine& call, std::size_t index, std::size_t count) {
    const auto& [statement, laterPrefix, separator, terminator] = call.arguments;
    const std::string_view ending = index + 1 < count ? separator : terminator;
    if (index == 0) return StrCat(call.prefix, statement, ending);
    // Subtracting the smaller size keeps a longer later prefix from wrapping the count around.
    // With the prefix 'where ' (6) and the later prefix 'and ' (4), the second line starts with
    // two blanks and then 'and '.
    const std::string blanks(call.prefix.size() - std::min(call.prefix.size(), laterPrefix.size()), ' ');
    return StrCat(blanks, laterPrefix, statement, ending);
}

// One level of an evaluation. Loops, items and rules run in a copy that is one level deeper.
class Evaluation {
public:
    Evaluation(SqlScript& out, const TrgSubject& subject, int depth) : out_(out), subject_(subject), depth_(depth) {}

    void Run(Lines rest) const {
        // Too deep a level writes nothing and is no failure. The text itself is level 1, so 15
        // nested levels can run below it.
        if (depth_ > kMaxDepth) return;
        while (!rest.empty() && !out_.stream.Failed()) {
            const std::string_view line = TakeLine(rest);
            if (const auto call = TrgParseCallLine(line)) {
                // The block is taken before RunLoop decides anything, so the body of a loop that
                // does not run is skipped and not written as plain lines.
                IsLoop(*call) ? RunLoop(*call, TakeBlock(rest)) : RunMacro(*call);
            } else if (const auto command = TrgParseCommandLine(line)) {
                RunCommand(*command);
            } else {
                WritePlainLine(line);
            }
        }
    }

private:
    const DbmDefinition& Definition() const { return out_.target.definition; }
    std::string_view ItemText(std::string_view name) const { return TrgGetItemText(Definition().triggerLibrary, name); }

    void RunNested(const TrgSubject& subject, Lines lines) const { Evaluation(out_, subject, depth_ + 1).Run(lines); }

    void Include(const TrgSubject& subject, std::string_view text, std::size_t indent) const {
        const ScopedValue indented(out_.indent, out_.indent + indent);
        RunNested(subject, TxtLines(text));
    }

    void WritePlainLine(std::string_view line) const {
        if (!subject_.isUserSql || line.empty()) return SqlWriteExpandedLine(out_, line);
        const std::string expanded = SqlExpandUserText(Definition(), line);
        // Refers to the expansion just above, so no other may come between them. A line that was
        // not kept is left out, not written as a blank one.
        if (VarLastExpandKept()) SqlWriteLine(out_, expanded);
    }

    void RunCommand(const TrgCommandLine& command) const {
        const auto& [first, second, third] = command.arguments;
        if (StrEqualNoCase(command.name, "DEFINE")) {
            Define(first, second);
        } else if (StrEqualNoCase(command.name, "DEFINEIF")) {
            if (!VarExpandSql(first).empty()) Define(second, third);
        } else if (TrgIsItemOn(out_.target, command.name)) {
            Include(subject_, ItemText(command.name), command.indent);
        }
    }

    // An empty pattern leaves the variable as it was. The pattern is expanded at once, so a
    // definition may build on the variable's old value. Starting from one character, 16 doublings
    // give 65536, which still passes; the 17th fails the stream, and Run stops before its next
    // line.
    void Define(std::string_view name, std::string_view pattern) const {
        if (pattern.empty()) return;
        std::string value = VarExpandSql(pattern);
        if (value.size() > kMaxDefinedLength) return out_.stream.Fail();
        VarSetWhole(name, std::move(value));
    }

    void RunMacro(TrgCallLine call) const {
        const std::string prefix = VarExpandSql(call.prefix);
        // The call holds views, so the expanded prefix has to live here until the macro is done.
        // Its expanded length decides how later lines align.
        call.prefix = prefix;
        if (const auto set = TrgFindColumnSet(call.name)) {
            WriteColumnList(call, *set);
        } else if (StrEqualNoCase(call.name, "JOIN")) {
            WriteJoinList(call);
        } else if (call.name == "ERROR") {
            WriteError(call);
        } else if (StrEqualNoCase(call.name, "CLIENTEXPRESSION")) {
            WriteRule(call, &BusinessRule::clientExpression);
        } else if (StrEqualNoCase(call.name, "SERVEREXPRESSION")) {
            WriteRule(call, &BusinessRule::serverExpression);
        }
    }

    void WriteColumnList(const TrgCallLine& call, TrgColumnSet set) const {
        if (!subject_.table || call.arguments[0].empty()) return;
        // The count is needed up front, because the last line ends with the terminator. An empty
        // set writes nothing, not even the prefix.
        const std::vector<PdmColumn*> columns = TrgColumnsOfSet(*subject_.table, set).Pointers();
        for (std::size_t index = 0; index < columns.size(); ++index) {
            TrgSetColumnVariables(out_, *columns[index]);
            SqlWriteExpandedLine(out_, ListLine(call, index, columns.size()));
        }
    }

    void WriteJoinList(const TrgCallLine& call) const {
        if (!subject_.reference || call.arguments[0].empty()) return;
        const std::vector<PdmJoinedColumns> joins = subject_.reference->JoinedColumns();
        for (std::size_t index = 0; index < joins.size(); ++index) {
            TrgSetJoinVariables(out_, joins[index]);
            SqlWriteExpandedLine(out_, ListLine(call, index, joins.size()));
        }
    }

    void WriteError(const TrgCallLine& call) const {
        TrgSetErrorVariables(out_, call.arguments[0], call.arguments[1]);
        // The prefix is not written; its length becomes the indent of the handler. The handler
        // gets no model, so a rule macro inside it writes nothing.
        Include({.table = subject_.table, .reference = subject_.reference}, PrepareErrorHandler(), call.prefix.size());
    }

    // The table of messages is used only when standard messages are off, the library has a text
    // for it, and the table and both columns are named. One gap is enough to fall back to the
    // plain text, and the MSG variables are then left alone.
    std::string_view PrepareErrorHandler() const {
        const SqlTriggerOptions& options = out_.target.options.triggers;
        const std::string_view fromTable = ItemText("UseErrorMsgTable");
        if (options.standardErrorMessages || fromTable.empty() || options.messageTable.empty() ||
            options.messageNumberColumn.empty() || options.messageTextColumn.empty()) {
            return ItemText("UseErrorMsgText");
        }
        VarSetWhole("MSGTAB", TrgWrittenName(out_, options.messageTable));
        VarSetWhole("MSGNO", TrgWrittenName(out_, options.messageNumberColumn));
        VarSetWhole("MSGTXT", TrgWrittenName(out_, options.messageTextColumn));
        return fromTable;
    }

    void WriteRule(const TrgCallLine& call, MemBlock BusinessRule::* expression) const {
        if (!subject_.model) return;
        // Looked up in upper case, so r1 and R1 find the same rule. The rule's text runs without a
        // table or reference, so column lists, joins and loops in it write nothing.
        const std::string code = StrToUpper(call.arguments[0]);
        const PdmRule* rule = MdlFindObjectByCode<PdmRule>(*subject_.model, code);
        if (rule) Include({.model = subject_.model, .isUserSql = true}, rule->*expression, call.prefix.size());
    }

    void RunLoop(const TrgCallLine& call, const Block& block) const {
        if (!subject_.table) return;
        if (StrEqualNoCase(call.name, kForEachColumn)) {
            if (const auto set = TrgFindColumnSet(call.arguments[0])) ForEachColumn(*set, block);
        } else if (const auto condition = TrgFindCondition(call.arguments[0])) {
            const PdmTable& table = *subject_.table;
            const bool parents = StrEqualNoCase(call.name, kForEachParent);
            ForEachReference(parents ? table.ReferencesAsChild() : table.ReferencesAsParent(), *condition, block);
        }
    }

    void ForEachColumn(TrgColumnSet set, const Block& block) const {
        for (const PdmColumn& column : TrgColumnsOfSet(*subject_.table, set)) {
            TrgSetColumnVariables(out_, column);
            RunNested({subject_.model, subject_.table}, block);
        }
    }

    void ForEachReference(const ObjList<PdmReference>& references, TrgCondition condition, const Block& block) const {
        int32_t number = 0;
        for (const PdmReference& reference : references) {
            if (!TrgReferenceQualifies(*subject_.table, reference, condition) || !TrgIsJoined(reference)) continue;
            // Counts only the references that pass: if the first of three is left out, the other
            // two get 1 and 2.
            TrgSetReferenceVariables(out_, reference, ++number);
            RunNested({subject_.model, subject_.table, &reference}, block);
        }
        // An inner loop has overwritten variables of the outer reference, such as PARENT and
        // CHILD, which the rest of the outer body still reads.
        if (subject_.reference) TrgSetReferenceVariables(out_, *subject_.reference, 1);
    }

    SqlScript& out_;
    TrgSubject subject_;
    int depth_;
};

// Shows a loop once, between its first line and an end line, and leaves macros as written. Unlike
// an evaluation, it puts in an item whenever the library has it, whatever the options say.
void Echo(SqlScript& out, Lines rest, int depth) {
    if (depth > kMaxDepth) return;
    const TrgTemplateLibrary& library = out.target.definition.triggerLibrary;
    while (!rest.empty()) {
        const std::string_view line = TakeLine(rest);
        const auto call = TrgParseCallLine(line);
        const auto command = TrgParseCommandLine(line);
        if (line.empty()) {
            SqlWriteEmptyLine(out);
        } else if (call && IsLoop(*call)) {
            const Block block = TakeBlock(rest);
            if (block.empty()) continue;
            SqlWriteLine(out, line);
            Echo(out, block, depth + 1);
            SqlWriteLine(out, kEndFor);
        } else if (command && TrgFindTemplateItem(library, command->name)) {
            const ScopedValue indented(out.indent, out.indent + command->indent);
            Echo(out, TxtLines(TrgGetItemText(library, command->name)), depth + 1);
        } else {
            SqlWriteLine(out, line);
        }
    }
}

}  // namespace

// Sets no table variables itself: %TABLE% in the text has the value that it was given before the
// call.
void TrgEvaluateText(SqlScript& out, const TrgSubject& subject, std::string_view text) {
    Evaluation(out, subject, 1).Run(TxtLines(text));
}

void TrgEchoText(SqlScript& out, std::string_view text) {
    Echo(out, TxtLines(text), 1);
}

}  // namespace qv
