#include "editor/preview/panel/arb_value.h"

#include "base/json/json.h"
#include "editor/services/design_system/arb_entry.h"

namespace tovik::editor {

// Read with the studio's own JSON reader, which keeps a map of the keys it has seen: a file of
// many keys costs time linear in its size.
std::optional<std::string> readArbValue(const std::string& arbText, const std::string& key) {
  const std::optional<base::Json> root = base::tryParseJson(arbText);
  if (!root || !root->is_object()) return std::nullopt;
  const auto found = root->find(key);
  if (found == root->end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  return base::writeCompactJson(*found);
}

std::string setArbValue(const std::string& arbText, const std::string& key, const base::Json& value) {
  return setArbEntry(arbText, key, value);
}

}  // namespace tovik::editor
