#pragma once

// One HTML element of a page under construction, and its reactive hooks.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"

namespace tovik::language {
class TovikElement;
class TovikExpressionContext;
class TovikCallbackVariable;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

using StyleMap = language::TovikOrderedMap<std::string, std::string>;
using AttributeMap = language::TovikOrderedMap<std::string, std::string>;

enum class BindTarget { text, attribute, style, event, navItem, value };

// Where a binding's value lives: baked into the markup, carried by the style sheet, or kept
// current by the client script.
enum class Placement { staticHtml, css, clientJs };
std::string placementText(Placement placement);

struct Binding {
  BindTarget target = BindTarget::text;
  std::optional<std::string> templateText;
  language::TovikValue shownValue;
  std::optional<std::string> name;
  std::shared_ptr<language::TovikExpressionContext> expression;
  std::shared_ptr<language::TovikCallbackVariable> callback;
  std::optional<std::string> state;
  std::shared_ptr<language::TovikSubscribeVariable> variable;
  std::optional<std::string> event;
  std::optional<std::string> guard;
  std::optional<std::string> coerce;
  language::TovikValue literal;
  std::optional<std::string> wrap;
  std::optional<Placement> placement;

  // A copy with another name; every other field is kept.
  Binding withName(std::string newName) const {
    Binding copy = *this;
    copy.name = std::move(newName);
    return copy;
  }
};

struct WebNode;
using WebNodePtr = std::unique_ptr<WebNode>;

struct WebNode {
  explicit WebNode(std::string tag) : tag(std::move(tag)) {}
  WebNode(std::string tag, StyleMap styles) : tag(std::move(tag)), styles(std::move(styles)) {}

  std::string tag;
  bool tagFixed = false;
  AttributeMap attributes;
  StyleMap styles;
  std::vector<WebNodePtr> children;
  std::optional<std::string> rawHtml;
  std::optional<std::string> text;
  std::vector<Binding> bindings;
  std::optional<int> id;
  // The author's `key: "#name"`; when set, it is the element's id and generated code finds the
  // element by it instead of by `id`.
  std::string anchor;
  bool fillsWidth = false;
  bool fillsHeight = false;
  std::optional<double> flexFactor;
  bool flexItem = false;
  language::TovikOrderedMap<std::string, StyleMap> containerStyles;
  language::TovikOrderedMap<std::string, StyleMap> mediaStyles;
};

WebNodePtr makeNode(std::string tag, StyleMap styles = {});

// The id the element carries in the page: the author's anchor, else "r" and the generated number.
// Only for nodes that have one of the two.
std::string domIdOf(const WebNode& node);
// `domIdOf` as a CSS selector, escaped so any anchor text stays one id selector.
std::string cssIdSelectorOf(const WebNode& node);

// Makes the style map a one-cell grid that its child fills, unless it already sets a display.
void fillThrough(StyleMap& styles, const WebNode* child);
// A "div" with the styles around the child, passing the child's fill flags on.
WebNodePtr fillWrapper(StyleMap styles, WebNodePtr child);
// fillWrapper with the decoration's dashed border drawn over it.
WebNodePtr decoratedWrapper(StyleMap styles, WebNodePtr child, const language::TovikElement* decoration);
// The SVG that draws a decoration's dashed border, or null when it has none.
WebNodePtr dashedBorderOverlay(const language::TovikElement* decoration);

}  // namespace tovik::web
