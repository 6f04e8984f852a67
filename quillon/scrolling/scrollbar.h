#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

enum class ScrollbarSide { right, left, top, bottom };

struct ScrollbarStyle {
  double thickness = 8;
  double mainAxisMargin = 0;   // at both ends of the track
  double crossAxisMargin = 2;  // between the thumb and the edge
  double minThumbLength = 18;
  double radius = 4;
  Color thumbColor = Color(0x66BCBCBC);
  // Where the bar runs: the right or left edge of a vertical view, the bottom or top of a horizontal one.
  ScrollbarSide side = ScrollbarSide::right;
  bool trackVisible = false;
  // Otherwise the thumb shows only while the view scrolls.
  bool thumbAlwaysVisible = true;
  Color trackColor = Color(0x14000000);
  // Whether the thumb can be dragged.
  bool interactive = true;
  bool operator==(const ScrollbarStyle&) const = default;
};

// Where the track and the thumb of a scrollbar lie in a box of the scrollable's size.
struct ScrollbarGeometry {
  bool visible = false;  // only when there is something to scroll
  Rect track;
  Rect thumb;
  bool operator==(const ScrollbarGeometry&) const = default;
};

// The thumb is as long as the visible share of the content (at least the minimum length) and
// travels the track as the offset travels from its first to its last value.
ScrollbarGeometry computeScrollbarGeometry(const ScrollMetrics& metrics, Size size, const ScrollbarStyle& style);

// The scroll position a scrollbar without a controller follows: the nearest scrollable below it
// that moved (notifications of depth 0).
struct ScrollbarLink {
  std::weak_ptr<ScrollPosition> position;
  std::function<void()> changed;
};

// Paints a scrollbar over its child for the controller's position; dragging the thumb scrolls.
class RenderScrollbar : public RenderProxyBox {
 public:
  RenderScrollbar(std::shared_ptr<ScrollController> controller, ScrollbarStyle style);
  ~RenderScrollbar() override;
  void setController(std::shared_ptr<ScrollController> controller);
  void setStyle(const ScrollbarStyle& style);
  void setLink(std::shared_ptr<ScrollbarLink> link);
  ScrollbarGeometry geometry() const;
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;
  std::string debugName() const override { return "RenderScrollbar"; }

 private:
  double along(Offset point) const;
  ScrollPosition* position() const;
  std::shared_ptr<ScrollController> controller_;
  std::shared_ptr<ScrollbarLink> link_;
  ScrollbarStyle style_;
  ListenerHandle listener_;
  std::optional<int> dragPointer_;
  double dragFrom_ = 0;    // the pointer's position along the track when the drag started
  double pixelsFrom_ = 0;  // the offset then
};

class Scrollbar : public SingleChildRenderObjectView {
 public:
  Scrollbar(ViewRef child, std::shared_ptr<ScrollController> controller, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), controller(std::move(controller)) {}
  std::shared_ptr<ScrollController> controller;
  ScrollbarStyle style;
  std::shared_ptr<ScrollbarLink> link;
  // A scrollbar for the scrollable inside `child`, found through its notifications.
  static std::shared_ptr<Scrollbar> following(ViewRef child, ScrollbarStyle style, KeyRef key = nullptr);
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

}  // namespace quillon
