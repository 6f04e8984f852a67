#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

class CompiledSearch;
class LineList;

// The text of `lines` (joined with "\n") with every hit of `search` replaced by the literal
// `replacement`, left to right without overlaps; nothing when there is no hit. Throws
// base::JsRegexLimitError when the pattern exceeds the engine's work limits.
std::optional<std::string> replaceAllHits(const LineList& lines, const CompiledSearch& search,
                                          const std::string& replacement);

}  // namespace tovik::editor
