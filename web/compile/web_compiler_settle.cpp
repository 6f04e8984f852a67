// The switcher compile methods, macro instances and symbolic list rows.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/layout_builders.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

std::optional<std::string> caseText(const TovikValue& value) {
  if (value.isNone()) return std::nullopt;
  return language::tovikTextForm(value);
}

// Stacks the cases in one grid cell; only the active one is seen and takes pointer input.
enum class CaseFade { animated, instant };

void markCase(WebNode& node, int group, const std::optional<std::string>& value, bool active,
              CaseFade fade = CaseFade::animated) {
  node.attributes.set("data-tovik-switch", std::to_string(group));
  if (value) node.attributes.set("data-tovik-case", *value);
  node.styles.set("grid-area", "1 / 1");
  node.styles.set("opacity", active ? "1" : "0");
  if (!active) node.styles.set("pointer-events", "none");
  if (fade == CaseFade::animated) node.styles.set("transition", "opacity .3s ease");
}

}  // namespace

WebNodePtr WebCompiler::compileSwitcher(TovikElement& element) {
  // The switch follows the first positional value that is a variable; the first other value that
  // is not none selects while the variable has no value.
  TovikValue switchRaw;
  TovikValue fallback;
  for (const TovikValue& positional : element.positional) {
    if (positional.objectAs<language::TovikSubscribeVariable>()) {
      if (switchRaw.isNone()) switchRaw = positional;
    } else if (fallback.isNone() && !buildTimeValue(positional).isNone()) {
      fallback = positional;
    }
  }
  VariablePtr variable = switchRaw.objectAs<language::TovikSubscribeVariable>();
  std::optional<std::string> active = caseText(buildTimeValue(switchRaw));
  if (!active) active = caseText(buildTimeValue(fallback));
  const bool onSizeClass = variable && variable == ambient_.sizeClass;
  int group = state_.switchGroupCount++;
  auto wrapper = makeNode("div");
  wrapper->styles.set("display", "grid");
  if (onSizeClass) wrapper->attributes.set("data-tovik-switch", std::to_string(group));
  MediaSwitcher media;
  media.group = group;
  std::vector<std::pair<WebNodePtr, std::string>> cases;
  for (const auto& child : rawChildren(element)) {
    // Only a child with an id is a case; a macro definition shows what it builds.
    std::optional<std::string> value = ElementRead::strAt(*child, std::string("id"));
    if (!value) continue;
    const bool definition = child->kind() == language::TovikElementKind::macros;
    std::shared_ptr<TovikElement> shown = definition ? instantiateMacro(*child) : child;
    WebNodePtr node = shown ? compileElement(*shown) : nullptr;
    if (!node) continue;
    cases.emplace_back(std::move(node), *value);
  }
  if (onSizeClass) {
    for (auto& [node, value] : cases) {
      // The style sheet shows one case per band.
      node->attributes.set("data-tovik-switch", std::to_string(group));
      node->attributes.set("data-tovik-case", value);
      node->styles.set("grid-area", "1 / 1");
      const std::string* display = node->styles.find("display");
      media.caseDisplays.push_back(display ? *display : "block");
      media.caseValues.push_back(value);
      wrapper->children.push_back(std::move(node));
    }
    state_.mediaSwitchers.push_back(std::move(media));
    return wrapper;
  }
  // A value that matches no case shows the first case.
  bool matched =
      std::any_of(cases.begin(), cases.end(), [&](const auto& entry) { return entry.second == active; });
  if (!matched) active = cases.empty() ? std::nullopt : std::optional<std::string>(cases.front().second);
  for (auto& [node, value] : cases) {
    markCase(*node, group, value, value == active);
    wrapper->children.push_back(std::move(node));
  }
  state_.switchers.push_back({active, group, SwitcherCases::selectOne, wrapper.get(), variable});
  return wrapper;
}

WebNodePtr WebCompiler::compileIndexedStack(TovikElement& element) {
  TovikValue raw = ElementRead::rawAt(element, std::string("index"));
  VariablePtr variable = raw.objectAs<language::TovikSubscribeVariable>();
  TovikValue current = buildTimeValue(raw);
  // The browser compares the variable as a number: a text or a list there would pick no case.
  if (variable && !current.isNone() && !current.isInt() && !current.isReal())
    throw std::invalid_argument("IndexedStack: the variable behind `index` holds " + language::tovikTypeName(current) +
                                ", not a number");
  std::int64_t index = 0;
  if (current.isInt()) {
    index = current.asInt();
  } else if (current.isReal() && std::isfinite(current.asReal())) {
    // A fractional index counts its whole part.
    index = static_cast<std::int64_t>(std::trunc(current.asReal()));
  }
  int group = state_.switchGroupCount++;
  auto wrapper = makeNode("div");
  wrapper->styles.set("display", "grid");
  wrapper->styles.set("position", "relative");
  wrapper->styles.set("overflow", StackWebBuilder::overflowFor(element));
  std::int64_t position = 0;
  for (auto& node : compileChildren(element)) {
    // Only a switcher's cases fade; an indexed stack swaps its children at once.
    markCase(*node, group, std::to_string(position), position == index, CaseFade::instant);
    wrapper->children.push_back(std::move(node));
    ++position;
  }
  state_.switchers.push_back({std::to_string(index), group, SwitcherCases::keepAll, wrapper.get(), variable});
  return wrapper;
}

std::shared_ptr<TovikElement> WebCompiler::instantiateMacro(TovikElement& definition,
                                                            const VariablePtr& index) {
  auto* macro = dynamic_cast<language::TovikMacrosElement*>(&definition);
  if (!macro) return nullptr;
  auto root = std::make_shared<language::TovikRootElement>();
  // Names the instance does not declare resolve as they would around the definition.
  root->parent = &definition;
  if (definition.root) root->resolver = definition.root->resolver;
  auto usage = std::make_shared<language::TovikSingleElement>();
  if (index) usage->params.set("index", TovikValue(index));
  root->addChild(usage);
  std::shared_ptr<TovikElement> built =
      language::TovikElementParser::createElementFromMacros(*usage, *macro, macro->parseDepth);
  if (index) built->params.set("index", TovikValue(index));
  state_.symbolicRoots.push_back(root);
  mountTree(*root);
  return built;
}

WebNodePtr WebCompiler::compileSymbolicItem(TovikElement& itemTemplate, const VariablePtr& index) {
  std::shared_ptr<TovikElement> built = instantiateMacro(itemTemplate, index);
  if (!built) return nullptr;
  VariablePtr earlier = state_.currentIndex;
  struct PutBack {
    VariablePtr& slot;
    VariablePtr value;
    ~PutBack() { slot = std::move(value); }
  } putBack{state_.currentIndex, std::move(earlier)};
  state_.currentIndex = index;
  return compileElement(*built);
}

}  // namespace tovik::web
