// Page frames: the scaffolds with their bars, main area and floating button, the app bar and
// the bottom navigation bars.

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "web/ambient/material_text_scale.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// Builds page frames as flex columns and the bars that go in them. Both scaffolds take their outer
// box from scaffoldFrame and wrap the content with scaffoldMain, pushing the parts in the order
// they appear from top to bottom. The main area grows to fill what the bars leave. Bars are
// compiled as slots of a scaffold or on their own, and colours that are not given fall back to
// theme variables or fixed values.
std::optional<std::string> scaffoldColour(const TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

// Used when no child is named as the content: a child with an id may belong to another slot and
// must not be taken for the body.
bool scaffoldHasNoId(const TovikElement& element) {
  return ElementRead::rawAt(element, std::string("id")).isNone();
}

WebNodePtr scaffoldFrame(const TovikElement& element) {
  auto frame = makeNode("div");
  frame->attributes.set("class", "rpage");
  frame->styles.set("display", "flex");
  frame->styles.set("flex-direction", "column");
  // Without a readable colour no background is set, and what lies behind the frame shows.
  if (auto background = scaffoldColour(element, "backgroundColor"))
    frame->styles.set("background", *background);
  return frame;
}

// Accepts a null content: the empty main still grows and keeps a bottom bar at the end of the
// column.
WebNodePtr scaffoldMain(WebNodePtr content) {
  auto main = makeNode("main");
  main->styles.set("flex", "1");
  main->styles.set("display", "flex");
  main->styles.set("flex-direction", "column");
  if (content) {
    // Replaces any flex value the content brought along, so that it fills the main area.
    content->styles.set("flex", "1");
    main->children.push_back(std::move(content));
  }
  return main;
}

}  // namespace

WebNodePtr WebCompiler::compileScaffold(TovikElement& element) {
  auto frame = scaffoldFrame(element);
  if (auto bar = compileSlot(element, "appBar")) frame->children.push_back(std::move(bar));
  auto body = childById(element, "body");
  // A child with the id "body" wins; otherwise the first child without an id is used, and later
  // ones are ignored.
  if (!body) {
    for (const auto& child : children(element)) {
      if (scaffoldHasNoId(*child)) {
        body = child;
        break;
      }
    }
  }
  frame->children.push_back(scaffoldMain(body ? compileElement(*body) : nullptr));
  if (auto bar = compileSlot(element, "bottomNavigationBar")) frame->children.push_back(std::move(bar));
  if (auto button = compileSlot(element, "floatingActionButton")) {
    // Fixed positioning takes the button out of the column, so as the last child it uses no room
    // there; it also replaces the button's own position.
    button->styles.set("position", "fixed");
    button->styles.set("right", "20px");
    button->styles.set("bottom", "76px");
    frame->children.push_back(std::move(button));
  }
  return frame;
}

WebNodePtr WebCompiler::compileCupertinoPageScaffold(TovikElement& element) {
  auto frame = scaffoldFrame(element);
  if (auto bar = compileSlot(element, "navigationBar")) frame->children.push_back(std::move(bar));
  WebNodePtr content = compileSlot(element, "child");
  // The fallback depends on the built node, not on the child: a "child" slot that yields nothing
  // still leads to the search. In compileScaffold a body that was found ends the search, even if
  // it yields no node.
  if (!content) {
    for (const auto& child : children(element)) {
      if (scaffoldHasNoId(*child)) {
        content = compileElement(*child);
        break;
      }
    }
  }
  frame->children.push_back(scaffoldMain(std::move(content)));
  return frame;
}

WebNodePtr WebCompiler::compileAppBar(TovikElement& element) {
  auto bar = makeNode("header");
  if (auto leading = compileSlot(element, "leading")) bar->children.push_back(std::move(leading));
  auto title = makeNode("div");
  // Added even without a title, because this growing box is what pushes the actions to the far
  // end.
  title->styles.set("flex", "1");
  if (auto text = compileSlot(element, "title")) title->children.push_back(std::move(text));
  applyM3Text(*title, "titleLarge");
  bar->children.push_back(std::move(title));
  // Several children may share the id "action"; they are placed in the order given.
  for (const auto& action : childrenById(element, "action")) {
    if (auto node = compileElement(*action)) bar->children.push_back(std::move(node));
  }
  bar->styles.set("display", "flex");
  bar->styles.set("align-items", "center");
  bar->styles.set("gap", "12px");
  bar->styles.set("padding", "0 16px");
  bar->styles.set("height", "56px");
  // Keeps the bar at its 56px when the frame's column runs short of room.
  bar->styles.set("flex", "0 0 auto");
  bar->styles.set("background",
                  scaffoldColour(element, "backgroundColor").value_or("var(--backgroundSurface, #ffffff)"));
  bar->styles.set(
      "color", scaffoldColour(element, "foregroundColor").value_or("var(--textPrimary, rgba(0,0,0,0.87))"));
  return bar;
}

