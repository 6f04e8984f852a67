/*
 * Flattens a theme layer's JSON into the set of dotted paths of its values, descending into
 * objects and treating arrays as values. Text that is no JSON object gives an empty set.
 */
#include "editor/services/design_system/theme_layer_leaves.h"

#include "base/json/json.h"

namespace tovik::editor {
namespace {

void themeLayerLeavesWalk(const base::Json& object, const std::string& prefix,
                          std::set<std::string>& leaves) {
  for (const auto& [key, value] : object.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      themeLayerLeavesWalk(value, path, leaves);
      continue;
    }
    // Compares the full path, so a nested "card.mode" is kept.
    if (path.empty() || path == "brightness" || path == "mode") continue;
    leaves.insert(path);
    // Colours are listed under both names: "colors.primary" also adds "primary", 7 being the
    // length of "colors.".
    if (path.starts_with("colors.")) leaves.insert(path.substr(7));
  }
}

}  // namespace

std::set<std::string> themeLayerLeaves(std::string_view text) {
  std::set<std::string> leaves;
  const std::optional<base::Json> decoded = base::tryParseJson(text);
  if (!decoded || !decoded->is_object()) return leaves;
  themeLayerLeavesWalk(*decoded, "", leaves);
  return leaves;
}

}  // namespace tovik::editor
