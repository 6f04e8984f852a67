// Dialogs, action sheets, banners and snack bars as static page markup; whether one is on the
// page is decided by its conditions, not here.

#include "language/elements/tovik_element.h"
#include "web/ambient/material_text_scale.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// Gives nothing when the parser yields no colour, so each caller supplies its own default with
// value_or.
std::optional<std::string> dialogRawColour(const TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::rawAt(element, std::string(name)));
}

// A child without an id matches no name, so compileDialog draws it as part of the body.
bool dialogIdIsOneOf(const TovikElement& element, std::initializer_list<const char*> ids) {
  auto id = ElementRead::strAt(element, std::string("id"));
  if (!id) return false;
  for (const char* name : ids) {
    if (*id == name) return true;
  }
  return false;
}

}  // namespace

// Builds a card in the order title, content, other children, actions, and centres it in a layer
// fixed over the whole viewport.
WebNodePtr WebCompiler::compileDialog(TovikElement& element) {
  auto card = makeNode("div");
  if (auto title = compileSlot(element, "title")) {
    applyM3Text(*title, "headlineSmall");
    card->children.push_back(std::move(title));
  }
  if (auto content = compileSlot(element, "content")) {
    // The grey is a default and gives way to a colour the content already has.
    if (!content->styles.contains("color")) content->styles.set("color", "rgba(0,0,0,0.6)");
    applyM3Text(*content, "bodyMedium");
    card->children.push_back(std::move(content));
  }
  for (const auto& child : children(element)) {
    // These three kinds are drawn by the slot and action code around this loop. Without the skip
    // they would appear twice.
    if (dialogIdIsOneOf(*child, {"title", "content", "action"})) continue;
    if (auto node = compileElement(*child)) card->children.push_back(std::move(node));
  }
  auto actions = makeNode("div");
  actions->styles.set("display", "flex");
  actions->styles.set("justify-content", "flex-end");
  actions->styles.set("gap", "8px");
  for (const auto& action : childrenById(element, "action")) {
    if (auto node = compileElement(*action)) actions->children.push_back(std::move(node));
  }
  // An empty row is left out, because as a flex item it would still add the card's 16px gap below
  // the last child.
  if (!actions->children.empty()) card->children.push_back(std::move(actions));
  // The card follows the width of its content between 280px and 560px.
  card->styles.set("width", "fit-content");
  card->styles.set("min-width", "280px");
  card->styles.set("max-width", "560px");
  card->styles.set("background", "var(--backgroundSurface, #ffffff)");
  card->styles.set("border-radius", "28px");
  card->styles.set("padding", "24px");
  card->styles.set("display", "flex");
  card->styles.set("flex-direction", "column");
  card->styles.set("gap", "16px");
  card->styles.set("box-shadow", "0 8px 24px rgba(0,0,0,0.2)");
  auto overlay = makeNode("div");
  overlay->styles.set("position", "fixed");
  overlay->styles.set("inset", "0");
  overlay->styles.set("display", "flex");
  overlay->styles.set("align-items", "center");
  overlay->styles.set("justify-content", "center");
  overlay->children.push_back(std::move(card));
  return overlay;
}

WebNodePtr WebCompiler::compileCupertinoAlertDialog(TovikElement& element) {
  return compileCupertinoDialog(element, false);
}

WebNodePtr WebCompiler::compileCupertinoActionSheet(TovikElement& element) {
  return compileCupertinoDialog(element, true);
}

// Shared by the alert dialog and the action sheet, where sheet changes the panel width and the
// direction of the actions. It returns the bare panel, without the fixed layer that compileDialog
// adds.
WebNodePtr WebCompiler::compileCupertinoDialog(TovikElement& element, bool sheet) {
  auto header = makeNode("div");
  for (const char* slot : {"title", "content"}) {
    auto node = compileSlot(element, slot);
    if (!node) continue;
    const bool title = std::string_view(slot) == "title";
    // Alignment, size and weight are set just where the slot's node has no value of its own, so an
    // explicit style wins.
    if (!node->styles.contains("text-align")) node->styles.set("text-align", "center");
    if (!node->styles.contains("font-size")) node->styles.set("font-size", title ? "17px" : "13px");
    if (title && !node->styles.contains("font-weight")) node->styles.set("font-weight", "600");
    header->children.push_back(std::move(node));
  }
  auto actions = makeNode("div");
  for (const auto& action : childrenById(element, "action")) {
    auto node = compileElement(*action);
    if (!node) continue;
    // The inset shadow draws a hairline along the top edge of the action without taking up layout
    // space, as a border would.
    node->styles.set("box-shadow", "inset 0 0.5px 0 #c6c6c8");
    node->styles.set("flex", "1");
    actions->children.push_back(std::move(node));
  }
  actions->styles.set("display", "flex");
  // This must follow the loop, since it counts the nodes that were really made. An alert with two
  // actions puts them side by side, while one or three are stacked. A sheet stacks them whatever
  // the number.
  actions->styles.set("flex-direction", !sheet && actions->children.size() == 2 ? "row" : "column");
  auto panel = makeNode("div");
  panel->styles.set("width", sheet ? "320px" : "270px");
  panel->styles.set("margin", "0 auto");
  panel->styles.set("border-radius", "14px");
  // Clips the square corners of the actions to the panel's rounded ones.
  panel->styles.set("overflow", "hidden");
  panel->styles.set("background", "rgba(250,250,250,0.95)");
  // The header's padding alone would leave a blank band, so a header with no title and no content
  // is not added.
  if (!header->children.empty()) {
    header->styles.set("display", "flex");
    header->styles.set("flex-direction", "column");
    header->styles.set("gap", "4px");
    header->styles.set("padding", "18px 16px");
    panel->children.push_back(std::move(header));
  }
  panel->children.push_back(std::move(actions));
  return panel;
}

