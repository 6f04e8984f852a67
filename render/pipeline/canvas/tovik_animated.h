#pragma once

// `*Animated`: moves a document variable towards its source value whenever the source changes,
// following "of", or without it the command in "controller". The tree render box registers it,
// listens to its sources and ticks it; components below read the variable as it moves.

#include <optional>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/canvas/animation_driver.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

inline constexpr double kTovikAnimatedDefaultDurationMs = 400;

class TovikAnimated : public TovikEffectComponent {
 public:
  TovikAnimated(language::TovikSubscribeVariablePtr variable, TovikParamsPtr params,
                std::vector<TovikListenablePtr> listenables);

  const language::TovikSubscribeVariablePtr& variable() const { return variable_; }
  const TovikParamsPtr& params() const { return params_; }
  // The reactive "of" (or "controller") source the tree box listens to.
  const std::vector<TovikListenablePtr>& listenables() const { return listenables_; }
  std::string typeName() const override { return "TovikAnimated"; }

  // Writes the resting value once.
  void publishResting();
  // True when the source now differs from the target, so a new target is pending.
  bool onSourceChanged();
  // Starts a run towards the pending target from the value shown now.
  void arm(double nowMs);
  // True while the run goes on.
  bool tick(double nowMs);
  bool isRunning() const { return isRunning_; }
  const language::TovikValue& currentValue() const { return currentValue_; }

  void paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                      const std::function<void()>& paintChild) override;

 private:
  language::TovikValue readSource() const;
  double controllerTarget(const language::TovikValue& command) const;
  language::TovikValue interpolate(const language::TovikValue& from, const language::TovikValue& to, double t) const;
  void write(const language::TovikValue& value) const;
  double from() const;
  double to() const;

  language::TovikSubscribeVariablePtr variable_;
  TovikParamsPtr params_;
  std::vector<TovikListenablePtr> listenables_;
  AnimationDriver driver_;
  double durationMs_ = kTovikAnimatedDefaultDurationMs;
  bool controllerMode_ = true;
  language::TovikValue startValue_;
  language::TovikValue targetValue_;
  language::TovikValue currentValue_;
  double startMs_ = 0;
  bool isRunning_ = false;
  bool hasPending_ = false;
  bool published_ = false;
  language::TovikValue pendingTarget_;
};

}  // namespace tovik::render
