/*
 * Reads and sets single values in ARB text by parsing the whole of it into JSON. The text setter
 * wraps its string and hands it to the general one, so both give the same layout.
 */
#include "editor/services/design_system/arb_values.h"

#include "editor/services/design_system/arb_entry.h"

#include <stdexcept>

#include "base/json/json.h"

namespace tovik::editor {

std::optional<std::string> readArbValue(std::string_view arbText, const std::string& key) {
  return base::getString(base::parseJson(arbText), key);
}

std::string setArbValue(std::string_view arbText, const std::string& key, const std::string& value) {
  return setArbEntry(arbText, key, base::Json(value));
}

std::string setArbEntry(std::string_view arbText, const std::string& key, const base::Json& value) {
  base::Json root = base::parseJson(arbText);
  // Checked before the assignment, which needs an object to put the key in.
  if (!root.is_object()) throw std::runtime_error("ARB root is not a JSON object");
  root[key] = value;
  return base::writePrettyJson(root);
}

}  // namespace tovik::editor
