// Compile methods of list tiles, chips, popovers and dismissibles: elements that pick their
// children by slot id and lay them out in a row of their own.

#include <algorithm>
#include <string>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"
#include "web/web_builder.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace web_compiler_tiles {

// Turns chips, list tiles, popovers and dismissibles into styled nodes. The two tile methods
// differ in how they choose colours and side parts; both fill a TileParts and hand it to
// listTileRow, which works out spacing, height and alignment and, for an enabled tile, lets
// applyTileTap attach the handlers. A popover is positioned against a wrapper that fits its
// anchor, and its `open` parameter decides both the first display and the binding that changes it
// later. The small helpers in the named namespace read one parameter each and report a missing or
// unsuitable value as an empty optional, null or a given fallback.
constexpr const char* kDisabledColour = "rgba(0,0,0,0.38)";
// The second argument of var() is the colour used where the page does not define the custom
// property.
constexpr const char* kPrimaryColour = "var(--primary, #6750a4)";
constexpr const char* kTextPrimary = "var(--textPrimary, rgba(0,0,0,0.87))";
constexpr const char* kTextMuted = "var(--textMuted, rgba(0,0,0,0.6))";

std::optional<std::string> colourOf(const TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::rawAt(element, std::string(name)));
}

// Cannot tell a missing parameter from a false one, which is why `enabled`, whose absence means
// true, is read separately in compileListTile.
bool flagOf(const TovikElement& element, const char* name) {
  return WebCompiler::truthy(ElementRead::rawAt(element, std::string(name)));
}

std::string tilePx(double number) { return shortestNumberText(number) + "px"; }

double staticOr(const TovikElement& element, const char* name, double fallback) {
  return CssValueParser::staticNum(ElementRead::rawAt(element, std::string(name))).value_or(fallback);
}

// Returns a borrowed pointer, null when the parameter holds no object element. Callers test it or
// pass it to a helper that accepts null.
const TovikElement* objectOf(const TovikElement& element, const char* name) {
  return ElementRead::rawAt(element, std::string(name)).objectPtr<language::TovikObjectElement>();
}

// The colour a tile part takes: disabled grey, its own parameter, the selection colour.
std::optional<std::string> tileColour(const TovikElement& element, bool enabled, bool selected,
                                      const char* own) {
  // The order of these tests is the precedence. A disabled tile is grey even with its own colour
  // set, and an own colour beats the selection colour. An empty result means no rule applied and
  // leaves the default to the caller.
  if (!enabled) return std::string(kDisabledColour);
  if (auto colour = colourOf(element, own)) return colour;
  if (selected) return colourOf(element, "selectedColor").value_or(kPrimaryColour);
  return std::nullopt;
}

}  // namespace web_compiler_tiles

// One method serves the chip kinds and tells them apart by element name, which must be set because
// it is dereferenced unchecked. Parts are added in reading order: check mark, avatar, label.
WebNodePtr WebCompiler::compileChip(TovikElement& element) {
  using namespace web_compiler_tiles;
  const bool selected = flagOf(element, "selected");
  const std::string& name = *element.name;
  auto chip = makeNode("div");
  if (name == "FilterChip" && selected) {
    auto check = makeNode("span");
    check->text = "✓";
    check->styles.set("color", colourOf(element, "checkmarkColor").value_or("rgba(0,0,0,0.87)"));
    check->styles.set("font-size", "18px");
    chip->children.push_back(std::move(check));
  }
  // Kept for the padding below, where a declared avatar narrows the left side from 16px to 6px.
  // The check mark does not affect it.
  const bool hasAvatar = childById(element, "avatar") != nullptr;
  if (auto avatar = compileSlot(element, "avatar")) chip->children.push_back(std::move(avatar));
  WebNodePtr label;
  if (childById(element, "label")) {
    label = compileSlot(element, "label");
  } else {
    // With no "label" child, the first child that carries no id serves as the label. The loop
    // stops there, even if that child compiles to nothing, so later children are not tried.
    for (const auto& child : children(element)) {
      if (child->params.contains("id")) continue;
      label = compileElement(*child);
      break;
    }
  }
  if (label) chip->children.push_back(std::move(label));

  std::string background;
  std::string border = "none";
  // Selection wins over the chip's own background. The outline appears only in the last case,
  // where the chip is transparent and would otherwise have no visible edge.
  if (selected) {
    background = colourOf(element, "selectedColor").value_or("#c7d2fe");
  } else if (auto own = colourOf(element, "backgroundColor")) {
    background = *own;
  } else {
    background = "transparent";
    border = "1px solid #cac4d0";
  }
  StyleMap& styles = chip->styles;
  styles.set("display", "inline-flex");
  styles.set("align-items", "center");
  styles.set("gap", "6px");
  styles.set("padding", hasAvatar ? "4px 16px 4px 6px" : "6px 16px");
  styles.set("border-radius", "16px");
  styles.set("background", background);
  styles.set("border", border);
  styles.set("color", "rgba(0,0,0,0.87)");
  styles.set("font-size", "14px");
  styles.set("min-height", "32px");
  // Padding and outline count toward the 32px minimum height.
  styles.set("box-sizing", "border-box");
  styles.set("margin", "5px 0");
  if (name == "ActionChip") styles.set("cursor", "pointer");
  return chip;
}

