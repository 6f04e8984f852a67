/*
 * Builds the two fixed-count grids, which differ only in where their items come from: a list of
 * children built beforehand, or a template run for an index. Both pass their delegate to gridOf,
 * which adds the layout, the key and the scroll attributes, and both take their declared
 * parameters from gridRows.
 */
#include "render/builders/widgets/scrolling/tovik_grid_builders.h"

#include "language/elements/tovik_single_child_element.h"
#include "quillon/scrolling/scroll_view.h"
#include "render/builders/widgets/scrolling/tovik_grid_layout.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"

namespace tovik::render {
namespace {

// The same mask selects the scroll rows that are declared and the attributes that are read, so the
// two cannot drift apart.
constexpr unsigned kGridRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::padding |
                               TovikScrollRow::shrinkWrap | TovikScrollRow::clip | TovikScrollRow::physics;

std::vector<TovikParamSpec> gridRows(bool withCount) {
  std::vector<TovikParamSpec> rows = tovikScrollRows(kGridRows);
  for (TovikParamSpec& row : tovikFixedGridRows()) rows.push_back(std::move(row));
  if (withCount) rows.push_back(tovikScrollParam("itemCount", "int?", std::nullopt, "How many items; none without it."));
  return rows;
}

quillon::ViewRef gridOf(quillon::SliverChildBuilderDelegate delegate, const TovikParams& params,
                        const TovikParamTable& table) {
  // The delegate is moved into the grid, while the spacing, count and aspect ratio are read afresh
  // from the parameters on each build.
  auto grid = std::make_shared<quillon::GridView>(std::move(delegate), tovikFixedGridDelegate(params, table),
                                                  params.getWidgetKey());
  tovikApplyScrollAttributes(*grid, tovikReadScrollAttributes(params, table, kGridRows));
  return grid;
}

}  // namespace

const TovikParamTable* TovikGridViewBuilder::paramTable() const {
  static const TovikParamTable table{"A scrolling grid of all its children, a fixed number across.", gridRows(false),
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikGridViewBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  return gridOf(quillon::SliverChildBuilderDelegate::fromList(tovikBuildChildren(children)), *params, *paramTable());
}

const TovikParamTable* TovikGridViewBuilderBuilder::paramTable() const {
  static const TovikParamTable table{
      "A scrolling grid that builds only the items in view, each from its item template with `index`.", gridRows(true),
      {{std::string("itemBuilder"), true}}};
  return &table;
}

quillon::ViewRef TovikGridViewBuilderBuilder::build(const TovikParamsPtr& params,
                                                    const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  language::TovikElementPtr slot = tovikGetChildById(children, "itemBuilder");
  // The kind is checked because the static cast further down is not: a slot of another kind would
  // be treated as a macro.
  if (!slot || slot->kind() != language::TovikElementKind::macros) return tovikEmptyBox();
  std::optional<std::int64_t> count = tovikTableGet<std::optional<std::int64_t>>(p, *paramTable(), "itemCount");
  // Without a count the result is an empty box, not a grid without end.
  if (!count) return tovikEmptyBox();
  // The limit is applied while the count is still 64 bits wide, before it is narrowed to int.
  if (*count > kTovikLazyItemLimit) count = tovikItemCount(p);
  auto item = std::static_pointer_cast<language::TovikMacrosElement>(slot);
  // A negative count becomes 0, so -3 gives a grid with no items.
  return gridOf(quillon::SliverChildBuilderDelegate{tovikTemplateItems(item), int(std::max<std::int64_t>(0, *count))}, p,
                *paramTable());
}

}  // namespace tovik::render
