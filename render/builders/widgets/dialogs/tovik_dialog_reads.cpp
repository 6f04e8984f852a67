/*
 * Reads attributes for dialog-like elements and turns them into toolkit values, with an empty
 * optional where an object attribute gives nothing. The surface rows and the surface reader belong
 * together: the rows describe six attributes, and the reader fetches the same six by name into one
 * style.
 */
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"

#include <cmath>

#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

std::optional<quillon::BoxConstraints> tovikConstraintsParam(const TovikParams& params,
                                                             const std::string& key) {
  return tovikReadObjectAttribute(params, key, "BoxConstraints", [](const TovikValueObject& object) {
    return TovikValueParser::parseBoxConstraints(object);
  });
}

std::optional<quillon::BoxDecoration> tovikDecorationParam(const TovikParams& params,
                                                           const std::string& key) {
  auto parsed = tovikReadObjectAttribute(params, key, "Decoration", [](const TovikValueObject& object) {
    return TovikValueParser::parseDecoration(object);
  });
  // Tested first because the variant inside is read below.
  if (!parsed) return std::nullopt;
  // A bubble has no size of its own until laid out; gradients are placed in a unit box.
  if (const auto* box = std::get_if<TovikBoxDecoration>(&*parsed))
    return box->resolve({1.0, 1.0}, quillon::TextDirection::ltr);
  // A dashed decoration gives only its inner box decoration; the dashes are not carried into the
  // result. Direction is fixed to left-to-right in both branches, so start means left.
  return std::get<TovikDashedDecoration>(*parsed).inner.resolve({1.0, 1.0}, quillon::TextDirection::ltr);
}

// The caller passes its own table, which must include the rows from tovikDialogSurfaceRows, since
// elevation is read through it.
quillon::DialogSurfaceStyle tovikDialogSurfaceStyle(const TovikParams& params, const TovikParamTable& table) {
  quillon::DialogSurfaceStyle style;
  style.elevation = tovikTableGet<std::optional<double>>(params, table, "elevation");
  // Zero is kept, while -1, infinity and NaN are refused. The report needs the refused number, so
  // it comes before the reset.
  if (style.elevation && !(std::isfinite(*style.elevation) && *style.elevation >= 0)) {
    params.reportCoercion("elevation", language::TovikValue(*style.elevation),
                          "a finite elevation of at least 0");
    style.elevation.reset();
  }
  style.backgroundColor = params.getColor("backgroundColor");
  style.shadowColor = params.getColor("shadowColor");
  style.surfaceTintColor = params.getColor("surfaceTintColor");
  style.shape = tovikShapeParam(params, "shape");
  // The style always gets a definite clip, so the fallback here must agree with the "not at all"
  // in the row's description.
  style.clipBehavior = tovikClipParam(params, "clipBehavior").value_or(quillon::Clip::none);
  return style;
}

std::vector<TovikParamSpec> tovikDialogSurfaceRows() {
  return {
      tovikParamSpec("elevation", "double?", std::nullopt, "How high the surface is raised."),
      tovikParamSpec("backgroundColor", "Color?", std::nullopt, "The surface's colour."),
      tovikParamSpec("shadowColor", "Color?", std::nullopt, "The colour of its shadow."),
      tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "The tint laid over it as it is raised."),
      tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Its outline."),
      tovikParamSpec("clipBehavior", "String?", std::nullopt,
                     "How its content is clipped; absent: not at all.",
                     {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
  };
}

}  // namespace tovik::render
