/*
 * Builds views that filter or mask what is painted: a backdrop blur with saturation, a blur of the
 * child, a gradient mask and a colour filter. The blurs work from plain numbers and always return
 * their effect view. The mask and the colour filter need an object attribute and return just the
 * child, or an empty view, when it gives nothing. The tables all come from one helper, so they
 * share the same closing row and the same single child slot.
 */
#include "render/builders/widgets/effects/tovik_effect_builders.h"

#include <optional>
#include <string>

#include "quillon/effects/backdrop_filter.h"
#include "quillon/effects/shader_mask.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// The caller names the mode for an absent attribute, since it differs: srcOver for the backdrop,
// modulate for the mask. The same words stand as defaults in the tables.
quillon::BlendMode readBlendMode(const TovikParams& p, quillon::BlendMode absent) {
  const auto word = p.get<std::optional<std::string>>("blendMode");
  return word ? TovikValueParser::parseBlendMode(*word) : absent;
}

// Absent is decal; the three other names are read as written and any other text clamps.
quillon::TileMode imageFilterTileMode(const TovikParams& p) {
  const auto word = p.get<std::optional<std::string>>("tileMode");
  if (!word || *word == "decal") return quillon::TileMode::decal;
  if (*word == "repeated") return quillon::TileMode::repeated;
  if (*word == "mirror") return quillon::TileMode::mirror;
  return quillon::TileMode::clamp;
}

// Takes the rows by value so that it can append the key row, which each effect accepts, and then
// move the list into the table.
TovikParamTable effectTable(std::string summary, std::vector<TovikParamSpec> rows) {
  rows.push_back(tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."));
  return TovikParamTable{std::move(summary), std::move(rows), {{std::nullopt, false}}, false};
}

}  // namespace

// Gives a 4 by 5 colour matrix, row by row, with the fifth column as offset. The three weights add
// up to 1, so each colour row does too and greys keep their value for any s. With s = 1 it is the
// identity; with s = 0 all colour rows are 0.213, 0.715, 0.072, which is grey; with s = 2 the
// first row is 1.787, -0.715, -0.072. The last row leaves alpha as it is.
std::vector<double> saturationMatrix(double s) {
  const double r = 0.213 * (1 - s), g = 0.715 * (1 - s), b = 0.072 * (1 - s);
  return {r + s, g, b, 0, 0,  //
          r, g + s, b, 0, 0,  //
          r, g, b + s, 0, 0,  //
          0, 0, 0, 1, 0};
}

quillon::ViewRef TovikBackdropFilterBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto view = std::make_shared<quillon::BackdropFilter>(p.get<double>("sigmaX", 0.0), p.get<double>("sigmaY", 0.0),
                                                        child, p.getWidgetKey());
  // Absent and 1 both mean no change, so no filter is set for them instead of an identity matrix.
  const auto saturate = p.get<std::optional<double>>("saturate");
  // The blur comes first, the saturation after it.
  if (saturate && *saturate != 1.0) view->colorFilter = quillon::ColorFilter::colorMatrix(saturationMatrix(*saturate));
  view->blendMode = readBlendMode(p, quillon::BlendMode::srcOver);
  return view;
}

const TovikParamTable* TovikBackdropFilterBuilder::paramTable() const {
  static const TovikParamTable table = effectTable(
      "Blurs, and can saturate, whatever lies behind its area.",
      {tovikNamedParam("sigmaX", "double?", "The blur's horizontal deviation in pixels.", "0.0"),
       tovikNamedParam("sigmaY", "double?", "The blur's vertical deviation in pixels.", "0.0"),
       tovikNamedParam("saturate", "double?", "The saturation of the blurred backdrop; 1 leaves it, 0 is grey."),
       tovikNamedParam("blendMode", "String?", "How the filtered backdrop is combined.", "srcOver")});
  return &table;
}

quillon::ViewRef TovikImageFilteredBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // The 0.0 defaults are repeated as text in the table, so the two must be kept in step.
  auto view = std::make_shared<quillon::ImageFiltered>(p.get<double>("sigmaX", 0.0), p.get<double>("sigmaY", 0.0),
                                                       tovikChildOrEmpty(child), p.getWidgetKey());
  view->tileMode = imageFilterTileMode(p);
  // Switching the blur off only clears the flag. The same kind of view is returned either way, so
  // toggling it does not change the shape of the tree.
  view->enabled = p.get<bool>("enabled", true);
  return view;
}

const TovikParamTable* TovikImageFilteredBuilder::paramTable() const {
  static const TovikParamTable table = effectTable(
      "Blurs its child.",
      {tovikNamedParam("sigmaX", "double?", "The blur's horizontal deviation in pixels.", "0.0"),
       tovikNamedParam("sigmaY", "double?", "The blur's vertical deviation in pixels.", "0.0"),
       tovikNamedParam("tileMode", "String?", "What lies beyond the child's edges.", "decal",
                       {"repeated", "mirror", "decal", "clamp"}),
       tovikNamedParam("enabled", "bool?", "Whether the blur applies.", "true")});
  return &table;
}

quillon::ViewRef TovikShaderMaskBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikValueReportFunction report = tovikReporter(p);
  const auto object = tovikObjectParam(p, "gradient", "Gradient");
  // Without a gradient the blend mode and the widget key go unused, as there is no mask view to
  // carry them.
  if (!object) return tovikChildOrEmpty(child);
  // The value object takes the address of report, so report has to be a named local that lives
  // until parsing is done. The lambda below keeps only the parsed gradient.
  const TovikGradient gradient = TovikValueParser::parseGradient(TovikValueObject(object->element(), &report));
  const quillon::BlendMode mode = readBlendMode(p, quillon::BlendMode::modulate);
  const quillon::KeyRef key = p.getWidgetKey();
  // A gradient may depend on the reading direction, which is known only from a context, hence the
  // Builder.
  return quillon::makeView<quillon::Builder>([gradient, mode, key, child](quillon::BuildContext& context) {
    const quillon::TextDirection direction = quillon::Directionality::of(context);
    // The gradient is resolved when the mask asks for its shader, because only then are the bounds
    // known. The direction is copied in, so the function does not hold on to the context.
    auto view = std::make_shared<quillon::ShaderMask>(
        [gradient, direction](const quillon::Rect& bounds) { return gradient.resolve(bounds, direction); }, child, key);
    view->blendMode = mode;
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikShaderMaskBuilder::paramTable() const {
  static const TovikParamTable table = effectTable(
      "Paints its child through a gradient mask.",
      {tovikNamedParam("gradient", "Gradient?", "The mask; without one the child is unchanged."),
       tovikNamedParam("blendMode", "String?", "How the gradient combines with the child.", "modulate")});
  return &table;
}

quillon::ViewRef TovikColorFilteredBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikValueReportFunction report = tovikReporter(p);
  const auto object = tovikObjectParam(p, "colorFilter", "ColorFilter");
  if (!object) return tovikChildOrEmpty(child);
  // The filter is parsed straight away and needs neither bounds nor direction, so no Builder is
  // used here.
  return std::make_shared<quillon::ColorFiltered>(
      TovikValueParser::parseColorFilter(TovikValueObject(object->element(), &report)), child, p.getWidgetKey());
}

const TovikParamTable* TovikColorFilteredBuilder::paramTable() const {
  static const TovikParamTable table = effectTable(
      "Paints its child through a colour filter.",
      {tovikNamedParam("colorFilter", "ColorFilter?", "mode, matrix, linearToSrgbGamma, srgbToLinearGamma or saturation.")});
  return &table;
}

}  // namespace tovik::render
