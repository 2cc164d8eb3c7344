/*
 * Splits one template line into views of its parts without copying any text. Both parsers work on
 * their own copy of the line's view and shorten it from the front through Take, so what is left is
 * always the part not yet read. An empty optional means that the line has the wrong form.
 */
#include "engine/sqlgen/triggers/template_syntax.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// A length of npos takes all that is left, so a failed find can be passed straight in.
std::string_view Take(std::string_view& rest, std::size_t length) {
    const std::string_view taken = rest.substr(0, length);
    rest.remove_prefix(taken.size());
    return taken;
}

bool StartsWithQuote(std::string_view text) {
    return text.starts_with('\'') || text.starts_with('"');
}

bool IsPlainWord(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isWordCharacter = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, isWordCharacter);
}

// The period of "new.ID" or "1.5" starts no macro.
std::size_t FindMacroPeriod(std::string_view line) {
    std::size_t period = line.find('.');
    while (period != npos && period > 0 && line[period - 1] != ' ' && line[period - 1] != '(') {
        period = line.find('.', period + 1);
    }
    return period;
}

// Inner quotes stay as they are, so a doubled one is still doubled in the script.
std::string_view TakeCallArgument(std::string_view& rest) {
    if (!StartsWithQuote(rest)) return Take(rest, rest.find_first_of(",)"));
    const char quote = Take(rest, 1).front();
    std::size_t end = 0;
    // A doubled quote switches quoted off and on again, so 'it''s' gives it''s, and a comma or
    // parenthesis inside quotes ends nothing.
    for (bool quoted = true; end < rest.size() && (quoted || (rest[end] != ',' && rest[end] != ')')); ++end) {
        if (rest[end] == quote) quoted = !quoted;
    }
    std::string_view argument = Take(rest, end);
    if (argument.ends_with(quote)) argument.remove_suffix(1);
    return argument;
}

}  // namespace

std::optional<TrgCallLine> TrgParseCallLine(std::string_view line) {
    const std::size_t period = FindMacroPeriod(line);
    // Without a macro period the search starts at npos and finds nothing, so the substr calls
    // below never see npos + 1.
    const std::size_t open = line.find('(', period);
    if (open == npos) return std::nullopt;
    TrgCallLine call{line.substr(0, period), line.substr(period + 1, open - period - 1)};
    // Anything else is SQL, such as "x := .5 * f(y);".
    if (!IsPlainWord(call.name)) return std::nullopt;
    line.remove_prefix(open + 1);
    for (std::string_view& argument : call.arguments) {
        argument = TakeCallArgument(line);
        // The closing parenthesis is not skipped, so once it is reached the remaining arguments
        // come out empty.
        Take(line, line.find_first_not_of(" ,"));
    }
    return call;
}

std::optional<TrgCommandLine> TrgParseCommandLine(std::string_view line) {
    const std::size_t indent = Take(line, line.find_first_not_of(' ')).size();
    if (Take(line, 1) != ".") return std::nullopt;
    TrgCommandLine command{indent, Take(line, line.find(' '))};
    for (std::string_view& argument : command.arguments) {
        if (line.starts_with(' ')) line.remove_prefix(1);
        if (!StartsWithQuote(line)) break;
        const char quote = Take(line, 1).front();
        // A missing closing quote makes the argument run to the end of the line.
        argument = Take(line, line.find(quote));
        Take(line, 1);
    }
    return command;
}

}  // namespace qv
