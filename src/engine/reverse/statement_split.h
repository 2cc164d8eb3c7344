// Splitting the text of one statement of a creation script into its parts: the words it begins with, names written as
// owner.table or "owner"."table", what a parenthesis holds, and the items of a list. Quotes and parentheses are
// respected throughout, on the tokens of engine/reverse/tokens.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// Takes the words, separated by single blanks in `words`, when the text begins with all of them; else takes none.
[[nodiscard]] bool DdlTakeWords(std::string_view& rest, std::string_view words);

// One of , ( ) + ; } alone.
bool DdlIsSymbol(std::string_view token);

// The last part of owner.table or "owner"."table", unquoted.
std::string DdlLastPart(std::string_view token);
// The part before the last dot of owner.table.column, and the column; the first is empty without a dot.
std::pair<std::string, std::string> DdlSplitQualified(std::string_view token);
// The next token's last part, taken off; empty, and nothing taken, at a symbol or the end.
std::string DdlTakeName(std::string_view& rest);
// The same as owner and name; the owner is empty when the name has none.
std::pair<std::string, std::string> DdlTakeOwnedName(std::string_view& rest);

// What the parenthesis at the front holds, which is then taken off with it. Nothing when no "(" is there; the rest of
// the text when it is never closed.
std::optional<std::string_view> DdlTakeGroup(std::string_view& rest);
// The items of a list, trimmed, split at the separators outside parentheses and quotes.
std::vector<std::string_view> DdlSplitList(std::string_view text, std::string_view separators = ",");
// One token, or a word with the parenthesis that follows it, as in numeric(8, 2) or now(), its items squeezed.
std::string DdlTakeWordWithGroup(std::string_view& rest);

// MariaDB quotes names with backticks, which a query does not know: `orders` is orders. Literals are kept.
std::string DdlWithoutBackticks(std::string_view text);

}  // namespace qv
