#pragma once

#include <memory>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/scrolling/scroll_position.h"

namespace quillon {

// Reads and moves the positions of the scrollables it is given to; listeners hear every move.
class ScrollController : public ChangeNotifier {
 public:
  explicit ScrollController(double initialScrollOffset = 0.0) : initialScrollOffset_(initialScrollOffset) {}
  ~ScrollController() override;

  double initialScrollOffset() const { return initialScrollOffset_; }
  bool hasClients() const { return !positions_.empty(); }
  const std::vector<std::shared_ptr<ScrollPosition>>& positions() const { return positions_; }
  // The one attached position (the first when there are several); null when there is none.
  ScrollPosition* position() const { return positions_.empty() ? nullptr : positions_.front().get(); }
  // The offset of the attached position, or the initial offset before one is attached.
  double offset() const { return position() ? position()->pixels() : initialScrollOffset_; }

  void jumpTo(double value);
  void animateTo(double value, FrameDuration duration, const Curve& curve = curveFor(CurveKind::ease));

  // The position a scrollable makes through this controller; `oldPosition` is the one it replaces.
  virtual std::shared_ptr<ScrollPosition> createScrollPosition(ScrollPhysics::Ref physics, Scheduler& scheduler,
                                                               AxisDirection axisDirection,
                                                               const ScrollPosition* oldPosition);
  void attach(std::shared_ptr<ScrollPosition> position);
  void detach(const ScrollPosition& position);

 private:
  double initialScrollOffset_;
  std::vector<std::shared_ptr<ScrollPosition>> positions_;
  std::vector<ListenerHandle> listeners_;
};

}  // namespace quillon
