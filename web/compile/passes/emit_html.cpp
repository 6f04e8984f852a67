/*
 * Writes a node tree as HTML by recursion, adding to the style sheet as it goes. For each node the
 * hover rule comes first, then the id, then the rules moved out of the inline style, and only then
 * the style or class attribute, because each step relies on what the earlier ones left. Content
 * and children follow. The classes must already be built, and the pass changes the tree: it may
 * give out ids and erase inline styles.
 */
#include "web/compile/passes/emit_html.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "language/expression/tovik_expression_context.h"
#include "web/compile/script_fragments.h"
#include "web/compile/style_text.h"
#include "web/css_value_parser.h"

namespace tovik::web::passes {

namespace {

// Tells whether a line break added between children would show up as text.
bool keepsWhitespace(const WebNode& node) {
  if (node.tag == "pre" || node.tag == "textarea") return true;
  const std::string* space = node.styles.find("white-space");
  return space &&
         (*space == "pre" || *space == "pre-wrap" || *space == "pre-line" || *space == "break-spaces");
}

// Evaluates the expression now, so the markup holds its value at build time; none becomes empty
// text.
std::string frozenText(language::TovikExpressionContext& expression) {
  language::TovikValue value = expression.evaluate();
  return value.isNone() ? "" : language::tovikTextForm(value);
}

// Only for nodes that keep inline styles. A property that a container or media rule also sets is
// taken out of the inline style, which would beat that rule, and written as a plain id rule. With
// an inline width of 10px and a media rule on width, the sheet gets "width: 10px;" under the
// node's id and the style attribute loses it.
void hoistRuledStyles(WebNode& node, std::string& css) {
  if (!node.id || node.styles.empty() || !keepsInlineStyles(node)) return;
  std::vector<std::string> names;
  auto collect = [&](const language::TovikOrderedMap<std::string, StyleMap>& rules) {
    for (const auto& [condition, styles] : rules) {
      for (const auto& [name, value] : styles) {
        // Two rules may set the same property; it must be moved once.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  };
  collect(node.containerStyles);
  collect(node.mediaStyles);
  std::string pairs;
  for (const auto& name : names) {
    const std::string* value = node.styles.find(name);
    if (!value) continue;
    if (!pairs.empty()) pairs += " ";
    pairs += name + ": " + *value + ";";
    node.styles.erase(name);
  }
  if (!pairs.empty()) css += cssIdSelectorOf(node) + " { " + pairs + " }\n";
}

// The colour travels in the data-hover-bg attribute. The rule needs an id, which the placement
// pass gives to nodes with a style binding placed in css; without an id or with an unsafe colour
// no rule is written.
void emitHoverCss(const WebNode& node, std::string& css) {
  for (const Binding& binding : node.bindings) {
    if (binding.placement == Placement::css && binding.target == BindTarget::style &&
        binding.name == std::optional<std::string>("background") &&
        binding.state == std::optional<std::string>("hover")) {
      const std::string* colour = node.attributes.find("data-hover-bg");
      if (colour && node.id && isSafeCssValue(*colour)) {
        css += cssIdSelectorOf(node) + ":hover { background: " + *colour + "; }\n";
      }
    }
  }
}

// Looks the class up by the canonical text of the styles as they are now. A node that keeps inline
// styles, or whose list has no class, gets a style attribute; otherwise the class is added after
// those already there, so "x" and "ra" become "x ra".
void applyStyleAttribute(const WebCompileState& state, const WebNode& node, AttributeMap& attributes) {
  if (node.styles.empty()) return;
  auto found = state.styleClasses.find(canonStyle(node.styles));
  if (keepsInlineStyles(node) || found == state.styleClasses.end()) {
    std::string style;
    for (const auto& [name, value] : node.styles) {
      if (!style.empty()) style += "; ";
      style += name + ": " + value;
    }
    attributes.set("style", style);
  } else if (const std::string* existing = attributes.find("class")) {
    attributes.set("class", *existing + " " + found->second);
  } else {
    attributes.set("class", found->second);
  }
}

// The first text binding decides over raw HTML and plain text. No value means the node has no
// content of its own. Raw HTML is the one form passed on unescaped, so it must already be markup.
std::optional<std::string> contentOf(const WebNode& node) {
  const Binding* textBinding = nullptr;
  for (const Binding& binding : node.bindings) {
    if (binding.target == BindTarget::text) {
      textBinding = &binding;
      break;
    }
  }
  if (textBinding) {
    if (textBinding->wrap && node.text) return escapeText(*node.text);
    if (!textBinding->expression) return node.text ? escapeText(*node.text) : "";
    return escapeText(frozenText(*textBinding->expression));
  }
  if (node.rawHtml) return *node.rawHtml;
  if (node.text) return escapeText(*node.text);
  return std::nullopt;
}

}  // namespace

std::string emitHtml(WebCompileState& state, WebNode& node, std::string& css) {
  // A copy, so the id, style and class set below stay out of the node's own attributes.
  AttributeMap attributes = node.attributes;
  attributes.erase("data-hover-bg");
  emitHoverCss(node, css);
  // Container and media rules address the node by id, so it needs one even if no binding asked for
  // it.
  if ((!node.containerStyles.empty() || !node.mediaStyles.empty()) && !node.id) node.id = state.ids.next();
  if (node.id) attributes.set("id", domIdOf(node));
  hoistRuledStyles(node, css);
  applyStyleAttribute(state, node, attributes);
  std::string attributeText;
  for (const auto& [name, value] : attributes) {
    // A URL is checked first and escaped after, so the check sees the plain value.
    attributeText += " " + name + "=\"" + escapeAttr(isUrlAttribute(name) ? safeUrl(value) : value) + "\"";
  }
  std::optional<std::string> content = contentOf(node);
  std::string out = "<" + node.tag + attributeText + ">";
  // These elements have no closing tag, and without children their content is not written either.
  static const std::array<std::string_view, 4> voidTags = {"img", "input", "br", "hr"};
  if (node.children.empty()) {
    if (std::find(voidTags.begin(), voidTags.end(), node.tag) != voidTags.end()) return out;
    return out + content.value_or("") + "</" + node.tag + ">";
  }
  // A line break between inline spans would be drawn as a space, so they are joined without one.
  bool allSpans = std::all_of(node.children.begin(), node.children.end(),
                              [](const WebNodePtr& child) { return child->tag == "span"; });
  std::string separator = (keepsWhitespace(node) || allSpans) ? "" : "\n";
  out += separator;
  // The node's own content always stands before its children.
  if (content && !content->empty()) out += *content + separator;
  for (auto& child : node.children) {
    std::string markup = emitHtml(state, *child, css);
    if (!markup.empty()) out += markup + separator;
  }
  return out + "</" + node.tag + ">";
}

}  // namespace tovik::web::passes
