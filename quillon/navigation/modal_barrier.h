#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/transitions/animation.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class BarrierDismissible { no, yes };

// Fills its space and keeps every pointer from what lies behind; tapping it calls `onDismiss`
// when it is dismissible.
class ModalBarrier : public StatelessView {
 public:
  explicit ModalBarrier(std::optional<Color> color = {}, BarrierDismissible dismissible = BarrierDismissible::yes,
                        std::function<void()> onDismiss = {}, KeyRef key = nullptr)
      : StatelessView(std::move(key)), color(color), dismissible(dismissible), onDismiss(std::move(onDismiss)) {}
  std::optional<Color> color;
  BarrierDismissible dismissible;
  std::function<void()> onDismiss;
  ViewRef build(BuildContext& context) const override;
};

// A barrier whose colour fades in with an animation (from transparent to `color`).
class AnimatedModalBarrier : public StatelessView {
 public:
  AnimatedModalBarrier(AnimationRef<double> animation, std::optional<Color> color, BarrierDismissible dismissible,
                       std::function<void()> onDismiss, KeyRef key = nullptr)
      : StatelessView(std::move(key)), animation(std::move(animation)), color(color), dismissible(dismissible),
        onDismiss(std::move(onDismiss)) {}
  AnimationRef<double> animation;
  std::optional<Color> color;
  BarrierDismissible dismissible;
  std::function<void()> onDismiss;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
