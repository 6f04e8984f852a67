#include "quillon/scrolling/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "quillon/gestures/pointer_event.h"
#include "quillon/painting/canvas.h"
#include "quillon/scrolling/scroll_notification.h"

namespace quillon {

ScrollbarGeometry computeScrollbarGeometry(const ScrollMetrics& m, Size size, const ScrollbarStyle& s) {
  ScrollbarGeometry g;
  const bool vertical = m.axis() == Axis::vertical;
  const double mainSize = vertical ? size.height : size.width;
  const double crossSize = vertical ? size.width : size.height;
  const double scrollRange = m.maxScrollExtent - m.minScrollExtent;
  const double trackExtent = mainSize - 2 * s.mainAxisMargin;
  g.visible = scrollRange > 0 && std::isfinite(scrollRange) && m.viewportDimension > 0 && trackExtent > 0;
  const bool atStart = s.side == ScrollbarSide::left || s.side == ScrollbarSide::top;
  const double crossStart = atStart ? s.crossAxisMargin : crossSize - s.thickness - s.crossAxisMargin;
  auto rect = [&](double mainStart, double mainLength) {
    return vertical ? Rect::fromLTWH(crossStart, mainStart, s.thickness, mainLength)
                    : Rect::fromLTWH(mainStart, crossStart, mainLength, s.thickness);
  };
  g.track = rect(s.mainAxisMargin, std::max(0.0, trackExtent));
  if (!g.visible) return g;
  const double fractionVisible = std::clamp(m.extentInside() / m.extentTotal(), 0.0, 1.0);
  const double thumbExtent = std::min(trackExtent, std::max(trackExtent * fractionVisible, s.minThumbLength));
  const double scrollFraction = std::clamp((m.pixels - m.minScrollExtent) / scrollRange, 0.0, 1.0);
  g.thumb = rect(s.mainAxisMargin + scrollFraction * (trackExtent - thumbExtent), thumbExtent);
  return g;
}

RenderScrollbar::RenderScrollbar(std::shared_ptr<ScrollController> controller, ScrollbarStyle style)
    : controller_(std::move(controller)), style_(style) {}

RenderScrollbar::~RenderScrollbar() {
  if (link_) link_->changed = nullptr;
}

void RenderScrollbar::setController(std::shared_ptr<ScrollController> controller) {
  if (controller == controller_) return;
  const bool listening = listener_.active();
  listener_.reset();
  controller_ = std::move(controller);
  if (listening && controller_) listener_ = controller_->addListener([this] { markNeedsPaint(); });
  markNeedsPaint();
}

void RenderScrollbar::setStyle(const ScrollbarStyle& style) {
  if (style == style_) return;
  style_ = style;
  markNeedsPaint();
}

void RenderScrollbar::attach(PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  if (controller_) listener_ = controller_->addListener([this] { markNeedsPaint(); });
}

void RenderScrollbar::detach() {
  listener_.reset();
  RenderProxyBox::detach();
}

void RenderScrollbar::setLink(std::shared_ptr<ScrollbarLink> link) {
  if (link == link_) return;
  if (link_) link_->changed = nullptr;
  link_ = std::move(link);
  if (link_) link_->changed = [this] { markNeedsPaint(); };
  markNeedsPaint();
}

ScrollPosition* RenderScrollbar::position() const {
  if (controller_) return controller_->position();
  if (link_) return link_->position.lock().get();
  return nullptr;
}

ScrollbarGeometry RenderScrollbar::geometry() const {
  ScrollPosition* p = position();
  if (!p) return {};
  return computeScrollbarGeometry(p->metrics(), size(), style_);
}

void RenderScrollbar::paint(PaintingContext& context, Offset offset) {
  RenderProxyBox::paint(context, offset);
  const ScrollbarGeometry g = geometry();
  if (!g.visible) return;
  if (!style_.thumbAlwaysVisible && !position()->isScrolling()) return;
  if (style_.trackVisible) context.canvas().drawRect(g.track.shift(offset), Paint::fill(style_.trackColor));
  context.canvas().drawRRect(RRect::fromRectAndRadius(g.thumb.shift(offset), Radius::circular(style_.radius)),
                             Paint::fill(style_.thumbColor));
}

bool RenderScrollbar::hitTest(HitTestResult& result, Offset position) {
  if (!size().contains(position)) return false;
  const ScrollbarGeometry g = geometry();
  // The thumb takes the pointer for itself, so the content under it does not start a drag too.
  if (style_.interactive && g.visible && g.thumb.contains(position)) {
    result.add(this);
    return true;
  }
  return RenderProxyBox::hitTest(result, position);
}

double RenderScrollbar::along(Offset point) const {
  ScrollPosition* p = position();
  return p && p->axisDirection() != AxisDirection::down && p->axisDirection() != AxisDirection::up ? point.dx : point.dy;
}

void RenderScrollbar::handleEvent(const PointerEvent& event, const HitTestEntry& entry) {
  ScrollPosition* p = position();
  if (!p) return;
  const Offset local = entry.transform.transformPoint(event.position);
  if (event.change == PointerChange::down) {
    dragPointer_ = event.pointer;
    dragFrom_ = along(local);
    pixelsFrom_ = p->pixels();
    p->hold();
    return;
  }
  if (!dragPointer_ || event.pointer != *dragPointer_) return;
  if (event.change == PointerChange::move) {
    const ScrollbarGeometry g = geometry();
    const bool vertical = p->metrics().axis() == Axis::vertical;
    const double track = vertical ? g.track.height() : g.track.width();
    const double thumb = vertical ? g.thumb.height() : g.thumb.width();
    if (track <= thumb) return;
    // The thumb follows the pointer; the content moves by as much more as it is longer.
    const double range = p->maxScrollExtent() - p->minScrollExtent();
    const double target = pixelsFrom_ + (along(local) - dragFrom_) * range / (track - thumb);
    p->jumpTo(std::clamp(target, p->minScrollExtent(), p->maxScrollExtent()));
  } else if (event.change == PointerChange::up || event.change == PointerChange::cancel) {
    dragPointer_.reset();
    p->releaseHold();
  }
}

std::shared_ptr<Scrollbar> Scrollbar::following(ViewRef child, ScrollbarStyle style, KeyRef key) {
  auto link = std::make_shared<ScrollbarLink>();
  std::weak_ptr<ScrollbarLink> weak = link;
  auto listener = makeView<ScrollNotificationListener>(std::move(child), [weak](const ScrollNotification& n) {
    auto shared = weak.lock();
    if (!shared || n.depth != 0) return false;
    shared->position = n.position;
    if (shared->changed) shared->changed();
    return false;
  });
  auto bar = std::make_shared<Scrollbar>(std::move(listener), nullptr, std::move(key));
  bar->style = style;
  bar->link = std::move(link);
  return bar;
}

std::unique_ptr<RenderObject> Scrollbar::createRenderObject(BuildContext&) const {
  auto r = std::make_unique<RenderScrollbar>(controller, style);
  r->setLink(link);
  return r;
}

void Scrollbar::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& r = static_cast<RenderScrollbar&>(renderObject);
  r.setController(controller);
  r.setStyle(style);
  r.setLink(link);
}

}  // namespace quillon
