/*
 * Creates page nodes and derives their ids, selectors and common wrappers. A wrapper takes
 * ownership of its child, and the dashed border is a separate SVG node appended after that child.
 */
#include "web/web_node.h"

#include <cctype>

#include "web/css_value_parser.h"
#include "web/number_text.h"

namespace tovik::web {

std::string placementText(Placement placement) {
  switch (placement) {
    case Placement::staticHtml:
      return "Placement.staticHtml";
    case Placement::css:
      return "Placement.css";
    case Placement::clientJs:
      return "Placement.clientJs";
  }
  return "Placement.staticHtml";
}

WebNodePtr makeNode(std::string tag, StyleMap styles) {
  return std::make_unique<WebNode>(std::move(tag), std::move(styles));
}

std::string domIdOf(const WebNode& node) {
  if (!node.anchor.empty()) return node.anchor;
  return "r" + std::to_string(node.id.value_or(0));
}

std::string cssIdSelectorOf(const WebNode& node) {
  static constexpr char hex[] = "0123456789abcdef";
  const std::string id = domIdOf(node);
  std::string out = "#";
  for (std::size_t i = 0; i < id.size(); ++i) {
    const auto c = static_cast<unsigned char>(id[i]);
    // A digit cannot start a CSS identifier, nor follow a leading hyphen, so it is escaped there:
    // "1a" becomes "#\31 a" and "-1" becomes "#-\31 ". Bytes from 0x80 up are parts of UTF-8
    // characters and pass unchanged.
    const bool plain = c >= 0x80 || std::isalpha(c) || c == '_' || c == '-' ||
                       (std::isdigit(c) && i > 0 && !(i == 1 && id[0] == '-'));
    if (plain) {
      out += char(c);
    } else {
      out += '\\';
      if (c >= 0x10) out += hex[c >> 4];
      out += hex[c & 0xf];
      // The space ends the hex escape; without it the "a" in "\31 a" would be read as another hex
      // digit.
      out += ' ';
    }
  }
  return out;
}

void fillThrough(StyleMap& styles, const WebNode* child) {
  if (!child || styles.contains("display")) return;
  styles.set("display", "grid");
  styles.set("grid-template-rows", "minmax(0, 1fr)");
  styles.set("grid-template-columns", "minmax(0, 1fr)");
}

WebNodePtr fillWrapper(StyleMap styles, WebNodePtr child) {
  fillThrough(styles, child.get());
  // Both sizes are read before the styles are moved into the node. An explicit size stops the
  // child's fill flag on that axis from reaching the wrapper.
  bool hasWidth = styles.contains("width");
  bool hasHeight = styles.contains("height");
  auto node = makeNode("div", std::move(styles));
  if (child) {
    node->fillsWidth = child->fillsWidth && !hasWidth;
    node->fillsHeight = child->fillsHeight && !hasHeight;
    node->children.push_back(std::move(child));
  }
  return node;
}

WebNodePtr decoratedWrapper(StyleMap styles, WebNodePtr child, const language::TovikElement* decoration) {
  auto overlay = dashedBorderOverlay(decoration);
  if (!overlay) return fillWrapper(std::move(styles), std::move(child));
  // The overlay is positioned absolutely, so the wrapper has to be its containing block; a
  // position set by the caller is kept.
  if (!styles.contains("position")) styles.set("position", "relative");
  auto node = fillWrapper(std::move(styles), std::move(child));
  node->children.push_back(std::move(overlay));
  return node;
}

WebNodePtr dashedBorderOverlay(const language::TovikElement* decoration) {
  auto dashed = CssValueParser::dashedBorder(decoration);
  if (!dashed) return nullptr;
  auto rect = makeNode("rect");
  rect->attributes.set("fill", "none");
  rect->attributes.set("stroke", dashed->color);
  rect->attributes.set("stroke-width", shortestNumberText(dashed->width));
  rect->attributes.set("stroke-dasharray",
                       shortestNumberText(dashed->dashLength) + " " + shortestNumberText(dashed->dashGap));
  if (dashed->radius > 0) rect->attributes.set("rx", shortestNumberText(dashed->radius));
  // A stroke is centred on its outline, so the rectangle is inset by half the width to stay inside
  // the box: width 4 gives an offset of 2px and a size of 100% minus 4px.
  std::string half = shortestNumberText(dashed->width / 2) + "px";
  std::string inner = "calc(100% - " + shortestNumberText(dashed->width) + "px)";
  rect->styles.set("x", half);
  rect->styles.set("y", half);
  rect->styles.set("width", inner);
  rect->styles.set("height", inner);
  auto svg = makeNode("svg");
  svg->attributes.set("preserveAspectRatio", "none");
  svg->attributes.set("aria-hidden", "true");
  svg->styles.set("position", "absolute");
  svg->styles.set("inset", "0");
  svg->styles.set("width", "100%");
  svg->styles.set("height", "100%");
  svg->styles.set("overflow", "visible");
  // The overlay covers the whole child, so it must let pointer events through to the content
  // below.
  svg->styles.set("pointer-events", "none");
  svg->children.push_back(std::move(rect));
  return svg;
}

}  // namespace tovik::web
