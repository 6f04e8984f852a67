#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::editor {

// The key's value as text (a non-text value in its JSON form); none when the text is not a JSON
// object or has no such key.
std::optional<std::string> readArbValue(const std::string& arbText, const std::string& key);

// The ARB text with `key` set to `value`, two-space indented with a final line break (the design
// system's setArbEntry). Throws std::runtime_error "ARB root is not a JSON object" for another
// root, and the parser's error for text that is not JSON.
std::string setArbValue(const std::string& arbText, const std::string& key, const base::Json& value);

}  // namespace tovik::editor