// Resolves the colours first, because the slots take them as arguments, then passes the finished
// parts on by move.
WebNodePtr WebCompiler::compileListTile(TovikElement& element) {
  using namespace web_compiler_tiles;
  TileParts parts;
  parts.dense = flagOf(element, "dense");
  const bool selected = flagOf(element, "selected");
  const TovikValue enabledRaw = ElementRead::rawAt(element, std::string("enabled"));
  // A tile with no `enabled` parameter is enabled; a given value counts by its truth.
  parts.enabled = enabledRaw.isNone() || truthy(enabledRaw);
  auto text = tileColour(element, parts.enabled, selected, "textColor");
  auto icon = tileColour(element, parts.enabled, selected, "iconColor");
  // A selected tile without `selectedTileColor` falls through to `tileColor` on the next line;
  // with neither, the row gets no background.
  parts.tileColour = selected ? colourOf(element, "selectedTileColor") : std::nullopt;
  if (!parts.tileColour) parts.tileColour = colourOf(element, "tileColor");

  // `style` and `size` complement each other: a normal tile passes a named text style and no size,
  // a dense one a pixel size and no style. A title thus gets either "bodyLarge" or "13px".
  auto style = [&](const char* normal) {
    return parts.dense ? std::nullopt : std::optional<std::string>(normal);
  };
  auto size = [&](const char* dense) {
    return parts.dense ? std::optional<std::string>(dense) : std::nullopt;
  };
  parts.title = listTileSlot(element, "title", style("bodyLarge"), size("13px"), text.value_or(kTextPrimary));
  parts.subtitle =
      listTileSlot(element, "subtitle", style("bodyMedium"), size("12px"), text.value_or(kTextMuted));
  // `icon` is passed on as an optional, so without a matching rule the leading and trailing parts
  // get no colour from here, whereas title and subtitle fall back to theme colours.
  parts.leading = listTileSlot(element, "leading", std::nullopt, std::nullopt, icon);
  parts.trailing = listTileSlot(element, "trailing", std::nullopt, std::nullopt, icon);
  return listTileRow(element, std::move(parts));
}

// A tile with a built-in radio, checkbox or switch. The control is built from the tile element
// itself, so it reads its parameters from the same place as the tile.
WebNodePtr WebCompiler::compileListTileControl(TovikElement& element) {
  using namespace web_compiler_tiles;
  TileParts parts;
  parts.dense = flagOf(element, "dense");
  // Tests that the parameter is present, not what it holds. The result chooses between theme
  // colours and disabled grey for the two texts.
  const bool interactive = element.params.contains("onChanged");
  const std::string& name = *element.name;
  // Any name other than the first two ends up as a switch.
  const char* kind = name == "RadioListTile" ? "Radio" : name == "CheckboxListTile" ? "Checkbox" : "Switch";
  WebNodePtr control;
  // If the register has no builder of this type for the kind, the control stays null and the row
  // is laid out without it.
  if (const auto* builder = dynamic_cast<const WebWidgetBuilder*>(register_.builderFor(kind)))
    control = builder->build(element, nullptr);
  WebNodePtr secondary = compileSlot(element, "secondary");
  // `leading` puts the control in front and the secondary part at the end. Any other value, or
  // none, swaps them.
  if (ElementRead::strAt(element, std::string("controlAffinity")) == std::optional<std::string>("leading")) {
    parts.leading = std::move(control);
    parts.trailing = std::move(secondary);
  } else {
    parts.leading = std::move(secondary);
    parts.trailing = std::move(control);
  }
  const std::string titleColour = interactive ? kTextPrimary : kDisabledColour;
  const std::string subtitleColour = interactive ? kTextMuted : kDisabledColour;
  parts.title = listTileSlot(element, "title", std::string(parts.dense ? "bodyMedium" : "bodyLarge"),
                             std::nullopt, titleColour);
  parts.subtitle = listTileSlot(element, "subtitle", std::string(parts.dense ? "bodySmall" : "bodyMedium"),
                                std::nullopt, subtitleColour);
  parts.tileColour = colourOf(element, "tileColor");
  // Lets listTileRow call applyTileTap, which binds something only if the tile has a tap or
  // long-press handler.
  parts.enabled = true;
  return listTileRow(element, std::move(parts));
}

