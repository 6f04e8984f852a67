/*
 * Declares the layout attributes of a fixed-count grid and turns them into a toolkit delegate.
 * Values the grid could not lay out are replaced on the way, so the delegate gets a count from 1
 * to 1000, finite spacings of at least 0 and a positive, finite aspect ratio.
 */
#include "render/builders/widgets/scrolling/tovik_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

std::vector<TovikParamSpec> tovikFixedGridRows() {
  return {tovikScrollParam("crossAxisCount", "int", "2", "Items across the scroll axis; at least 1."),
          tovikScrollParam("mainAxisSpacing", "double", "0.0", "Space between items along the axis."),
          tovikScrollParam("crossAxisSpacing", "double", "0.0", "Space between items across the axis."),
          tovikScrollParam("childAspectRatio", "double", "1.0", "Cross-axis extent of an item over its main-axis extent.")};
}

double tovikGridAspectRatio(const TovikParams& params, const TovikParamTable& table) {
  const double ratio = tovikTableGet<double>(params, table, "childAspectRatio");
  // Infinity is refused along with zero, negative numbers and NaN. With a ratio of 2, an item 100
  // wide across the axis is 50 long along it.
  if (std::isfinite(ratio) && ratio > 0) return ratio;
  params.reportCoercion("childAspectRatio", language::TovikValue(ratio), "positive aspect ratio");
  return 1.0;
}

namespace {

// Unlike the aspect ratio, an unusable spacing is replaced without a report: -4, NaN and infinity
// all give 0.
double spacing(const TovikParams& params, const TovikParamTable& table, const char* name) {
  const double value = tovikTableGet<double>(params, table, name);
  return std::isfinite(value) && value > 0 ? value : 0.0;
}

}  // namespace

std::shared_ptr<quillon::SliverGridDelegateWithFixedCrossAxisCount> tovikFixedGridDelegate(const TovikParams& params,
                                                                                            const TovikParamTable& table) {
  // Clamping happens in 64 bits, so the cast to int below cannot overflow: 0 becomes 1 and 5000
  // becomes 1000.
  const std::int64_t count = std::clamp<std::int64_t>(tovikTableGet<std::int64_t>(params, table, "crossAxisCount"), 1, 1000);
  auto delegate = std::make_shared<quillon::SliverGridDelegateWithFixedCrossAxisCount>(int(count));
  delegate->mainAxisSpacing = spacing(params, table, "mainAxisSpacing");
  delegate->crossAxisSpacing = spacing(params, table, "crossAxisSpacing");
  delegate->childAspectRatio = tovikGridAspectRatio(params, table);
  return delegate;
}

}  // namespace tovik::render
