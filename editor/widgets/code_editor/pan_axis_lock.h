#pragma once

#include <functional>

namespace quillon {
struct PointerPanZoomEvent;
}

namespace tovik::editor {

// Locks a trackpad pan to one axis once it has moved a few pixels, so a sideways pan never
// drifts vertically and a vertical one never sideways.
class PanAxisLock {
 public:
  static constexpr double kLockDistance = 6;

  // Told the horizontal scroll to apply (positive scrolls right).
  explicit PanAxisLock(std::function<void(double)> applyHorizontalScroll);

  // Start and end of a gesture.
  void reset();
  void handleUpdate(const quillon::PointerPanZoomEvent& event);
  // Start, update and end in one place, for the view's listener.
  void handle(const quillon::PointerPanZoomEvent& event);

  bool locked() const { return locked_; }
  bool lockedVertical() const { return lockedVertical_; }
  bool lockedHorizontal() const { return lockedHorizontal_; }
  // The vertical user offset the scroll physics lets through.
  double filterVerticalOffset(double offset) const { return lockedHorizontal_ ? 0.0 : offset; }

 private:
  std::function<void(double)> applyHorizontalScroll_;
  bool locked_ = false;
  bool lockedVertical_ = false;
  bool lockedHorizontal_ = false;
  double accumulatedX_ = 0;
  double accumulatedY_ = 0;
};

}  // namespace tovik::editor
