#pragma once

// A region that tracks hover, press and keyboard focus over what it builds, and reports taps
// (and Enter or Space while focused); without a tap handler it builds its content with no
// interaction and cannot be focused.

#include <functional>

#include "quillon/selection/control_frame.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

class Pressable : public StatefulView {
 public:
  using Builder = std::function<ViewRef(const ControlInteraction&)>;
  explicit Pressable(Builder builder, std::function<void()> onTap = {}, KeyRef key = nullptr)
      : StatefulView(std::move(key)), builder(std::move(builder)), onTap(std::move(onTap)) {}
  Builder builder;
  std::function<void()> onTap;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
