/*
 * Computes spring and friction motion in closed form, so position and velocity can be asked for at
 * any time in any order without stepping. The constructors check their input and reduce it to a
 * few constants; x, dx and isDone then only evaluate formulas from those. A spring settles at its
 * given end, while friction finds its own resting place from the starting speed.
 */
#include "quillon/animation/simulation.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quillon {

// Scales the critical damping 2 * sqrt(mass * stiffness) by the ratio: mass 1 and stiffness 100
// give 20 at ratio 1 and 10 at ratio 0.5.
SpringDescription SpringDescription::withDampingRatio(double mass, double stiffness, double ratio) {
  return {mass, stiffness, ratio * 2.0 * std::sqrt(mass * stiffness)};
}

SpringSimulation::SpringSimulation(SpringDescription s, double start, double end, double velocity, Tolerance tolerance)
    : Simulation(tolerance), end_(end) {
  if (s.mass <= 0 || s.stiffness <= 0 || s.damping < 0) throw std::invalid_argument("spring needs mass and stiffness > 0");
  const double distance = start - end;
  // The sign of this discriminant picks the solution: mass 1, stiffness 100 and damping 20 give
  // 400 - 400 = 0, critical; damping 10 gives -300, under.
  const double cmk = s.damping * s.damping - 4 * s.mass * s.stiffness;
  if (cmk == 0) {
    kind_ = Kind::critical;
    r1_ = -s.damping / (2 * s.mass);
    c1_ = distance;
    c2_ = velocity - r1_ * distance;
  } else if (cmk > 0) {
    kind_ = Kind::over;
    r1_ = (-s.damping - std::sqrt(cmk)) / (2 * s.mass);
    r2_ = (-s.damping + std::sqrt(cmk)) / (2 * s.mass);
    // Solves c1 + c2 = distance and c1 * r1 + c2 * r2 = velocity, so that x(0) is the start and
    // dx(0) the starting velocity. The other two cases meet the same conditions.
    c2_ = (velocity - r1_ * distance) / (r2_ - r1_);
    c1_ = distance - c2_;
  } else {
    kind_ = Kind::under;
    w_ = std::sqrt(4 * s.mass * s.stiffness - s.damping * s.damping) / (2 * s.mass);
    r1_ = -s.damping / (2 * s.mass);
    c1_ = distance;
    c2_ = (velocity - r1_ * distance) / w_;
  }
}

double SpringSimulation::x(double t) const {
  switch (kind_) {
    case Kind::critical: return end_ + (c1_ + c2_ * t) * std::exp(r1_ * t);
    case Kind::over: return end_ + c1_ * std::exp(r1_ * t) + c2_ * std::exp(r2_ * t);
    case Kind::under: return end_ + std::exp(r1_ * t) * (c1_ * std::cos(w_ * t) + c2_ * std::sin(w_ * t));
  }
  return end_;
}

double SpringSimulation::dx(double t) const {
  switch (kind_) {
    case Kind::critical: {
      const double p = std::exp(r1_ * t);
      return r1_ * (c1_ + c2_ * t) * p + c2_ * p;
    }
    case Kind::over: return c1_ * r1_ * std::exp(r1_ * t) + c2_ * r2_ * std::exp(r2_ * t);
    case Kind::under: {
      const double p = std::exp(r1_ * t), c = std::cos(w_ * t), s = std::sin(w_ * t);
      return p * (c2_ * w_ * c - c1_ * w_ * s) + r1_ * p * (c2_ * s + c1_ * c);
    }
  }
  return 0;
}

bool SpringSimulation::isDone(double t) const {
  // Both tests are needed: an underdamped spring crosses its end at speed, and a spring at a
  // turning point is still but far from the end.
  return std::abs(x(t) - end_) < tolerance.distance && std::abs(dx(t)) < tolerance.velocity;
}

FrictionSimulation::FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance)
    : Simulation(tolerance), drag_(drag), dragLog_(std::log(drag)), x0_(position), v0_(velocity) {
  // Outside this range the logarithm is not a finite negative number and the motion never slows.
  // The negated test also rejects NaN.
  if (!(drag > 0 && drag < 1)) throw std::invalid_argument("friction drag must be between 0 and 1");
}

double FrictionSimulation::x(double t) const { return x0_ + v0_ * (std::pow(drag_, t) - 1) / dragLog_; }
double FrictionSimulation::dx(double t) const { return v0_ * std::pow(drag_, t); }
bool FrictionSimulation::isDone(double t) const { return std::abs(dx(t)) < tolerance.velocity; }
// The limit of x as drag^t falls to 0: drag 0.5 and velocity 100 from position 0 come to rest near
// 144.27.
double FrictionSimulation::finalX() const { return x0_ - v0_ / dragLog_; }

double FrictionSimulation::timeAtX(double x) const {
  if (x == x0_) return 0;
  // Positions behind the start or past the resting place are never reached, nor is anything but
  // the start when the velocity is 0.
  if (v0_ == 0 || (v0_ > 0 ? (x < x0_ || x > finalX()) : (x > x0_ || x < finalX())))
    return std::numeric_limits<double>::infinity();
  // Inverts x(t): with drag 0.5, velocity 100 and start 0, position 72.13 gives 1 second.
  return std::log(dragLog_ * (x - x0_) / v0_ + 1) / dragLog_;
}

}  // namespace quillon
