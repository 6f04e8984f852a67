#pragma once

namespace quillon {

// How close to its end a simulation must be to count as done.
struct Tolerance {
  double distance = 1e-3;
  double time = 1e-3;
  double velocity = 1e-3;
  bool operator==(const Tolerance&) const = default;
};

// A motion over time (seconds): position, velocity, and when it has settled.
class Simulation {
 public:
  explicit Simulation(Tolerance tolerance = {}) : tolerance(tolerance) {}
  virtual ~Simulation() = default;
  virtual double x(double time) const = 0;
  virtual double dx(double time) const = 0;
  virtual bool isDone(double time) const = 0;
  Tolerance tolerance;
};

struct SpringDescription {
  double mass = 1;
  double stiffness = 100;
  double damping = 20;
  // A spring with the given damping ratio (1 = critically damped).
  static SpringDescription withDampingRatio(double mass, double stiffness, double ratio = 1.0);
  bool operator==(const SpringDescription&) const = default;
};

// A damped spring pulling from `start` (moving at `velocity`) to `end`.
class SpringSimulation : public Simulation {
 public:
  SpringSimulation(SpringDescription spring, double start, double end, double velocity, Tolerance tolerance = {});
  double x(double time) const override;
  double dx(double time) const override;
  bool isDone(double time) const override;

 private:
  enum class Kind { critical, over, under };
  Kind kind_;
  double end_;
  double r1_ = 0, r2_ = 0, c1_ = 0, c2_ = 0, w_ = 0;
};

// Motion slowed by drag: each second the velocity is multiplied by `drag` (0 < drag < 1).
class FrictionSimulation : public Simulation {
 public:
  FrictionSimulation(double drag, double position, double velocity, Tolerance tolerance = {});
  double x(double time) const override;
  double dx(double time) const override;
  bool isDone(double time) const override;
  // Where the motion comes to rest.
  double finalX() const;
  // The time at which the position reaches `x` (infinite when it never does).
  double timeAtX(double x) const;

 private:
  double drag_, dragLog_, x0_, v0_;
};

}  // namespace quillon
