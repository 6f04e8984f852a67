#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Where one parameter is written: its key (without the colon) and its value text.
struct ParamValueSpan {
  SourceRange keyRange;
  SourceRange valueRange;

  friend bool operator==(const ParamValueSpan&, const ParamValueSpan&) = default;
};

// Finds "key:" inside `range` of the text, at the range's start or after white space, so a key
// that is the tail of a longer key is not taken. `map` must be the text's own line table.
[[nodiscard]] std::optional<ParamValueSpan> locateParamValue(const SourceMap& map, std::string_view text,
                                                             const SourceRange& range, std::string_view key);

// As above, then on each of the element's further parameter lines in turn.
[[nodiscard]] std::optional<ParamValueSpan> locateParamValueDeep(const SourceMap& map, std::string_view text,
                                                                 const SourceRange& range,
                                                                 const std::vector<std::int64_t>& lineOffsets,
                                                                 std::string_view key);

// The spans of the key that starts at byte `keyByte` of the text, and of its value.
[[nodiscard]] ParamValueSpan paramValueSpanAt(const SourceMap& map, std::string_view text, std::size_t keyByte,
                                              std::string_view key);

// The offset just after a value that starts at `start`, never beyond `end`: a quoted value ends
// after its closing quote, a braced one after its balancing brace, a bare one at white space.
[[nodiscard]] std::int64_t scanValueEnd(const SourceMap& map, std::string_view text, std::int64_t start,
                                        std::int64_t end);

}  // namespace tovik::analysis
