/*
 * Turns the params of implicitly animated elements into toolkit views that animate when their
 * values change. Most build methods work in two steps: they read the params at once into plain
 * values, then hand atBuild a closure that makes the view when the build context exists. The
 * closure resolves what depends on that moment, namely durations, alignments and decorations. The
 * param tables describe the same params in words, so a default changed in a build method has to be
 * changed in its table as well.
 */
#include "render/builders/widgets/animations/tovik_implicit_animation_builders.h"

#include <optional>
#include <string>
#include <variant>

#include "quillon/transitions/animated_container.h"
#include "quillon/transitions/animated_cross_fade.h"
#include "quillon/transitions/animated_opacity.h"
#include "quillon/transitions/animated_positioned.h"
#include "quillon/transitions/animated_scale.h"
#include "quillon/transitions/animated_size.h"
#include "quillon/transitions/animated_switcher.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/animations/tovik_implicit_timing.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

using quillon::CurveKind;

// Makes the view at its own build, when the motion setting and the reading direction are known.
quillon::ViewRef atBuild(std::function<quillon::ViewRef(quillon::BuildContext&)> make) {
  // The closure runs after the calling build method has returned, and again whenever the Builder
  // is built, so callers capture values and not references to the params.
  return quillon::makeView<quillon::Builder>(std::move(make));
}

// Works for any view with a curve and a duration. Only these two values are passed on, so a delay
// that was read can affect the view through them alone. Call it where the motion setting may be
// read, as the timing is resolved here.
template <class V>
void applyTiming(V& view, const TovikImplicitTiming& timing) {
  TovikCurvedDuration resolved = tovikResolveTiming(timing);
  view.curve = std::move(resolved.curve);
  view.duration = resolved.duration;
}

std::optional<TovikBoxDecoration> readDecoration(const TovikParams& p) {
  // Kept as a named local because the value object receives its address; it has to live until
  // parsing is done. The readers below do the same.
  const TovikValueReportFunction report = tovikReporter(p);
  const auto object = tovikObjectParam(p, "decoration", "BoxDecoration");
  if (!object) return std::nullopt;
  TovikDecoration parsed = TovikValueParser::parseDecoration(TovikValueObject(object->element(), &report));
  // A dashed border does not animate: the rest of the decoration does.
  if (auto* dashed = std::get_if<TovikDashedDecoration>(&parsed)) return dashed->inner;
  // The dashed case has returned above; std::get would throw for any alternative other than the
  // plain decoration.
  return std::get<TovikBoxDecoration>(parsed);
}

std::optional<quillon::EdgeInsets> readInsets(const TovikParams& p, const std::string& key) {
  const TovikValueReportFunction report = tovikReporter(p);
  const auto object = tovikObjectParam(p, key, "EdgeInsets");
  if (!object) return std::nullopt;
  return TovikValueParser::parseEdgeInsets(TovikValueObject(object->element(), &report));
}

std::optional<quillon::BoxConstraints> readConstraints(const TovikParams& p) {
  const TovikValueReportFunction report = tovikReporter(p);
  const auto object = tovikObjectParam(p, "constraints", "BoxConstraints");
  if (!object) return std::nullopt;
  return TovikValueParser::parseBoxConstraints(TovikValueObject(object->element(), &report));
}

// Keeps "not given" apart from a default, so the container can leave its view's alignment unset.
// AnimatedSize always needs one and calls tovikAlignmentParam directly.
std::optional<TovikAlignmentGeometry> readAlignment(const TovikParams& p, const std::string& key) {
  if (tovikParserValue(p, key).isNone()) return std::nullopt;
  return tovikAlignmentParam(p, key, {});
}

// The caller chooses what an absent word means: none for the container, hardEdge for AnimatedSize.
quillon::Clip readClip(const TovikParams& p, quillon::Clip absent) {
  const auto word = p.get<std::optional<std::string>>("clipBehavior");
  return word ? TovikValueParser::parseClip(*word) : absent;
}

TovikParamSpec durationRow() {
  return tovikNamedParam("duration", "Duration?", "The length of each animation; a number is milliseconds.", "300");
}
// The text is only the documented default and sets nothing. It has to agree with the CurveKind
// that the build method passes, as easeInOut does for the decorated box.
TovikParamSpec curveRow(const char* absent = "linear") {
  return tovikNamedParam("curve", "String?", "The curve of each animation.", absent);
}
TovikParamSpec delayRow() {
  return tovikNamedParam("delay", "Duration?", "A wait before each change moves; a number is milliseconds.");
}

}  // namespace

