/*
 * Builds the views that write layout information into document variables, and describes their
 * attributes. Each build passes on the attributes unread, together with the child and the key; the
 * views do the measuring and writing later, during layout. Names and values are matched by
 * position alone, so the order of names given here must equal the order in which the matching
 * state publishes its values.
 */
#include "render/builders/widgets/publishers/tovik_layout_publisher_builders.h"

#include <initializer_list>
#include <string>

#include "render/builders/widgets/publishers/tovik_layout_publishers.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

namespace {

// The attributes as written, not their values: the variables themselves are written into.
TovikPublishedAttributes rawAttributes(const TovikParams& params, std::initializer_list<const char*> names) {
  // An attribute that was not written still gets an entry. Dropping it would shift the later ones:
  // without `minWidth`, the value for `maxWidth` must still be found at index 1.
  TovikPublishedAttributes attributes;
  for (const char* name : names) attributes.emplace_back(name, params[name]);
  return attributes;
}

// The type is "dynamic" because the attribute is a variable to write into, not a value to read.
TovikParamSpec variableSpec(const char* name, const char* summary) {
  return tovikNamedParam(name, "dynamic", summary);
}

// Shared by the three tables below, so the key is described in the same words in each.
const TovikParamSpec kKeySpec = tovikNamedParam("key", "String?", "The publisher's key; \"#name\" gives a global key.");

}  // namespace

quillon::ViewRef TovikLayoutBuilderBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // The order is that of ConstraintsPublisherState: index 0 receives the minimum width and index 3
  // the maximum height. A null child may pass, since that state shows an empty box in its place.
  return quillon::makeView<TovikConstraintsPublisher>(
      rawAttributes(*params, {"minWidth", "maxWidth", "minHeight", "maxHeight"}), child, params->getWidgetKey());
}

const TovikParamTable* TovikLayoutBuilderBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes the box constraints it is given into variables, and shows its child.",
      {
          variableSpec("minWidth", "A variable that receives the minimum width."),
          variableSpec("maxWidth", "A variable that receives the maximum width (may be infinite)."),
          variableSpec("minHeight", "A variable that receives the minimum height."),
          variableSpec("maxHeight", "A variable that receives the maximum height (may be infinite)."),
          kKeySpec,
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

quillon::ViewRef TovikOrientationBuilderBuilder::build(const TovikParamsPtr& params,
                                                       const quillon::ViewRef& child) const {
  // A single name, matching the one word that OrientationPublisherState publishes.
  return quillon::makeView<TovikOrientationPublisher>(rawAttributes(*params, {"orientation"}), child,
                                                      params->getWidgetKey());
}

const TovikParamTable* TovikOrientationBuilderBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes \"portrait\" or \"landscape\" for the room it is given, and shows its child.",
      {
          variableSpec("orientation", "A variable that receives \"portrait\" or \"landscape\"."),
          kKeySpec,
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

quillon::ViewRef TovikSliverLayoutBuilderBuilder::build(const TovikParamsPtr& params,
                                                        const quillon::ViewRef& child) const {
  // The sliver state returns its child as it is, with no box to fall back on, so a null child has
  // to stop here.
  if (!child) return nullptr;
  // The same order as in SliverConstraintsPublisherState: cross-axis extent, viewport extent,
  // scroll offset.
  return quillon::makeView<TovikSliverConstraintsPublisher>(
      rawAttributes(*params, {"crossAxisExtent", "viewportMainAxisExtent", "scrollOffset"}), child,
      params->getWidgetKey());
}

const TovikParamTable* TovikSliverLayoutBuilderBuilder::paramTable() const {
  // The child entry is flagged true here and false in the two box tables, in line with build
  // giving no view without a child.
  static const TovikParamTable table{
      "Publishes the sliver constraints it is given into variables, and shows its sliver child.",
      {
          variableSpec("crossAxisExtent", "A variable that receives the cross-axis extent."),
          variableSpec("viewportMainAxisExtent", "A variable that receives the viewport's main-axis extent."),
          variableSpec("scrollOffset", "A variable that receives the scroll offset."),
          kKeySpec,
      },
      {{std::nullopt, true}},
      false};
  return &table;
}

}  // namespace tovik::render
