#pragma once

#include <string>
#include <vector>

namespace tovik::agents {

// The text in double quotation marks, as the knowledge messages name things.
inline std::string knowledgeQuoted(const std::string& text) { return "\"" + text + "\""; }

inline std::string knowledgeJoined(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

}  // namespace tovik::agents
