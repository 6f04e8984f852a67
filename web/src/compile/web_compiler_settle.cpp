// The compile steps around the origin analysis: mounting with local themes, the switcher
// compile methods, symbolic list rows, and the hand-over to the resolvers and condition settling.

#include <algorithm>
#include <cmath>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/src/compile/build_time_resolvers.h"
#include "web/src/compile/condition_settling.h"
#include "web/src/compile/media_switcher_css.h"
#include "web/src/compile/web_compiler.h"
#include "web/src/element_read.h"
#include "web/src/reactive/origin_model.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// None becomes nullopt rather than a text, so it equals no case id and the switcher falls back to
// its first case.
std::optional<std::string> caseText(const TovikValue& value) {
  if (value.isNone()) return std::nullopt;
  return language::tovikTextForm(value);
}

// Stacks the cases in one grid cell; only the active one is seen and takes pointer input.
enum class CaseFade { animated, instant };

// Inactive cases are made transparent rather than removed from the layout. They still take up
// room, so the wrapper is as large as its largest case and does not jump on a switch. Without a
// value no data-tovik-case is written.
void markCase(WebNode& node, int group, const std::optional<std::string>& value, bool active,
              CaseFade fade = CaseFade::animated) {
  node.attributes.set("data-tovik-switch", std::to_string(group));
  if (value) node.attributes.set("data-tovik-case", *value);
  node.styles.set("grid-area", "1 / 1");
  node.styles.set("opacity", active ? "1" : "0");
  if (!active) node.styles.set("pointer-events", "none");
  if (fade == CaseFade::animated) node.styles.set("transition", "opacity .3s ease");
}

WebNodePtr switchWrapper(int group) {
  auto wrapper = makeNode("div");
  wrapper->styles.set("display", "grid");
  wrapper->attributes.set("data-tovik-switch", std::to_string(group));
  return wrapper;
}

}  // namespace

// Gives a Theme element its own theme when its mode is known at build time; otherwise the element
// is left as it was. The ambient map is copied before it is changed, so the rest of the page keeps
// the ambient theme. A mode of dark sets both brightness and mode to "dark".
void WebCompiler::attachLocalTheme(TovikElement& element) {
  if (element.name != std::optional<std::string>("Theme") || !ElementRead::hasAt(element, "mode")) return;
  if (!ambient_.theme.isMap()) return;
  TovikValue mode = buildTimeValue(ElementRead::rawAt(element, std::string("mode")));
  if (mode.isNone()) return;
  std::string text = language::tovikTextForm(mode);
  auto theme = std::make_shared<language::TovikMap>(*ambient_.theme.asMap());
  theme->set("brightness", text);
  theme->set("mode", text);
  element.params.set("theme", TovikValue(std::move(theme)));
}

WebNodePtr WebCompiler::compileSwitcher(TovikElement& element) {
  // The switch follows the first positional value that is a variable, else the first given one.
  TovikValue raw;
  for (const TovikValue& positional : element.positional) {
    if (positional.objectAs<language::TovikSubscribeVariable>()) {
      raw = positional;
      break;
    }
    // Keeps the first value that is not None but goes on looking, so a variable further along
    // still wins: for a fixed text followed by a variable, the variable is chosen.
    if (raw.isNone() && !buildTimeValue(positional).isNone()) raw = positional;
  }
  VariablePtr variable = raw.objectAs<language::TovikSubscribeVariable>();
  std::optional<std::string> active = caseText(buildTimeValue(raw));
  const bool onSizeClass = variable && variable == ambient_.sizeClass;
  // Indexed stacks draw from the same counter, so a group number is not shared between the two
  // kinds of switch.
  int group = switchGroupCount_++;
  auto wrapper = switchWrapper(group);
  MediaSwitcher media;
  media.group = group;
  std::vector<std::pair<WebNodePtr, std::string>> cases;
  for (const auto& child : children(element)) {
    // Only a child with an id is a case.
    std::optional<std::string> value = ElementRead::strAt(*child, std::string("id"));
    if (!value) continue;
    WebNodePtr node = compileElement(*child);
    if (!node) continue;
    cases.emplace_back(std::move(node), *value);
  }
  // A value that matches no case shows the first case.
  bool matched =
      std::any_of(cases.begin(), cases.end(), [&](const auto& entry) { return entry.second == active; });
  if (!matched && !cases.empty()) active = cases.front().second;
  for (auto& [node, value] : cases) {
    markCase(*node, group, value, value == active);
    if (onSizeClass) {
      // The style sheet shows one case per band; a faded case would stay invisible in its band.
      node->styles.erase("opacity");
      node->styles.erase("pointer-events");
      node->styles.erase("transition");
    }
    const std::string* display = node->styles.find("display");
    // Each pass adds one entry to both lists, so the same position in caseDisplays and caseValues
    // describes the same case. The display is read before the node is moved into the wrapper.
    media.caseDisplays.push_back(display ? *display : "block");
    media.caseValues.push_back(value);
    wrapper->children.push_back(std::move(node));
  }
  if (onSizeClass) {
    mediaSwitchers_.push_back(std::move(media));
  } else {
    // The record points at the wrapper without owning it; ownership goes to the caller with the
    // return value. resolveAndSettle removes the record if that node is dropped. The variable is
    // null when the switch follows a fixed value.
    switchers_.push_back({active, group, SwitcherCases::selectOne, wrapper.get(), variable});
  }
  return wrapper;
}

