/*
 * Combines several slivers into one, either in sequence along the scroll axis or side by side
 * across it. Both builders turn child elements into views with tovikBuildSlivers(). The
 * side-by-side one also reads each child's own attributes to work out its share of the width, and
 * keeps the views and the shares in two lists matched by position.
 */
#include "render/builders/widgets/slivers/tovik_sliver_group_builders.h"

#include <cmath>

#include "quillon/slivers/sliver_views.h"
#include "render/builders/widgets/scrolling/tovik_scroll_view_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

// A value written as a number in the document; expressions and variables are not.
std::optional<double> literalNumber(const language::TovikElement& element, const std::string& name) {
  const language::TovikValue* raw = element.params.find(name);
  if (!raw || !raw->isNumber()) return std::nullopt;
  return raw->isInt() ? double(raw->asInt()) : raw->asReal();
}

// How a child shares the cross axis, by its own attributes.
quillon::SliverCrossAxisShare shareOf(const language::TovikElement& child) {
  // A fixed extent wins over a flex when both are written. A negative or non-finite extent becomes
  // 0.
  if (auto extent = literalNumber(child, "crossAxisExtent")) return {0, std::isfinite(*extent) ? std::max(0.0, *extent) : 0.0};
  // The clamp comes before the conversion because turning a double outside the range of int into
  // an int is undefined. The fraction is cut off: 2.7 gives 2, 0.3 gives 1 and 5e9 gives 1000000.
  // A non-finite flex falls through to the default share.
  if (auto flex = literalNumber(child, "crossAxisFlex"))
    if (std::isfinite(*flex)) return {std::max(1, int(std::clamp(*flex, 1.0, 1e6))), 0.0};
  return {};
}

}  // namespace

const TovikParamTable* TovikSliverMainAxisGroupBuilder::paramTable() const {
  static const TovikParamTable table{"Slivers one after another along the scroll axis, as one sliver.", {},
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSliverMainAxisGroupBuilder::build(const TovikParamsPtr& params,
                                                        const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<quillon::SliverMainAxisGroup>(tovikBuildSlivers(children), params->getWidgetKey());
}

const TovikParamTable* TovikSliverCrossAxisGroupBuilder::paramTable() const {
  static const TovikParamTable table{
      "Slivers side by side across the scroll axis; a child's own crossAxisExtent or crossAxisFlex says its share.", {},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSliverCrossAxisGroupBuilder::build(const TovikParamsPtr& params,
                                                         const std::vector<language::TovikElementPtr>& children) const {
  quillon::ViewList slivers;
  std::vector<quillon::SliverCrossAxisShare> shares;
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    // Children are built one at a time so that each view can be tied to its element; building them
    // all at once would lose track of which child produced nothing.
    std::vector<language::TovikElementPtr> one{child};
    quillon::ViewList built = tovikBuildSlivers(one);
    if (built.empty()) continue;
    // View and share are pushed together or not at all, so entry i of one list belongs to entry i
    // of the other.
    slivers.push_back(built.front());
    shares.push_back(shareOf(*child));
  }
  return quillon::makeView<quillon::SliverCrossAxisGroup>(std::move(slivers), std::move(shares), params->getWidgetKey());
}

}  // namespace tovik::render
