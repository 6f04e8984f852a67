#include "editor/preview/panel/arb_value.h"

#include <stdexcept>

#include "base/json/json.h"

namespace tovik::editor {

std::optional<std::string> readArbValue(const std::string& arbText, const std::string& key) {
  const base::Json root = base::Json::parse(arbText, nullptr, false);
  if (!root.is_object() || !root.contains(key)) return std::nullopt;
  const base::Json& value = root[key];
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

std::string setArbValue(const std::string& arbText, const std::string& key, const base::Json& value) {
  base::Json root = base::Json::parse(arbText);
  if (!root.is_object()) throw std::invalid_argument("ARB root is not a JSON object");
  root[key] = value;
  return root.dump(2) + "\n";
}

}  // namespace tovik::editor
