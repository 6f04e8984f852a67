#pragma once

#include <optional>
#include <string>

#include "editor/edit_canvas/switcher_pin.h"

namespace tovik::editor {

// One artboard of the design board.
struct ArtboardSpec {
  // The route path (or the entry path for the lone entry artboard); a variant appends
  // "#sw" + container number + "v" + child index.
  std::string id;
  std::string source;
  std::string path;
  std::string label;
  // Artboards of one route share it.
  int routeIndex = 0;
  // Running number of the variant within its route; 0 for a screen without variants.
  int variantIndex = 0;
  std::optional<ArtboardPin> pin;

  bool operator==(const ArtboardSpec&) const = default;
};

}  // namespace tovik::editor
