#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "quillon/gestures/gesture_arena.h"
#include "quillon/gestures/pointer_router.h"
#include "quillon/gestures/velocity_tracker.h"

namespace base {
class EventLoop;
}

namespace quillon {

// Distances a pointer may wander before a tap stops being a tap and a drag starts. A finger or
// a stylus lands imprecisely and gets the wide slops; a mouse or a trackpad that moves means it,
// so a desktop drag starts after a pixel or two.
inline constexpr double kTouchSlop = 18.0;
inline constexpr double kPanSlop = 36.0;
inline constexpr double kPrecisePointerHitSlop = 1.0;
inline constexpr double kPrecisePointerPanSlop = 2.0;
inline constexpr double kDoubleTapSlop = 100.0;
inline constexpr std::chrono::milliseconds kDoubleTapTimeout{300};
inline constexpr std::chrono::milliseconds kLongPressTimeout{500};

// How far a pointer of that kind may move and still tap, press or start a one-axis drag.
[[nodiscard]] double hitSlopFor(PointerDeviceKind kind);
// How far it must move, in any direction, before a free pan starts.
[[nodiscard]] double panSlopFor(PointerDeviceKind kind);

// Where recognizers get their pointer events, their arena and (for deadlines) their clock.
struct GestureContext {
  PointerRouter* router = nullptr;
  GestureArenaManager* arena = nullptr;
  base::EventLoop* loop = nullptr;  // without a loop, deadlines never fire
};

// Tracks the pointers handed to it (from a pointer down that hit its view) and competes for
// them in the arena.
class GestureRecognizer : public GestureArenaMember {
 public:
  explicit GestureRecognizer(GestureContext context) : context_(context) {}
  ~GestureRecognizer() override;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // Called with a pointer down that hit the recognizer's view.
  virtual void addPointer(const PointerEvent& down);
  void acceptGesture(int pointer) final;
  void rejectGesture(int pointer) final;

 protected:
  virtual void handleEvent(const PointerEvent& event) = 0;
  virtual void accepted(int pointer) = 0;
  virtual void rejected(int pointer) = 0;
  // After the tracked pointer went up or was cancelled and nothing more is expected of it.
  virtual void didStopTrackingLastPointer(int pointer) { (void)pointer; }

  void startTrackingPointer(int pointer);
  void stopTrackingPointer(int pointer);
  void resolve(GestureDisposition disposition);
  void resolvePointer(int pointer, GestureDisposition disposition);
  bool tracking(int pointer) const { return routes_.count(pointer) != 0; }
  bool trackingAny() const { return !routes_.empty(); }
  void startTimer(std::chrono::milliseconds delay, std::function<void()> onDeadline);
  void stopTimer();

  GestureContext context_;

 private:
  std::map<int, int> routes_;
  std::set<int> entered_;
  uint64_t timer_ = 0;
};

struct TapDetails {
  Offset globalPosition;
  Offset localPosition;
  PointerDeviceKind kind = PointerDeviceKind::touch;
};

// One pointer goes down and up without moving beyond the slop.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::function<void(const TapDetails&)> onTapDown, onTapUp;
  std::function<void()> onTap, onTapCancel;

  void accepted(int pointer) override;
  void rejected(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;

 public:
  void addPointer(const PointerEvent& down) override;

 private:
  void reset();
  void checkUp();
  int primary_ = -1;
  TapDetails down_, up_;
  bool won_ = false, upSeen_ = false, downReported_ = false;
};

// Two taps, close in time and place. It holds the first tap's arena so that a single-tap
// competitor only wins once a second tap can no longer come.
class DoubleTapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::function<void(const TapDetails&)> onDoubleTapDown;
  std::function<void()> onDoubleTap, onDoubleTapCancel;

  void addPointer(const PointerEvent& down) override;
  void accepted(int pointer) override { (void)pointer; }
  void rejected(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;

 private:
  void reset();
  int firstPointer_ = -1;
  int secondPointer_ = -1;
  bool firstUp_ = false;
  Offset firstPosition_, downPosition_;
  PointerDeviceKind downKind_ = PointerDeviceKind::touch;
};

struct LongPressDetails {
  Offset globalPosition;
  Offset localPosition;
};

// A pointer held still for the long-press timeout.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::function<void(const LongPressDetails&)> onLongPressStart, onLongPressEnd, onLongPressMoveUpdate;
  std::function<void()> onLongPress, onLongPressUp, onLongPressCancel;

  void addPointer(const PointerEvent& down) override;
  void accepted(int pointer) override;
  void rejected(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;

 private:
  void reset();
  int pointer_ = -1;
  Offset downPosition_, downLocal_;
  PointerDeviceKind kind_ = PointerDeviceKind::touch;
  bool accepted_ = false;
};

struct DragStartDetails {
  Offset globalPosition;
  Offset localPosition;
  PointerDeviceKind kind = PointerDeviceKind::touch;
};
struct DragUpdateDetails {
  Offset delta;
  std::optional<double> primaryDelta;  // along the axis, for one-axis drags
  Offset globalPosition;
  Offset localPosition;
};
struct DragEndDetails {
  Velocity velocity;
  std::optional<double> primaryVelocity;
};

enum class DragAxis { horizontal, vertical, free };

// A pointer moving beyond the slop of its kind (along its axis, for one-axis drags). Reports the start, the
// deltas, and on release the velocity from a tracker.
class DragGestureRecognizer : public GestureRecognizer {
 public:
  DragGestureRecognizer(GestureContext context, DragAxis axis) : GestureRecognizer(context), axis_(axis) {}
  std::function<void(const DragStartDetails&)> onDown, onStart;
  std::function<void(const DragUpdateDetails&)> onUpdate;
  std::function<void(const DragEndDetails&)> onEnd;
  std::function<void()> onCancel;
  DragAxis axis() const { return axis_; }

  void addPointer(const PointerEvent& down) override;
  void accepted(int pointer) override;
  void rejected(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;

 private:
  enum class State { ready, possible, accepted };
  bool beyondSlop(Offset moved) const;
  Offset along(Offset delta) const;
  void reset();
  DragAxis axis_;
  State state_ = State::ready;
  int pointer_ = -1;
  Offset initialPosition_, initialLocal_, pendingDelta_, lastPosition_, lastLocal_;
  PointerDeviceKind kind_ = PointerDeviceKind::touch;
  VelocityTracker tracker_;
};

class PanGestureRecognizer : public DragGestureRecognizer {
 public:
  explicit PanGestureRecognizer(GestureContext context) : DragGestureRecognizer(context, DragAxis::free) {}
};
class HorizontalDragGestureRecognizer : public DragGestureRecognizer {
 public:
  explicit HorizontalDragGestureRecognizer(GestureContext context) : DragGestureRecognizer(context, DragAxis::horizontal) {}
};
class VerticalDragGestureRecognizer : public DragGestureRecognizer {
 public:
  explicit VerticalDragGestureRecognizer(GestureContext context) : DragGestureRecognizer(context, DragAxis::vertical) {}
};

}  // namespace quillon
