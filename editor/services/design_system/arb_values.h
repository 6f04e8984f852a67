#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

// One translated string of an ARB file: its text, or none when the key holds no text. Text that
// is no JSON reaches the caller as base::JsonParseError.
[[nodiscard]] std::optional<std::string> readArbValue(std::string_view arbText, const std::string& key);
// The file with the key set to the value: an existing key keeps its place, a new one goes last.
// Throws std::runtime_error "ARB root is not a JSON object" for any other JSON.
[[nodiscard]] std::string setArbValue(std::string_view arbText, const std::string& key,
                                      const std::string& value);

}  // namespace tovik::editor