// Takes the parts by value and moves the nodes out of them into the row. Any of the nodes may be
// null and is then left out.
WebNodePtr WebCompiler::listTileRow(TovikElement& element, TileParts parts) {
  using namespace web_compiler_tiles;
  // Must be read before the subtitle is moved into the column, as the height rules below still
  // need it.
  const bool hasSubtitle = parts.subtitle != nullptr;
  auto column = makeNode("div");
  column->styles.set("display", "flex");
  column->styles.set("flex-direction", "column");
  column->styles.set("gap", "2px");
  column->styles.set("flex", "1");
  column->styles.set("min-width", "0");
  if (parts.title) column->children.push_back(std::move(parts.title));
  if (parts.subtitle) column->children.push_back(std::move(parts.subtitle));

  const double titleGap = staticOr(element, "horizontalTitleGap", 16);
  const double minLeading = staticOr(element, "minLeadingWidth", 24);
  const double minVerticalPadding = staticOr(element, "minVerticalPadding", 4);
  // A minimum width already set on the leading node wins over the tile's.
  if (parts.leading && !parts.leading->styles.contains("min-width"))
    parts.leading->styles.set("min-width", tilePx(minLeading));

  const bool threeLine = flagOf(element, "isThreeLine");
  // Base heights in pixels: 88 for three lines whatever the density, otherwise 72 or 56 with and
  // without a subtitle, and 64 or 48 when dense.
  double base = threeLine ? 88 : parts.dense ? (hasSubtitle ? 64 : 48) : (hasSubtitle ? 72 : 56);
  std::string align = threeLine ? "flex-start" : "center";
  // An explicit `titleAlignment` overrides the choice made from the line count; an unknown name
  // leaves that choice in place.
  if (auto alignment = ElementRead::strAt(element, std::string("titleAlignment"))) {
    if (*alignment == "top") align = "flex-start";
    if (*alignment == "bottom") align = "flex-end";
    if (*alignment == "center") align = "center";
  }

  const TovikElement* contentPadding = objectOf(element, "contentPadding");
  auto paddingText = CssValueParser::edgeInsets(contentPadding);
  // The text's own need can exceed the base, and each density step then moves the result by 4px.
  // With a subtitle and padding 4, max(72, 44 + 8) = 72, and compact density makes it 64. With
  // padding 20 the text needs 84, which wins over 72.
  double minHeight = std::max(base, (hasSubtitle ? 44.0 : 24.0) + 2 * minVerticalPadding) +
                     4 * visualDensityVertical(objectOf(element, "visualDensity"));
  // The row uses border-box, so padding eats into the minimum height. Explicit vertical padding is
  // added back: 10px above and below turn 72 into 92. The default padding chosen below is not
  // added.
  if (auto sides = CssValueParser::edgeInsetsValues(contentPadding)) minHeight += sides->top + sides->bottom;

  auto row = makeNode("div");
  StyleMap& styles = row->styles;
  styles.set("display", "flex");
  styles.set("align-items", align);
  if (parts.leading || parts.trailing) styles.set("gap", tilePx(titleGap));
  styles.set("padding", paddingText.value_or(parts.dense ? "4px 16px" : "8px 16px"));
  styles.set("min-height", tilePx(minHeight));
  styles.set("box-sizing", "border-box");
  if (parts.tileColour) styles.set("background", *parts.tileColour);
  if (const TovikElement* shape = objectOf(element, "shape")) {
    if (auto radius = CssValueParser::borderRadius(objectOf(*shape, "borderRadius")))
      styles.set("border-radius", *radius);
  }
  if (parts.leading) row->children.push_back(std::move(parts.leading));
  row->children.push_back(std::move(column));
  if (parts.trailing) row->children.push_back(std::move(parts.trailing));
  // A disabled tile gets neither handlers nor the class that goes with them.
  if (parts.enabled) applyTileTap(element, *row);
  return row;
}

