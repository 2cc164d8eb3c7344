#include "engine/dbaccess/script_text.h"

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"

namespace qv {
namespace {

constexpr std::string_view kBlockOpen = "/*";
constexpr std::string_view kDashes = "--";
constexpr std::string_view kUsualTerminator = ";";
constexpr std::string_view kStrongTerminators[] = {"go", "/", "\\g"};
constexpr std::string_view kWeakTerminators[] = {".", "!"};  // Also the ends of sentences.
constexpr std::string_view kMarkers[] = {kBlockOpen, kDashes, "%", "'", "*", "#", "rem", ";", "!"};
constexpr std::string_view kMarkerOfLastResort = "//";
// In the middle of a command, a line that begins with one of these carries the SQL on.
constexpr std::string_view kMarkersThatAreAlsoSql = "%'*;!";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

bool IsWord(std::string_view terminator) {
    return terminator.size() > 1 && std::isalpha(static_cast<unsigned char>(terminator.front()));
}

class Scanner {
public:
    explicit Scanner(const ScxSyntax& syntax)
        : marker_(StrReplaceAll(syntax.marker.substr(0, syntax.marker.find(' ')), "%%", "%")),
          terminator_(syntax.terminator),
          lineTerminator_(syntax.lineTerminator),
          lineCommands_(syntax.lineCommands),
          keepsLines_(syntax.removeComments),
          hashNotes_(syntax.hashNotes),
          hashIsCode_(syntax.hashIsCode),
          dialect_(syntax.dialect ? *syntax.dialect : DbmPlainDialect()) {}

    // Adds the line to the command. True when the line ends it.
    bool Scan(std::string_view line, int32_t lineNumber = 0) {
        lineNumber_ = lineNumber;
        if (InCode() && IsTerminatorLine(line)) return true;
        if (InCode() && !hasCode_ && IsLineCommand(line)) {
            command_.append(kLineBreak).append(line);
            hasCode_ = isLineCommand_ = true;
            return true;
        }
        if (InCode() && IsRemarkLine(line)) {
            if (keepsLines_) command_.append(kLineBreak);
            return false;
        }

        const bool keepsBlankLine = InQuotes() || keepsLines_;
        const bool terminated = ScanCharacters(line);
        // What precedes the comment joins what follows it.
        if (open_.span == DbmSpan::Comment && RemovesBlocks() && !keepsLines_) return false;
        if (keepsBlankLine || !TxtIsBlank(kept_)) command_.append(kLineBreak).append(kept_);
        kept_.clear();
        return terminated || (terminator_.empty() && InCode());
    }

    int32_t OpenedLine() const { return InCode() ? 0 : openedLine_; }
    int32_t FirstNoteLine() const { return firstNoteLine_; }

    std::string TakeCommand() {
        if (!TxtIsBlank(kept_)) command_.append(kLineBreak).append(std::exchange(kept_, {}));
        hasCode_ = isLineCommand_ = false;
        return std::exchange(command_, {});
    }

    bool InCode() const { return open_.span == DbmSpan::Code; }
    bool InQuotes() const { return open_.span == DbmSpan::Literal || open_.span == DbmSpan::Name; }
    bool CommandHasCode() const { return hasCode_; }
    bool CommandIsLineCommand() const { return isLineCommand_; }

private:
    bool RemovesBlocks() const { return marker_ == kBlockOpen || keepsLines_; }

    bool IsTerminatorLine(std::string_view line) const {
        const std::string_view text = StrTrim(line);
        return (!terminator_.empty() && StrEqualNoCase(text, terminator_)) ||
               (!lineTerminator_.empty() && StrEqualNoCase(text, lineTerminator_));
    }

    bool IsLineCommand(std::string_view line) const {
        const std::string_view text = StrTrimLeft(line);
        return std::ranges::any_of(lineCommands_, [&](std::string_view word) {
            if (word.empty() || !StrStartsWithNoCase(text, word)) return false;
            // A word of letters is one whole: "prompt" is not "prompts".
            const bool letters = std::isalpha(static_cast<unsigned char>(word.back())) != 0;
            return !letters || text.size() == word.size() || IsBlank(text[word.size()]);
        });
    }

