/*
 * Builds the views that paint or clip around a child: a filled box, a decorated box, a rounded
 * clip and a crossed placeholder. Each builder pairs a static parameter table with a build that
 * reads the attributes at once and makes the view directly, with no length scope. Defaulted words
 * and numbers are read by name through the table, so the names in build and in the rows have to
 * stay the same.
 */
#include "render/builders/widgets/boxes/tovik_paint_box_builders.h"

#include "quillon/layout/decoration_box.h"
#include "quillon/layout/placeholder.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

const TovikParamTable* TovikColoredBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Fills its box with one colour behind its child.",
      {tovikParamSpec("color", "Color?", std::nullopt, "The fill; absent is transparent.")},
      {{std::nullopt, false}}};
  return &table;
}

// If no colour can be read, the view is still made and gets a default-constructed Color, so the
// child stays in the tree.
quillon::ViewRef TovikColoredBoxBuilder::build(const TovikParamsPtr& params,
                                               const quillon::ViewRef& child) const {
  return quillon::makeView<quillon::ColoredBox>(params->getColor("color").value_or(quillon::Color()), child,
                                                params->getWidgetKey());
}

const TovikParamTable* TovikDecoratedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Paints a decoration behind or in front of its child.",
      {tovikParamSpec("decoration", "Decoration?", std::nullopt,
                      "What is painted; absent paints nothing."),
       tovikParamSpec("position", "String", "background", "Behind or in front of the child.",
                      {"background", "foreground"})},
      {{std::nullopt, false}}};
  return &table;
}

// An absent decoration does not drop the view: an empty TovikBoxDecoration takes its place, and
// the child and key are passed on the same either way.
quillon::ViewRef TovikDecoratedBoxBuilder::build(const TovikParamsPtr& params,
                                                 const quillon::ViewRef& child) const {
  // Declared before the object that takes its address, so it is still alive while parseDecoration
  // runs. Unlike objects kept for a later callback, this one is used up before build returns.
  const TovikValueReportFunction report = tovikReporter(*params);
  TovikDecoration decoration = TovikBoxDecoration{};
  if (auto object = tovikObjectParam(*params, "decoration", "BoxDecoration", &report))
    decoration = TovikValueParser::parseDecoration(*object);
  // The parser has its own position enum, mapped below to the toolkit's; whatever is not
  // foreground becomes background.
  const auto position = TovikValueParser::parseDecorationPosition(
      tovikTableGet<std::string>(*params, *paramTable(), "position"));
  return quillon::makeView<quillon::DecorationBox>(
      std::make_shared<TovikDecorationPainter>(std::move(decoration)), child,
      position == TovikValueParser::DecorationPosition::foreground ? quillon::DecorationPosition::foreground
                                                                   : quillon::DecorationPosition::background,
      params->getWidgetKey());
}

const TovikParamTable* TovikClipRRectBuilder::paramTable() const {
  static const TovikParamTable table{
      "Clips its child to a rounded rectangle.",
      {tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "The corner radii; absent is square."),
       tovikParamSpec("clipBehavior", "String", "antiAlias", "How the edge is clipped.",
                      {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"})},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikClipRRectBuilder::build(const TovikParamsPtr& params,
                                              const quillon::ViewRef& child) const {
  const TovikValueReportFunction report = tovikReporter(*params);
  // The corners start at zero and change only if a borderRadius object is found, so a missing one
  // gives a plain rectangular clip.
  quillon::BorderRadius radius = quillon::BorderRadius::zero();
  if (auto object = tovikObjectParam(*params, "borderRadius", "BorderRadius", &report))
    radius = TovikValueParser::parseBorderRadius(*object);
  // The default word in this table is antiAlias, so an element without clipBehavior is clipped; a
  // document has to write none to switch that off.
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(*params, *paramTable(), "clipBehavior"));
  return quillon::makeView<quillon::ClipRRect>(radius, child, clip, params->getWidgetKey());
}

const TovikParamTable* TovikPlaceholderBuilder::paramTable() const {
  static const TovikParamTable table{
      "A crossed box standing in for a view still to come.",
      {tovikParamSpec("color", "Color", "0xFF455A64", "The colour of the lines."),
       tovikParamSpec("strokeWidth", "double", "2.0", "The width of the lines."),
       tovikParamSpec("fallbackWidth", "double", "400.0", "Width under a horizontally unbounded parent."),
       tovikParamSpec("fallbackHeight", "double", "400.0", "Height under a vertically unbounded parent.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikPlaceholderBuilder::build(const TovikParamsPtr& params,
                                                const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Held as the concrete type, since the fields below are set after construction; the conversion
  // to ViewRef happens at the return.
  auto view = std::make_shared<quillon::Placeholder>(child, params->getWidgetKey());
  // Without a readable colour the view keeps the one it was constructed with.
  if (auto color = params->getColor("color")) view->color = *color;
  view->strokeWidth = tovikTableGet<double>(*params, table, "strokeWidth");
  view->fallbackWidth = tovikTableGet<double>(*params, table, "fallbackWidth");
  view->fallbackHeight = tovikTableGet<double>(*params, table, "fallbackHeight");
  return view;
}

}  // namespace tovik::render
