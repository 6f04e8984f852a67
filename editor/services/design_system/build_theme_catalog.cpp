/*
 * Flattens a composed theme tree into a catalogue keyed by dotted paths. A recursive walk records
 * nested maps as groups and descends into them, while the remaining values become tokens that
 * carry their text form and the name of a layer. The walker only borrows the caller's leaf sets
 * and the catalogue being filled, so it must not outlive the call that makes it.
 */
#include "editor/services/design_system/build_theme_catalog.h"

#include <array>
#include <string_view>

#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::editor {
namespace {

bool isBuiltinThemePath(const std::string& path) {
  static constexpr std::array<std::string_view, 5> kBuiltin = {"mode", "brightness", "sizeClass",
                                                               "breakpoints", "responsive"};
  for (std::string_view builtin : kBuiltin) {
    if (path == builtin) return true;
  }
  return false;
}

}  // namespace

bool isCallableThemeValue(const language::TovikValue& value) {
  return value.objectAs<language::TovikInvocable>() || value.objectAs<language::TovikHostFunction>() ||
         value.objectAs<language::TovikCallbackVariable>();
}

namespace {

struct ThemeCatalogWalk {
  const std::set<std::string>& kitLeaves;
  const std::set<std::string>& projectLeaves;
  analysis::TovikThemeCatalog& catalog;

  std::string originOf(const std::string& path) const {
    // The whole path is compared, so "mode" is builtin even when a leaf set also holds it, while
    // "card.mode" goes on to the sets. The project set is asked before the kit set, so a path in
    // both counts as "project".
    if (isBuiltinThemePath(path)) return "builtin";
    if (projectLeaves.contains(path)) return "project";
    if (kitLeaves.contains(path)) return "kit";
    return "base";
  }

  void walk(const language::TovikMap& map, const std::string& prefix) {
    for (const auto& [key, value] : map.entries()) {
      if (isCallableThemeValue(value)) continue;
      const std::string name = key.isText() ? key.asText() : language::tovikTextForm(key);
      // Key "primary" under prefix "colors" gives "colors.primary"; at the top level the prefix is
      // empty and no dot is added.
      const std::string path = prefix.empty() ? name : prefix + "." + name;
      if (value.isMap()) {
        if (!path.empty()) catalog.addGroup(path);
        // A map value without a map behind it still leaves its group, but there is nothing to
        // descend into.
        if (value.asMap()) walk(*value.asMap(), path);
        continue;
      }
      if (path.empty()) continue;
      catalog.addToken(path, analysis::ThemeToken{language::tovikTextForm(value), originOf(path)});
    }
  }
};

}  // namespace

analysis::TovikThemeCatalog buildThemeCatalog(const language::TovikValue& tree,
                                              const std::set<std::string>& kitLeaves,
                                              const std::set<std::string>& projectLeaves,
                                              std::vector<std::string> strings) {
  analysis::TovikThemeCatalog catalog;
  if (tree.isMap() && tree.asMap())
    ThemeCatalogWalk{kitLeaves, projectLeaves, catalog}.walk(*tree.asMap(), "");
  catalog.strings = std::move(strings);
  return catalog;
}

}  // namespace tovik::editor