    bool IsRemarkLine(std::string_view line) const {
        if (marker_.empty() || RemovesBlocks()) return false;
        if (hasCode_ && marker_.size() == 1 && kMarkersThatAreAlsoSql.find(marker_) != std::string_view::npos)
            return false;
        const std::string_view text = StrTrim(line);
        // Dashes alone are SQL's own comment, and may be sent; another marker alone would be a syntax error.
        if (text == marker_) return marker_ != kDashes;
        return text.starts_with(marker_) && IsBlank(text[marker_.size()]);
    }

    bool IsTerminatorAt(std::string_view line, std::size_t position, std::size_t end) const {
        if (terminator_.empty() || IsWord(terminator_) || position + terminator_.size() != end) return false;
        if (terminator_ == "/" && position > 0 && line[position - 1] == '*') return false;
        return StrStartsWithNoCase(line.substr(position), terminator_);
    }

    bool ScanCharacters(std::string_view line) {
        const std::size_t end = StrTrimRight(line).size();
        // Code is taken in runs that stop where a terminator would end the line.
        const std::size_t terminatorAt = end >= terminator_.size() ? end - terminator_.size() : 0;
        for (std::size_t position = 0; position < line.size();) {
            if (InCode() && IsTerminatorAt(line, position, end)) return true;
            const std::size_t stop = position < terminatorAt ? terminatorAt : line.size();
            position += InCode() ? ScanCode(line.substr(position), stop - position) : ScanOpen(line.substr(position));
        }
        return false;
    }

    // These take something off the front of `rest`, and say how much.

    std::size_t ScanCode(std::string_view rest, std::size_t limit) {
        const char before = DbmCharBefore(dialect_, kept_, kept_.size());
        DbmOpen open;
        if (const std::size_t opener = DbmOpens(dialect_, rest, before, open)) {
            return ScanOpener(rest, opener, std::move(open));
        }
        if (hashNotes_ && rest.front() == '#' && (before == '\0' || IsBlank(before)) && OpensANote()) {
            if (firstNoteLine_ == 0) firstNoteLine_ = lineNumber_;
            return Keep(" ") + rest.size() - 1;
        }
        // A note's "#" opens nothing in the dialect, so its run ends there too.
        if (hashNotes_) limit = std::min(limit, rest.find('#'));
        const std::size_t run = std::max<std::size_t>(std::min(DbmCodeLength(dialect_, rest, before), limit), 1);
        const std::string_view code = rest.substr(0, run);
        hasCode_ = hasCode_ || !TxtIsBlank(code);  // An end-of-file mark is none.
        return Keep(code);
    }

    // Whether a "#" after a blank, here, is a note rather than code such as "flags # 1".
    bool OpensANote() const {
        if (!hashIsCode_) return true;
        const std::string_view before = StrTrimRight(kept_);
        return before.empty() || std::string_view("(,;").find(before.back()) != std::string_view::npos;
    }

    // A line comment is taken whole; a literal, a name or a block comment stays open until it closes.
    std::size_t ScanOpener(std::string_view rest, std::size_t opener, DbmOpen open) {
        if (open.span == DbmSpan::Comment && open.close.empty()) {
            return keepsLines_ ? Keep(" ") + rest.size() - 1 : Keep(rest);
        }
        const bool comment = open.span == DbmSpan::Comment;
        open_ = std::move(open);
        openedLine_ = lineNumber_;
        if (comment) {
            kept_ += RemovesBlocks() ? std::string_view(" ") : rest.substr(0, opener);
            return opener;
        }
        hasCode_ = true;
        return Keep(rest.substr(0, opener));
    }

    // Reads on in the literal, name or comment that is open.
    std::size_t ScanOpen(std::string_view rest) {
        const bool comment = open_.span == DbmSpan::Comment;
        const std::size_t length = DbmCloses(rest, open_);
        return comment && RemovesBlocks() ? length : Keep(rest.substr(0, length));
    }

    std::size_t Keep(std::string_view text) {
        kept_ += text;
        return text.size();
    }

