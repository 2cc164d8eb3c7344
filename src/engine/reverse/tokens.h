// Reading words, names and values off the front of a statement's text. A quoted text is one token however many blanks,
// commas or parentheses it holds, and a number is one token with its point and sign: `0.5` is never two.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Skips blanks. When the text starts with the keyword, ignoring case, and a keyword that ends in a letter or digit is
// not followed by one, the keyword is taken off and true returned: "constraint" does not match "constraint_type".
[[nodiscard]] bool DdlTakeKeyword(std::string_view& rest, std::string_view keyword);

// Skips blanks and takes the next token: a quoted text whole ('a,b' or "x y" or [x] or `x`, a doubled quote inside it
// kept, and the parts of a name that dots join to it, as [dbo].[x y]), a run of operator characters (< > = !), one of ,
// ( ) + ; } alone, or a run of other characters up to a blank, one of those, or an operator. Empty at the end of the
// text.
std::string_view DdlTakeToken(std::string_view& rest);

// Looks at the next token without taking it.
std::string_view DdlPeekToken(std::string_view rest);

// Takes the next token when it is exactly `symbol`.
[[nodiscard]] bool DdlTakeSymbol(std::string_view& rest, std::string_view symbol);

// A token without its enclosing quotes, with a doubled quote as one. Other tokens come back as they are.
std::string DdlUnquote(std::string_view token);

bool DdlIsQuote(char c);
bool DdlIsWordChar(char c);

}  // namespace qv
