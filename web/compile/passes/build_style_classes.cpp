/*
 * Turns style lists into shared CSS classes in three steps. Values that fail the safety check are
 * erased from the whole tree with a warning, the remaining lists are counted by their canonical
 * text, and the texts that qualify get a class rule. The text-to-name map left in the state is
 * what the markup pass looks up later, so a node's styles must not change in between unless it
 * keeps them inline.
 */
#include "web/compile/passes/build_style_classes.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "web/compile/style_text.h"
#include "web/css_value_parser.h"

namespace tovik::web::passes {

namespace {

// Class names: "r" and letters, "a".."z", "aa".."zz", ..., skipping the base sheet's own names.
class CompilerStyleClassNames {
 public:
  // The counter moves on before the name is checked, so a reserved name is passed over and the
  // loop tries the next one.
  std::string next() {
    while (true) {
      std::string name = "r" + letters(counter_++);
      if (name != "rink" && name != "rbtn" && name != "rfadein" && name != "rpage" && name != "rtap" &&
          name != "rctl") {
        return name;
      }
    }
  }

 private:
  // Counts in letters without a zero digit, which is why n drops by one before each division.
  // Index 0 gives "a" and 25 gives "z"; index 26 starts with n = 27, yields "a" twice and gives
  // "aa".
  static std::string letters(long index) {
    std::string out;
    long n = index + 1;
    while (n > 0) {
      --n;
      out.insert(out.begin(), static_cast<char>('a' + n % 26));
      n /= 26;
    }
    return out;
  }
  long counter_ = 0;
};

void sanitizeStyles(StyleMap& styles, std::vector<std::string>& dropped) {
  // Names are gathered first, because erasing from the map while looping over it would upset the
  // loop.
  std::vector<std::string> unsafe;
  for (const auto& [name, value] : styles) {
    if (!isSafeCssValue(value)) unsafe.push_back(name);
  }
  for (const auto& name : unsafe) {
    dropped.push_back(name);
    styles.erase(name);
  }
}

void sanitizeTree(WebNode& node, std::vector<std::string>& dropped) {
  sanitizeStyles(node.styles, dropped);
  for (auto& [condition, styles] : node.containerStyles) sanitizeStyles(styles, dropped);
  for (auto& [query, styles] : node.mediaStyles) sanitizeStyles(styles, dropped);
  for (auto& child : node.children) sanitizeTree(*child, dropped);
}

}  // namespace

void buildStyleClasses(WebCompileState& state, WebNode& root, std::string& css) {
  // Values that could end their declaration or the style element are left out first, so the
  // classes are counted over what is actually written.
  std::vector<std::string> dropped;
  sanitizeTree(root, dropped);
  for (const auto& property : dropped) {
    state.warn("web_unsupported_value", "`" + property + "`: the value cannot stand in a style sheet; left out");
  }
  std::vector<std::string> order;
  std::unordered_map<std::string, int> counts;
  std::set<std::string> forced;
  std::function<void(const WebNode&)> walk = [&](const WebNode& node) {
    if (!node.styles.empty() && !keepsInlineStyles(node)) {
      std::string text = canonStyle(node.styles);
      // The first sighting fixes a text's place in the order, so class names follow the tree walk
      // and not the hash map.
      if (counts[text]++ == 0) order.push_back(text);
      // An inline style would outrank the node's container and media rules, so such a list needs a
      // class even when one node wears it.
      if (!node.containerStyles.empty() || !node.mediaStyles.empty()) forced.insert(text);
    }
    for (const auto& child : node.children) walk(*child);
  };
  walk(root);
  CompilerStyleClassNames names;
  for (const auto& text : order) {
    // A list worn once and not forced gets no class; the markup pass then writes it inline.
    if (counts[text] == 1 && !forced.contains(text)) continue;
    std::string name = names.next();
    state.styleClasses[text] = name;
    css += "." + name + " { " + text + " }\n";
  }
}

}  // namespace tovik::web::passes