// Attaches the tap and long-press handlers to the node and marks it with a class if at least one
// was added.
void WebCompiler::applyTileTap(const TovikElement& element, WebNode& node) {
  bool added = false;
  // Each binding carries either a callback or a variable; the caller passes null for the other.
  auto event = [&](const char* name, std::shared_ptr<language::TovikCallbackVariable> callback,
                   VariablePtr variable) {
    Binding binding;
    binding.target = BindTarget::event;
    binding.name = name;
    binding.callback = std::move(callback);
    binding.variable = std::move(variable);
    node.bindings.push_back(std::move(binding));
    added = true;
  };
  // `onTap` is tried as a callback first and as a variable only if that fails, so at most one
  // click binding results.
  if (auto callback = ElementRead::cbAt(element, "onTap")) {
    event("click", callback, nullptr);
  } else if (auto variable = ElementRead::varAt(element, std::string("onTap"))) {
    event("click", nullptr, variable);
  }
  // A page has no long-press event of its own; `contextmenu` is what browsers raise on a right
  // click and, on many touch devices, on a long press.
  if (auto callback = ElementRead::cbAt(element, "onLongPress")) event("contextmenu", callback, nullptr);
  if (!added) return;
  // Appends to classes already there, so "card" becomes "card rink"; a missing or empty attribute
  // gets the bare name, without a leading space.
  const std::string* existing = node.attributes.find("class");
  node.attributes.set("class", existing && !existing->empty() ? *existing + " rink" : "rink");
}

// Density in steps, which listTileRow multiplies by 4px: compact gives -2 and so takes 8px off. A
// missing density counts as 0, and an unknown name falls through to the `vertical` parameter.
double WebCompiler::visualDensityVertical(const TovikElement* density) {
  if (!density) return 0;
  if (auto named = ElementRead::strAt(*density, std::int64_t{0})) {
    if (*named == "compact") return -2;
    if (*named == "comfortable") return -1;
    if (*named == "standard") return 0;
  }
  return CssValueParser::staticNum(ElementRead::rawAt(*density, std::string("vertical"))).value_or(0);
}

WebNodePtr WebCompiler::compileDismissible(TovikElement& element) {
  // A page has no swipe to dismiss: the backgrounds and dismiss handlers are left out.
  std::vector<WebNodePtr> nodes;
  for (const auto& child : children(element)) {
    auto id = ElementRead::strAt(*child, std::string("id"));
    if (id == std::optional<std::string>("background") ||
        id == std::optional<std::string>("secondaryBackground"))
      continue;
    if (auto node = compileElement(*child)) nodes.push_back(std::move(node));
  }
  // A lone child is returned as it is, with no extra element around it. For none or several, the
  // wrapper's `contents` display creates no box, so the children lay out as if they stood directly
  // in the parent.
  if (nodes.size() == 1) return std::move(nodes.front());
  auto wrapper = makeNode("div");
  wrapper->styles.set("display", "contents");
  wrapper->children = std::move(nodes);
  return wrapper;
}