// Shows the child at the position given by index. A value that is no number, or a real that is not
// finite, counts as 0. There is no fallback as in compileSwitcher: with three children and an
// index of 5, no child is active.
WebNodePtr WebCompiler::compileIndexedStack(TovikElement& element) {
  TovikValue raw = ElementRead::rawAt(element, std::string("index"));
  VariablePtr variable = raw.objectAs<language::TovikSubscribeVariable>();
  TovikValue current = buildTimeValue(raw);
  std::int64_t index = 0;
  if (current.isInt()) {
    index = current.asInt();
  } else if (current.isReal() && std::isfinite(current.asReal())) {
    // A fractional index counts its whole part.
    index = static_cast<std::int64_t>(std::trunc(current.asReal()));
  }
  int group = switchGroupCount_++;
  auto wrapper = switchWrapper(group);
  std::int64_t position = 0;
  for (auto& node : compileChildren(element)) {
    // Only a switcher's cases fade; an indexed stack swaps its children at once.
    markCase(*node, group, std::to_string(position), position == index, CaseFade::instant);
    wrapper->children.push_back(std::move(node));
    ++position;
  }
  switchers_.push_back({std::to_string(index), group, SwitcherCases::keepAll, wrapper.get(), variable});
  return wrapper;
}

// Compiles one list row with a variable in place of a row number, so what the row derives from its
// index stays tied to that variable. Returns null when the template is not a macros element.
WebNodePtr WebCompiler::compileSymbolicItem(TovikElement& itemTemplate, const VariablePtr& index) {
  auto* definition = dynamic_cast<language::TovikMacrosElement*>(&itemTemplate);
  if (!definition) return nullptr;
  auto root = std::make_shared<language::TovikRootElement>();
  // Names the item does not declare resolve as they would around the template.
  root->parent = &itemTemplate;
  if (itemTemplate.root) root->resolver = itemTemplate.root->resolver;
  auto usage = std::make_shared<language::TovikSingleElement>();
  usage->params.set("index", TovikValue(index));
  root->addChild(usage);
  auto built =
      language::TovikElementParser::createElementFromMacros(*usage, *definition, definition->parseDepth);
  built->params.set("index", TovikValue(index));
  // The compiler keeps the root, so the mounted tree stays alive after this call returns.
  symbolicRoots_.push_back(root);
  mountTree(*root);

  VariablePtr earlier = currentIndex_;
  // Restores the previous index on every way out, including an exception. A list inside a row
  // compiles with its own index, and the outer row then carries on with the one it had.
  struct PutBack {
    VariablePtr& slot;
    VariablePtr value;
    ~PutBack() { slot = std::move(value); }
  } putBack{currentIndex_, std::move(earlier)};
  currentIndex_ = index;
  return compileElement(*built);
}

void WebCompiler::emitMediaSwitcherCss(std::string& css) const {
  if (mediaSwitchers_.empty()) return;
  std::vector<SizeClassBand> bands;
  for (const MediaBand& band : mediaBands()) bands.emplace_back(band.cls, band.query);
  // The list runs from narrow to wide, so back() is the widest class. The empty test is needed
  // because back() on an empty list is undefined.
  auto classes = sizeClassesNarrowToWide();
  css += mediaSwitcherCss(mediaSwitchers_, classes.empty() ? std::string() : classes.back(), bands);
}

// Runs the resolvers first and then lets settling decide which nodes of the page remain.
// Afterwards it clears the compiler's records of nodes that are gone.
void WebCompiler::resolveAndSettle(WebNode& pageRoot) {
  BuildTimeResolvers resolvers(*origins_, clientRecords_, switchers_, clientValueExprs_,
                               [this](TovikElement& itemTemplate, const VariablePtr& index) {
                                 return compileSymbolicItem(itemTemplate, index);
                               });
  resolvers.run();

  SettledConditions settled = ConditionSettling::settle(pageRoot, *origins_);
  // Settling removed nodes and emptied list containers, so what was memoised about them no longer holds.
  visibleCache_.clear();
  if (settled.dropped.empty()) return;
  const auto& dropped = settled.dropped;
  // These collections hold bare node pointers, and an entry for a dropped node would send later
  // steps to something that is no longer in the page. A new collection of node pointers filled
  // before this point needs the same clean-up here.
  auto& lists = clientRecords_.clientLists;
  lists.erase(std::remove_if(lists.begin(), lists.end(),
                             [&](const ClientList& list) { return dropped.contains(list.container); }),
              lists.end());
  std::erase_if(containerNodes_, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(sizeClassNodes_, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(clientListNodes_, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(addressedNodes_, [&](const WebNode* node) { return dropped.contains(node); });
  std::erase_if(switchers_, [&](const SwitcherRecord& record) { return dropped.contains(record.node); });
}

}  // namespace tovik::web
