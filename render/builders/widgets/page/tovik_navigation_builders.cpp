#include "render/builders/widgets/page/tovik_navigation_builders.h"

#include <algorithm>
#include <chrono>

#include "language/values/tovik_value.h"
#include "quillon/cupertino/cupertino_tab_bar.h"
#include "quillon/material/bottom_navigation_bar.h"
#include "quillon/material/navigation_bar.h"
#include "quillon/material/navigation_rail.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

enum class LabelRead { asWritten, evaluated };

// The label as written (its text form, never evaluated), or read through the item's own
// parameters so that an expression gives its value.
std::string labelOf(const language::TovikElementPtr& item, LabelRead read) {
  if (read == LabelRead::evaluated) {
    TovikParamsPtr own = TovikParams::fromElement(*item);
    return own->get<std::string>("label", std::string());
  }
  const language::TovikValue* raw = item->params.find("label");
  if (!raw || raw->isNone()) return {};
  return raw->isText() ? raw->asText() : language::tovikTextForm(*raw);
}

quillon::NavigationDestinations destinationsOf(const std::vector<language::TovikElementPtr>& children,
                                               const std::string& slot, LabelRead read) {
  quillon::NavigationDestinations destinations;
  for (const language::TovikElementPtr& item : tovikSlotElements(children, slot))
    destinations.push_back({tovikBuildOrEmpty(item), nullptr, labelOf(item, read)});
  return destinations;
}

int indexOf(const TovikParams& p, const TovikParamTable& table, const std::string& key) {
  return int(tovikTableGet<std::int64_t>(p, table, key));
}

}  // namespace

const TovikParamTable* TovikBottomNavigationBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style row of destinations at the bottom of a page.",
      {tovikParamSpec("currentIndex", "int", "0", "Position of the selected item."),
       tovikParamSpec("onTap", "Function?", std::nullopt, "Called with `index` when an item is tapped."),
       tovikParamSpec("type", "String?", std::nullopt,
           "\"shifting\" gives the shifting bar, any other text the fixed one.", {"fixed", "shifting"}),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("selectedItemColor", "Color?", std::nullopt, "Colour of the selected item."),
       tovikParamSpec("unselectedItemColor", "Color?", std::nullopt, "Colour of the other items."),
       tovikParamSpec("iconSize", "double", "24.0", "Size of the icons."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("selectedFontSize", "double", "14.0", "Font size of the selected label."),
       tovikParamSpec("unselectedFontSize", "double", "12.0", "Font size of the other labels."),
       tovikParamSpec("showSelectedLabels", "bool?", std::nullopt, "Whether the selected label shows."),
       tovikParamSpec("showUnselectedLabels", "bool?", std::nullopt, "Whether the other labels show.")},
      {{std::string("item"), false}}};
  return &table;
}

quillon::ViewRef TovikBottomNavigationBarBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::NavigationDestinations items = destinationsOf(children, "item", LabelRead::asWritten);
  if (items.empty()) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::BottomNavigationBar>(std::move(items), p.getWidgetKey());
  bar->currentIndex = indexOf(p, table, "currentIndex");
  bar->onTap = tovikIndexCallback(p, "onTap");
  if (auto type = tovikTableGet<std::optional<std::string>>(p, table, "type"))
    bar->type = *type == "shifting" ? quillon::BottomNavigationBarType::shifting
                                    : quillon::BottomNavigationBarType::fixed;
  bar->backgroundColor = p.getColor("backgroundColor");
  bar->selectedItemColor = p.getColor("selectedItemColor");
  bar->unselectedItemColor = p.getColor("unselectedItemColor");
  bar->iconSize = tovikTableGet<double>(p, table, "iconSize");
  bar->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  bar->selectedFontSize = tovikTableGet<double>(p, table, "selectedFontSize");
  bar->unselectedFontSize = tovikTableGet<double>(p, table, "unselectedFontSize");
  bar->showSelectedLabels = tovikTableGet<std::optional<bool>>(p, table, "showSelectedLabels");
  bar->showUnselectedLabels = tovikTableGet<std::optional<bool>>(p, table, "showUnselectedLabels");
  return bar;
}

const TovikParamTable* TovikNavigationBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style navigation bar: destinations in a row, the selected one on an indicator.",
      {tovikParamSpec("selectedIndex", "int", "0", "Position of the selected destination."),
       tovikParamSpec("onDestinationSelected", "Function?", std::nullopt,
           "Called with `index` when a destination is tapped."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("indicatorColor", "Color?", std::nullopt, "Colour of the selected destination's indicator."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("height", "double?", std::nullopt, "Height of the bar."),
       tovikParamSpec("animationDuration", "Duration?", std::nullopt,
           "How long the indicator takes to appear, in milliseconds."),
       tovikParamSpec("labelBehavior", "String?", std::nullopt, "Which labels show.",
           {"alwaysShow", "alwaysHide", "onlyShowSelected"})},
      {{std::string("destination"), false}}};
  return &table;
}