// Without an anchor there is nothing to attach to, so the result is null even if there is content.
// Without content, the wrapped anchor is returned alone.
WebNodePtr WebCompiler::compilePopover(TovikElement& element) {
  using namespace web_compiler_tiles;
  WebNodePtr anchor = compileSlot(element, "anchor");
  if (!anchor) return nullptr;
  WebNodePtr content = compileSlot(element, "content");
  auto wrapper = makeNode("div");
  // The relative position makes the wrapper the reference for the absolute content, and
  // inline-block shrinks it to the anchor. That is why 100% below means the anchor's own height or
  // width.
  wrapper->styles.set("position", "relative");
  wrapper->styles.set("display", "inline-block");
  wrapper->children.push_back(std::move(anchor));
  if (!content) return wrapper;

  double x = 0;
  double y = 0;
  if (const TovikElement* offset = objectOf(element, "offset")) {
    x = ElementRead::numAt(*offset, std::string("x")).value_or(0);
    y = ElementRead::numAt(*offset, std::string("y")).value_or(0);
  }
  StyleMap& styles = content->styles;
  styles.set("position", "absolute");
  styles.set("z-index", "20");
  // This reads the parameter `anchor`, which is separate from the child with that id compiled
  // above. Positive y means down on both sides: below, y = 8 gives a top of 100% + 8px; above, the
  // sign flips because `bottom` grows upward, so y = -8 lifts the content by 8px.
  if (ElementRead::strAt(element, std::string("anchor")) == std::optional<std::string>("above")) {
    styles.set("bottom", popoverEdge(-y));
  } else {
    styles.set("top", popoverEdge(y));
  }
  const std::string align = ElementRead::strAt(element, std::string("align")).value_or("start");
  if (align == "end") {
    // `right` grows leftward, so x is negated to keep positive x pointing right.
    styles.set("right", tilePx(-x));
  } else if (align == "center") {
    // The left edge goes to the anchor's middle, then the content moves back by half its own
    // width, which need not be known here.
    styles.set("left", "50%");
    styles.set("transform", "translateX(-50%)");
  } else {
    styles.set("left", tilePx(x));
  }
  const TovikValue matchWidth = ElementRead::read(element, std::string("matchAnchorWidth"));
  // Compared in text form, so the text "true" counts as well as the boolean.
  if (!matchWidth.isNone() && language::tovikTextForm(matchWidth) == "true") styles.set("width", "100%");
  if (const TovikElement* constraints = objectOf(element, "constraints")) {
    if (auto maxHeight = ElementRead::numAt(*constraints, std::string("maxHeight"))) {
      styles.set("max-height", tilePx(*maxHeight));
      styles.set("overflow", "auto");
    }
  }

  // Copies the content's own display before it may be overwritten with "none" further down. The
  // binding carries it as the shown value, so content laid out as flex, for example, can return to
  // flex and not to some general default.
  std::optional<std::string> shown;
  if (const std::string* display = styles.find("display")) shown = *display;
  VariablePtr open = ElementRead::varAt(element, std::string("open"));
  // The expression is looked up only when `open` is not a variable. A plain or missing `open` gets
  // no binding, and the initial display set below then stands.
  auto openExpression = open ? nullptr : ElementRead::exprAt(element, std::string("open"));
  if (open || openExpression) {
    Binding binding;
    binding.target = BindTarget::style;
    binding.name = "display";
    binding.coerce = "shown";
    if (shown) binding.shownValue = TovikValue(*shown);
    binding.variable = open;
    binding.expression = openExpression;
    content->bindings.push_back(std::move(binding));
  }
  if (!popoverStartsOpen(element, open)) styles.set("display", "none");
  // Bound on the wrapper, which holds both anchor and content.
  if (auto dismiss = ElementRead::cbAt(element, "onDismiss")) {
    Binding binding;
    binding.target = BindTarget::event;
    binding.name = "dismiss";
    binding.callback = dismiss;
    wrapper->bindings.push_back(std::move(binding));
  }
  wrapper->children.push_back(std::move(content));
  return wrapper;
}

// The two cases treat a missing value differently. A variable with no value yet starts closed,
// while a popover whose `open` reads as none starts open. For a variable, only the boolean false
// closes it otherwise; without one, anything whose text form is "false" does.
bool WebCompiler::popoverStartsOpen(const TovikElement& element, const VariablePtr& open) {
  if (open) {
    const TovikValue value = open->value();
    if (value.isNone()) return false;
    return !(value.isBool() && !value.asBool());
  }
  const TovikValue value = ElementRead::read(element, std::string("open"));
  if (value.isNone()) return true;
  return language::tovikTextForm(value) != "false";
}

// Distance from the wrapper's opposite edge: 0 gives "100%", 8 gives "calc(100% + 8px)". A
// negative offset gives "calc(100% + -8px)", which CSS accepts, so the sign needs no case of its
// own.
std::string WebCompiler::popoverEdge(double offset) {
  if (offset == 0) return "100%";
  return "calc(100% + " + shortestNumberText(offset) + "px)";
}

}  // namespace tovik::web
