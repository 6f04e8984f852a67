#pragma once

#include <string>

namespace tovik::agents::white_space {

inline constexpr const char* kCharacters = " \t\r\n\f\v";

inline bool isBlank(const std::string& text) { return text.find_first_not_of(kCharacters) == std::string::npos; }

inline std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kCharacters);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kCharacters) - first + 1);
}

}  // namespace tovik::agents::white_space
