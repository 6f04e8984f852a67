#include "render/builders/widgets/scrolling/tovik_scroll_frame_builders.h"

#include <cmath>

#include "quillon/interaction/interactive_viewer.h"
#include "quillon/material/refresh_indicator.h"
#include "quillon/scrolling/scrollbar.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

quillon::ScrollbarSide sideOf(const std::string& word) {
  if (word == "left") return quillon::ScrollbarSide::left;
  if (word == "top") return quillon::ScrollbarSide::top;
  if (word == "bottom") return quillon::ScrollbarSide::bottom;
  return quillon::ScrollbarSide::right;
}

// A length the bar can use: finite and not below zero.
std::optional<double> usableLength(std::optional<double> value) {
  if (value && std::isfinite(*value) && *value >= 0) return value;
  return std::nullopt;
}

}  // namespace

const TovikParamTable* TovikScrollbarBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style scrollbar for the scrolling view inside it.",
      {tovikScrollParam("thumbVisibility", "bool?", std::nullopt, "Whether the thumb shows also while the view is still."),
       tovikScrollParam("trackVisibility", "bool?", std::nullopt, "Whether the track behind the thumb shows."),
       tovikScrollParam("thickness", "double?", std::nullopt, "Width of the bar."),
       tovikScrollParam("radius", "double?", std::nullopt, "Corner radius of the thumb."),
       tovikScrollParam("interactive", "bool?", std::nullopt, "Whether the thumb can be dragged."),
       tovikScrollParam("scrollbarOrientation", "String?", std::nullopt, "The edge the bar runs along; other texts give right.",
                        {"left", "right", "top", "bottom"})},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikScrollbarBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return tovikEmptyBox();
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  quillon::ScrollbarStyle style;
  if (auto v = tovikTableGet<std::optional<bool>>(p, table, "thumbVisibility")) style.thumbAlwaysVisible = *v;
  if (auto v = tovikTableGet<std::optional<bool>>(p, table, "trackVisibility")) style.trackVisible = *v;
  if (auto v = usableLength(tovikTableGet<std::optional<double>>(p, table, "thickness"))) style.thickness = *v;
  if (auto v = usableLength(tovikTableGet<std::optional<double>>(p, table, "radius"))) style.radius = *v;
  if (auto v = tovikTableGet<std::optional<bool>>(p, table, "interactive")) style.interactive = *v;
  if (auto v = tovikTableGet<std::optional<std::string>>(p, table, "scrollbarOrientation")) style.side = sideOf(*v);
  return quillon::Scrollbar::following(child, style, p.getWidgetKey());
}

const TovikParamTable* TovikRefreshIndicatorBuilder::paramTable() const {
  static const TovikParamTable table{
      "Material-style pull to refresh around a scrolling view.",
      {tovikScrollParam("onRefresh", "Function?", std::nullopt, "Called when the user pulls far enough and lets go."),
       tovikScrollParam("color", "Color?", std::nullopt, "Colour of the spinning arc."),
       tovikScrollParam("backgroundColor", "Color?", std::nullopt, "Colour of the circle behind it."),
       tovikScrollParam("displacement", "double", "40.0", "How far below the top the spinner rests."),
       tovikScrollParam("edgeOffset", "double", "0.0", "Where the spinner starts from the top."),
       tovikScrollParam("strokeWidth", "double", "2.5", "Width of the arc.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikRefreshIndicatorBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return tovikEmptyBox();
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  TovikVoidCallback refresh = p.getVoidCallback("onRefresh");
  auto color = p.getColor("color");
  auto background = p.getColor("backgroundColor");
  const double displacement = tovikTableGet<double>(p, table, "displacement");
  const double edge = tovikTableGet<double>(p, table, "edgeOffset");
  const double stroke = tovikTableGet<double>(p, table, "strokeWidth");
  const quillon::KeyRef key = p.getWidgetKey();
  // Built inside a builder view, so that the callback runs with the inner build context.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext&) -> quillon::ViewRef {
    auto indicator = std::make_shared<quillon::RefreshIndicator>(
        child,
        [refresh](quillon::BuildContext& context, std::function<void()> done) {
          // A document callback gives nothing to wait for: the refresh ends when it returns.
          if (refresh) refresh(context);
          done();
        },
        key);
    indicator->color = color;
    indicator->backgroundColor = background;
    indicator->displacement = quillon::RefreshIndicator::sanitize(displacement, 40.0);
    indicator->edgeOffset = quillon::RefreshIndicator::sanitize(edge, 0.0);
    indicator->strokeWidth = quillon::RefreshIndicator::sanitize(stroke, 2.5);
    return indicator;
  });
}

const TovikParamTable* TovikInteractiveViewerBuilder::paramTable() const {
  static const TovikParamTable table{
      "Pans and zooms its child.",
      {tovikScrollParam("minScale", "double", "0.8", "The smallest zoom."),
       tovikScrollParam("maxScale", "double", "2.5", "The largest zoom."),
       tovikScrollParam("constrained", "bool", "true", "Whether the child gets the viewer's size constraints."),
       tovikScrollParam("panEnabled", "bool", "true", "Whether a drag pans."),
       tovikScrollParam("scaleEnabled", "bool", "true", "Whether a pinch zooms."),
       tovikScrollParam("clipBehavior", "String", "hardEdge", "How the child is cut at the viewer's edges.",
                        {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
       tovikScrollParam("alignment", "Alignment?", std::nullopt,
                        "The point of the child zooming keeps in place; start and end forms count as absent.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikInteractiveViewerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return tovikEmptyBox();
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto viewer = std::make_shared<quillon::InteractiveViewer>(child, p.getWidgetKey());
  viewer->minScale = tovikTableGet<double>(p, table, "minScale");
  viewer->maxScale = tovikTableGet<double>(p, table, "maxScale");
  viewer->constrained = tovikTableGet<bool>(p, table, "constrained");
  viewer->panEnabled = tovikTableGet<bool>(p, table, "panEnabled");
  viewer->scaleEnabled = tovikTableGet<bool>(p, table, "scaleEnabled");
  viewer->clipBehavior = TovikValueParser::parseClip(tovikTableGet<std::string>(p, table, "clipBehavior"));
  if (!p["alignment"].isNone()) {
    const TovikAlignmentGeometry alignment = TovikValueParser::parseAlignmentGeometry(tovikParserValue(p, "alignment"));
    if (!alignment.isDirectional()) viewer->alignment = alignment.resolve(quillon::TextDirection::ltr);
  }
  return viewer;
}

}  // namespace tovik::render
