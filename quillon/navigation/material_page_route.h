#pragma once

#include <functional>

#include "quillon/navigation/page_route.h"

namespace quillon {

// The material-style page: it fades in while rising a quarter of its height, and leaves the
// same way back.
class MaterialPageRoute : public PageRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;
  explicit MaterialPageRoute(Builder builder, RouteSettings settings = {}, bool maintainState = true)
      : PageRoute(std::move(settings)), builder(std::move(builder)), keepState_(maintainState) {}
  Builder builder;
  bool maintainState() const override { return keepState_; }
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>&, const AnimationRef<double>&) override {
    return builder(context);
  }
  ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                           const AnimationRef<double>& secondaryAnimation, ViewRef child) override;

 private:
  bool keepState_;
};
}  // namespace quillon
