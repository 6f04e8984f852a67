#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovik::analysis {

// Character classes as the document's scripting rules see them: `\s` and trimming follow the
// ECMAScript white-space and line-terminator sets, `\w` is ASCII word characters only.
[[nodiscard]] bool isScriptWhitespace(char32_t c);
[[nodiscard]] bool isScriptLineTerminator(char32_t c);
[[nodiscard]] bool isScriptWordChar(char32_t c);

// Byte offset after the run of white space that starts at `offset`.
[[nodiscard]] std::size_t skipScriptWhitespace(std::string_view text, std::size_t offset);
[[nodiscard]] std::string_view trimScript(std::string_view text);

}  // namespace tovik::analysis
