#pragma once

#include <memory>
#include <optional>

#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "language/variables/tovik_listenable.h"
#include "quillon/animation/animation_controller.h"
#include "render/builders/widgets/logic/tovik_animated_builder.h"
#include "render/pipeline/canvas/animation_driver.h"

namespace tovik::render {

// The running side of `Animated`: one controller over 0..1, its driver, and in the "of" mode the
// values the output moves between.
class TovikAnimatedState : public quillon::StateOf<TovikAnimatedWidget> {
 public:
  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

 private:
  void seedPhase();
  void startLoop();
  void repeat();
  language::TovikValue currentValue();
  void writeOutput(bool notify = true);
  void onController();
  void applyController(const language::TovikValue& command);
  void subscribeController(const language::TovikSubscribeVariablePtr& variable);
  void unsubscribeController(const language::TovikSubscribeVariablePtr& variable);
  void updateLoop(const TovikAnimatedWidget& old);
  void updateOf(const TovikAnimatedWidget& old);
  void updateController(const TovikAnimatedWidget& old);

  std::unique_ptr<quillon::AnimationController> controller_;
  quillon::ListenerHandle controllerTicks_;
  std::optional<AnimationDriver> driver_;
  quillon::CurveRef curve_;
  language::TovikValue start_;
  language::TovikValue target_;
  language::TovikValue lastOutput_;
  base::Timer delayTimer_;
  base::Lifetime alive_;
  language::TovikListener controllerListener_ = language::makeTovikListener([this] { onController(); });
};

}  // namespace tovik::render
