#pragma once

#include <memory>
#include <optional>

#include "quillon/animation/simulation.h"

namespace quillon {

// A ballistic scroll motion: where it is at each time, and where it comes to rest.
class ScrollSimulation : public Simulation {
 public:
  using Simulation::Simulation;
  virtual double restingPosition() const = 0;
};

// A fling slowed by drag: the velocity is multiplied by `drag` every second.
class FrictionScrollSimulation : public ScrollSimulation {
 public:
  // The drag coefficient of a fling.
  static constexpr double kDefaultDrag = 0.135;
  FrictionScrollSimulation(double position, double velocity, Tolerance tolerance = {}, double drag = kDefaultDrag);
  double x(double time) const override { return friction_.x(time); }
  double dx(double time) const override { return friction_.dx(time); }
  bool isDone(double time) const override { return friction_.isDone(time); }
  double restingPosition() const override { return friction_.finalX(); }

 private:
  FrictionSimulation friction_;
};

// A spring pulling the offset to `end` (snapping to a page, springing back into bounds).
class SpringScrollSimulation : public ScrollSimulation {
 public:
  SpringScrollSimulation(SpringDescription spring, double start, double end, double velocity, Tolerance tolerance = {});
  double x(double time) const override;
  double dx(double time) const override { return spring_.dx(time); }
  bool isDone(double time) const override { return spring_.isDone(time); }
  double restingPosition() const override { return end_; }

 private:
  SpringSimulation spring_;
  double end_;
};

// Friction inside [leading, trailing]; past an edge a spring pulls back to it.
class BouncingScrollSimulation : public ScrollSimulation {
 public:
  BouncingScrollSimulation(double position, double velocity, double leadingExtent, double trailingExtent,
                           SpringDescription spring, Tolerance tolerance = {},
                           double drag = FrictionScrollSimulation::kDefaultDrag);
  double x(double time) const override;
  double dx(double time) const override;
  bool isDone(double time) const override;
  double restingPosition() const override { return rest_; }

 private:
  // The part that runs at `time`, and the time it starts at.
  const Simulation& at(double time, double& localTime) const;
  std::optional<FrictionSimulation> friction_;
  std::unique_ptr<SpringSimulation> spring_;
  double springStart_ = 0;  // when the spring takes over
  double rest_ = 0;
};

}  // namespace quillon
