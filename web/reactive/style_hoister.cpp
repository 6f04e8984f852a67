/*
 * Walks a node tree and replaces style bindings with static CSS where a translation exists,
 * leaving the other bindings on the node in their old order. A binding in the scope of a layout
 * width is tried as a container length or rule first, then as a custom property reference. Both
 * attempts write to the node only once they are sure to succeed, so a failed one leaves its styles
 * untouched for the next. The variables and nodes involved gather in members across calls, to be
 * read after hoisting. The origin model and the width map are held by reference and must outlive
 * the hoister.
 */
#include "web/reactive/style_hoister.h"

#include <algorithm>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/number_text.h"
#include "web/reactive/container_expr.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/style_translator.h"
#include "web/reactive/style_var_naming.h"

namespace tovik::web {

using language::TovikValue;

namespace {

bool allIn(const VariableSet& reads, const VariableSet& widths) {
  // Without this test all_of would accept an empty set, and an expression that reads nothing would
  // pass as one that follows the width.
  if (reads.empty()) return false;
  return std::all_of(reads.items().begin(), reads.items().end(),
                     [&](const VariablePtr& variable) { return widths.contains(variable.get()); });
}

bool isPropertyNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The "--v-…" and "--b-…" custom property names a CSS text refers to, in order.
std::vector<std::string> customPropertiesIn(const std::string& css) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = css.find("--", at)) != std::string::npos) {
    if (at + 3 < css.size() && (css[at + 2] == 'v' || css[at + 2] == 'b') && css[at + 3] == '-') {
      // The name ends at the first character that is not a letter, digit or underscore, so
      // "var(--v-gap)" gives "--v-gap" and a further hyphen would cut the name short.
      std::size_t end = at + 4;
      while (end < css.size() && isPropertyNameChar(css[end])) ++end;
      if (end > at + 4) {
        names.push_back(css.substr(at, end - at));
        at = end;
        continue;
      }
    }
    // Moves on by one character, not two, so that "---v-x" still yields "--v-x".
    ++at;
  }
  return names;
}

}  // namespace

std::optional<std::string> asCssLength(const TovikValue& value) {
  if (value.isText()) return value.asText();
  if (value.isInt()) return std::to_string(value.asInt()) + "px";
  if (value.isReal()) return shortestNumberText(value.asReal()) + "px";
  return std::nullopt;
}

// Splits the list into words and compares whole words, so "v-a" is still added next to "v-ab".
// Adding "v-c" to "v-a v-b" gives "v-a v-b v-c".
void markVarConsumer(WebNode& node, const std::string& name) {
  std::vector<std::string> words;
  if (const std::string* existing = node.attributes.find("data-tovik-vars")) {
    std::size_t start = 0;
    while (start <= existing->size()) {
      std::size_t end = existing->find(' ', start);
      std::string word = existing->substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!word.empty()) words.push_back(word);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  if (std::find(words.begin(), words.end(), name) != words.end()) return;
  words.push_back(name);
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : " ") + word;
  node.attributes.set("data-tovik-vars", joined);
}

StyleHoister::StyleHoister(const OriginModel& origins, const ContainerWidthVars& containerWidthVars)
    : origins_(origins),
      containerWidthVars_(containerWidthVars),
      naming_(std::make_unique<StyleVarNaming>(origins)) {}

// Defined here because StyleVarNaming is only declared in the header, and unique_ptr needs the
// complete type to delete it.
StyleHoister::~StyleHoister() = default;

void StyleHoister::hoistPage(WebNode& root) { hoistNode(root, true, nullptr); }

// A template's root is not held back like the page root, so its custom properties are hoisted as
// well. No width is inherited from outside the template.
void StyleHoister::hoistTemplate(WebNode& templateRoot) { hoistNode(templateRoot, false, nullptr); }