    std::string marker_;
    std::string terminator_;
    std::string lineTerminator_;
    std::span<const std::string_view> lineCommands_;
    bool keepsLines_ = false;
    bool hashNotes_ = false;
    bool hashIsCode_ = false;
    const DbmDialect& dialect_;
    DbmOpen open_;  // The literal, name or comment that an earlier line left open.
    bool isLineCommand_ = false;
    int32_t lineNumber_ = 0;
    int32_t openedLine_ = 0;  // Where the open literal or comment began.
    int32_t firstNoteLine_ = 0;
    bool hasCode_ = false;
    std::string kept_;  // Of the present line.
    std::string command_;
};

bool ScxTextHasTerminator(std::string_view script, std::string_view marker, std::string_view terminator) {
    Scanner scanner({std::string(marker), std::string(terminator)});
    return std::ranges::any_of(TxtLines(script), [&](std::string_view line) { return scanner.Scan(line); });
}

bool ScxTextHasMarker(std::string_view script, std::string_view marker) {
    const bool isAlwaysAComment = marker == kBlockOpen || marker == kDashes;
    Scanner scanner({std::string(marker), ScxFindTerminator(script, marker)});
    for (const std::string_view line : TxtLines(script)) {
        const bool mayStartComment = scanner.InCode() && (isAlwaysAComment || !scanner.CommandHasCode());
        if (mayStartComment && StrStartsWithNoCase(StrTrimLeft(line), marker)) return true;
        if (scanner.Scan(line)) scanner.TakeCommand();
    }
    return false;
}

}  // namespace

std::vector<ScxCommand> ScxSplitScript(std::string_view script, const ScxSyntax& syntax) {
    return ScxScanScript(script, syntax).commands;
}

ScxScan ScxScanScript(std::string_view script, const ScxSyntax& syntax) {
    std::vector<ScxCommand> commands;
    Scanner scanner(syntax);
    int32_t firstLine = 1;
    int32_t lineNumber = 0;
    // A command of nothing but comments is not sent: many drivers refuse one.
    const auto endCommand = [&] {
        const bool hasCode = scanner.CommandHasCode();
        const bool isLineCommand = scanner.CommandIsLineCommand();
        std::string text = scanner.TakeCommand();
        if (hasCode) commands.push_back({std::move(text), firstLine, lineNumber, isLineCommand});
        firstLine = lineNumber + 1;
    };
    for (const std::string_view line : TxtLines(script)) {
        ++lineNumber;
        if (scanner.Scan(line, lineNumber)) endCommand();
    }
    const int32_t unclosedLine = scanner.OpenedLine();
    endCommand();
    return {std::move(commands), unclosedLine, scanner.FirstNoteLine()};
}

ScxSyntax ScxSyntaxOf(const DbmDefinition& definition, std::string terminator) {
    // The lines that set the client up are its SET commands, which no server reads.
    static constexpr std::string_view kSetupWords[] = {"set"};
    ScxSyntax syntax{definition.remark, std::move(terminator)};
    syntax.dialect = &DbmDialectOf(definition);
    if (!definition.clientSetup.empty()) syntax.lineCommands = kSetupWords;
    return syntax;
}

std::string ScxFindCommentMarker(std::string_view script) {
    for (const std::string_view marker : kMarkers) {
        if (ScxTextHasMarker(script, marker)) return std::string(marker);
    }
    return std::string(kMarkerOfLastResort);
}

std::string ScxFindTerminator(std::string_view script, std::string_view marker) {
    for (const std::string_view terminator : kStrongTerminators) {
        if (ScxTextHasTerminator(script, marker, terminator)) return std::string(terminator);
    }
    if (ScxTextHasTerminator(script, marker, kUsualTerminator)) return std::string(kUsualTerminator);
    for (const std::string_view terminator : kWeakTerminators) {
        if (ScxTextHasTerminator(script, marker, terminator)) return std::string(terminator);
    }
    return std::string(kUsualTerminator);
}

bool ScxIsSelect(std::string_view command) {
    constexpr std::string_view kSelect = "select";
    const std::string_view text = StrTrimLeft(command);
    return text.size() > kSelect.size() && StrStartsWithNoCase(text, kSelect) && IsBlank(text[kSelect.size()]);
}

}  // namespace qv
