#pragma once

// The "d" path syntax of `*Path` and path clips: moves, lines, cubic and quadratic curves,
// elliptical arcs and closes, every point mapped through the element's coordinate space.

#include <string_view>
#include <vector>

#include "quillon/painting/vector_path.h"
#include "render/builders/components/tovik_coord_space.h"

namespace tovik::render {

struct TovikPathToken {
  bool isNumber = false;
  double number = 0;
  char command = 0;
  bool operator==(const TovikPathToken&) const = default;
};

// Command letters and numbers, left to right; everything between them is ignored.
std::vector<TovikPathToken> tokenizeTovikPath(std::string_view text);

// Never fails: missing numbers read 0, surplus numbers repeat the command, the rest is skipped.
quillon::Path parseTovikPath(std::string_view text, const TovikCoordSpace& space);

}  // namespace tovik::render
