#pragma once

// Forced states of state containers. A container is named by the source offset its element starts
// at, so a pin stays valid for every fresh parse of the same text.

#include <cstdint>
#include <vector>

namespace tovik::editor {

struct SwitcherPin {
  std::int64_t containerOffset = 0;
  int childIndex = 0;

  bool operator==(const SwitcherPin&) const = default;
};

// The forced states of one artboard, outermost container first. Views compare pins by value, so a
// freshly built pin with the same contents is no change.
struct ArtboardPin {
  std::vector<SwitcherPin> pins;

  bool operator==(const ArtboardPin&) const = default;
};

}  // namespace tovik::editor
