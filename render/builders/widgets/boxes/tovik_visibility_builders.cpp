/*
 * Turns the attributes of three elements that hide or fade a child into toolkit views. Each
 * builder describes its attributes in a table, and its build method looks them up by name through
 * that same table before handing child and widget key to the view. The tables are function-local
 * statics, so build and any other caller of paramTable share one object per element.
 */
#include "render/builders/widgets/boxes/tovik_visibility_builders.h"

#include "quillon/layout/visibility.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

const TovikParamTable* TovikOffstageBuilder::paramTable() const {
  // Initialised on the first call and kept until the program ends, so the returned pointer stays
  // valid and callers don't own it. Later calls return the same address.
  static const TovikParamTable table{
      "Lays its child out without showing it.",
      {tovikParamSpec("offstage", "bool", "true", "Whether the child is hidden.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikOffstageBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  // The name given here has to match the name in the table above, since the value is looked up by
  // text and the compiler can't catch a mismatch. The child is passed on as it came, with no empty
  // box put in for a missing one.
  return quillon::makeView<quillon::Offstage>(tovikTableGet<bool>(*params, *paramTable(), "offstage"), child,
                                              params->getWidgetKey());
}

const TovikParamTable* TovikOpacityBuilder::paramTable() const {
  static const TovikParamTable table{
      "Paints its child partly transparent.",
      {tovikParamSpec("opacity", "double", "1.0", "0 is invisible, 1 fully opaque."),
       tovikParamSpec("alwaysIncludeSemantics", "bool", "false",
                      "Whether an invisible child is still described to assistive technology.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikOpacityBuilder::build(const TovikParamsPtr& params,
                                            const quillon::ViewRef& child) const {
  // Fetched once and used for both reads, so they go by the same entries.
  const TovikParamTable& table = *paramTable();
  // Read for its report only: the toolkit keeps no accessibility tree for it to change.
  (void)tovikTableGet<bool>(*params, table, "alwaysIncludeSemantics");
  // The number goes to the view as read, with no clamping to the 0 to 1 range here.
  return quillon::makeView<quillon::Opacity>(tovikTableGet<double>(*params, table, "opacity"), child,
                                             params->getWidgetKey());
}

const TovikParamTable* TovikVisibilityBuilder::paramTable() const {
  static const TovikParamTable table{
      "Shows or hides its child, optionally keeping its state, size and interactivity.",
      {tovikParamSpec("visible", "bool", "true", "Whether the child is shown."),
       tovikParamSpec("maintainSize", "bool", "false", "A hidden child keeps its space."),
       tovikParamSpec("maintainAnimation", "bool", "false", "A hidden child keeps animating."),
       tovikParamSpec("maintainState", "bool", "false", "A hidden child keeps its state."),
       tovikParamSpec("maintainInteractivity", "bool", "false", "A hidden child still takes pointer events."),
       tovikParamSpec("maintainSemantics", "bool", "false", "A hidden child is still described.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikVisibilityBuilder::build(const TovikParamsPtr& params,
                                               const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Made with make_shared rather than makeView because the six flags are set as fields after
  // construction. Unlike the other two builders, this one wraps the child in tovikChildOrEmpty
  // first.
  auto view = std::make_shared<quillon::Visibility>(tovikChildOrEmpty(child), params->getWidgetKey());
  view->visible = tovikTableGet<bool>(*params, table, "visible");
  // Each maintain flag is copied on its own, and no combination is checked or adjusted here:
  // maintainSize set without maintainState reaches the view exactly like that.
  view->maintainSize = tovikTableGet<bool>(*params, table, "maintainSize");
  view->maintainAnimation = tovikTableGet<bool>(*params, table, "maintainAnimation");
  view->maintainState = tovikTableGet<bool>(*params, table, "maintainState");
  view->maintainInteractivity = tovikTableGet<bool>(*params, table, "maintainInteractivity");
  view->maintainSemantics = tovikTableGet<bool>(*params, table, "maintainSemantics");
  return view;
}

}  // namespace tovik::render