// Reads every param up front and leaves to the closure what needs the reading direction or the
// motion setting. Absent values stay empty optionals, so the view can tell "not given" from zero.
quillon::ViewRef TovikAnimatedContainerBuilder::build(const TovikParamsPtr& params,
                                                      const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikImplicitTiming timing = tovikReadImplicitTiming(p, CurveKind::linear, TovikDelayRead::read);
  const std::optional<quillon::Color> color = p.getColor("color");
  const auto width = p.get<std::optional<double>>("width");
  const auto height = p.get<std::optional<double>>("height");
  const auto padding = readInsets(p, "padding");
  const auto margin = readInsets(p, "margin");
  // The gradient's box comes from the width and height params alone: a width of 200 without a
  // height resolves it for 200 by 0, whatever size layout gives later.
  const auto decoration = readDecoration(p);
  const auto alignment = readAlignment(p, "alignment");
  const auto constraints = readConstraints(p);
  const quillon::Clip clip = readClip(p, quillon::Clip::none);
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext& context) {
    // One direction serves both the decoration and the alignment, whose values may be written
    // relative to the reading direction.
    const quillon::TextDirection direction = quillon::Directionality::of(context);
    auto view = std::make_shared<quillon::AnimatedContainer>(child, key);
    applyTiming(*view, timing);
    view->color = color;
    view->width = width;
    view->height = height;
    view->padding = padding;
    view->margin = margin;
    // A gradient is placed in the box the document sizes; the toolkit's container paints it there.
    if (decoration) view->decoration = decoration->resolve(quillon::Size(width.value_or(0), height.value_or(0)), direction);
    if (alignment) view->alignment = alignment->resolve(direction);
    view->constraints = constraints;
    view->clipBehavior = clip;
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedContainerBuilder::paramTable() const {
  // Built on the first call and kept for the program's life, so the returned pointer stays valid.
  // The other tables here work the same way.
  static const TovikParamTable table = tovikOneChildTable(
      "A container that animates its size, spacing, colour, decoration, alignment and constraints to new values.",
      {tovikNamedParam("color", "Color?", "Background colour; a decoration wins over it."),
       tovikNamedParam("width", "double?", "The width in pixels."),
       tovikNamedParam("height", "double?", "The height in pixels."),
       tovikNamedParam("padding", "EdgeInsets?", "Space inside the decoration."),
       tovikNamedParam("margin", "EdgeInsets?", "Space around the decoration."),
       tovikNamedParam("decoration", "Decoration?", "The box decoration."),
       tovikNamedParam("alignment", "Alignment?", "Where the child sits inside the box."),
       tovikNamedParam("constraints", "BoxConstraints?", "Extra size limits."),
       tovikNamedParam("clipBehavior", "String?", "How the contents are clipped.", "none"), durationRow(), curveRow(),
       delayRow()});
  return &table;
}

// Uses the same AnimatedContainer view as the container builder, but sets only its decoration and
// timing.
quillon::ViewRef TovikAnimatedDecoratedBoxBuilder::build(const TovikParamsPtr& params,
                                                         const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // This element takes no delay, so its table has no delay row, and its curve defaults to
  // easeInOut where the other timed builders use linear.
  const TovikImplicitTiming timing = tovikReadImplicitTiming(p, CurveKind::easeInOut, TovikDelayRead::ignored);
  // A missing decoration becomes an empty one, so the view always has a decoration to animate from
  // or to. The container leaves it unset instead.
  const TovikBoxDecoration decoration = readDecoration(p).value_or(TovikBoxDecoration{});
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext& context) {
    auto view = std::make_shared<quillon::AnimatedContainer>(child, key);
    applyTiming(*view, timing);
    // The element has no width or height param, so there is no document size to pass.
    view->decoration = decoration.resolve(quillon::Size(0, 0), quillon::Directionality::of(context));
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedDecoratedBoxBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "A box whose decoration animates to new values.",
      {tovikNamedParam("decoration", "Decoration?", "The box decoration."), durationRow(), curveRow("easeInOut")});
  return &table;
}

