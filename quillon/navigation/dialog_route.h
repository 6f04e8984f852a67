#pragma once

#include <functional>
#include <optional>

#include "quillon/navigation/modal_route.h"

namespace quillon {

inline constexpr Color kDefaultBarrierColor{0x8A000000};

// A popup over the current page behind a dimming barrier that, by default, closes it when tapped.
class DialogRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;
  explicit DialogRoute(Builder builder, RouteSettings settings = {}) : ModalRoute(std::move(settings)), builder(std::move(builder)) {}
  Builder builder;
  BarrierDismissible dismissible = BarrierDismissible::yes;
  std::optional<Color> color = kDefaultBarrierColor;
  FrameDuration duration = std::chrono::milliseconds(150);
  // Wraps what the builder makes, for example in the surroundings of the code that opened it.
  std::function<ViewRef(ViewRef)> wrap;

  bool opaque() const override { return false; }
  FrameDuration transitionDuration() const override { return duration; }
  BarrierDismissible barrierDismissible() const override { return dismissible; }
  std::optional<Color> barrierColor() const override { return color; }
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>& animation,
                    const AnimationRef<double>& secondaryAnimation) override;
  ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                           const AnimationRef<double>& secondaryAnimation, ViewRef child) override;
};

struct DialogOptions {
  BarrierDismissible barrierDismissible = BarrierDismissible::yes;
  std::optional<Color> barrierColor = kDefaultBarrierColor;
  // The outermost navigator, so that the dialog covers every nested one.
  bool useRootNavigator = true;
  RouteSettings settings;
  std::function<void(const std::any& result)> onPopped;
};

// Opens a dialog route over the navigator around `context`; the themes around `context` carry
// over into it. The future completes with the value the dialog is popped with.
base::Future<std::any> showDialog(const Element& context, DialogRoute::Builder builder, DialogOptions options = {});

}  // namespace quillon
