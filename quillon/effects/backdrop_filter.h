#pragma once

#include <optional>

#include "quillon/painting/color_filter.h"
#include "quillon/painting/gradient.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Blurs, and then passes through an optional colour filter, whatever is already painted under
// its area; its child paints on top.
class BackdropFilter : public SingleChildRenderObjectView {
 public:
  BackdropFilter(double sigmaX, double sigmaY, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), sigmaX(sigmaX), sigmaY(sigmaY) {}
  double sigmaX;
  double sigmaY;
  // Applied after the blur.
  std::optional<ColorFilter> colorFilter;
  BlendMode blendMode = BlendMode::srcOver;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Paints its child blurred. The tile mode says what the blur reads beyond the child's edges:
// decal reads nothing and lets the blur fade out past them; the others keep it within the child.
class ImageFiltered : public SingleChildRenderObjectView {
 public:
  ImageFiltered(double sigmaX, double sigmaY, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), sigmaX(sigmaX), sigmaY(sigmaY) {}
  double sigmaX;
  double sigmaY;
  TileMode tileMode = TileMode::decal;
  bool enabled = true;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Paints its child through a colour filter.
class ColorFiltered : public SingleChildRenderObjectView {
 public:
  ColorFiltered(ColorFilter filter, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), filter(std::move(filter)) {}
  ColorFilter filter;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
