/*
 * Builds the controller, the tab row and the pages as three separate views. Each builder reads its
 * settings with the help of its own static table, and the row and the pages turn their child
 * elements into views through the same helper. Neither of them is handed the controller here. The
 * number of tabs comes from the `length` attribute and is not counted from the children.
 */
#include "render/builders/widgets/page/tovik_tab_builders.h"

#include "quillon/material/tab_bar.h"
#include "quillon/material/tab_bar_view.h"
#include "quillon/material/tab_controller.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// Position matters, since the n-th view is the n-th tab or page. A child that builds to nothing
// still takes its place as a zero-size box: of three children whose second gives no view, the
// third stays at index 2. A null entry is skipped and takes no place.
quillon::ViewList eachChildOnItsOwn(const std::vector<language::TovikElementPtr>& children) {
  quillon::ViewList views;
  for (const language::TovikElementPtr& child : children)
    if (child) views.push_back(tovikBuildOrEmpty(child));
  return views;
}

}  // namespace

const TovikParamTable* TovikDefaultTabControllerBuilder::paramTable() const {
  static const TovikParamTable table{
      "Keeps the selected tab for the tab bar and tab pages below it.",
      {tovikParamSpec("length", "int", "0", "Number of tabs."),
       tovikParamSpec("initialIndex", "int", "0", "Position of the tab selected at first.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikDefaultTabControllerBuilder::build(const TovikParamsPtr& params,
                                                         const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Whole numbers are read as 64-bit and narrowed to the int the controller takes. With neither
  // attribute given, the table's defaults make a controller of length 0 starting at index 0.
  return std::make_shared<quillon::DefaultTabController>(
      int(tovikTableGet<std::int64_t>(p, table, "length")), tovikChildOrEmpty(child),
      int(tovikTableGet<std::int64_t>(p, table, "initialIndex")), p.getWidgetKey());
}

const TovikParamTable* TovikTabBarBuilder::paramTable() const {
  // The words listed for `tabAlignment` are matched one by one in build(), so a new word needs a
  // branch there as well.
  static const TovikParamTable table{
      "The material-style row of tabs; every child is one tab.",
      {tovikParamSpec("isScrollable", "bool", "false",
                      "Whether the tabs scroll sideways at their own widths."),
       tovikParamSpec("indicatorColor", "Color?", std::nullopt, "Colour of the line under the selected tab."),
       tovikParamSpec("indicatorWeight", "double", "2.0", "Thickness of that line."),
       tovikParamSpec("labelColor", "Color?", std::nullopt, "Colour of the selected tab."),
       tovikParamSpec("unselectedLabelColor", "Color?", std::nullopt, "Colour of the other tabs."),
       tovikParamSpec("dividerColor", "Color?", std::nullopt, "Colour of the line under the bar."),
       tovikParamSpec("dividerHeight", "double?", std::nullopt, "Thickness of the line under the bar."),
       tovikParamSpec("tabAlignment", "String?", std::nullopt, "Where the tabs sit.",
                      {"start", "startOffset", "center", "fill"}),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Space around the tabs."),
       tovikParamSpec("labelPadding", "EdgeInsets?", std::nullopt, "Space around each tab."),
       tovikParamSpec("labelStyle", "TextStyle?", std::nullopt, "Text style of the selected tab."),
       tovikParamSpec("unselectedLabelStyle", "TextStyle?", std::nullopt, "Text style of the other tabs.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikTabBarBuilder::build(const TovikParamsPtr& params,
                                           const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::TabBar>(eachChildOnItsOwn(children), p.getWidgetKey());
  bar->isScrollable = tovikTableGet<bool>(p, table, "isScrollable");
  // Colours are read straight from the params, without the table, whose colour entries carry no
  // default.
  bar->indicatorColor = p.getColor("indicatorColor");
  bar->indicatorWeight = tovikTableGet<double>(p, table, "indicatorWeight");
  bar->labelColor = p.getColor("labelColor");
  bar->unselectedLabelColor = p.getColor("unselectedLabelColor");
  bar->dividerColor = p.getColor("dividerColor");
  bar->dividerHeight = tovikTableGet<std::optional<double>>(p, table, "dividerHeight");
  // Without the attribute the bar keeps its own alignment. The chain names three words; "fill" and
  // anything else end in the last branch.
  if (auto alignment = tovikTableGet<std::optional<std::string>>(p, table, "tabAlignment")) {
    using A = quillon::TabAlignment;
    bar->tabAlignment = *alignment == "start"         ? A::start
                        : *alignment == "startOffset" ? A::startOffset
                        : *alignment == "center"      ? A::center
                                                      : A::fill;
  }
  // Insets and text styles stay empty when absent, which leaves the choice to the bar instead of
  // forcing zero insets or a blank style.
  bar->padding = tovikInsetsParam(p, "padding");
  bar->labelPadding = tovikInsetsParam(p, "labelPadding");
  bar->labelStyle = tovikTextStyleParam(p, "labelStyle");
  bar->unselectedLabelStyle = tovikTextStyleParam(p, "unselectedLabelStyle");
  return bar;
}

const TovikParamTable* TovikTabBarViewBuilder::paramTable() const {
  // The allowed words come from the shared clip list, not from a copy kept here.
  static const TovikParamTable table{
      "The pages of a tab bar; every child is one page.",
      {tovikParamSpec("clipBehavior", "String", "hardEdge", "How the pages are clipped.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikTabBarViewBuilder::build(const TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  auto pages = std::make_shared<quillon::TabBarView>(eachChildOnItsOwn(children), params->getWidgetKey());
  // This read does not go through the table, so the fallback repeats the default "hardEdge" stated
  // there; change both together.
  pages->clipBehavior = tovikClipParam(*params, "clipBehavior").value_or(quillon::Clip::hardEdge);
  return pages;
}

}  // namespace tovik::render