quillon::ViewRef TovikAnimatedOpacityBuilder::build(const TovikParamsPtr& params,
                                                    const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikImplicitTiming timing = tovikReadImplicitTiming(p, CurveKind::linear, TovikDelayRead::read);
  const double opacity = p.get<double>("opacity", 1.0);
  const quillon::KeyRef key = p.getWidgetKey();
  // The context itself is not used, but the timing still has to be resolved at the view's own
  // build.
  return atBuild([=](quillon::BuildContext&) {
    auto view = std::make_shared<quillon::AnimatedOpacity>(opacity, child, key);
    applyTiming(*view, timing);
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedOpacityBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Fades its child to a new opacity.",
      {tovikNamedParam("opacity", "double?", "From 0 (invisible) to 1.", "1.0"), durationRow(), curveRow(),
       delayRow()});
  return &table;
}

quillon::ViewRef TovikAnimatedPositionedBuilder::build(const TovikParamsPtr& params,
                                                       const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikImplicitTiming timing = tovikReadImplicitTiming(p, CurveKind::linear, TovikDelayRead::read);
  // Created directly and not through atBuild, because a Builder in between would separate the
  // positioned view from its stack. A null child is replaced by an empty view.
  auto view = std::make_shared<quillon::AnimatedPositioned>(tovikChildOrEmpty(child), p.getWidgetKey());
  // An absent edge or size stays empty, which is not the same as 0: a left of 0 is a position, no
  // left is no demand.
  view->left = p.get<std::optional<double>>("left");
  view->top = p.get<std::optional<double>>("top");
  view->right = p.get<std::optional<double>>("right");
  view->bottom = p.get<std::optional<double>>("bottom");
  view->width = p.get<std::optional<double>>("width");
  view->height = p.get<std::optional<double>>("height");
  // Parent data stands directly under the stack, so the timing is resolved now.
  applyTiming(*view, timing);
  return view;
}

const TovikParamTable* TovikAnimatedPositionedBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Places its child in a Stack and animates it to new edges and sizes.",
      {tovikNamedParam("left", "double?", "Distance from the stack's left edge."),
       tovikNamedParam("top", "double?", "Distance from the stack's top edge."),
       tovikNamedParam("right", "double?", "Distance from the stack's right edge."),
       tovikNamedParam("bottom", "double?", "Distance from the stack's bottom edge."),
       tovikNamedParam("width", "double?", "The child's width."), tovikNamedParam("height", "double?", "The child's height."),
       durationRow(), curveRow(), delayRow()});
  return &table;
}

quillon::ViewRef TovikAnimatedSizeBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikImplicitTiming timing = tovikReadImplicitTiming(p, CurveKind::linear, TovikDelayRead::read);
  // An absent alignment means center, so the optional reader is not needed here.
  const TovikAlignmentGeometry alignment = tovikAlignmentParam(p, "alignment", {quillon::Alignment::center()});
  const quillon::Clip clip = readClip(p, quillon::Clip::hardEdge);
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext& context) {
    auto view = std::make_shared<quillon::AnimatedSize>(child, key);
    applyTiming(*view, timing);
    // The alignment is kept unresolved until now because a start or end side depends on the
    // reading direction around this view.
    view->alignment = alignment.resolve(quillon::Directionality::of(context));
    view->clipBehavior = clip;
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedSizeBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Animates its own size to follow its child's.",
      {tovikNamedParam("alignment", "Alignment?", "Where the child sits while the size moves.", "center"),
       tovikNamedParam("clipBehavior", "String?", "How the child is clipped.", "hardEdge"), durationRow(), curveRow(),
       delayRow()});
  return &table;
}

quillon::ViewRef TovikAnimatedSwitcherBuilder::build(const TovikParamsPtr& params,
                                                     const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // Only the duration comes from the shared timing params. The incoming and outgoing child have a
  // curve each, so neither the single curve nor a delay is read.
  const auto duration = tovikImplicitDuration(p);
  const quillon::CurveRef switchIn = tovikCurveParam(p, "switchInCurve", CurveKind::linear);
  const quillon::CurveRef switchOut = tovikCurveParam(p, "switchOutCurve", CurveKind::linear);
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext&) {
    auto view = std::make_shared<quillon::AnimatedSwitcher>(child, key);
    // Evaluated inside the closure, so the motion setting is consulted at each build and not fixed
    // when the params are read.
    view->duration = tovikMotionDuration(duration);
    view->switchInCurve = switchIn;
    view->switchOutCurve = switchOut;
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedSwitcherBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Cross-fades to a child of another kind or key.",
      {durationRow(), tovikNamedParam("switchInCurve", "String?", "The curve of the incoming child.", "linear"),
       tovikNamedParam("switchOutCurve", "String?", "The curve of the outgoing child.", "linear")});
  return &table;
}

