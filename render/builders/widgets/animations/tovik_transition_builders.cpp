/*
 * Builds transition views driven by a constant, a hero for flights between routes, and a switcher
 * that shows one of several children. The one-child builders receive a child that is already
 * built, read their attributes, and hand value, child and widget key to the view. The switcher
 * receives elements instead and builds just the one it picks. The parameter tables describe the
 * same attributes and defaults that the build methods read, so the two must be changed together.
 */
#include "render/builders/widgets/animations/tovik_transition_builders.h"

#include <memory>
#include <optional>
#include <string>

#include "quillon/navigation/hero.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/transitions/rotation_transition.h"
#include "quillon/transitions/scale_transition.h"
#include "quillon/transitions/slide_transition.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

// The transition views take an animation, not a plain value. This wraps the value in one that is
// stopped for good, so no controller or ticker is needed, and a new value arrives only with a
// rebuilt view.
template <class T>
quillon::AnimationRef<T> fixed(T value) {
  return std::make_shared<quillon::AlwaysStoppedAnimation<T>>(std::move(value));
}

// Only absolute alignments are meant here; a direction-aware one is read left to right.
quillon::Alignment absoluteAlignment(const TovikParams& p) {
  // A missing alignment falls back to the centre. Resolving here, without a build context, is what
  // lets the callers construct their view directly.
  return tovikAlignmentParam(p, "alignment", {quillon::Alignment::center()}).resolve(quillon::TextDirection::ltr);
}

}  // namespace

// A missing opacity counts as 1.0, which leaves the child fully visible.
quillon::ViewRef TovikFadeTransitionBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<quillon::FadeTransition>(fixed(params->get<double>("opacity", 1.0)), child,
                                                   params->getWidgetKey());
}

const TovikParamTable* TovikFadeTransitionBuilder::paramTable() const {
  // The table is a function-local static: it is built on the first call, and the returned pointer
  // stays valid for later calls, so callers need not copy or free it.
  static const TovikParamTable table =
      tovikOneChildTable("Shows its child at a fixed opacity.", {tovikNamedParam("opacity", "double?", "0 to 1.", "1.0")});
  return &table;
}

quillon::ViewRef TovikScaleTransitionBuilder::build(const TovikParamsPtr& params,
                                                    const quillon::ViewRef& child) const {
  return std::make_shared<quillon::ScaleTransition>(fixed(params->get<double>("scale", 1.0)), child,
                                                    absoluteAlignment(*params), params->getWidgetKey());
}

const TovikParamTable* TovikScaleTransitionBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Shows its child at a fixed scale.",
      {tovikNamedParam("scale", "double?", "The scale factor.", "1.0"),
       tovikNamedParam("alignment", "Alignment?", "The point that stays in place.", "center")});
  return &table;
}

quillon::ViewRef TovikSlideTransitionBuilder::build(const TovikParamsPtr& params,
                                                    const quillon::ViewRef& child) const {
  // The offset is in fractions of the child's size, not pixels: x = 0.5 moves a child 200 wide by
  // 100 to the right. Each axis defaults to 0.0 on its own, so giving just one shifts along that
  // axis alone.
  const quillon::Offset offset(params->get<double>("x", 0.0), params->get<double>("y", 0.0));
  return std::make_shared<quillon::SlideTransition>(fixed(offset), child, params->getWidgetKey());
}

const TovikParamTable* TovikSlideTransitionBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Shifts its child by fractions of its own size.",
      {tovikNamedParam("x", "double?", "The shift as a fraction of the child's width.", "0.0"),
       tovikNamedParam("y", "double?", "The shift as a fraction of the child's height.", "0.0")});
  return &table;
}

quillon::ViewRef TovikRotationTransitionBuilder::build(const TovikParamsPtr& params,
                                                       const quillon::ViewRef& child) const {
  // Turns are not degrees or radians: 0.25 is a quarter turn, 90 degrees clockwise, about the
  // resolved alignment point.
  return std::make_shared<quillon::RotationTransition>(fixed(params->get<double>("turns", 0.0)), child,
                                                       absoluteAlignment(*params), params->getWidgetKey());
}

const TovikParamTable* TovikRotationTransitionBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Turns its child by a fixed number of clockwise turns.",
      {tovikNamedParam("turns", "double?", "Full turns, clockwise.", "0.0"),
       tovikNamedParam("alignment", "Alignment?", "The point it turns about.", "center")});
  return &table;
}

quillon::ViewRef TovikHeroBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // The positional value is read first and serves as the default of the named one, so `tag` wins
  // when both are given.
  std::string tag = p.get<std::string>("tag", p.get<std::string>(0, std::string()));
  // A missing child is replaced by an empty box before it reaches the hero, unlike in the
  // transitions above, which pass the child on as received.
  return std::make_shared<quillon::Hero>(std::move(tag), tovikChildOrEmpty(child), p.getWidgetKey());
}

const TovikParamTable* TovikHeroBuilder::paramTable() const {
  static const TovikParamTable table{
      "Flies its child to the hero of the same tag on the next route.",
      {tovikPositionalParam(0, "String?", "The tag, when tag is not given."),
       tovikNamedParam("tag", "String?", "Heroes with the same tag on two routes fly from one to the other.", "\"\""),
       tovikKeyParam()},
      {{std::nullopt, false}},
      false};
  return &table;
}

// Compares the ids of the children in order with the positional value and stops at the first
// match, so of two children with the same id the earlier one is shown. With ids "a", "b", "b" and
// the value "b", the second child is built and the third is not looked at.
quillon::ViewRef TovikSwitcherBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  if (children.empty()) return nullptr;
  const language::TovikValue chosen = params->get<language::TovikValue>(0);
  // The first child is the fallback, kept when no id matches. The empty check above must come
  // before this, since front() on an empty vector is undefined.
  language::TovikElementPtr shown = children.front();
  for (const language::TovikElementPtr& child : children) {
    // The raw `id`: a mounted element keeps it among its parameters, an unmounted one among its raw values.
    const language::TovikValue* id = child->params.find("id");
    if (!id && !child->mounted) id = child->rawParams().find(language::TovikParamKey("id"));
    // An absent value selects nothing by id, so the fallback stays even if a child carries an id
    // that is itself none.
    if (id && !chosen.isNone() && *id == chosen) {
      shown = child;
      break;
    }
  }
  return buildWidgetFromTovikElement(shown);
}

const TovikParamTable* TovikSwitcherBuilder::paramTable() const {
  static const TovikParamTable table{
      "Shows the child whose id equals the value, else the first child.",
      {tovikPositionalParam(0, "dynamic", "The id of the child to show.")},
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
