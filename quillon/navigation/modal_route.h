#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "base/async/lifetime.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/color.h"
#include "quillon/navigation/modal_barrier.h"
#include "quillon/navigation/route.h"
#include "quillon/rendering/render_box.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/proxy_animation.h"
#include "quillon/views/element.h"

namespace quillon {

class HeroState;

// A route that covers what is below with a barrier and shows its page through an entrance and
// exit transition. `animation` runs 0 to 1 as it comes in and back as it leaves;
// `secondaryAnimation` follows the entrance of the route pushed above it.
class ModalRoute : public Route {
 public:
  explicit ModalRoute(RouteSettings settings = {});
  ~ModalRoute() override;

  // An opaque route hides the routes below once its entrance is over.
  virtual bool opaque() const = 0;
  virtual FrameDuration transitionDuration() const { return std::chrono::milliseconds(300); }
  virtual FrameDuration reverseTransitionDuration() const { return transitionDuration(); }
  virtual BarrierDismissible barrierDismissible() const { return BarrierDismissible::no; }
  virtual std::optional<Color> barrierColor() const { return std::nullopt; }
  // Whether the page stays built while a route above hides it.
  virtual bool maintainState() const { return true; }

  virtual ViewRef buildPage(BuildContext& context, const AnimationRef<double>& animation,
                            const AnimationRef<double>& secondaryAnimation) = 0;
  virtual ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                                   const AnimationRef<double>& secondaryAnimation, ViewRef child);

  const AnimationRef<double>& animation() const { return animation_; }
  AnimationRef<double> secondaryAnimation() const { return secondary_; }
  AnimationController* controller() const { return controller_.get(); }
  // While false the route refuses pops from the system and barrier (the page's own pop still works).
  void setCanPop(bool canPop) { canPop_ = canPop; }
  bool canPopRoute() const { return canPop_; }
  // Told of every pop the route is asked for: true when it went, false when it was refused.
  std::function<void(bool didPop)> onPopInvoked;
  void didRefusePop() override {
    if (onPopInvoked) onPopInvoked(false);
  }
  // The route whose page holds `context`, or null.
  static ModalRoute* of(const Element& context);
  // The box of the page that holds `context` (inside the route's transitions), or null.
  static RenderBox* pageBoxOf(const Element& context);
  // The heroes on this route's page.
  std::vector<HeroState*> heroes;
  // Builds the page again (after something it shows changed).
  void changedInternalState();

  void install() override;
  void didPush() override;
  void didAdd() override;
  void didReplace(Route* oldRoute) override;
  bool didPop(const std::any& result) override;
  void didChangeNext(Route* nextRoute) override;
  RoutePopDisposition willPop() const override;
  void whenPushCompleted(std::function<void()> done) override;
  void dispose() override;

 protected:
  std::vector<OverlayEntryRef> createOverlayEntries() override;

 private:
  void statusChanged(AnimationStatus status);
  ViewRef buildScope(BuildContext& context);
  void takeKeyboard();
  void giveKeyboardBack();

  std::shared_ptr<AnimationController> controller_;
  AnimationRef<double> animation_;
  std::shared_ptr<ProxyAnimation> secondary_ = std::make_shared<ProxyAnimation>(0.0);
  ViewRef page_;
  bool canPop_ = true;
  bool disposed_ = false;
  std::vector<std::function<void()>> pushCompleted_;
  // A dialog, sheet or popup holds the keyboard while it is on top: Escape and its own keys reach
  // it whatever had the focus before.
  FocusScopeNode focusScope_{"ModalRoute"};
  // What had the focus before, given it back on the way out while it is still in the focus tree;
  // compared only, never followed, until it is found there.
  const FocusNode* focusBefore_ = nullptr;
  base::Lifetime alive_;
};

}  // namespace quillon
