/*
 * Turns one document element into a Container view. Values that need neither the parent's size nor
 * the reading direction are read once at the top of build; padding, margin and constraints are
 * parsed later, inside a length scope, because they may hold percentages. Two callbacks nest: the
 * outer one receives the scope, the inner one the resolved alignment. Both hold copies of what
 * they use, not references to build's locals.
 */
#include "render/builders/widgets/boxes/tovik_container_builder.h"

#include "quillon/layout/container.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/lengths/tovik_with_lengths.h"

namespace tovik::render {

// The table is a function-local static: it is built on the first call, and the returned pointer
// stays valid afterwards, so callers must not delete it.
const TovikParamTable* TovikContainerBuilder::paramTable() const {
  static const TovikParamTable table{
      "A box with size, margin, padding, decoration, alignment and constraints around its child.",
      {
          tovikParamSpec("width", "TovikLength?", std::nullopt,
                         "Width in pixels, percent of the parent or window units."),
          tovikParamSpec("height", "TovikLength?", std::nullopt,
                         "Height in pixels, percent of the parent or window units."),
          tovikParamSpec("decoration", "Decoration?", std::nullopt,
                         "Background, border, radius, shadows, gradient and image."),
          tovikParamSpec("color", "Color?", std::nullopt,
                         "Background colour; ignored when a decoration is given."),
          tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Space inside the decoration."),
          tovikParamSpec("margin", "EdgeInsets?", std::nullopt, "Space around the decoration."),
          tovikParamSpec("alignment", "Alignment?", std::nullopt, "Where the child sits inside the box."),
          tovikParamSpec("clipBehavior", "String", "none",
                         "How the contents are clipped to the decoration's shape.",
                         {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
          tovikParamSpec("constraints", "BoxConstraints?", std::nullopt,
                         "Extra size limits; bounds may be lengths."),
      },
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikContainerBuilder::build(const TovikParamsPtr& params,
                                              const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  const std::optional<TovikLength> width = tovikLengthParam(p, "width");
  const std::optional<TovikLength> height = tovikLengthParam(p, "height");
  // tovikLengthParam stays silent on a value it cannot read, so both results are passed on here to
  // be reported.
  tovikReportLengths(p, {{"width", width}, {"height", height}});

  // No reporter is handed over for these objects: they are copied into the callbacks, where a
  // pointer to a reporter local to build could dangle.
  const auto padding = tovikObjectParam(p, "padding", "EdgeInsets");
  const auto margin = tovikObjectParam(p, "margin", "EdgeInsets");
  const auto constraints = tovikObjectParam(p, "constraints", "BoxConstraints");
  const auto decorationObject = tovikObjectParam(p, "decoration", "BoxDecoration");

  // Gathers the lengths that can affect the view, absent ones included, so that tovikWithLengths
  // can choose its wrapper; a new length attribute has to be added here as well.
  std::vector<std::optional<TovikLength>> lengths{width, height};
  for (const TovikLength& length : TovikValueParser::edgeInsetsLengths(padding)) lengths.emplace_back(length);
  for (const TovikLength& length : TovikValueParser::edgeInsetsLengths(margin)) lengths.emplace_back(length);
  for (const auto& length : tovikConstraintsLengths(constraints)) lengths.push_back(length);

  const TovikValueReportFunction report = tovikReporter(p);
  quillon::DecorationRef decoration;
  if (decorationObject) {
    // Parsed once, without a length scope; the views that make produces then share this painter.
    decoration = std::make_shared<TovikDecorationPainter>(
        TovikValueParser::parseDecoration(TovikValueObject(decorationObject->element(), &report)));
  }
  // With a decoration the colour is not read at all.
  const std::optional<quillon::Color> color = decoration ? std::nullopt : p.getColor("color");
  std::optional<TovikAlignmentGeometry> alignment;
  // An empty optional means that no alignment was written. It is kept apart from a default
  // alignment so that the container's own alignment stays unset.
  if (!tovikParserValue(p, "alignment").isNone()) alignment = tovikAlignmentParam(p, "alignment", {});
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(p, table, "clipBehavior"));
  const quillon::KeyRef key = p.getWidgetKey();

  return tovikWithLengths(lengths, [=](const TovikLengthScope& scope) {
    // Kept by value: a direction-aware alignment makes the view later, at its own build.
    auto make = [=](std::optional<quillon::Alignment> resolved) {
      // Built afresh on each call, since the objects below take its address and it has to live
      // until their parsing ends.
      const TovikValueReportFunction scopedReport = tovikReporter(*params);
      auto view = std::make_shared<quillon::Container>(child, key);
      view->width = scope.width(width);
      view->height = scope.height(height);
      view->decoration = decoration;
      view->color = color;
      view->alignment = resolved;
      view->clipBehavior = clip;
      if (padding)
        view->padding =
            TovikValueParser::parseEdgeInsets(TovikValueObject(padding->element(), &scopedReport), scope);
      if (margin)
        view->margin =
            TovikValueParser::parseEdgeInsets(TovikValueObject(margin->element(), &scopedReport), scope);
      if (constraints) {
        view->constraints = TovikValueParser::parseBoxConstraints(
            TovikValueObject(constraints->element(), &scopedReport), scope);
      }
      return quillon::ViewRef(view);
    };
    // Without an alignment there is no direction to resolve, so the view is made directly, with no
    // builder view around it.
    if (!alignment) return make(std::nullopt);
    return tovikWithAlignment(*alignment, [make](quillon::Alignment resolved) { return make(resolved); });
  });
}

}  // namespace tovik::render
