/*
 * Defines full-screen routes on top of ModalRoute: a base that reports itself opaque, and a
 * ready-made route driven by stored functions and plain fields. The overrides read those fields at
 * each call, so values set after construction count from the next call on.
 */
#pragma once

#include <functional>

#include "quillon/navigation/modal_route.h"

namespace quillon {

// A route that fills the navigator and hides the routes below once it is in.
class PageRoute : public ModalRoute {
 public:
  using ModalRoute::ModalRoute;
  bool opaque() const override { return true; }
};

// A page route made of two functions: the page, and how it comes in and leaves.
class PageRouteBuilder : public PageRoute {
 public:
  using PageBuilder = std::function<ViewRef(BuildContext&, const AnimationRef<double>& animation,
                                            const AnimationRef<double>& secondaryAnimation)>;
  using TransitionsBuilder = std::function<ViewRef(BuildContext&, const AnimationRef<double>& animation,
                                                   const AnimationRef<double>& secondaryAnimation, ViewRef child)>;
  explicit PageRouteBuilder(PageBuilder pageBuilder, RouteSettings settings = {})
      : PageRoute(std::move(settings)), pageBuilder(std::move(pageBuilder)) {}
  // Must hold a callable by the time buildPage runs: calling an empty std::function throws
  // std::bad_function_call.
  PageBuilder pageBuilder;
  // May stay empty: buildTransitions then returns the child unwrapped.
  TransitionsBuilder transitionsBuilder;
  FrameDuration duration = std::chrono::milliseconds(300);
  std::optional<FrameDuration> reverseDuration;
  bool isOpaque = true;

  bool opaque() const override { return isOpaque; }
  FrameDuration transitionDuration() const override { return duration; }
  // An unset reverse time follows `duration`, even one changed later: with duration at 500 ms and
  // no reverseDuration, leaving takes 500 ms too.
  FrameDuration reverseTransitionDuration() const override { return reverseDuration.value_or(duration); }
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>& animation,
                    const AnimationRef<double>& secondaryAnimation) override {
    return pageBuilder(context, animation, secondaryAnimation);
  }
  ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                           const AnimationRef<double>& secondaryAnimation, ViewRef child) override {
    return transitionsBuilder ? transitionsBuilder(context, animation, secondaryAnimation, std::move(child)) : child;
  }
};

}  // namespace quillon