void StyleHoister::hoistNode(WebNode& node, bool isRoot, const VariableSet* widths) {
  // The nearest wrapper wins: its variables replace those of an outer one rather than adding to
  // them.
  if (auto entry = containerWidthVars_.find(&node); entry != containerWidthVars_.end())
    widths = &entry->second;
  std::vector<Binding> kept;
  for (Binding& binding : node.bindings) {
    bool hoisted = false;
    // A wrapped value is script: CSS cannot apply the wrap.
    if (binding.target == BindTarget::style && binding.name && !binding.state && !binding.wrap) {
      // The container route yields lengths, so it is open only to bindings coerced to "px".
      if (widths && !widths->empty() && binding.coerce == std::optional<std::string>("px"))
        hoisted = hoistContainer(node, binding, *widths);
      if (!hoisted && !isRoot) hoisted = hoistCustomProperty(node, binding);
    }
    if (!hoisted) kept.push_back(std::move(binding));
  }
  node.bindings = std::move(kept);
  for (auto& child : node.children) hoistNode(*child, false, widths);
}

bool StyleHoister::hoistContainer(WebNode& node, const Binding& binding, const VariableSet& widths) {
  const std::string& name = *binding.name;
  if (binding.variable && !binding.expression) {
    if (!widths.contains(binding.variable.get())) return false;
    // The bare width variable is the container's whole inline size, which is 100cqi.
    node.styles.set(name, applyStyleTemplate(binding.templateText, "100cqi"));
    return true;
  }
  if (!binding.expression || !allIn(readsOf(*binding.expression), widths)) return false;
  std::optional<ContainerExpr> translated = translateContainerExpr(*binding.expression, widths);
  if (!translated) return false;
  if (const auto* length = std::get_if<ContainerLength>(&*translated)) {
    node.styles.set(name, applyStyleTemplate(binding.templateText, length->css));
    return true;
  }
  const auto* choice = std::get_if<ContainerBranch>(&*translated);
  if (!choice || choice->branches.empty()) return false;
  std::optional<std::string> fallback = asCssLength(choice->fallback);
  if (!fallback) return false;
  std::vector<std::string> values;
  // All the values are converted before the first style is set, because one that is not a length
  // must leave the whole binding to the next attempt.
  for (const auto& branch : choice->branches) {
    std::optional<std::string> value = asCssLength(branch.value);
    if (!value) return false;
    values.push_back(*value);
  }
  std::string base = applyStyleTemplate(binding.templateText, *fallback);
  node.styles.set(name, base);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string value = applyStyleTemplate(binding.templateText, values[i]);
    // A branch that reads the same as the fallback gets no rule: with a fallback of 16 and
    // branches of 8 and 16, only the 8 is written under its query.
    if (value == base) continue;
    const std::string& query = choice->branches[i].query;
    // Several bindings of a node can share a query, so an existing map must be kept or the earlier
    // styles would be lost.
    if (!node.containerStyles.contains(query)) node.containerStyles.set(query, StyleMap{});
    node.containerStyles.find(query)->set(name, value);
    if (std::find(containerNodes_.begin(), containerNodes_.end(), &node) == containerNodes_.end())
      containerNodes_.push_back(&node);
  }
  return true;
}

bool StyleHoister::hoistCustomProperty(WebNode& node, const Binding& binding) {
  // Tells the translators which variables count as changing in the browser.
  IsClientVariable isClient = [this](const language::TovikSubscribeVariable& variable) {
    return origins_.originOf(variable) == VarOrigin::clientMutated;
  };
  std::optional<std::string> result;
  if (binding.expression) {
    result = translateStyleValue(*binding.expression, *naming_, binding.coerce, isClient);
  } else if (binding.variable) {
    result = translateVariableValue(binding.variable, *naming_, binding.coerce, isClient);
  }
  if (!result) return false;
  node.styles.set(*binding.name, applyStyleTemplate(binding.templateText, *result));
  // Searches the translated value and not the finished style, so names that come from the template
  // text are not counted.
  for (const std::string& name : customPropertiesIn(*result)) {
    const VariablePtr* variable = naming_->offered().find(name);
    if (!variable) continue;
    if (name.starts_with("--v-"))
      numberStyleVars_.add(*variable);
    else
      boolStyleVars_.add(*variable);
    // Drops the leading "--", so "--v-gap" is listed as "v-gap".
    markVarConsumer(node, name.substr(2));
  }
  return true;
}

}  // namespace tovik::web
