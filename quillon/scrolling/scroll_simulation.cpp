#include "quillon/scrolling/scroll_simulation.h"

#include <cmath>
#include <limits>

namespace quillon {

FrictionScrollSimulation::FrictionScrollSimulation(double position, double velocity, Tolerance tolerance, double drag)
    : ScrollSimulation(tolerance), friction_(drag, position, velocity, tolerance) {}

SpringScrollSimulation::SpringScrollSimulation(SpringDescription spring, double start, double end, double velocity,
                                               Tolerance tolerance)
    : ScrollSimulation(tolerance), spring_(spring, start, end, velocity, tolerance), end_(end) {}

double SpringScrollSimulation::x(double time) const { return isDone(time) ? end_ : spring_.x(time); }

BouncingScrollSimulation::BouncingScrollSimulation(double position, double velocity, double leading, double trailing,
                                                   SpringDescription spring, Tolerance tolerance, double drag)
    : ScrollSimulation(tolerance) {
  if (position < leading) {
    spring_ = std::make_unique<SpringSimulation>(spring, position, leading, velocity, tolerance);
    rest_ = leading;
  } else if (position > trailing) {
    spring_ = std::make_unique<SpringSimulation>(spring, position, trailing, velocity, tolerance);
    rest_ = trailing;
  } else {
    friction_.emplace(drag, position, velocity, tolerance);
    const double finalX = friction_->finalX();
    rest_ = finalX;
    // Where the fling would leave the range, a spring takes it back to the edge it crossed.
    const double edge = velocity > 0 && finalX > trailing ? trailing : velocity < 0 && finalX < leading ? leading : NAN;
    if (!std::isnan(edge)) {
      springStart_ = friction_->timeAtX(edge);
      spring_ = std::make_unique<SpringSimulation>(spring, edge, edge, friction_->dx(springStart_), tolerance);
      rest_ = edge;
    } else {
      springStart_ = std::numeric_limits<double>::infinity();
    }
  }
}

const Simulation& BouncingScrollSimulation::at(double time, double& localTime) const {
  if (!friction_) {
    localTime = time;
    return *spring_;
  }
  if (spring_ && time >= springStart_) {
    localTime = time - springStart_;
    return *spring_;
  }
  localTime = time;
  return *friction_;
}

double BouncingScrollSimulation::x(double time) const {
  double t = 0;
  const Simulation& s = at(time, t);
  return s.isDone(t) ? rest_ : s.x(t);
}

double BouncingScrollSimulation::dx(double time) const {
  double t = 0;
  return at(time, t).dx(t);
}

bool BouncingScrollSimulation::isDone(double time) const {
  double t = 0;
  return at(time, t).isDone(t);
}

}  // namespace quillon
