/*
 * Builds views that size, scale or free a child relative to its parent or to its own natural size.
 * Sizes here are plain numbers, not lengths, so no length scope is needed. Builders with an
 * alignment read their other values first, then let tovikWithAlignment make the view in a callback
 * that captures by value, since a direction-aware alignment is resolved only when its builder view
 * is built. The others make their view straight away. The layout itself is left to the toolkit's
 * views.
 */
#include "render/builders/widgets/boxes/tovik_sizing_builders.h"

#include "quillon/layout/baseline_box.h"
#include "quillon/layout/intrinsic_box.h"
#include "quillon/layout/limited_box.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {

namespace {
}  // namespace

const TovikParamTable* TovikFractionallySizedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Sizes its child to a fraction of the space available.",
      {tovikParamSpec("widthFactor", "double?", std::nullopt, "Fraction of the parent's maximum width."),
       tovikParamSpec("heightFactor", "double?", std::nullopt, "Fraction of the parent's maximum height."),
       tovikParamSpec("alignment", "Alignment", "center", "Where the child sits.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikFractionallySizedBoxBuilder::build(const TovikParamsPtr& params,
                                                         const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // The factors are optional, so an absent one reaches the view as empty and not as 0 or 1. With a
  // parent at most 300 wide, a widthFactor of 0.5 asks for a child 150 wide.
  const auto widthFactor = tovikTableGet<std::optional<double>>(*params, table, "widthFactor");
  const auto heightFactor = tovikTableGet<std::optional<double>>(*params, table, "heightFactor");
  // Read here for the sized box inside the callback; a builder view added for the reading
  // direction carries no key, so the key is not used twice.
  const quillon::KeyRef key = params->getWidgetKey();
  // An absent alignment gives the empty geometry passed here, not the word in the table, so a new
  // default has to be set in both places.
  return tovikWithAlignment(tovikAlignmentParam(*params, "alignment", {}), [=](quillon::Alignment alignment) {
    return quillon::makeView<quillon::FractionallySizedBox>(widthFactor, heightFactor, child, alignment, key);
  });
}

const TovikParamTable* TovikAspectRatioBuilder::paramTable() const {
  static const TovikParamTable table{
      "Sizes its child to a width-to-height ratio.",
      {tovikParamSpec("aspectRatio", "double", "1.0", "Width divided by height.")},
      {{std::nullopt, false}}};
  return &table;
}

// The ratio is width over height: at 1.5 a width of 300 goes with a height of 200, and the table's
// default of 1.0 gives a square.
quillon::ViewRef TovikAspectRatioBuilder::build(const TovikParamsPtr& params,
                                                const quillon::ViewRef& child) const {
  return quillon::makeView<quillon::AspectRatio>(tovikTableGet<double>(*params, *paramTable(), "aspectRatio"),
                                                 child, params->getWidgetKey());
}

const TovikParamTable* TovikFittedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Scales and places its child to fit itself.",
      {tovikParamSpec("fit", "String", "contain", "How the child is scaled.",
                      {"fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"}),
       tovikParamSpec("alignment", "Alignment", "center", "Where the child sits."),
       tovikParamSpec("clipBehavior", "String", "none", "How an overflowing child is clipped.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

// Fit and clip are words in the document and become enums before the callback is made, so a view
// made later for a reading direction needs nothing but the alignment.
quillon::ViewRef TovikFittedBoxBuilder::build(const TovikParamsPtr& params,
                                              const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  const quillon::BoxFit fit =
      TovikValueParser::parseBoxFit(tovikTableGet<std::string>(*params, table, "fit"));
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(*params, table, "clipBehavior"));
  const quillon::KeyRef key = params->getWidgetKey();
  return tovikWithAlignment(tovikAlignmentParam(*params, "alignment", {}), [=](quillon::Alignment alignment) {
    return quillon::makeView<quillon::FittedBox>(fit, child, alignment, clip, key);
  });
}

// The Infinity defaults are text, like the other defaults, and are read back as doubles. They mean
// no limit, so an element with neither attribute leaves the child's size alone.
const TovikParamTable* TovikLimitedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Limits its child's size where the parent leaves it unbounded.",
      {tovikParamSpec("maxWidth", "double", "Infinity", "Width limit under an unbounded parent."),
       tovikParamSpec("maxHeight", "double", "Infinity", "Height limit under an unbounded parent.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikLimitedBoxBuilder::build(const TovikParamsPtr& params,
                                               const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // These limits count only on an unbounded axis: a maxWidth of 200 holds under a parent of
  // unlimited width but has no effect under one that is at most 500 wide.
  return quillon::makeView<quillon::LimitedBox>(child, tovikTableGet<double>(*params, table, "maxWidth"),
                                                tovikTableGet<double>(*params, table, "maxHeight"),
                                                params->getWidgetKey());
}

const TovikParamTable* TovikOverflowBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Gives its child other limits than its own, letting it overflow.",
      {tovikParamSpec("alignment", "Alignment", "center", "Where the child sits."),
       tovikParamSpec("minWidth", "double?", std::nullopt,
                      "The child's minimum width; absent keeps the parent's."),
       tovikParamSpec("maxWidth", "double?", std::nullopt,
                      "The child's maximum width; absent keeps the parent's."),
       tovikParamSpec("minHeight", "double?", std::nullopt,
                      "The child's minimum height; absent keeps the parent's."),
       tovikParamSpec("maxHeight", "double?", std::nullopt,
                      "The child's maximum height; absent keeps the parent's.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikOverflowBoxBuilder::build(const TovikParamsPtr& params,
                                                const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Each bound is kept optional, because empty keeps the parent's bound while a written 0 replaces
  // it. With a parent allowing 0 to 100 in width and just maxWidth 250 written, the child gets 0
  // to 250 and may overflow.
  quillon::RenderConstrainedOverflowBox::Bounds bounds;
  bounds.minWidth = tovikTableGet<std::optional<double>>(*params, table, "minWidth");
  bounds.maxWidth = tovikTableGet<std::optional<double>>(*params, table, "maxWidth");
  bounds.minHeight = tovikTableGet<std::optional<double>>(*params, table, "minHeight");
  bounds.maxHeight = tovikTableGet<std::optional<double>>(*params, table, "maxHeight");
  const quillon::KeyRef key = params->getWidgetKey();
  return tovikWithAlignment(tovikAlignmentParam(*params, "alignment", {}), [=](quillon::Alignment alignment) {
    return quillon::makeView<quillon::OverflowBox>(child, bounds, alignment, key);
  });
}

const TovikParamTable* TovikUnconstrainedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lays its child out without its parent's limits.",
      {tovikParamSpec("alignment", "Alignment", "center", "Where the child sits."),
       tovikParamSpec("constrainedAxis", "String?", std::nullopt,
                      "The one axis on which the limits still apply.", {"horizontal", "vertical"}),
       tovikParamSpec("clipBehavior", "String", "none", "How an overflowing child is clipped.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikUnconstrainedBoxBuilder::build(const TovikParamsPtr& params,
                                                     const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Stays empty when no axis is written, and then the child is freed on both. With horizontal, the
  // parent's width limits still apply and only the height is free.
  std::optional<quillon::Axis> axis;
  if (auto word = tovikTableGet<std::optional<std::string>>(*params, table, "constrainedAxis"))
    axis = TovikValueParser::parseAxis(*word);
  // The table's default is none, so an overflowing child shows outside the box unless the document
  // asks for a clip.
  const quillon::Clip clip =
      TovikValueParser::parseClip(tovikTableGet<std::string>(*params, table, "clipBehavior"));
  const quillon::KeyRef key = params->getWidgetKey();
  return tovikWithAlignment(tovikAlignmentParam(*params, "alignment", {}), [=](quillon::Alignment alignment) {
    return quillon::makeView<quillon::UnconstrainedBox>(child, alignment, axis, clip, key);
  });
}

const TovikParamTable* TovikIntrinsicWidthBuilder::paramTable() const {
  static const TovikParamTable table{
      "Sizes its child to the child's natural width.",
      {tovikParamSpec("stepWidth", "double?", std::nullopt, "Rounds the width up to a multiple of this."),
       tovikParamSpec("stepHeight", "double?", std::nullopt, "Rounds the height up to a multiple of this.")},
      {{std::nullopt, false}}};
  return &table;
}

// An absent step stays empty and means no rounding. A natural width of 120 with a stepWidth of 50
// becomes 150, while a width of exactly 150 stays as it is.
quillon::ViewRef TovikIntrinsicWidthBuilder::build(const TovikParamsPtr& params,
                                                   const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  return quillon::makeView<quillon::IntrinsicWidth>(
      child, tovikTableGet<std::optional<double>>(*params, table, "stepWidth"),
      tovikTableGet<std::optional<double>>(*params, table, "stepHeight"), params->getWidgetKey());
}

// The table has no rows because this form takes no steps, though its width counterpart takes one
// for each axis.
const TovikParamTable* TovikIntrinsicHeightBuilder::paramTable() const {
  static const TovikParamTable table{
      "Sizes its child to the child's natural height.", {}, {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikIntrinsicHeightBuilder::build(const TovikParamsPtr& params,
                                                    const quillon::ViewRef& child) const {
  return quillon::makeView<quillon::IntrinsicHeight>(child, params->getWidgetKey());
}

const TovikParamTable* TovikBaselineBuilder::paramTable() const {
  static const TovikParamTable table{
      "Places its child's baseline at a distance from its top.",
      {tovikParamSpec("baseline", "double", "0.0", "Distance from the top to the child's baseline."),
       tovikParamSpec("baselineType", "String", "alphabetic", "Which baseline of the child.",
                      {"alphabetic", "ideographic"})},
      {{std::nullopt, false}}};
  return &table;
}

// It is the child's baseline that is placed, not its top edge: with a baseline of 40 and a child
// whose own baseline lies 12 below its top, the child starts at 28.
quillon::ViewRef TovikBaselineBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Unlike the other builders here, this one puts a zero-size box in place of a missing child, so
  // the Baseline view has a child to measure.
  return quillon::makeView<quillon::Baseline>(
      tovikTableGet<double>(*params, table, "baseline"),
      TovikValueParser::parseTextBaseline(tovikTableGet<std::string>(*params, table, "baselineType")),
      tovikChildOrEmpty(child), params->getWidgetKey());
}

}  // namespace tovik::render
