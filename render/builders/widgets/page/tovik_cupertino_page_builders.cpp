#include "render/builders/widgets/page/tovik_cupertino_page_builders.h"

#include "quillon/cupertino/cupertino_navigation_bar.h"
#include "quillon/cupertino/cupertino_page_scaffold.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

const TovikParamTable* TovikCupertinoPageScaffoldBuilder::paramTable() const {
  static const TovikParamTable table{
      "The iOS-style page: a navigation bar over the content.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour behind the content."),
       tovikParamSpec("resizeToAvoidBottomInset", "bool", "true",
                      "Whether the content makes room for the keyboard.")},
      {{std::string("navigationBar"), false}, {std::string("child"), false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoPageScaffoldBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  language::TovikElementPtr content = tovikGetChildById(children, "child");
  if (!content) content = tovikFirstChildWithoutId(children);
  auto page = std::make_shared<quillon::CupertinoPageScaffold>(tovikBuildOrEmpty(content), p.getWidgetKey());
  // Only the iOS-style bar itself counts; a wrapped one is left out.
  quillon::ViewRef bar = tovikBuildSlot(children, "navigationBar");
  if (dynamic_cast<const quillon::CupertinoNavigationBar*>(bar.get())) page->navigationBar = bar;
  page->backgroundColor = p.getColor("backgroundColor");
  page->resizeToAvoidBottomInset = tovikTableGet<bool>(p, *paramTable(), "resizeToAvoidBottomInset");
  return page;
}

const TovikParamTable* TovikCupertinoNavigationBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The iOS-style bar at the top of a page: leading, middle and trailing views.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("automaticallyImplyLeading", "bool", "true",
                      "Whether it shows a back button when it has no leading view."),
       tovikParamSpec("automaticallyImplyMiddle", "bool", "true",
                      "Whether it shows the route's title when it has no middle view."),
       tovikParamSpec("previousPageTitle", "String?", std::nullopt, "Label of the back button.")},
      {{std::string("leading"), false}, {std::string("middle"), false}, {std::string("trailing"), false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoNavigationBarBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::CupertinoNavigationBar>(p.getWidgetKey());
  bar->leading = tovikBuildSlot(children, "leading");
  bar->middle = tovikBuildSlot(children, "middle");
  bar->trailing = tovikBuildSlot(children, "trailing");
  bar->backgroundColor = p.getColor("backgroundColor");
  bar->automaticallyImplyLeading = tovikTableGet<bool>(p, table, "automaticallyImplyLeading");
  bar->automaticallyImplyMiddle = tovikTableGet<bool>(p, table, "automaticallyImplyMiddle");
  bar->previousPageTitle = tovikTableGet<std::optional<std::string>>(p, table, "previousPageTitle");
  return bar;
}

}  // namespace tovik::render
