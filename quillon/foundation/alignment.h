#pragma once

#include "quillon/foundation/geometry.h"

namespace quillon {

enum class TextDirection { ltr, rtl };

// A point within a rectangle: (-1, -1) is the top left corner, (1, 1) the bottom right.
struct Alignment {
  double x = 0;
  double y = 0;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }

  // Offset of a child of size `child` inside a box of size `parent`.
  constexpr Offset alongOffset(Size difference) const {
    return {difference.width / 2 + x * difference.width / 2, difference.height / 2 + y * difference.height / 2};
  }
  constexpr Offset inscribeOffset(Size parent, Size child) const {
    return alongOffset({parent.width - child.width, parent.height - child.height});
  }
  constexpr Offset withinRect(const Rect& r) const {
    return {r.left + (x + 1) / 2 * r.width(), r.top + (y + 1) / 2 * r.height()};
  }
  bool operator==(const Alignment&) const = default;
};

// An alignment whose horizontal part follows the reading direction (start, end).
struct AlignmentDirectional {
  double start = 0;
  double y = 0;

  static constexpr AlignmentDirectional topStart() { return {-1, -1}; }
  static constexpr AlignmentDirectional topEnd() { return {1, -1}; }
  static constexpr AlignmentDirectional centerStart() { return {-1, 0}; }
  static constexpr AlignmentDirectional center() { return {0, 0}; }

  constexpr Alignment resolve(TextDirection d) const {
    return {d == TextDirection::rtl ? -start : start, y};
  }
  bool operator==(const AlignmentDirectional&) const = default;
};

}  // namespace quillon
