/*
 * Gives style maps a comparable text form and tells which nodes must keep their styles inline.
 */
#include "web/compile/style_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tovik::web {

std::string canonStyle(const StyleMap& styles) {
  std::vector<std::pair<std::string, std::string>> sorted(styles.begin(), styles.end());
  // Sorting makes the text independent of insertion order: width 1px followed by color red gives
  // "color: red; width: 1px".
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [name, value] : sorted) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

bool keepsInlineStyles(const WebNode& node) {
  // A display binding that carries a state does not count, nor does a binding to another style
  // property.
  return std::any_of(node.bindings.begin(), node.bindings.end(), [](const Binding& binding) {
    return binding.target == BindTarget::style && binding.name == std::optional<std::string>("display") &&
           !binding.state;
  });
}

}  // namespace tovik::web
