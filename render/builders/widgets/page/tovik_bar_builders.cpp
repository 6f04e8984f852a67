#include "render/builders/widgets/page/tovik_bar_builders.h"

#include "quillon/material/app_bar.h"
#include "quillon/material/bottom_app_bar.h"
#include "quillon/material/drawer.h"
#include "quillon/views/safe_area.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {

const TovikParamTable* TovikAppBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style bar at the top of a page: a leading view, a title and actions.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("foregroundColor", "Color?", std::nullopt, "Colour of its text and icons."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("scrolledUnderElevation", "double?", std::nullopt,
           "How raised it is while content scrolls under it."),
       tovikParamSpec("centerTitle", "bool?", std::nullopt, "Whether the title is centred."),
       tovikParamSpec("toolbarHeight", "double?", std::nullopt, "Height of the toolbar."),
       tovikParamSpec("leadingWidth", "double?", std::nullopt, "Width of the leading view's place."),
       tovikParamSpec("titleSpacing", "double?", std::nullopt, "Space around the title."),
       tovikParamSpec("automaticallyImplyLeading", "bool", "true",
           "Whether it shows a back or menu button when it has no leading view."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Outline of the bar."),
       tovikParamSpec("toolbarOpacity", "double", "1.0", "Opacity of the toolbar's content."),
       tovikParamSpec("clipBehavior", "String?", std::nullopt, "How the bar clips its content.", tovikClipWords())},
      {{std::string("title"), false}, {std::string("leading"), false}, {std::string("action"), false}}};
  return &table;
}

quillon::ViewRef TovikAppBarBuilder::build(const TovikParamsPtr& params,
                                           const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::AppBar>(p.getWidgetKey());
  bar->title = tovikBuildSlot(children, "title");
  bar->leading = tovikBuildSlot(children, "leading");
  bar->actions = tovikBuildSlotChildren(children, "action");
  bar->backgroundColor = p.getColor("backgroundColor");
  bar->foregroundColor = p.getColor("foregroundColor");
  bar->shadowColor = p.getColor("shadowColor");
  bar->surfaceTintColor = p.getColor("surfaceTintColor");
  bar->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  bar->scrolledUnderElevation = tovikTableGet<std::optional<double>>(p, table, "scrolledUnderElevation");
  bar->centerTitle = tovikTableGet<std::optional<bool>>(p, table, "centerTitle");
  if (auto h = tovikTableGet<std::optional<double>>(p, table, "toolbarHeight")) bar->toolbarHeight = *h;
  if (auto w = tovikTableGet<std::optional<double>>(p, table, "leadingWidth")) bar->leadingWidth = *w;
  if (auto s = tovikTableGet<std::optional<double>>(p, table, "titleSpacing")) bar->titleSpacing = *s;
  bar->automaticallyImplyLeading = tovikTableGet<bool>(p, table, "automaticallyImplyLeading");
  if (auto shape = tovikShapeParam(p, "shape")) {
    bar->shapeRadius = tovikShapeRadius(*shape);
    bar->side = shape->side;
  }
  bar->toolbarOpacity = tovikTableGet<double>(p, table, "toolbarOpacity");
  if (auto clip = tovikClipParam(p, "clipBehavior")) bar->clipBehavior = *clip;
  return bar;
}

const TovikParamTable* TovikBottomAppBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style bar at the bottom of a page, with a notch for a docked floating button.",
      {tovikParamSpec("color", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("height", "double?", std::nullopt, "Height of the bar."),
       tovikParamSpec("notchShape", "String?", std::nullopt,
           "Any text cuts a round notch around a docked floating button.", {"circular"}),
       tovikParamSpec("notchMargin", "double", "4.0", "Space between the notch and the button."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Space around the child."),
       tovikParamSpec("clipBehavior", "String", "none", "How the bar clips its content.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikBottomAppBarBuilder::build(const TovikParamsPtr& params,
                                                 const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::BottomAppBar>(child, p.getWidgetKey());
  bar->color = p.getColor("color");
  bar->shadowColor = p.getColor("shadowColor");
  bar->surfaceTintColor = p.getColor("surfaceTintColor");
  bar->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  bar->height = tovikTableGet<std::optional<double>>(p, table, "height");
  bar->circularNotch = tovikTableGet<std::optional<std::string>>(p, table, "notchShape").has_value();
  bar->notchMargin = tovikTableGet<double>(p, table, "notchMargin");
  bar->padding = tovikInsetsParam(p, "padding");
  bar->clipBehavior = tovikClipParam(p, "clipBehavior").value_or(quillon::Clip::none);
  return bar;
}

const TovikParamTable* TovikDrawerBuilder::paramTable() const {
  static const TovikParamTable table{
      "The material-style panel that slides in from a side of a page.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the panel."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("width", "double?", std::nullopt, "Width of the panel."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Outline of the panel."),
       tovikParamSpec("clipBehavior", "String?", std::nullopt, "How the panel clips its content.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikDrawerBuilder::build(const TovikParamsPtr& params,
                                           const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto drawer = std::make_shared<quillon::Drawer>(child, p.getWidgetKey());
  drawer->backgroundColor = p.getColor("backgroundColor");
  drawer->shadowColor = p.getColor("shadowColor");
  drawer->surfaceTintColor = p.getColor("surfaceTintColor");
  drawer->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  drawer->width = tovikTableGet<std::optional<double>>(p, table, "width");
  if (auto shape = tovikShapeParam(p, "shape")) {
    drawer->shapeRadius = tovikShapeRadius(*shape);
    drawer->side = shape->side;
  }
  if (auto clip = tovikClipParam(p, "clipBehavior")) drawer->clipBehavior = *clip;
  return drawer;
}

const TovikParamTable* TovikSafeAreaBuilder::paramTable() const {
  static const TovikParamTable table{
      "Pads its child by the system's intrusions on the sides asked for.",
      {tovikParamSpec("top", "bool", "true", "Avoid the intrusions at the top."),
       tovikParamSpec("bottom", "bool", "true", "Avoid the intrusions at the bottom."),
       tovikParamSpec("left", "bool", "true", "Avoid the intrusions on the left."),
       tovikParamSpec("right", "bool", "true", "Avoid the intrusions on the right."),
       tovikParamSpec("minimum", "EdgeInsets?", std::nullopt, "The least padding on each side."),
       tovikParamSpec("maintainBottomViewPadding", "bool", "false",
           "Keep the bottom padding while the keyboard is up.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSafeAreaBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto area = std::make_shared<quillon::SafeArea>(tovikChildOrEmpty(child), p.getWidgetKey());
  area->top = tovikTableGet<bool>(p, table, "top");
  area->bottom = tovikTableGet<bool>(p, table, "bottom");
  area->left = tovikTableGet<bool>(p, table, "left");
  area->right = tovikTableGet<bool>(p, table, "right");
  area->minimum = tovikInsetsParam(p, "minimum").value_or(quillon::EdgeInsets{});
  area->maintainBottomViewPadding = tovikTableGet<bool>(p, table, "maintainBottomViewPadding");
  return area;
}

}  // namespace tovik::render
