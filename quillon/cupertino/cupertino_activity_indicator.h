#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// The iOS-style spinner: eight ticks around a circle of `radius`, the brightest turning once a
// second while `animating`.
class CupertinoActivityIndicator : public StatefulView {
 public:
  explicit CupertinoActivityIndicator(KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  bool animating = true;
  double radius = 10;
  // Absent: the inactive grey for the brightness in effect.
  std::optional<Color> color;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
