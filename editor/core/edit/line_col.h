#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace tovik::editor {

// The UTF-16 offset of a 1-based line and a 0-based column (UTF-16 units), clamped into the
// text; a line past the last addresses the end of the text plus the column, clamped.
[[nodiscard]] std::int64_t offsetFromLineCol(std::string_view text, std::int64_t line, std::int64_t column);
// The 1-based line and 0-based column of a UTF-16 offset, clamped into the text.
[[nodiscard]] std::pair<std::int64_t, std::int64_t> lineColAt(std::string_view text, std::int64_t offset);

}  // namespace tovik::editor