// Receives the child elements instead of one built view, since it has to pick two of them by slot
// name. Both are built here, before the closure is made, so a rebuild of the Builder reuses the
// same two views.
quillon::ViewRef TovikAnimatedCrossFadeBuilder::build(const TovikParamsPtr& params,
                                                      const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  // Captures the children by reference, which is fine because it is called only within this
  // method. A missing slot gives an empty view, so the cross-fade always has two sides.
  auto slot = [&children](const char* name) {
    language::TovikElementPtr element = tovikGetChildById(children, name);
    quillon::ViewRef view = element ? buildWidgetFromTovikElement(element) : nullptr;
    return tovikChildOrEmpty(view);
  };
  const quillon::ViewRef first = slot("first");
  const quillon::ViewRef second = slot("second");
  const auto state = p.get<std::optional<std::string>>("crossFadeState");
  // Comparing an empty optional with the text gives false, so an absent state shows the first
  // child. The match is exact: "ShowSecond" shows the first as well.
  const quillon::CrossFadeState shown =
      state == "showSecond" ? quillon::CrossFadeState::showSecond : quillon::CrossFadeState::showFirst;
  const TovikAlignmentGeometry alignment = tovikAlignmentParam(p, "alignment", {quillon::Alignment::topCenter()});
  const quillon::CurveRef firstCurve = tovikCurveParam(p, "firstCurve", CurveKind::linear);
  const quillon::CurveRef secondCurve = tovikCurveParam(p, "secondCurve", CurveKind::linear);
  const auto duration = tovikImplicitDuration(p);
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext& context) {
    auto view = std::make_shared<quillon::AnimatedCrossFade>(first, second, shown, key);
    view->duration = tovikMotionDuration(duration);
    view->firstCurve = firstCurve;
    view->secondCurve = secondCurve;
    view->alignment = alignment.resolve(quillon::Directionality::of(context));
    return quillon::ViewRef(view);
  });
}

const TovikParamTable* TovikAnimatedCrossFadeBuilder::paramTable() const {
  // Spelled out in full because the children come through two named slots. Those names must match
  // the ones build looks up.
  static const TovikParamTable table{
      "Cross-fades between the children of the slots first and second.",
      {tovikNamedParam("crossFadeState", "String?", "showSecond shows the second child; anything else the first.",
                       "showFirst", {"showFirst", "showSecond"}),
       tovikNamedParam("alignment", "Alignment?", "Where the children sit while the size moves.", "topCenter"),
       tovikNamedParam("firstCurve", "String?", "The curve of the first child's fade.", "linear"),
       tovikNamedParam("secondCurve", "String?", "The curve of the second child's fade.", "linear"), durationRow(),
       tovikKeyParam()},
      {{std::string("first"), false}, {std::string("second"), false}},
      false};
  return &table;
}

// Wraps the child in up to two views, scale inside and opacity outside, and only for the params
// that are given.
quillon::ViewRef TovikAnimationBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const auto scale = p.get<std::optional<double>>("scale");
  const auto opacity = p.get<std::optional<double>>("opacity");
  // With nothing to animate the child is returned as it is, without a Builder around it.
  if (!scale && !opacity) return child;
  const auto duration = tovikImplicitDuration(p);
  const quillon::KeyRef key = p.getWidgetKey();
  return atBuild([=](quillon::BuildContext&) {
    // Starts from the captured child at each build, so repeated builds do not stack one wrapper on
    // another.
    quillon::ViewRef shown = child;
    // The outermost view carries the key, so a global key stands on one view only.
    if (scale) {
      // With a scale of 1.2 and an opacity of 0.5 the scale view gets no key and the opacity view
      // carries it; with the scale alone, the scale view is outermost and takes the key.
      auto view = std::make_shared<quillon::AnimatedScale>(*scale, shown, quillon::Alignment::center(),
                                                           opacity ? nullptr : key);
      // Only the duration is set, so the view keeps its own default curve; the table accordingly
      // lists no curve.
      view->duration = tovikMotionDuration(duration);
      shown = view;
    }
    if (opacity) {
      auto view = std::make_shared<quillon::AnimatedOpacity>(*opacity, shown, key);
      view->duration = tovikMotionDuration(duration);
      shown = view;
    }
    return shown;
  });
}

const TovikParamTable* TovikAnimationBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Animates its child's scale and opacity to new values.",
      {tovikNamedParam("scale", "double?", "The child's scale."),
       tovikNamedParam("opacity", "double?", "The child's opacity."), durationRow()});
  return &table;
}

}  // namespace tovik::render
