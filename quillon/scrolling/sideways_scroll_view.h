#pragma once

#include <memory>

#include "quillon/views/stateful_view.h"

namespace quillon {

// A child wider than its place scrolls sideways: by the horizontal wheel, by Shift and the wheel,
// by dragging, and by the keys while it holds the keyboard (Left and Right step, Home and End go
// to the edges). A press inside it or Tab gives it the keyboard.
class SidewaysScrollView : public StatefulView {
 public:
  explicit SidewaysScrollView(ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // How far one press of Left or Right moves, as far as one turn of the wheel.
  double keyStep = 40.0;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
