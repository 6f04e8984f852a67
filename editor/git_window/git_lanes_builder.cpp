/*
 * Reads the parameters of a GitLanes element into plain ints, edges and raw colour values and
 * hands them to a GitLanesPainter inside a CustomPaint view. The list readers go through itemsOf
 * and skip items they can't use, so a malformed item costs a line or a colour instead of the whole
 * row. The painter gets its own copies and keeps no link to the parameters.
 */
#include "editor/git_window/git_lanes_builder.h"

#include "editor/git_window/git_lanes_painter.h"
#include "quillon/views/paint_views.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::editor {
namespace {

using language::TovikValue;

// A value that is not a list, or holds a null one, gives no items, so the callers can loop without
// checks of their own.
std::vector<TovikValue> itemsOf(const render::TovikParams& params, const char* key) {
  const TovikValue value = params.get<TovikValue>(key);
  if (!value.isList() || !value.asList()) return {};
  return value.asList()->items;
}

// Unparsable colours are dropped and the later ones move up: of red, a bad value and blue, lane 1
// gets blue. An empty result is allowed, as the painter then puts in its default colour.
std::vector<std::uint32_t> paletteOf(const render::TovikParams& params) {
  std::vector<std::uint32_t> colors;
  for (const TovikValue& item : itemsOf(params, "colors"))
    if (const std::optional<quillon::Color> color = render::TovikValueParser::tryParseColor(item))
      colors.push_back(color->value);
  return colors;
}

// Both ends must be numbers or the piece is left out. Fractions are cut towards zero, so 2.0 and
// 2.9 both mean lane 2.
std::vector<git::GitGraphEdge> edgesOf(const render::TovikParams& params) {
  std::vector<git::GitGraphEdge> edges;
  for (const TovikValue& item : itemsOf(params, "edges")) {
    if (!item.isMap() || !item.asMap()) continue;
    const TovikValue from = item.asMap()->get("from");
    const TovikValue to = item.asMap()->get("to");
    if (!from.isNumber() || !to.isNumber()) continue;
    edges.push_back({static_cast<int>(from.asDouble()), static_cast<int>(to.asDouble())});
  }
  return edges;
}

std::vector<int> incomingOf(const render::TovikParams& params) {
  std::vector<int> lanes;
  for (const TovikValue& item : itemsOf(params, "incoming"))
    if (item.isNumber()) lanes.push_back(static_cast<int>(item.asDouble()));
  return lanes;
}

// Keeps an absent colour as nullopt instead of choosing a default, since the painter has a
// different fallback for the main lane and the dot.
std::optional<std::uint32_t> colorOf(const render::TovikParams& params, const char* key) {
  const std::optional<quillon::Color> color = params.getColor(key);
  return color ? std::optional<std::uint32_t>(color->value) : std::nullopt;
}

}  // namespace

quillon::ViewRef GitLanesBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  // The fallbacks here repeat the defaults listed in paramTable, so change both together.
  // Designated initialisers must follow the order of the fields in Look.
  GitLanesPainter::Look look{.colors = paletteOf(*params),
                             .mainColor = colorOf(*params, "mainColor"),
                             .dotColor = colorOf(*params, "dotColor"),
                             .laneWidth = params->get<double>("laneWidth", 14.0),
                             .dotRadius = params->get<double>("dotRadius", 4.0),
                             .stroke = params->get<double>("stroke", 1.5),
                             .hollow = params->get<bool>("hollow", false)};
  auto painter = std::make_shared<GitLanesPainter>(
      static_cast<int>(params->get<std::int64_t>("lane", 0)), edgesOf(*params), incomingOf(*params),
      static_cast<int>(params->get<std::int64_t>("columns", 1)),
      static_cast<int>(params->get<std::int64_t>("mainLane", -1)), std::move(look));
  return quillon::makeView<quillon::CustomPaint>(std::move(painter), nullptr, quillon::Size{}, nullptr,
                                                 params->getWidgetKey());
}

// The table is a function static, built at the first call, so the returned pointer stays valid
// after the call.
const render::TovikParamTable* GitLanesBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "Paints one row of the commit graph.",
      {render::tovikParamSpec("colors", "List", std::nullopt, "Lane palette."),
       render::tovikParamSpec("lane", "int", "0", "Lane of the dot."),
       render::tovikParamSpec("edges", "List", std::nullopt, "Line pieces, maps with from and to."),
       render::tovikParamSpec("incoming", "List", std::nullopt, "Lanes entering from above."),
       render::tovikParamSpec("columns", "int", "1", "Lanes of the whole graph."),
       render::tovikParamSpec("mainLane", "int", "-1", "Lane drawn in the main colour."),
       render::tovikParamSpec("mainColor", "Color?", std::nullopt, "Colour of the main lane."),
       render::tovikParamSpec("dotColor", "Color?", std::nullopt, "Colour of the dot."),
       render::tovikParamSpec("laneWidth", "double", "14.0", "Width of one lane."),
       render::tovikParamSpec("dotRadius", "double", "4.0", "Radius of the dot."),
       render::tovikParamSpec("stroke", "double", "1.5", "Width of the lines."),
       render::tovikParamSpec("hollow", "bool", "false", "A ring around the dot."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