// Serves two elements. The name selects the id of the item children and the kind of shadow, while
// the handler and the selected index are accepted under either spelling.
WebNodePtr WebCompiler::compileBottomNav(TovikElement& element) {
  const bool navigationBar = element.name == std::optional<std::string>("NavigationBar");
  auto handler = ElementRead::cbAt(element, std::string("onTap"));
  if (!handler) handler = ElementRead::cbAt(element, std::string("onDestinationSelected"));
  const auto items = childrenById(element, navigationBar ? "destination" : "item");
  // currentIndex wins over selectedIndex, and without both the first item is selected. An index
  // outside the list, such as 5 with three items, highlights none.
  std::int64_t selected =
      readInt(element, "currentIndex").value_or(readInt(element, "selectedIndex").value_or(0));
  auto selectedColour = scaffoldColour(element, "selectedItemColor");
  auto unselectedColour = scaffoldColour(element, "unselectedItemColor");

  auto bar = makeNode("nav");
  for (std::size_t i = 0; i < items.size(); ++i) {
    TovikElement& item = *items[i];
    const bool isSelected = static_cast<std::int64_t>(i) == selected;
    // The item itself compiles to the icon; its label is read separately and becomes a span below
    // it.
    WebNodePtr icon = compileElement(item);
    TovikValue label = ElementRead::rawAt(item, std::string("label"));
    auto button = makeNode("button");
    button->styles.set("flex", "1");
    button->styles.set("display", "flex");
    button->styles.set("flex-direction", "column");
    button->styles.set("align-items", "center");
    button->styles.set("justify-content", "center");
    button->styles.set("gap", "2px");
    button->styles.set("border", "none");
    button->styles.set("background", "transparent");
    button->styles.set("padding", "8px 0");
    button->styles.set("font", "inherit");
    button->styles.set("color", isSelected ? selectedColour.value_or("var(--primary, #6750a4)")
                                           : unselectedColour.value_or("var(--textMuted, rgba(0,0,0,0.6))"));
    // A bar button only runs its handler; it never submits a form around the bar.
    button->attributes.set("type", "button");
    if (icon) button->children.push_back(std::move(icon));
    if (!label.isNone()) {
      auto span = makeNode("span");
      span->text = language::tovikTextForm(label);
      span->styles.set("font-size", isSelected ? "14px" : "12px");
      button->children.push_back(std::move(span));
    }
    // Only a handler whose expression is an expression context is bound; with any other the button
    // is drawn without an action.
    if (handler && dynamic_cast<const language::TovikExpressionContext*>(handler->expression().get())) {
      Binding binding;
      binding.target = BindTarget::navItem;
      binding.callback = handler;
      // All buttons share one handler, so each binding carries its own position as the value that
      // tells them apart.
      binding.literal = TovikValue(static_cast<std::int64_t>(i));
      button->bindings.push_back(std::move(binding));
    }
    bar->children.push_back(std::move(button));
  }
  bar->styles.set("display", "flex");
  bar->styles.set("flex", "0 0 auto");
  bar->styles.set("border-top", "1px solid #e2e8f0");
  bar->styles.set("background",
                  scaffoldColour(element, "backgroundColor").value_or("var(--backgroundSurface, #ffffff)"));
  // The default of 8 gives a navigation bar an offset of 2 and a blur of 12, and the other bar 3.2
  // and 19.2. Zero or less draws no shadow.
  const double elevation = static_cast<double>(readInt(element, "elevation").value_or(8));
  if (elevation > 0) {
    bar->styles.set("box-shadow", navigationBar
                                      ? "0 " + CssValueParser::px(elevation / 4) + " " +
                                            CssValueParser::px(elevation * 1.5) + " rgba(0,0,0,0.18)"
                                      : "0 " + CssValueParser::px(0.4 * elevation) + " " +
                                            CssValueParser::px(elevation * 2.4) + " rgba(0,0,0,0.42)");
  }
  return bar;
}

WebNodePtr WebCompiler::compileCupertinoNavBar(TovikElement& element) {
  auto bar = makeNode("div");
  bar->styles.set("display", "grid");
  // The outer columns take equal shares, so the middle stays centred even when leading and
  // trailing differ in width.
  bar->styles.set("grid-template-columns", "1fr auto 1fr");
  bar->styles.set("align-items", "center");
  bar->styles.set("min-height", "44px");
  bar->styles.set("padding", "0 12px");
  bar->styles.set(
      "background",
      CssValueParser::color(ElementRead::rawAt(element, std::string("backgroundColor"))).value_or("#f9f9f9"));
  bar->styles.set("box-shadow", "inset 0 -0.5px 0 #c6c6c8");
  bar->styles.set("position", "sticky");
  bar->styles.set("top", "0");
  // Set on the bar so that slots without a colour of their own inherit it.
  bar->styles.set("color", "#007aff");
  auto cell = [&](const std::string& slot, const std::string& alignment, bool bold) {
    auto box = makeNode("div");
    box->styles.set("display", "flex");
    box->styles.set("align-items", "center");
    box->styles.set("justify-content", alignment);
    // Lets a cell become narrower than its content; otherwise a long leading text would widen its
    // column and push the middle off centre.
    box->styles.set("min-width", "0");
    if (auto node = compileSlot(element, slot)) {
      if (bold) {
        // Only defaults: a weight or size the middle node already has is kept.
        if (!node->styles.contains("font-weight")) node->styles.set("font-weight", "600");
        if (!node->styles.contains("font-size")) node->styles.set("font-size", "17px");
      }
      box->children.push_back(std::move(node));
    }
    // An empty slot still returns its cell, because the grid places cells by order and the middle
    // would otherwise move into the first column.
    return box;
  };
  bar->children.push_back(cell("leading", "flex-start", false));
  bar->children.push_back(cell("middle", "center", true));
  bar->children.push_back(cell("trailing", "flex-end", false));
  return bar;
}

}  // namespace tovik::web
