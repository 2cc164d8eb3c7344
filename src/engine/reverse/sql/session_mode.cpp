/*
 * Follows the session's SQL mode through a MariaDB script and cuts the script where the reading of
 * a backslash changes. RevMariaDbModeParts walks the text once, steps over literals and comments
 * by the dialect in force, and hands the start of each statement to TakeSet. That works out the
 * assigned values against the Session and updates it in the order of the script, so a mode saved
 * in a variable can be set back later. The dialect found so far decides where the next literal
 * ends, so the walk cannot be split or reordered.
 */
#include "engine/reverse/sql/session_mode.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/strings.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

constexpr std::string_view kNoBackslashEscapes = "NO_BACKSLASH_ESCAPES";

// The session as far as the script has set it: its mode, and the variables that it saved a mode in. A variable of an
// unknown value is kept as none.
struct Session {
    // Empty at the start, which stands for the server's own mode: backslashes escape.
    std::string mode;
    // The keys are lower case and keep their "@", as TargetOf leaves them.
    std::map<std::string, std::optional<std::string>, std::less<>> variables;
};

// Compares whole items of the list, without regard to blanks and case: "ANSI,
// no_backslash_escapes" gives false, an empty mode true.
bool Escapes(std::string_view mode) {
    for (const std::string_view item : StrSplit(mode, ",")) {
        if (StrEqualNoCase(StrTrim(item), kNoBackslashEscapes)) return false;
    }
    return true;
}

// sql_mode, @@sql_mode, @@session.sql_mode and @@local.sql_mode name the session's mode; @@global.sql_mode the
// server's, which the session does not take.
enum class Target { SessionMode, GlobalMode, Variable, Other };

// Lowers the caller's string in place, and callers then use it as the key of a variable. The
// longer prefixes are tested first, since "@@sql_mode" begins with "@" too and would pass for a
// variable.
Target TargetOf(std::string& name) {
    name = StrToLower(name);
    for (const std::string_view prefix : {"@@session.", "@@local."}) {
        if (name.starts_with(prefix))
            return name.substr(prefix.size()) == "sql_mode" ? Target::SessionMode : Target::Other;
    }
    if (name.starts_with("@@global.")) return name.substr(9) == "sql_mode" ? Target::GlobalMode : Target::Other;
    if (name.starts_with("@@")) return name.substr(2) == "sql_mode" ? Target::SessionMode : Target::Other;
    if (name.starts_with('@')) return Target::Variable;
    return name == "sql_mode" ? Target::SessionMode : Target::Other;
}

// Declared ahead because CallOf and ValueOf call each other for nested calls.
std::optional<std::string> ValueOf(std::string_view text, const Session& session);

