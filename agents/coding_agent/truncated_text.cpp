/*
 * Shortens text by counting UTF-8 characters rather than bytes, so that a cut never splits one.
 */
#include "agents/coding_agent/truncated_text.h"

namespace tovik::agents {

std::string truncated(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are not counted. With limit 3, "héllo" is cut at byte 4 and
    // gives "hél…(+2)".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == limit) {
      cut = i;
      break;
    }
    ++count;
  }
  if (cut == text.size()) return text;
  std::size_t total = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++total;
  }
  return text.substr(0, cut) + "…(+" + std::to_string(total - limit) + ")";
}

}  // namespace tovik::agents
