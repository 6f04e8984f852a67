/*
 * Turns a comma-separated text into a complete pane order. Pieces are trimmed, lowercased and
 * matched against the defaults, and defaults the text does not name follow at the end, so no pane
 * is lost to a partial text.
 */
#include "editor/shell/editor_shell/studio_pane_order.h"

#include <algorithm>

#include "base/text/ascii.h"

namespace tovik::editor {
namespace {

std::string trimmedPaneItem(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool containsPaneId(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::vector<std::string> parseStudioPaneOrder(const std::optional<std::string>& text,
                                              const std::vector<std::string>& defaults) {
  if (!text || trimmedPaneItem(*text).empty()) return defaults;
  std::vector<std::string> taken;
  std::size_t start = 0;
  while (start <= text->size()) {
    // Without a further comma find returns npos, which min turns into the text's length; start
    // then passes the end and the loop stops. With defaults a, b, c the text " C,,x,c" gives c, a,
    // b.
    const std::size_t comma = std::min(text->find(',', start), text->size());
    const std::string item = base::asciiLowercase(trimmedPaneItem(text->substr(start, comma - start)));
    if (!item.empty() && containsPaneId(defaults, item) && !containsPaneId(taken, item)) taken.push_back(item);
    start = comma + 1;
  }
  if (taken.empty()) return defaults;
  for (const std::string& id : defaults)
    if (!containsPaneId(taken, id)) taken.push_back(id);
  return taken;
}

}  // namespace tovik::editor
