/*
 * Turns painting views into render objects and keeps those objects in step with later views. A
 * create method passes the view's fields to the render object's constructor; the matching update
 * method casts the existing object back to that type and passes the same fields through setters,
 * so a field added to one must be added to the other. The casts are unchecked and rely on the
 * object having come from the same class's create method. Wrap differs in that it first resolves a
 * text direction from its context.
 */
#include "quillon/views/paint_views.h"

#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/rendering/render_transform.h"
#include "quillon/views/media_query.h"

namespace quillon {

std::unique_ptr<RenderObject> DecoratedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderDecoratedBox>(decoration, position);
}
void DecoratedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderDecoratedBox&>(r);
  box.setDecoration(decoration);
  box.setPosition(position);
}

std::unique_ptr<RenderObject> ColoredBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderColoredBox>(color);
}
void ColoredBox::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderColoredBox&>(r).setColor(color); }

std::unique_ptr<RenderObject> ClipRect::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderClipRect>(clipper, clip);
}
void ClipRect::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& c = static_cast<RenderClipRect&>(r);
  c.setClipper(clipper);
  c.setClipBehavior(clip);
}

std::unique_ptr<RenderObject> ClipRRect::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderClipRRect>(radius, clip);
}
void ClipRRect::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& c = static_cast<RenderClipRRect&>(r);
  c.setBorderRadius(radius);
  c.setClipBehavior(clip);
}

std::unique_ptr<RenderObject> ClipOval::createRenderObject(BuildContext&) const { return std::make_unique<RenderClipOval>(clip); }
void ClipOval::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderClipOval&>(r).setClipBehavior(clip); }

std::unique_ptr<RenderObject> ClipPath::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderClipPath>(clipper, clip);
}
void ClipPath::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& c = static_cast<RenderClipPath&>(r);
  c.setClipper(clipper);
  c.setClipBehavior(clip);
}

std::unique_ptr<RenderObject> Opacity::createRenderObject(BuildContext&) const { return std::make_unique<RenderOpacity>(opacity); }
void Opacity::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderOpacity&>(r).setOpacity(opacity); }

std::unique_ptr<RenderObject> Transform::createRenderObject(BuildContext&) const {
  // RenderTransform takes origin before alignment, while the view's own constructor takes
  // alignment first.
  return std::make_unique<RenderTransform>(transform, origin, alignment);
}
void Transform::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& t = static_cast<RenderTransform&>(r);
  t.setTransform(transform);
  t.setOrigin(origin);
  t.setAlignment(alignment);
}

std::unique_ptr<RenderObject> CustomPaint::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderCustomPaint>(painter, foregroundPainter, size);
}
void CustomPaint::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& c = static_cast<RenderCustomPaint&>(r);
  c.setPainter(painter);
  c.setForegroundPainter(foregroundPainter);
  c.setPreferredSize(size);
}

// There is nothing to configure, so the inherited empty updateRenderObject serves this view.
std::unique_ptr<RenderObject> RepaintBoundary::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderRepaintBoundary>();
}

// The view's own direction wins over the enclosing Directionality's. Whatever config.textDirection
// holds is overwritten, in a local copy because the method is const. For example, with
// textDirection unset under a right-to-left Directionality, the RenderWrap gets right-to-left even
// if config says left-to-right.
std::unique_ptr<RenderObject> Wrap::createRenderObject(BuildContext& context) const {
  WrapConfig c = config;
  c.textDirection = textDirection.value_or(Directionality::of(context));
  return std::make_unique<RenderWrap>(c);
}
void Wrap::updateRenderObject(BuildContext& context, RenderObject& r) const {
  WrapConfig c = config;
  // Resolved again just as on creation: the enclosing direction may differ now even if the view's
  // fields are the same.
  c.textDirection = textDirection.value_or(Directionality::of(context));
  static_cast<RenderWrap&>(r).setConfig(c);
}

}  // namespace quillon
