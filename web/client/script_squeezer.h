#pragma once

// Takes the layout out of the runtime pieces a page ships: indentation, comments and the
// blanks that no token needs. Strings, template texts and regular expressions stay as they
// are, and so do the line breaks where an automatic semicolon could fall.

#include <string>
#include <string_view>

namespace tovik::web {

std::string squeezeScript(std::string_view script);

// The lexical pieces the squeezer and the local-name shortener share.
namespace script_squeezer {
bool squeezeIdChar(char c);
// After one of these characters a line break ends no statement, so it can go.
bool squeezeOpensContinuation(char c);
// The end of the quoted text that starts at `at`, past its closing quote.
std::size_t squeezeQuotedEnd(std::string_view text, std::size_t at);
// The end of the regular expression literal that starts at `at`, its flags included.
std::size_t squeezeRegexEnd(std::string_view text, std::size_t at);
}  // namespace script_squeezer

}  // namespace tovik::web
