/*
 * Makes sliver lists and grids in two ways. The plain builders build a view for each child element
 * up front and wrap the finished list in a delegate. The `.builder` ones keep an item template and
 * a count, and hand quillon a delegate that produces items from the template by index. These
 * return null when the template or the count is missing. Grid settings are read through the same
 * shared rows in both kinds of grid.
 */
#include "render/builders/widgets/slivers/tovik_sliver_list_builders.h"

#include <cmath>

#include "language/elements/tovik_single_child_element.h"
#include "quillon/scrolling/sliver_list_views.h"
#include "render/builders/widgets/scrolling/tovik_grid_layout.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// One item per child element; one that builds nothing keeps its place as an empty box.
quillon::ViewList eachChild(const std::vector<language::TovikElementPtr>& children) {
  quillon::ViewList views;
  for (const language::TovikElementPtr& child : children) {
    // A null element is dropped and takes no index, unlike an element that builds nothing.
    if (!child) continue;
    quillon::ViewRef built = buildWidgetFromTovikElement(child);
    // The empty box keeps later items at their index: if the second of three children fails, the
    // third is still item 2.
    views.push_back(built ? built : tovikEmptyBox());
  }
  return views;
}

// Lets only finite values above zero through. NaN, infinity, 0 and -3 come out as nullopt, so
// callers treat a useless size just like an absent one.
std::optional<double> positive(std::optional<double> value) {
  if (value && std::isfinite(*value) && *value > 0) return value;
  return std::nullopt;
}

// A single unnamed slot, shared by the tables of the two plain builders. Those tables copy it on
// their first call, so paramTable() must not be called before the globals of this file are
// initialised.
const std::vector<TovikChildSlot> kChildren = {{std::nullopt, false}};

}  // namespace

const TovikParamTable* TovikSliverListBuilder::paramTable() const {
  static const TovikParamTable table{"A sliver list of its children, one item each.", {}, kChildren};
  return &table;
}

quillon::ViewRef TovikSliverListBuilder::build(const TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<quillon::SliverList>(quillon::SliverChildBuilderDelegate::fromList(eachChild(children)),
                                                params->getWidgetKey());
}

const TovikParamTable* TovikSliverGridBuilder::paramTable() const {
  static const TovikParamTable table{"A sliver grid of its children, a fixed number across.", tovikFixedGridRows(), kChildren};
  return &table;
}

// The table that declares the grid rows is also the one the grid delegate is read from, so the two
// cannot drift apart.
quillon::ViewRef TovikSliverGridBuilder::build(const TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<quillon::SliverGrid>(quillon::SliverChildBuilderDelegate::fromList(eachChild(children)),
                                                tovikFixedGridDelegate(*params, *paramTable()), params->getWidgetKey());
}

const TovikParamTable* TovikSliverListBuilderBuilder::paramTable() const {
  static const TovikParamTable table{
      "A sliver list that builds only the items in view, each from its item template with `index`.",
      {tovikScrollParam("itemCount", "int?", std::nullopt, "How many items; nothing is built without it."),
       tovikScrollParam("itemExtent", "double?", std::nullopt, "The extent of every item along the axis (not with a separator).")},
      {{std::string("itemBuilder"), false}, {std::string("separatorBuilder"), false}}};
  return &table;
}

quillon::ViewRef TovikSliverListBuilderBuilder::build(const TovikParamsPtr& params,
                                                      const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  // The template is looked up among the children, not built here; the delegates below hold on to
  // it through tovikTemplateItems().
  std::shared_ptr<language::TovikMacrosElement> item = tovikItemTemplate(children);
  if (!item) return nullptr;
  const std::optional<std::int64_t> count = tovikItemCount(p);
  if (!count) return nullptr;
  // A separator takes precedence: this branch returns before the extent is read, so an item extent
  // has no effect on a list with separators.
  if (auto separator = tovikSeparatorTemplate(children))
    return quillon::makeView<quillon::SliverList>(
        quillon::SliverChildBuilderDelegate::separated(tovikTemplateItems(item), tovikTemplateItems(separator), int(*count)),
        p.getWidgetKey());
  quillon::SliverChildBuilderDelegate delegate{tovikTemplateItems(item), int(*count)};
  // Without a usable extent the code falls through to the plain list below, where no extent is
  // imposed on the items.
  if (std::optional<double> extent = p.getExtent())
    return quillon::makeView<quillon::SliverFixedExtentList>(std::move(delegate), *extent, p.getWidgetKey());
  return quillon::makeView<quillon::SliverList>(std::move(delegate), p.getWidgetKey());
}

const TovikParamTable* TovikSliverGridBuilderBuilder::paramTable() const {
  // The lambda lets the static table be put together in steps, once, on the first call.
  static const TovikParamTable table = [] {
    TovikParamTable t{"A sliver grid that builds only the items in view, each from its item template with `index`.",
                      {tovikScrollParam("itemCount", "int?", std::nullopt, "How many items; nothing is built without it."),
                       tovikScrollParam("maxCrossAxisExtent", "double?", std::nullopt,
                                        "The widest an item may be; as many across as that allows.")},
                      {{std::string("itemBuilder"), false}}};
    // The fixed-grid rows have to be in this table because build() passes it to
    // tovikFixedGridDelegate(), even when the grid is sized by a maximum item width.
    for (TovikParamSpec& row : tovikFixedGridRows()) t.params.push_back(std::move(row));
    t.params.push_back(tovikScrollParam("mainAxisExtent", "double?", std::nullopt,
                                        "The extent of every item along the axis; from the aspect ratio when absent."));
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikSliverGridBuilderBuilder::build(const TovikParamsPtr& params,
                                                      const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  std::shared_ptr<language::TovikMacrosElement> item = tovikItemTemplate(children);
  if (!item) return nullptr;
  const std::optional<std::int64_t> count = tovikItemCount(p);
  if (!count) return nullptr;
  // Worked out ahead of the branch since both kinds of grid take it. A value of 0 or below is
  // dropped and so leaves the item extent to the aspect ratio.
  const std::optional<double> mainExtent = positive(tovikTableGet<std::optional<double>>(p, table, "mainAxisExtent"));
  // Held by its base type, as the branches create different delegate classes.
  std::shared_ptr<const quillon::SliverGridDelegate> grid;
  // A usable maximum width decides the kind of grid and overrides the fixed number across. A
  // maxCrossAxisExtent of 0 counts as absent and leads to the fixed grid.
  if (auto maxCross = positive(tovikTableGet<std::optional<double>>(p, table, "maxCrossAxisExtent"))) {
    auto delegate = std::make_shared<quillon::SliverGridDelegateWithMaxCrossAxisExtent>(*maxCross);
    // This delegate is made just to read the spacings and the aspect ratio in the same way as the
    // fixed grid does; its number of items across is not used.
    const auto fixed = tovikFixedGridDelegate(p, table);
    delegate->mainAxisSpacing = fixed->mainAxisSpacing;
    delegate->crossAxisSpacing = fixed->crossAxisSpacing;
    delegate->childAspectRatio = fixed->childAspectRatio;
    delegate->mainAxisExtent = mainExtent;
    grid = delegate;
  } else {
    auto delegate = tovikFixedGridDelegate(p, table);
    delegate->mainAxisExtent = mainExtent;
    grid = delegate;
  }
  return quillon::makeView<quillon::SliverGrid>(quillon::SliverChildBuilderDelegate{tovikTemplateItems(item), int(*count)},
                                                grid, p.getWidgetKey());
}

}  // namespace tovik::render
