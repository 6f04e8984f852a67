/*
 * Builds a bottom bar in one of two ways. With a notch asked for and a scaffold geometry in reach,
 * a custom painter draws fill and shadow along an outline worked out from that geometry, and a
 * transparent material holds the content. Otherwise an ordinary material surface draws both. The
 * painter shares the geometry object with the scaffold scope and reads it while painting, so it
 * can follow changes of the geometry without a new painter.
 */
#include "quillon/material/bottom_app_bar.h"

#include <algorithm>
#include <cmath>

#include "quillon/material/app_bar.h"
#include "quillon/material/scaffold_geometry.h"
#include "quillon/material/scaffold_scope.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

// The bar's outline with a half circle cut around the docked button, in the bar's coordinates.
Path notchedOutline(Size size, const ScaffoldGeometry* geometry, double margin) {
  Path path;
  std::optional<Rect> fab = geometry && geometry->docked ? geometry->floatingActionButtonArea : std::nullopt;
  std::optional<Rect> bar = geometry ? geometry->bottomBarArea : std::nullopt;
  // Without a docked button, or while the bar's own area is unknown, the outline is the plain
  // rectangle.
  if (!fab || !bar) {
    path.addRect(Rect::fromLTWH(0, 0, size.width, size.height));
    return path;
  }
  const double radius = fab->size().shortestSide() / 2 + margin;
  // Subtracting the bar's corner moves the centre into the bar's coordinates, so a negative dy
  // means it lies above the top edge.
  const Offset center = fab->center() - bar->topLeft();
  // From this distance on the circle no longer cuts the top edge; the check also keeps the square
  // root below from getting a negative number.
  if (std::abs(center.dy) >= radius) {
    path.addRect(Rect::fromLTWH(0, 0, size.width, size.height));
    return path;
  }
  // Half the width of the circle where the top edge cuts it: a button 32 across with margin 4
  // gives radius 20, and with its centre 12 above the edge dx is 16.
  const double dx = std::sqrt(radius * radius - center.dy * center.dy);
  const double start = std::atan2(-center.dy, -dx);
  const double end = std::atan2(-center.dy, dx);
  path.moveTo(0, 0);
  path.lineTo(center.dx - dx, 0);
  path.arcTo(Rect::fromCircle(center, radius), start, end - start, false);
  path.lineTo(size.width, 0);
  path.lineTo(size.width, size.height);
  path.lineTo(0, size.height);
  path.close();
  return path;
}

class NotchedBarPainter : public CustomPainter {
 public:
  NotchedBarPainter(std::shared_ptr<ScaffoldGeometry> geometry, Color color, Color shadow, double elevation,
                    double margin)
      : geometry_(std::move(geometry)),
        color_(color),
        shadow_(shadow),
        elevation_(elevation),
        margin_(margin) {}
  void paint(Canvas& canvas, Size size) override {
    const Path outline = notchedOutline(size, geometry_.get(), margin_);
    if (elevation_ > 0) {
      Paint shadow = Paint::fill(shadow_.withAlpha(std::min(255, int(shadow_.alpha() * 0.2))));
      shadow.maskBlurSigma = convertRadiusToSigma(elevation_ * 1.5);
      canvas.drawPath(outline.shift({0, -elevation_ / 4}), shadow);
    }
    canvas.drawPath(outline, Paint::fill(color_));
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& o = static_cast<const NotchedBarPainter&>(old);
    return o.geometry_ != geometry_ || o.color_ != color_ || o.shadow_ != shadow_ ||
           o.elevation_ != elevation_ || o.margin_ != margin_;
  }
  // shouldRepaint compares only the geometry pointer; changes inside the same object reach the
  // painter through this listenable.
  Listenable* repaint() const override { return geometry_.get(); }

 private:
  std::shared_ptr<ScaffoldGeometry> geometry_;
  Color color_;
  Color shadow_;
  double elevation_;
  double margin_;
};

}  // namespace

ViewRef BottomAppBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const double raised = AppBar::usable(elevation.value_or(kDefaultElevation), kDefaultElevation);
  const double barHeight = AppBar::usable(height.value_or(kDefaultHeight), kDefaultHeight);
  // The tint is mixed into the fill here, so the surface below gets a transparent tint and does
  // not apply it a second time.
  const Color fill =
      Material::applySurfaceTint(color.value_or(theme.colorScheme.surfaceContainer()),
                                 surfaceTintColor.value_or(theme.colorScheme.surfaceTint()), raised);
  const Color shadow = shadowColor.value_or(theme.colorScheme.shadow());
  const double bottomPad = MediaQuery::of(context).padding.bottom;
  ViewRef content = makeView<Padding>(padding.value_or(EdgeInsets{16, 12, 16, 12}), child);
  // The bottom inset is added to the height and then padded away: 80 with an inset of 34 gives a
  // box of 114 whose content keeps the upper 80.
  content = makeView<SizedBox>(std::nullopt, barHeight + bottomPad,
                               makeView<Padding>(EdgeInsets{0, 0, 0, bottomPad}, content));
  const ScaffoldScope* scaffold = ScaffoldScope::maybeOf(context);
  if (circularNotch && scaffold && scaffold->geometry) {
    const double margin = AppBar::usable(notchMargin, 4.0);
    auto painter = std::make_shared<NotchedBarPainter>(scaffold->geometry, fill, shadow, raised, margin);
    return makeView<CustomPaint>(painter, makeView<Material>(content, MaterialType::transparency));
  }
  auto surface = std::make_shared<Material>(content, MaterialType::canvas);
  surface->color = fill;
  surface->surfaceTintColor = Color(0x00000000);
  surface->elevation = raised;
  surface->shadowColor = shadow;
  surface->clipBehavior = clipBehavior;
  return surface;
}

}  // namespace quillon