// Lays out leading and content in one row with the actions in a second row beneath. The row of
// actions is added just when it has nodes, so its margin and minimum height cost nothing
// otherwise.
WebNodePtr WebCompiler::compileMaterialBanner(TovikElement& element) {
  auto background = dialogRawColour(element, "backgroundColor");
  auto divider = dialogRawColour(element, "dividerColor");
  auto row = makeNode("div");
  row->styles.set("display", "flex");
  row->styles.set("align-items", "center");
  row->styles.set("gap", "16px");
  if (auto leading = compileSlot(element, "leading")) row->children.push_back(std::move(leading));
  if (auto content = compileSlot(element, "content")) {
    applyM3Text(*content, "bodyMedium");
    auto box = makeNode("div");
    box->styles.set("flex", "1");
    // A flex item does not shrink below its content's minimum width by default. Zero lifts that
    // limit, so long content can wrap instead of pushing the row wider.
    box->styles.set("min-width", "0");
    box->children.push_back(std::move(content));
    row->children.push_back(std::move(box));
  }
  auto actions = makeNode("div");
  for (const auto& action : childrenById(element, "action")) {
    auto node = compileElement(*action);
    if (!node) continue;
    // An action with neither handler is greyed to look disabled, and this replaces a colour the
    // node already had.
    if (!ElementRead::hasAt(*action, "onPressed") && !ElementRead::hasAt(*action, "onTap"))
      node->styles.set("color", "rgba(0,0,0,0.38)");
    node->styles.set("padding", "8px 12px");
    actions->children.push_back(std::move(node));
  }
  auto banner = makeNode("div");
  banner->styles.set("background", background.value_or("var(--backgroundSurface, #ffffff)"));
  banner->styles.set("padding", "24px 16px 8px");
  // The divider is an inset shadow along the bottom edge, so it adds nothing to the banner's
  // height.
  banner->styles.set("box-shadow", "inset 0 -1px 0 " + divider.value_or("#e0e0e0"));
  banner->children.push_back(std::move(row));
  if (!actions->children.empty()) {
    actions->styles.set("display", "flex");
    actions->styles.set("align-items", "center");
    actions->styles.set("justify-content", "flex-end");
    actions->styles.set("gap", "8px");
    actions->styles.set("margin-top", "8px");
    actions->styles.set("min-height", "36px");
    banner->children.push_back(std::move(actions));
  }
  return banner;
}

// Builds a single bar with the content on the left and an optional action label on the right.
// Floating adds rounded corners and an outer margin.
WebNodePtr WebCompiler::compileSnackBar(TovikElement& element) {
  TovikValue behavior = ElementRead::rawAt(element, std::string("behavior"));
  const bool floating = !behavior.isNone() && language::tovikTextForm(behavior) == "floating";
  auto bar = makeNode("div");
  bar->styles.set("display", "flex");
  bar->styles.set("align-items", "center");
  bar->styles.set("justify-content", "space-between");
  bar->styles.set("gap", "16px");
  bar->styles.set("background", dialogRawColour(element, "backgroundColor").value_or("#323232"));
  bar->styles.set("color", "#ffffff");
  bar->styles.set("padding", "14px 16px");
  bar->styles.set("min-height", "48px");
  // Counts the padding within the minimum height: of the 48px, 28px are vertical padding, which
  // leaves at least 20px for the content.
  bar->styles.set("box-sizing", "border-box");
  if (floating) {
    bar->styles.set("border-radius", "4px");
    bar->styles.set("margin", "8px");
  }
  if (auto content = compileSlot(element, "content")) {
    // Growing to fill the bar pushes the action label to the far end. Content with its own flex
    // value keeps it.
    if (!content->styles.contains("flex")) content->styles.set("flex", "1");
    applyM3Text(*content, "bodyMedium");
    bar->children.push_back(std::move(content));
  }
  TovikValue label = ElementRead::rawAt(element, std::string("actionLabel"));
  if (!label.isNone()) {
    auto action = makeNode("span");
    // The label goes through tovikTextForm, so a value that is not text can serve as a label too.
    action->text = language::tovikTextForm(label);
    action->attributes.set("class", "rtap");
    action->styles.set("color", dialogRawColour(element, "actionTextColor").value_or("#a5b4fc"));
    action->styles.set("font-weight", "600");
    // Keeps the label at full width when long content competes for the space.
    action->styles.set("flex-shrink", "0");
    bar->children.push_back(std::move(action));
  }
  return bar;
}

}  // namespace tovik::web
