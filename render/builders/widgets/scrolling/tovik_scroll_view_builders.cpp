#include "render/builders/widgets/scrolling/tovik_scroll_view_builders.h"

#include "quillon/scrolling/page_view.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/scrolling/tovik_lazy_scroll_column.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/sliver_box_adapter.h"

namespace tovik::render {
namespace {

constexpr unsigned kPageRows =
    TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::clip | TovikScrollRow::physics;
constexpr unsigned kCustomRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::keyboardDismiss |
                                 TovikScrollRow::shrinkWrap | TovikScrollRow::clip | TovikScrollRow::physics;
constexpr unsigned kSingleRows = TovikScrollRow::direction | TovikScrollRow::reverse | TovikScrollRow::keyboardDismiss |
                                 TovikScrollRow::padding | TovikScrollRow::clip | TovikScrollRow::physics;

}  // namespace

quillon::ViewList tovikBuildSlivers(const std::vector<language::TovikElementPtr>& children) {
  quillon::ViewList slivers;
  TovikRegister& processRegister = TovikRegister::defaultRegister();
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    quillon::ViewRef built = buildWidgetFromTovikElement(child);
    if (!built) continue;
    if (!tovikElementIsSliver(*child, &processRegister)) built = quillon::makeView<SliverBoxAdapter>(built);
    slivers.push_back(std::move(built));
  }
  return slivers;
}

const TovikParamTable* TovikPageViewBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"Pages of its children, side by side, that scroll one at a time.",
                      tovikScrollRows(kPageRows, "horizontal"),
                      {{std::nullopt, false}}};
    t.params.push_back(tovikScrollParam("onPageChanged", "Function?", std::nullopt, "Called with `page`, the new page's index."));
    t.params.push_back(tovikScrollParam("pageSnapping", "bool", "true", "Whether a release settles on a whole page."));
    t.params.push_back(tovikScrollParam("padEnds", "bool", "true", "Whether the first and last pages may be centred; pages here fill the view, so it never moves them."));
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikPageViewBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  const TovikScrollAttributes a = tovikReadScrollAttributes(p, table, kPageRows);
  auto pages = std::make_shared<quillon::PageView>(
      quillon::SliverChildBuilderDelegate::fromList(tovikBuildChildren(children)), p.getWidgetKey());
  pages->scrollDirection = a.scrollDirection;
  pages->clipBehavior = a.clipBehavior;
  pages->reverse = a.reverse;
  pages->physics = a.physics;
  pages->pageSnapping = tovikTableGet<bool>(p, table, "pageSnapping");
  if (TovikNamedCall changed = tovikNamedCallback(p, "onPageChanged"))
    pages->onPageChanged = [changed](int page) { changed("page", language::TovikValue(std::int64_t(page))); };
  return pages;
}

const TovikParamTable* TovikCustomScrollViewBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"A scroll view of slivers; children that are not slivers are adapted.", tovikScrollRows(kCustomRows),
                      {{std::nullopt, false}}};
    for (TovikParamSpec& row : t.params)
      if (row.name == "physics") row.defaultValue = "always";
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikCustomScrollViewBuilder::build(const TovikParamsPtr& params,
                                                     const std::vector<language::TovikElementPtr>& children) const {
  const TovikScrollAttributes a = tovikReadScrollAttributes(*params, *paramTable(), kCustomRows, std::string("always"));
  auto view = std::make_shared<quillon::CustomScrollView>(tovikBuildSlivers(children), params->getWidgetKey());
  tovikApplyScrollAttributes(*view, a);
  return view;
}

const TovikParamTable* TovikSingleChildScrollViewBuilder::paramTable() const {
  static const TovikParamTable table{"Its one child, scrolling when longer than the space it has.", tovikScrollRows(kSingleRows),
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSingleChildScrollViewBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikScrollAttributes a = tovikReadScrollAttributes(*params, *paramTable(), kSingleRows);
  auto view = std::make_shared<quillon::SingleChildScrollView>(child, params->getWidgetKey());
  view->scrollDirection = a.scrollDirection;
  view->reverse = a.reverse;
  view->padding = a.padding;
  view->clipBehavior = a.clipBehavior;
  view->physics = a.physics;
  view->dismissKeyboardOnDrag = a.dismissKeyboardOnDrag;
  return view;
}

quillon::ViewRef TovikSingleChildScrollViewBuilder::buildFromChildElement(
    const TovikParamsPtr& params, const language::TovikElementPtr& child,
    TovikRegister& tovikRegister) const {
  const TovikScrollAttributes a = tovikReadScrollAttributes(*params, *paramTable(), kSingleRows);
  TovikRegister* registerPtr = &tovikRegister;
  std::weak_ptr<language::TovikElement> weakChild = child;
  auto whole = [this, params, weakChild, registerPtr]() -> quillon::ViewRef {
    const language::TovikElementPtr column = weakChild.lock();
    return build(params, column ? tovikBuildElementUncached(column, *registerPtr) : nullptr);
  };
  return tovikLazyScrollColumn(a, params->getWidgetKey(), child, tovikRegister, std::move(whole));
}

}  // namespace tovik::render
