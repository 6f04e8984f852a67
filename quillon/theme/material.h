#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class MaterialType { canvas, card, circle, button, transparency };

// A sheet of material: a coloured, possibly raised surface whose ink layer shows the splashes
// and highlights of the ink responses inside it.
class Material : public StatelessView {
 public:
  explicit Material(ViewRef child, MaterialType type = MaterialType::canvas, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)), type(type) {}
  ViewRef child;
  MaterialType type;
  // Absent: the theme's canvas or card colour (none for transparency).
  std::optional<Color> color;
  double elevation = 0;
  std::optional<Color> shadowColor;
  // Absent: the scheme's surface tint; transparent turns the tint off.
  std::optional<Color> surfaceTintColor;
  std::optional<BorderRadius> borderRadius;
  // The outline of the shape, drawn over the content.
  BorderSide side = BorderSide::none();
  Clip clipBehavior = Clip::none;
  ViewRef build(BuildContext& context) const override;

  // A colour with the surface tint laid over it as elevation raises it.
  static Color applySurfaceTint(Color color, Color tint, double elevation);
};

// The ink layer itself.
class InkFeaturesLayer : public SingleChildRenderObjectView {
 public:
  explicit InkFeaturesLayer(ViewRef child, bool absorbHitTest = true, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), absorbHitTest(absorbHitTest) {}
  bool absorbHitTest;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
