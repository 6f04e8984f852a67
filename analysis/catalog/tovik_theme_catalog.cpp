/*
 * Answers lookups of theme groups, string keys and dotted paths by linear search, which leaves the
 * lists in the order they were built.
 */
#include "analysis/catalog/tovik_theme_catalog.h"

#include <algorithm>

namespace tovik::analysis {

void TovikThemeCatalog::addGroup(const std::string& path) {
  if (!hasGroup(path)) groups.push_back(path);
}

bool TovikThemeCatalog::hasGroup(const std::string& path) const {
  return std::find(groups.begin(), groups.end(), path) != groups.end();
}

bool TovikThemeCatalog::hasString(const std::string& key) const {
  return std::find(strings.begin(), strings.end(), key) != strings.end();
}

bool TovikThemeCatalog::themePathKnown(const std::string& path) const {
  if (token(path) != nullptr || hasGroup(path)) return true;
  // The trailing dot keeps matches to whole segments: "color" is known through "color.primary" but
  // not through "colors.primary".
  const std::string below = path + ".";
  for (const auto& [key, token] : tokens.entries()) {
    if (key.starts_with(below)) return true;
  }
  return std::any_of(groups.begin(), groups.end(), [&](const std::string& group) { return group.starts_with(below); });
}

}  // namespace tovik::analysis
