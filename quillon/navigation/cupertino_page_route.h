/*
 * Defines a page route that takes its content from a caller's builder and its sideways motion from
 * buildTransitions.
 */
#pragma once

#include <functional>

#include "quillon/navigation/page_route.h"

namespace quillon {

// The iOS-style page: it slides in from the end edge.
class CupertinoPageRoute : public PageRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;
  explicit CupertinoPageRoute(Builder builder, RouteSettings settings = {})
      : PageRoute(std::move(settings)), builder(std::move(builder)) {}
  // Must hold a callable, since buildPage calls it without a check.
  Builder builder;
  FrameDuration transitionDuration() const override { return std::chrono::milliseconds(500); }
  // Ignores both animations: buildTransitions adds the motion around the finished page.
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>&, const AnimationRef<double>&) override {
    return builder(context);
  }
  ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                           const AnimationRef<double>& secondaryAnimation, ViewRef child) override;
};

}  // namespace quillon