quillon::ViewRef TovikNavigationBarBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::NavigationDestinations destinations =
      destinationsOf(children, "destination", LabelRead::evaluated);
  if (destinations.empty()) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::NavigationBar>(std::move(destinations), p.getWidgetKey());
  bar->selectedIndex = indexOf(p, table, "selectedIndex");
  bar->onDestinationSelected = tovikIndexCallback(p, "onDestinationSelected");
  bar->backgroundColor = p.getColor("backgroundColor");
  bar->indicatorColor = p.getColor("indicatorColor");
  bar->shadowColor = p.getColor("shadowColor");
  bar->surfaceTintColor = p.getColor("surfaceTintColor");
  bar->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  bar->height = tovikTableGet<std::optional<double>>(p, table, "height");
  if (auto duration = p.get<std::optional<language::TovikDuration>>("animationDuration"))
    bar->animationDuration = std::chrono::milliseconds(std::max<std::int64_t>(0, duration->milliseconds));
  if (auto behavior = tovikTableGet<std::optional<std::string>>(p, table, "labelBehavior")) {
    using B = quillon::NavigationDestinationLabelBehavior;
    bar->labelBehavior = *behavior == "alwaysHide"         ? B::alwaysHide
                         : *behavior == "onlyShowSelected" ? B::onlyShowSelected
                                                           : B::alwaysShow;
  }
  return bar;
}

const TovikParamTable* TovikNavigationRailBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style column of destinations at the side of a page.",
      {tovikParamSpec("selectedIndex", "int", "0", "Position of the selected destination."),
       tovikParamSpec("onDestinationSelected", "Function?", std::nullopt,
           "Called with `index` when a destination is tapped."),
       tovikParamSpec("extended", "bool", "false", "Whether labels show beside the icons."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the rail."),
       tovikParamSpec("indicatorColor", "Color?", std::nullopt, "Colour of the selected destination's indicator."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("minWidth", "double?", std::nullopt, "Width of the rail."),
       tovikParamSpec("minExtendedWidth", "double?", std::nullopt, "Width of the extended rail."),
       tovikParamSpec("groupAlignment", "double?", std::nullopt,
           "Where the destinations sit: -1 top, 0 centre, 1 bottom."),
       tovikParamSpec("labelType", "String?", std::nullopt, "Which labels show.", {"none", "selected", "all"}),
       tovikParamSpec("selectedIconThemeColor", "Color?", std::nullopt, "Colour of the selected icon."),
       tovikParamSpec("unselectedIconThemeColor", "Color?", std::nullopt, "Colour of the other icons.")},
      {{std::string("destination"), false},
       {std::string("leading"), false},
       {std::string("trailing"), false}}};
  return &table;
}

quillon::ViewRef TovikNavigationRailBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::NavigationDestinations destinations =
      destinationsOf(children, "destination", LabelRead::evaluated);
  if (destinations.empty()) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto rail = std::make_shared<quillon::NavigationRail>(std::move(destinations), p.getWidgetKey());
  rail->selectedIndex = indexOf(p, table, "selectedIndex");
  rail->onDestinationSelected = tovikIndexCallback(p, "onDestinationSelected");
  rail->leading = tovikBuildSlot(children, "leading");
  rail->trailing = tovikBuildSlot(children, "trailing");
  rail->extended = tovikTableGet<bool>(p, table, "extended");
  rail->backgroundColor = p.getColor("backgroundColor");
  rail->indicatorColor = p.getColor("indicatorColor");
  rail->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  rail->minWidth = tovikTableGet<std::optional<double>>(p, table, "minWidth");
  rail->minExtendedWidth = tovikTableGet<std::optional<double>>(p, table, "minExtendedWidth");
  rail->groupAlignment = tovikTableGet<std::optional<double>>(p, table, "groupAlignment");
  if (auto type = tovikTableGet<std::optional<std::string>>(p, table, "labelType")) {
    using T = quillon::NavigationRailLabelType;
    rail->labelType = *type == "selected" ? T::selected : *type == "all" ? T::all : T::none;
  }
  // An icon theme of the colour alone: size and opacity stay the enclosing theme's.
  if (auto color = p.getColor("selectedIconThemeColor"))
    rail->selectedIconTheme = quillon::IconThemeData{*color, std::nullopt, std::nullopt};
  if (auto color = p.getColor("unselectedIconThemeColor"))
    rail->unselectedIconTheme = quillon::IconThemeData{*color, std::nullopt, std::nullopt};
  return rail;
}

const TovikParamTable* TovikCupertinoTabBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The iOS-style row of tabs at the bottom of a page.",
      {tovikParamSpec("currentIndex", "int", "0", "Position of the active item."),
       tovikParamSpec("onTap", "Function?", std::nullopt, "Called with `index` when an item is tapped."),
       tovikParamSpec("activeColor", "Color?", std::nullopt, "Colour of the active item."),
       tovikParamSpec("inactiveColor", "Color?", std::nullopt,
           "Colour of the other items; absent: the system's inactive grey."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the bar.")},
      {{std::string("item"), false}}};
  return &table;
}

quillon::ViewRef TovikCupertinoTabBarBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::NavigationDestinations items = destinationsOf(children, "item", LabelRead::asWritten);
  if (items.empty()) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::CupertinoTabBar>(std::move(items), p.getWidgetKey());
  bar->currentIndex = indexOf(p, table, "currentIndex");
  bar->onTap = tovikIndexCallback(p, "onTap");
  bar->activeColor = p.getColor("activeColor");
  bar->inactiveColor = p.getColor("inactiveColor");
  bar->backgroundColor = p.getColor("backgroundColor");
  return bar;
}

}  // namespace tovik::render
