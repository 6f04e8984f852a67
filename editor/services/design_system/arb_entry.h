#pragma once

#include <string>
#include <string_view>

#include "base/json/json_fwd.h"

namespace tovik::editor {

// An ARB file with the key set to any JSON value: an existing key keeps its place, a new one goes
// last; two-space indented with a final line break. Read in time linear in the file's size,
// however many keys it has. Throws std::runtime_error "ARB root is not a JSON object" for any
// other JSON, and base::JsonParseError for text that is no JSON. The one writer of ARB values:
// the design system's and the preview's inline translation edits both use it.
[[nodiscard]] std::string setArbEntry(std::string_view arbText, const std::string& key, const base::Json& value);

}  // namespace tovik::editor
