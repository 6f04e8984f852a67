#include "analysis/catalog/tovik_theme_catalog.h"

namespace tovik::analysis {

bool TovikThemeCatalog::themePathKnown(const std::string& path) const {
  if (tokens.contains(path) || groups.contains(path)) return true;
  const std::string below = path + ".";
  for (const auto& [key, token] : tokens) {
    if (key.starts_with(below)) return true;
  }
  for (const std::string& group : groups) {
    if (group.starts_with(below)) return true;
  }
  return false;
}

}  // namespace tovik::analysis
