/*
 * Finds and strips terminal control characters from texts and from whole JSON answers. One helper
 * decides how many bytes the control at a position takes, and both the test and the removal rely
 * on it, so they agree on what counts.
 */
#include "tools/tovik_git/control_characters.h"

namespace tovik_git {
namespace {

bool isKeptControl(unsigned char byte) { return byte == '\n' || byte == '\r' || byte == '\t'; }

// The length of the control starting at `at`, or 0 when none starts there.
std::size_t controlLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if ((byte < 0x20 && !isKeptControl(byte)) || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

bool hasControlCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at)
    if (controlLength(text, at) > 0) return true;
  return false;
}

std::string withoutControlCharacters(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = controlLength(text, at);
    if (length > 0) {
      at += length;
      continue;
    }
    kept += text[at++];
  }
  return kept;
}

void removeControlCharacters(nlohmann::ordered_json& answer) {
  if (answer.is_string()) {
    const std::string& text = answer.get_ref<const std::string&>();
    // Strings without controls are left as they are, which spares a copy.
    if (hasControlCharacters(text)) answer = withoutControlCharacters(text);
  } else if (answer.is_array()) {
    for (nlohmann::ordered_json& item : answer) removeControlCharacters(item);
  } else if (answer.is_object()) {
    // A key cannot be changed in place, so the object is rebuilt in its order. If two keys become
    // equal once stripped, the later value wins.
    nlohmann::ordered_json cleaned = nlohmann::ordered_json::object();
    for (auto& [key, value] : answer.items()) {
      removeControlCharacters(value);
      cleaned[hasControlCharacters(key) ? withoutControlCharacters(key) : key] = std::move(value);
    }
    answer = std::move(cleaned);
  }
}

}  // namespace tovik_git
