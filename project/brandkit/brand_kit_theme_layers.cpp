/*
 * Works out which theme files make up each mode, keeping the project's own order of modes.
 */
#include "project/brandkit/brand_kit_theme_layers.h"

namespace tovik::project {

OrderedEntries<std::vector<std::string>> brandKitThemeLayers(const OrderedEntries<std::string>& projectThemes,
                                                             BrandKitPresence brandKit) {
  OrderedEntries<std::vector<std::string>> layers;
  if (brandKit == BrandKitPresence::absent) {
    for (const auto& [mode, path] : projectThemes) layers.emplace_back(mode, std::vector<std::string>{path});
    return layers;
  }
  std::vector<std::string> modes;
  for (const auto& [mode, path] : projectThemes) modes.push_back(mode);
  // With a kit, light and dark exist even if the project names neither. A project with only dark
  // gets dark first, from the kit's file and its own, then light from the kit's file alone.
  for (const char* mode : {"light", "dark"}) {
    if (findEntry(projectThemes, mode) == nullptr) modes.emplace_back(mode);
  }
  for (const auto& mode : modes) {
    std::vector<std::string> files{"data/theme/brandkit/" + mode + ".json"};
    if (const std::string* own = findEntry(projectThemes, mode)) files.push_back(*own);
    layers.emplace_back(mode, std::move(files));
  }
  return layers;
}

}  // namespace tovik::project
