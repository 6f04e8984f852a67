/*
 * Turns list elements of a document into toolkit list views, either from children built up front
 * or from templates expanded by index. Each `build` reads the shared scroll attributes through its
 * parameter table, with a mask naming the ones to read, and both finish in `listOf` unless a
 * kept-visible item or a missing template leads elsewhere. The tables are made on first use and
 * shared by later calls.
 */
#include "render/builders/widgets/scrolling/tovik_list_builders.h"

#include "language/elements/tovik_single_child_element.h"
#include "quillon/scrolling/scroll_view.h"
#include "render/builders/widgets/scrolling/tovik_keep_visible_list_view.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"

namespace tovik::render {
namespace {

constexpr unsigned kStaticRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::padding |
                                 TovikScrollRow::shrinkWrap | TovikScrollRow::clip | TovikScrollRow::physics |
                                 TovikScrollRow::keyboardDismiss | TovikScrollRow::itemExtent;
// Without the `itemExtent` bit the attribute is never read for a separated list, so `listOf`
// passes on an empty extent and no single size is forced on both items and separators.
constexpr unsigned kSeparatedRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::keyboardDismiss |
                                    TovikScrollRow::padding | TovikScrollRow::shrinkWrap | TovikScrollRow::clip |
                                    TovikScrollRow::physics;
constexpr unsigned kLazyRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::padding |
                               TovikScrollRow::shrinkWrap | TovikScrollRow::clip | TovikScrollRow::physics |
                               TovikScrollRow::itemExtent;

// Sets `itemExtent` itself because `tovikApplyScrollAttributes` works on the general scroll view
// and leaves that field out.
std::shared_ptr<quillon::ListView> listOf(quillon::SliverChildBuilderDelegate delegate, const TovikScrollAttributes& a,
                                          quillon::KeyRef key) {
  auto list = std::make_shared<quillon::ListView>(std::move(delegate), std::move(key));
  tovikApplyScrollAttributes(*list, a);
  list->itemExtent = a.itemExtent;
  return list;
}

}  // namespace

const TovikParamTable* TovikStaticListViewBuilder::paramTable() const {
  static const TovikParamTable table{"A scrolling list of all its children, in order.", tovikScrollRows(kStaticRows),
                                     {{std::nullopt, false}}};
  return &table;
}

// The children are all built before the list exists, so the delegate only hands out finished views
// and the cost grows with the number of children, not with what is in view.
quillon::ViewRef TovikStaticListViewBuilder::build(const TovikParamsPtr& params,
                                                   const std::vector<language::TovikElementPtr>& children) const {
  const TovikScrollAttributes a = tovikReadScrollAttributes(*params, *paramTable(), kStaticRows);
  return listOf(quillon::SliverChildBuilderDelegate::fromList(tovikBuildChildren(children)), a, params->getWidgetKey());
}

const TovikParamTable* TovikListViewBuilder::paramTable() const {
  // The lambda runs once, on the first call, so that the two extra parameters can be appended
  // before the table becomes const.
  static const TovikParamTable table = [] {
    TovikParamTable t{"A scrolling list that builds only the items in view, each from its item template with `index`.",
                      tovikScrollRows(kStaticRows),
                      {{std::string("itemBuilder"), false}, {std::string("separatorBuilder"), false}}};
    t.params.push_back(tovikScrollParam("itemCount", "int?", std::nullopt,
                                        "How many items; without it the list is endless (none with a separator)."));
    t.params.push_back(tovikScrollParam("keepVisible", "int?", std::nullopt,
                                        "The item scrolled into view whenever this changes."));
    return t;
  }();
  return &table;
}

// The cases are tried in order: no item template gives an empty box, a separator template gives a
// separated list, a `keepVisible` value gives the view that follows it, and the rest is a plain
// lazy list. A separator therefore decides before `keepVisible` is looked at.
quillon::ViewRef TovikListViewBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  std::shared_ptr<language::TovikMacrosElement> item = tovikItemTemplate(children);
  if (!item) return tovikEmptyBox();
  const std::optional<std::int64_t> count = tovikItemCount(p);
  // A separated list needs a definite count, so an absent `itemCount` becomes 0 and the list is
  // empty.
  if (std::shared_ptr<language::TovikMacrosElement> separator = tovikSeparatorTemplate(children)) {
    const TovikScrollAttributes a = tovikReadScrollAttributes(p, *paramTable(), kSeparatedRows);
    return listOf(quillon::SliverChildBuilderDelegate::separated(tovikTemplateItems(item), tovikTemplateItems(separator),
                                                                 int(count.value_or(0))),
                  a, p.getWidgetKey());
  }
  const TovikScrollAttributes a = tovikReadScrollAttributes(p, *paramTable(), kLazyRows);
  if (auto kept = tovikTableGet<std::optional<std::int64_t>>(p, *paramTable(), "keepVisible"))
    return quillon::makeView<TovikKeepVisibleListView>(*kept, count, a, item, p.getWidgetKey());
  // An absent count has to stay empty here, as it means an endless list while 0 means no items.
  // The cast to int loses nothing, because `tovikItemCount` already capped the value at the
  // largest int.
  std::optional<int> itemCount;
  if (count) itemCount = int(*count);
  return listOf(quillon::SliverChildBuilderDelegate{tovikTemplateItems(item), itemCount}, a, p.getWidgetKey());
}

}  // namespace tovik::render
