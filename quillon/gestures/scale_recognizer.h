#pragma once

#include <functional>
#include <map>

#include "quillon/gestures/gesture_recognizer.h"

namespace quillon {

struct ScaleUpdateDetails {
  Offset focalPoint;  // the centre of the pointers
  double scale = 1;   // their spread against the spread at the start
  int pointerCount = 0;
};

// Two or more pointers spreading or pinching (or one dragging: scale 1). It wins once the spread
// or the centre has moved beyond the slop, the widest of the kinds of pointer down.
class ScaleGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::function<void(Offset focalPoint)> onStart;
  std::function<void(const ScaleUpdateDetails&)> onUpdate;
  std::function<void()> onEnd;

  void addPointer(const PointerEvent& down) override;

 protected:
  void handleEvent(const PointerEvent& event) override;
  void accepted(int pointer) override;
  void rejected(int pointer) override;

 private:
  Offset focal() const;
  double span(Offset focal) const;
  bool beyondSlop(Offset focal, double span) const;
  void restartBaseline();
  std::map<int, Offset> positions_;
  std::map<int, PointerDeviceKind> kinds_;
  Offset initialFocal_;
  double initialSpan_ = 0;
  double scaleBase_ = 1;  // scale reached before the set of pointers last changed
  double lastScale_ = 1;
  bool accepted_ = false;
  bool started_ = false;
};

}  // namespace quillon
