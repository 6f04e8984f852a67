#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "quillon/foundation/geometry.h"

namespace tovik::preview_engine {

// A rectangle in device pixels, relative to the studio's root view.
struct GuestWindowRect {
  int32_t xPx = 0;
  int32_t yPx = 0;
  int32_t widthPx = 0;
  int32_t heightPx = 0;
  bool operator==(const GuestWindowRect&) const = default;
  size_t hashCode() const;
  std::string toString() const;
};

// Every device pixel a view of `size` at global `topLeft` touches; a ratio that is not a
// positive number counts as 1.
GuestWindowRect guestWindowRect(quillon::Size size, quillon::Offset topLeft, double devicePixelRatio);

}  // namespace tovik::preview_engine
