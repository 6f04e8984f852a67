/*
 * Turns an element's separate transform attributes into one matrix and wraps the child in a view
 * that paints through it. The build step reads the attributes against the parameter table, hands
 * them to composeTransform, and stops early with the bare child when no matrix comes back.
 * Otherwise it may wrap the child for back-face handling, and then creates the transform view
 * inside the alignment callback, which is why everything that callback needs is gathered first.
 */
#include "render/builders/widgets/flex/tovik_transform_builder.h"

#include "quillon/views/paint_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/flex/backface_culled.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

// Each factor is multiplied onto the right of the product, so the last one added acts on the
// child's points first. With translateX 10 and scale 2, a point at x = 5 is scaled to 10 and then
// moved to 20; swapping the two steps would give 30.
std::optional<quillon::Matrix4> composeTransform(const TovikTransformParts& p) {
  // Tests presence, not value: translateX given as 0 still counts and yields an identity matrix
  // instead of nullopt.
  const bool translated = p.translateX || p.translateY || p.translateZ;
  const bool any = translated || p.perspective || p.rotate || p.rotateX || p.rotateY || p.scale || p.scaleX ||
                   p.scaleY || p.flipX || p.flipY;
  if (!any) return std::nullopt;
  quillon::Matrix4 m;
  if (translated)
    m.multiply(quillon::Matrix4::translation(p.translateX.value_or(0), p.translateY.value_or(0),
                                             p.translateZ.value_or(0)));
  // A perspective of zero or below adds no factor, which also keeps the division away from zero.
  // It has still counted as a given part above, so alone it yields the identity. A distance of 500
  // writes -0.002 into the entry.
  if (p.perspective && *p.perspective > 0) {
    quillon::Matrix4 perspective;
    perspective.set(3, 2, -1.0 / *p.perspective);
    m.multiply(perspective);
  }
  if (p.rotateX) m.multiply(quillon::Matrix4::rotationX(*p.rotateX));
  if (p.rotateY) m.multiply(quillon::Matrix4::rotationY(*p.rotateY));
  if (p.rotate) m.multiply(quillon::Matrix4::rotationZ(*p.rotate));
  // A given scale wins, and scaleX and scaleY are then ignored. With scaleX 2 alone the factors
  // are (2, 1, 1), because the missing axis falls back to 1.
  if (p.scale) {
    m.multiply(quillon::Matrix4::scaling(*p.scale, *p.scale, 1));
  } else if (p.scaleX || p.scaleY) {
    m.multiply(quillon::Matrix4::scaling(p.scaleX.value_or(1), p.scaleY.value_or(1), 1));
  }
  // Mirroring is a scale by -1 on the flipped axis; flipX alone gives (-1, 1, 1).
  if (p.flipX || p.flipY) m.multiply(quillon::Matrix4::scaling(p.flipX ? -1 : 1, p.flipY ? -1 : 1, 1));
  return m;
}

const TovikParamTable* TovikTransformBuilder::paramTable() const {
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid and build can refer to the table freely.
  static const TovikParamTable table{
      "Moves, turns, scales or flips its child as it paints.",
      {tovikParamSpec("alignment", "Alignment", "center", "The point the transform is applied about."),
       tovikParamSpec("origin", "Offset?", std::nullopt, "Shifts the point the transform is applied about."),
       tovikParamSpec("filterQuality", "String?", std::nullopt, "Filtering of the transformed picture.",
                      {"none", "low", "medium", "high"}),
       tovikParamSpec("translateX", "double?", std::nullopt, "Horizontal shift in pixels."),
       tovikParamSpec("translateY", "double?", std::nullopt, "Vertical shift in pixels."),
       tovikParamSpec("translateZ", "double?", std::nullopt, "Depth shift in pixels."),
       tovikParamSpec("perspective", "double?", std::nullopt, "The viewer's distance; only above 0."),
       tovikParamSpec("rotateX", "double?", std::nullopt, "Turn about the x axis, in radians."),
       tovikParamSpec("rotateY", "double?", std::nullopt, "Turn about the y axis, in radians."),
       tovikParamSpec("rotate", "double?", std::nullopt, "Turn in the screen's plane, in radians."),
       tovikParamSpec("scale", "double?", std::nullopt, "Uniform scale of both axes."),
       tovikParamSpec("scaleX", "double?", std::nullopt, "Horizontal scale when scale is absent."),
       tovikParamSpec("scaleY", "double?", std::nullopt, "Vertical scale when scale is absent."),
       tovikParamSpec("flipX", "bool", "false", "Mirrors the child horizontally."),
       tovikParamSpec("flipY", "bool", "false", "Mirrors the child vertically."),
       tovikParamSpec("backface", "bool", "true", "Whether the child shows when its back faces the viewer.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikTransformBuilder::build(const TovikParamsPtr& params,
                                              const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Reads an optional so that an absent attribute stays apart from an explicit 0, a difference
  // composeTransform depends on.
  auto number = [&](const char* key) { return tovikTableGet<std::optional<double>>(p, table, key); };
  TovikTransformParts parts;
  parts.translateX = number("translateX");
  parts.translateY = number("translateY");
  parts.translateZ = number("translateZ");
  parts.perspective = number("perspective");
  parts.rotateX = number("rotateX");
  parts.rotateY = number("rotateY");
  parts.rotate = number("rotate");
  parts.scale = number("scale");
  parts.scaleX = number("scaleX");
  parts.scaleY = number("scaleY");
  parts.flipX = tovikTableGet<bool>(p, table, "flipX");
  parts.flipY = tovikTableGet<bool>(p, table, "flipY");

  const std::optional<quillon::Matrix4> matrix = composeTransform(parts);
  // Nothing to transform: the child stands for the element itself, without the key.
  if (!matrix) return tovikChildOrEmpty(child);

  quillon::ViewRef content = tovikChildOrEmpty(child);
  // The wrapper goes inside the transform view, around the child. It is added only when backface
  // is false, and never for an element without a matrix, which has already returned.
  if (!tovikTableGet<bool>(p, table, "backface")) content = quillon::makeView<BackfaceCulled>(content);

  std::optional<quillon::Offset> origin;
  const language::TovikValue originValue = tovikParserValue(p, "origin");
  // Parsed only when the attribute holds something, so an absent origin reaches the view as
  // nullopt.
  if (!originValue.isNone()) origin = TovikValueParser::parseOffset(originValue);
  std::optional<quillon::FilterQuality> filterQuality;
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "filterQuality"))
    filterQuality = TovikValueParser::parseFilterQuality(*word);
  const quillon::KeyRef key = p.getWidgetKey();
  const quillon::Matrix4 transform = *matrix;
  // The callback captures by value, so it does not depend on the locals of this call when it
  // builds the view for the alignment it is given.
  return tovikWithAlignment(tovikAlignmentParam(p, "alignment", {}), [=](quillon::Alignment alignment) {
    auto view = std::make_shared<quillon::Transform>(transform, content, alignment, origin, key);
    view->filterQuality = filterQuality;
    return quillon::ViewRef(view);
  });
}

}  // namespace tovik::render
