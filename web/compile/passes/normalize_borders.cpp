/*
 * Rewrites solid borders as outlines through the whole tree, and renames a node's style bindings
 * to match, so that later updates hit the property now in use.
 */
#include "web/compile/passes/normalize_borders.h"

#include <optional>
#include <string>

namespace tovik::web::passes {

namespace {

void borderToOutline(StyleMap& styles) {
  const std::string* border = styles.find("border");
  // Other line styles stay borders, and so does a border on a node that already has an outline
  // property, which would otherwise be overwritten.
  if (!border || border->find("solid") == std::string::npos) return;
  for (const auto& [name, value] : styles) {
    if (name == "outline" || name.starts_with("outline-")) return;
  }
  // Copied because the pointer is no longer valid once "border" is erased.
  std::string value = *border;
  // The text before the first space is the width: "2px solid red" gives an offset of "-2px", which
  // draws the line inside the box.
  std::string width = value.substr(0, value.find(' '));
  styles.erase("border");
  styles.set("outline", value);
  styles.set("outline-offset", "-" + width);
}

}  // namespace

void normalizeBorders(WebNode& node) {
  bool hadBorder = node.styles.contains("border");
  borderToOutline(node.styles);
  if (hadBorder && !node.styles.contains("border")) {
    for (Binding& binding : node.bindings) {
      if (binding.target != BindTarget::style) continue;
      if (binding.name == std::optional<std::string>("border"))
        binding.name = "outline";
      else if (binding.name == std::optional<std::string>("border-color"))
        binding.name = "outline-color";
    }
  }
  for (auto& child : node.children) normalizeBorders(*child);
}

}  // namespace tovik::web::passes
