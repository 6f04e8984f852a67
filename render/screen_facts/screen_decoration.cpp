/*
 * Reduces the decorations that render objects carry to one plain ScreenDecoration. The object's
 * type picks the first branch; a decoration box is then told apart by its painter, and a document
 * decoration by the variant it holds. Gradients and images are reported only as present or absent,
 * and an object or painter of another kind gives nothing.
 */
#include "render/screen_facts/screen_decoration.h"

#include "quillon/layout/decoration_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"

namespace tovik::render {

namespace screen_decoration {

ScreenDecoration fromBoxDecoration(const quillon::BoxDecoration& decoration) {
  ScreenDecoration out;
  out.color = decoration.color;
  out.hasGradient = decoration.gradient.has_value();
  out.hasImage = decoration.image.has_value();
  out.border = decoration.border;
  out.borderRadius = decoration.borderRadius;
  return out;
}

ScreenDecoration fromDocumentBox(const TovikBoxDecoration& decoration, quillon::TextDirection direction) {
  ScreenDecoration out;
  out.color = decoration.color;
  out.hasGradient = decoration.gradient.has_value();
  out.hasImage = decoration.image.has_value();
  if (decoration.border) {
    // The sides are resolved for the direction, so the form is recorded separately to show that
    // they depended on it.
    out.border = decoration.border->resolve(direction);
    out.directionalBorder = decoration.border->form == TovikBoxBorder::Form::directional;
  }
  out.borderRadius = decoration.borderRadius;
  return out;
}

ScreenDecoration fromDocumentDecoration(const TovikDecoration& decoration, quillon::TextDirection direction) {
  if (auto* box = std::get_if<TovikBoxDecoration>(&decoration)) return fromDocumentBox(*box, direction);
  const auto& dashed = std::get<TovikDashedDecoration>(decoration);
  // Colour, gradient and image come from the inner box, while the border, its flag and the radius
  // are replaced by those of the dashed decoration. A border on the inner box is therefore not
  // reported.
  ScreenDecoration out = fromDocumentBox(dashed.inner, direction);
  // A side of style none is reported as no border at all.
  out.border = dashed.side.style == quillon::BorderStyle::none ? std::optional<quillon::Border>()
                                                                : quillon::Border::all(dashed.side);
  out.directionalBorder = false;
  out.borderRadius = dashed.borderRadius;
  return out;
}

std::optional<ScreenDecoration> fromDecorationBox(const quillon::RenderDecorationBox& box) {
  if (!box.decoration()) return std::nullopt;
  if (auto* plain = dynamic_cast<const quillon::BoxDecorationPainter*>(box.decoration().get()))
    return fromBoxDecoration(plain->decoration());
  // Directional borders are resolved as left to right here; for box decorations, directionalBorder
  // tells the caller so.
  if (auto* document = dynamic_cast<const TovikDecorationPainter*>(box.decoration().get()))
    return fromDocumentDecoration(document->decoration(), quillon::TextDirection::ltr);
  return std::nullopt;
}

}  // namespace screen_decoration

std::optional<ScreenDecoration> screenDecorationOf(const quillon::RenderObject& object) {
  if (auto* decorated = dynamic_cast<const quillon::RenderDecoratedBox*>(&object))
    return screen_decoration::fromBoxDecoration(decorated->decoration());
  if (auto* box = dynamic_cast<const quillon::RenderDecorationBox*>(&object))
    return screen_decoration::fromDecorationBox(*box);
  return std::nullopt;
}

}  // namespace tovik::render
