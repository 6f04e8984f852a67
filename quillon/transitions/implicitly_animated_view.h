#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/scheduler/scheduler.h"
#include "quillon/transitions/animation.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

inline constexpr FrameDuration kDefaultImplicitDuration = std::chrono::milliseconds(300);

// A view that, when rebuilt with new targets, animates from the values it shows to the new ones.
// The first build shows its targets at once.
class ImplicitlyAnimatedView : public StatefulView {
 public:
  explicit ImplicitlyAnimatedView(KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  FrameDuration duration = kDefaultImplicitDuration;
  CurveRef curve = curveRef(CurveKind::linear);
  std::function<void()> onEnd;
};

// Where one animated property runs: from `begin` to `end`, blended by `lerp`.
template <typename T>
class TweenTrack {
 public:
  using Lerp = std::function<T(const T&, const T&, double)>;
  TweenTrack(T value, Lerp lerp) : begin_(value), end_(std::move(value)), lerp_(std::move(lerp)) {}
  T at(double t) const { return t <= 0.0 ? begin_ : t >= 1.0 ? end_ : lerp_(begin_, end_, t); }
  const T& end() const { return end_; }
  // Aims at a new target, starting from the value shown at `t`; false when the target is unchanged.
  bool retarget(const T& target, double t) {
    if (target == end_) return false;
    begin_ = at(t);
    end_ = target;
    return true;
  }

 private:
  T begin_, end_;
  Lerp lerp_;
};

// A track for a property that may be absent: an absent target drops the track and a new one
// starts at its target without animating.
template <typename T>
bool retargetOptional(std::optional<TweenTrack<T>>& track, const std::optional<T>& target, double t,
                      typename TweenTrack<T>::Lerp lerp) {
  if (!target) {
    const bool had = track.has_value();
    track.reset();
    return had;
  }
  if (!track) {
    track.emplace(*target, std::move(lerp));
    return false;
  }
  return track->retarget(*target, t);
}

template <typename T>
std::optional<T> valueAt(const std::optional<TweenTrack<T>>& track, double t) {
  if (!track) return std::nullopt;
  return track->at(t);
}

// The state of an implicitly animated view: a controller restarted whenever a target changes.
class ImplicitlyAnimatedState : public State {
 public:
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;

 protected:
  // Sets every track to the view's targets.
  virtual void initTracks() = 0;
  // Aims every track at the view's targets from the value shown at `t`; true when one changed.
  virtual bool retargetTracks(double t) = 0;
  // The progress of the current change along the curve, 0 to 1.
  double progress() const;
  const ImplicitlyAnimatedView& animatedView() const { return static_cast<const ImplicitlyAnimatedView&>(viewBase()); }
  std::shared_ptr<AnimationController> controller() const { return controller_; }

 private:
  std::shared_ptr<AnimationController> controller_;
  AnimationRef<double> curved_;
  ListenerHandle tick_;
};

// Where animations of the views layer get their frames.
Scheduler& animationScheduler();

}  // namespace quillon