// CONCAT, CONCAT_WS and REPLACE of values that the script can tell.
std::optional<std::string> CallOf(std::string_view function, std::string_view arguments, const Session& session) {
    std::vector<std::string> values;
    for (const std::string_view argument : DdlSplitList(arguments)) {
        std::optional<std::string> value = ValueOf(argument, session);
        // One argument that cannot be told makes the whole call unknown.
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    if (StrEqualNoCase(function, "concat") || (StrEqualNoCase(function, "concat_ws") && !values.empty())) {
        const bool separated = values.size() > 0 && StrEqualNoCase(function, "concat_ws");
        std::string joined;
        // For CONCAT_WS the first value is the separator: with the values "-", "A" and "B" the
        // loop starts at 1, adds "A", then "-" and "B", which gives "A-B".
        for (std::size_t at = separated ? 1 : 0; at < values.size(); ++at) {
            if (separated && at > 1) joined += values.front();
            joined += values[at];
        }
        return joined;
    }
    if (StrEqualNoCase(function, "replace") && values.size() == 3 && !values[1].empty()) {
        return StrReplaceAll(values[0], values[1], values[2]);
    }
    return std::nullopt;
}

std::optional<std::string> ValueOf(std::string_view text, const Session& session) {
    DdlCursor rest = StrTrim(text);
    const std::string_view token = rest.TakeToken();
    std::optional<std::string> value;
    if (token.empty()) return std::nullopt;
    if (token.front() == '\'' || token.front() == '"') {
        value = DdlUnquote(token);
    } else if (StrEqualNoCase(token, "default")) {
        // The server's own mode reads a backslash as an escape.
        value = std::string();
    } else if (token.starts_with('@')) {
        std::string name(token);
        const Target target = TargetOf(name);
        if (target == Target::SessionMode) {
            value = session.mode;
        } else if (target == Target::Variable) {
            if (const auto found = session.variables.find(name); found != session.variables.end())
                value = found->second;
        }
    } else if (rest.PeekToken() == "(") {
        const std::optional<std::string_view> arguments = rest.TakeGroup();
        if (arguments) value = CallOf(token, *arguments, session);
    }
    // Anything left over after the value, such as an operator, makes it unknown rather than half
    // read.
    return StrTrim(rest).empty() ? value : std::nullopt;
}

// The value of one assignment: up to the "," that begins the next, or the end of the statement.
std::string_view TakeValueText(DdlCursor& rest) {
    const std::string_view start = rest;
    for (;;) {
        const std::string_view token = rest.PeekToken();
        if (token.empty() || token == "," || token == ";" || token.starts_with('*')) break;
        // Taken whole, so that the commas between a call's arguments do not end the value.
        if (token == "(") {
            (void)rest.TakeGroup();
        } else {
            (void)rest.TakeToken();
        }
    }
    return start.substr(0, start.size() - rest.size());
}

bool TakeAssignment(DdlCursor& rest) {
    return rest.TakeSymbol("=") || rest.TakeSymbol(":=") || (rest.TakeSymbol(":") && rest.TakeSymbol("="));
}

// SET, with its assignments in their order: true when one of them gives the session's mode a value.
bool TakeSet(DdlCursor rest, Session& session) {
    // The cursor is a copy: the caller's walk still passes over the statement itself and finds its
    // end.
    if (!rest.TakeKeyword("set")) return false;
    bool assigned = false;
    do {
        bool global = rest.TakeKeyword("global");
        if (!global && !rest.TakeKeyword("session")) (void)rest.TakeKeyword("local");
        std::string name(rest.TakeToken());
        const Target target = TargetOf(name);
        // SET NAMES and the like stop here; assignments made before this point stand.
        if (name.empty() || !TakeAssignment(rest)) break;
        // Worked out before the next assignment is read: SET @old = @@sql_mode, sql_mode = 'ANSI'
        // saves the mode from before the change.
        std::optional<std::string> value = ValueOf(TakeValueText(rest), session);
        global = global || target == Target::GlobalMode;
        if (target == Target::SessionMode && !global && value) {
            session.mode = std::move(*value);
            assigned = true;
        } else if (target == Target::Variable) {
            // An unknown value is stored too, so that an older known one is not taken for it.
            session.variables.insert_or_assign(name, std::move(value));
        }
    } while (rest.TakeSymbol(","));
    return assigned;
}

}  // namespace

std::vector<RevModePart> RevMariaDbModeParts(std::string_view script) {
    bool escapes = true;
    std::vector<RevModePart> parts{{0, &DbmMariaDbDialect(escapes)}};
    if (StrFindNoCase(script, "sql_mode") == std::string_view::npos) return parts;
    Session session;
    bool atStart = true;
    bool versioned = false;  // Within MariaDB's "/*!" comment, whose text it runs.
    bool changed = false;    // The statement sets the mode, which holds from its end.
    // A new mode that treats backslashes as before begins no part, so neighbouring parts always
    // differ in dialect.
    const auto beginPart = [&](std::size_t at) {
        changed = false;
        if (Escapes(session.mode) == escapes) return;
        escapes = !escapes;
        parts.push_back({at, &DbmMariaDbDialect(escapes)});
    };
    for (std::size_t at = 0; at < script.size();) {
        const std::string_view rest = script.substr(at);
        if (rest.starts_with("/*!")) {
            for (at += 3; at < script.size() && script[at] >= '0' && script[at] <= '9';) ++at;
            versioned = true;
            continue;
        }
        if (versioned && rest.starts_with("*/")) {
            at += 2;
            versioned = false;
            if (changed && atStart) beginPart(at);
            continue;
        }
        const DbmDialect& dialect = DbmMariaDbDialect(escapes);
        if (const std::size_t span = DbmSpanLength(dialect, rest, at == 0 ? '\0' : script[at - 1])) {
            at += span;
            continue;
        }
        const char c = script[at++];
        if (c == ';') {
            atStart = true;
            if (changed && !versioned) beginPart(at);
        } else if (!StrIsBlank(c) && atStart) {
            atStart = false;
            changed = TakeSet(DdlCursor(rest, dialect), session) || changed;
        }
    }
    return parts;
}

}  // namespace qv
