/*
 * Builds boxes whose size comes from the document: a fixed box, its square, expand and shrink
 * forms, and a box with extra limits. Those that take lengths hand them to tovikWithLengths, whose
 * callback resolves them against a scope and makes the view. The callbacks capture by value, so
 * they do not depend on build's locals. The expand and shrink forms have constant sizes and skip
 * that step.
 */
#include "render/builders/widgets/boxes/tovik_sized_box_builders.h"

#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/values/lengths/tovik_with_lengths.h"

namespace tovik::render {
namespace {

// Describes a positional value: index 0 is set and no name, matching the TovikParamKey(0) that the
// square's build falls back to.
TovikParamSpec squareSideSpec() {
  TovikParamSpec spec;
  spec.index = 0;
  spec.type = "TovikLength?";
  spec.summary = "The side of the square when `dimension` is absent.";
  return spec;
}

}  // namespace

const TovikParamTable* TovikSizedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "A box of a fixed width and height.",
      {tovikParamSpec("width", "TovikLength?", std::nullopt,
                      "Width in pixels, percent of the parent or window units."),
       tovikParamSpec("height", "TovikLength?", std::nullopt,
                      "Height in pixels, percent of the parent or window units.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSizedBoxBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  const std::optional<TovikLength> width = tovikLengthParam(*params, "width");
  const std::optional<TovikLength> height = tovikLengthParam(*params, "height");
  tovikReportLengths(*params, {{"width", width}, {"height", height}});
  const quillon::KeyRef key = params->getWidgetKey();
  return tovikWithLengths({width, height}, [=](const TovikLengthScope& scope) {
    // The two lengths are resolved separately and stay optional, so one side can be set while the
    // other is left out.
    return quillon::makeView<quillon::SizedBox>(scope.width(width), scope.height(height), child, key);
  });
}

const TovikParamTable* TovikSizedBoxSquareBuilder::paramTable() const {
  static const TovikParamTable table{
      "A square box; a percentage is of the parent's width on both sides.",
      {squareSideSpec(), tovikParamSpec("dimension", "TovikLength?", std::nullopt, "The side of the square.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSizedBoxSquareBuilder::build(const TovikParamsPtr& params,
                                                   const quillon::ViewRef& child) const {
  // `dimension` when written, else the first positional value (`SizedBox.square 30`).
  const language::TovikParamKey source =
      (*params)["dimension"].isNone() ? language::TovikParamKey(0) : language::TovikParamKey("dimension");
  // The choice of source depends on whether dimension is written, not on whether it parses: an
  // unreadable dimension does not fall back to the positional value.
  const std::optional<TovikLength> dimension = tovikLengthParam(*params, source);
  // Uses the same key as the read, so a bad positional value is reported under index 0 and not
  // under dimension.
  tovikReportLengths(*params, {{source, dimension}});
  const quillon::KeyRef key = params->getWidgetKey();
  return tovikWithLengths({dimension}, [=](const TovikLengthScope& scope) {
    // Resolved once, against the width, and used for both sides. In a parent 200 wide and 80 high,
    // 50 percent asks for 100 by 100; resolving the height by itself would ask for 40 and lose the
    // square.
    const std::optional<double> side = scope.width(dimension);
    return quillon::makeView<quillon::SizedBox>(side, side, child, key);
  });
}

const TovikParamTable* TovikSizedBoxExpandBuilder::paramTable() const {
  static const TovikParamTable table{"A box as big as its parent allows.", {}, {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSizedBoxExpandBuilder::build(const TovikParamsPtr& params,
                                                   const quillon::ViewRef& child) const {
  // Infinity on both axes leaves the final size to the parent's maximum limits.
  return quillon::makeView<quillon::SizedBox>(quillon::kInfinity, quillon::kInfinity, child,
                                              params->getWidgetKey());
}

const TovikParamTable* TovikSizedBoxShrinkBuilder::paramTable() const {
  static const TovikParamTable table{"A box as small as its parent allows.", {}, {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSizedBoxShrinkBuilder::build(const TovikParamsPtr& params,
                                                   const quillon::ViewRef& child) const {
  // Zero is a given size, unlike an absent one, so the box goes down to the parent's minimum
  // limits.
  return quillon::makeView<quillon::SizedBox>(0.0, 0.0, child, params->getWidgetKey());
}

const TovikParamTable* TovikConstrainedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Adds size limits to those its parent gives.",
      {tovikParamSpec("constraints", "BoxConstraints?", std::nullopt, "The limits; bounds may be lengths.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikConstrainedBoxBuilder::build(const TovikParamsPtr& params,
                                                   const quillon::ViewRef& child) const {
  const auto constraints = tovikObjectParam(*params, "constraints", "BoxConstraints");
  const quillon::KeyRef key = params->getWidgetKey();
  // The bounds are parsed here just to choose the wrapper; the limits themselves are parsed in the
  // callback, where the scope is known.
  return tovikWithLengths(tovikConstraintsLengths(constraints), [=](const TovikLengthScope& scope) {
    // With no constraints object the view is still made, with default-constructed limits.
    quillon::BoxConstraints limits;
    if (constraints) {
      // Lives inside the callback because the object takes its address; a reporter local to build
      // might be gone by then.
      const TovikValueReportFunction report = tovikReporter(*params);
      limits =
          TovikValueParser::parseBoxConstraints(TovikValueObject(constraints->element(), &report), scope);
    }
    return quillon::makeView<quillon::ConstrainedBox>(limits, child, key);
  });
}

}  // namespace tovik::render
