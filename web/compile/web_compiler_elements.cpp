// Element compilation: the dispatch to compile methods and builders, child compilation, and
// what every compiled element gets applied: its condition, anchor, link, web hint and source stamp.

#include "web/compile/web_compiler.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/effect_builders.h"
#include "web/compile/site_path.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/icon_web_names.h"
#include "web/number_text.h"
#include "web/reactive/container_expr.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikElementKind;
using language::TovikValue;

namespace {

// compileElement warns when one of these elements has children but its compiled node shows
// nothing. The array size is written out, so a new name needs the count raised with it: too low a
// count does not compile, and too high a count leaves empty names at the end.
constexpr std::array<std::string_view, 43> kCompositeNames = {"ListView.builder",
                                                              "GridView.builder",
                                                              "TovikScroll",
                                                              "CustomScrollView",
                                                              "SliverList",
                                                              "SliverList.builder",
                                                              "SliverGrid",
                                                              "SliverGrid.builder",
                                                              "SliverAppBar",
                                                              "SnackBar",
                                                              "PageView",
                                                              "CupertinoListSection",
                                                              "CupertinoListTile",
                                                              "CupertinoNavigationBar",
                                                              "CupertinoPageScaffold",
                                                              "CupertinoAlertDialog",
                                                              "CupertinoActionSheet",
                                                              "CupertinoPicker",
                                                              "CupertinoDatePicker",
                                                              "DataTable",
                                                              "TabBar",
                                                              "TabBarView",
                                                              "DropdownButton",
                                                              "DropdownMenu",
                                                              "ExpansionTile",
                                                              "Stepper",
                                                              "MaterialBanner",
                                                              "SegmentedButton",
                                                              "ToggleButtons",
                                                              "AlertDialog",
                                                              "SimpleDialog",
                                                              "AppBar",
                                                              "BottomNavigationBar",
                                                              "NavigationBar",
                                                              "ListTile",
                                                              "SwitchListTile",
                                                              "CheckboxListTile",
                                                              "RadioListTile",
                                                              "Chip",
                                                              "ActionChip",
                                                              "ChoiceChip",
                                                              "FilterChip",
                                                              "InputChip"};

bool isMacroDefinition(const TovikElement& element) { return element.kind() == TovikElementKind::macros; }

// Finds the address a handler shows through the navigator: the string literal met last before
// the first call of "navigator.show".
class NavigatorCalls : public language::ExpressionVisitor<int> {
 public:
  // Set once and then kept: for a handler that shows "/a" and later "/b", the first call stores
  // "/a" and the second finds the field filled.
  std::optional<std::string> link;
  // Overwritten by each text literal visited, so it holds the address only because a call's
  // arguments are visited before the call itself. A number or bool literal leaves it as it was.
  std::optional<std::string> lastLiteral;

  // The int results carry no meaning in this visitor. What it finds is kept in the two fields, so
  // the remaining overrides just return 0.
  int literal(const TovikValue& value) override {
    if (value.isText()) lastLiteral = value.asText();
    return 0;
  }
  int readVariable(const VariablePtr&) override { return 0; }
  int readArgument(const std::string&) override { return 0; }
  int templateString(std::optional<int>) override { return 0; }
  int binary(language::ExprBinaryOp, int, int) override { return 0; }
  int conditional(int, int, int) override { return 0; }
  int subscript(int, int) override { return 0; }
  int assign(const VariablePtr&, int) override { return 0; }
  int increment(const VariablePtr&) override { return 0; }
  int decrement(const VariablePtr&) override { return 0; }
  int invokeVariable(const VariablePtr&, std::vector<int>, Named) override { return 0; }
  // A call met before any text literal leaves the link empty, so a later call can still fill it.
  int call(const std::string& name, std::vector<int>, Named) override {
    if (name == "navigator.show" && !link) link = lastLiteral;
    return 0;
  }
  int unsupported(const std::string&) override { return 0; }
};

// A tag a document may choose: a plain element name whose content the markup escapes.
bool isAllowedHintTag(const std::string& tag) {
  // The first character must be a letter, so "1a" is refused while "my-card" passes. The casts to
  // unsigned char here and below matter because the ctype functions are undefined for negative
  // char values.
  if (tag.empty() || !std::isalpha(static_cast<unsigned char>(tag[0]))) return false;
  for (char c : tag) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  // HTML tag names ignore case, so the comparison runs on a lower-case copy; otherwise "Script"
  // would slip past the list.
  std::string lower = tag;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Raw-text elements would run or style their text content instead of showing it.
  static const std::array<std::string_view, 10> rawText = {"script",   "style",    "iframe", "noscript",
                                                           "xmp",      "textarea", "title",  "noembed",
                                                           "noframes", "plaintext"};
  return std::find(rawText.begin(), rawText.end(), lower) == rawText.end();
}

// Gives a borrowed pointer, or null when the callback holds no expression or one of another type.
// The callback has to stay alive while the pointer is in use.
const language::TovikExpressionContext* callbackBody(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

// Each method name of a member-call namespace mapped to its own dotted name, so calls such as
// records.add can be mounted at build time where no such service exists. Built once.
}  // namespace

// Gives the children that can become nodes, in document order. Null entries, object elements and
// macro definitions are left out, and an element that is neither a container kind nor the root
// gives an empty list.
std::vector<std::shared_ptr<TovikElement>> WebCompiler::children(const TovikElement& element) const {
  std::vector<std::shared_ptr<TovikElement>> out;
  if (!element.isSingleChildKind() && !element.isMultiChildKind() &&
      element.kind() != TovikElementKind::root) {
    return out;
  }
  for (const auto& child : element.childElements()) {
    if (!child || child->kind() == TovikElementKind::object || isMacroDefinition(*child)) continue;
    out.push_back(child);
  }
  return out;
}

// The result need not match the child list in length: a Repeat can add several nodes or none, and
// a child that compiles to null is left out. Document order is kept.
std::vector<WebNodePtr> WebCompiler::compileChildren(TovikElement& element) {
  std::vector<WebNodePtr> out;
  for (const auto& child : children(element)) {
    if (child->name && *child->name == "Repeat") {
      for (auto& node : expandRepeat(*child)) out.push_back(std::move(node));
    } else if (auto node = compileElement(*child)) {
      out.push_back(std::move(node));
    }
  }
  return out;
}

// Compiles the first usable child and ignores the rest; null when there is none.
WebNodePtr WebCompiler::passthroughChild(TovikElement& element) {
  auto list = children(element);
  if (list.empty()) return nullptr;
  return compileElement(*list.front());
}

// With duplicate ids the first child in document order wins.
std::shared_ptr<TovikElement> WebCompiler::childById(const TovikElement& element,
                                                     const std::string& id) const {
  for (const auto& child : children(element)) {
    // Both sides are compared as optionals, so a child without an id never matches, not even when
    // the wanted id is an empty string.
    if (ElementRead::strAt(*child, std::string("id")) == std::optional<std::string>(id)) return child;
  }
  return nullptr;
}

// Null means either that no child has this id or that the child compiled to nothing, for instance
// because its condition dropped it. Callers cannot tell the two apart.
WebNodePtr WebCompiler::compileSlot(TovikElement& element, const std::string& id) {
  auto child = childById(element, id);
  return child ? compileElement(*child) : nullptr;
}

// A variable is replaced by its current value first. After that a bool counts as itself, none is
// false, and anything else is true just when its text form is exactly "true", so the text "yes" is
// false.
bool WebCompiler::truthy(const TovikValue& value) {
  TovikValue current = value;
  if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) current = variable->value();
  if (current.isBool()) return current.asBool();
  if (current.isNone()) return false;
  return language::tovikTextForm(current) == "true";
}

// An empty set means the condition cannot change after the build. droppedByCondition and
// bindCondition both rest on this test, which keeps them from handling the same element.
VariableSet WebCompiler::conditionVars(const TovikValue& raw) {
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    VariableSet set;
    set.add(variable);
    return set;
  }
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) return readsOf(*expression);
  return {};
}

// Decides the conditions that are settled at build time. An element whose condition reads
// variables is kept even when it is false now, because bindCondition has to be able to show it
// later.
bool WebCompiler::droppedByCondition(const TovikElement& element) const {
  TovikValue raw = ElementRead::rawAt(element, std::string("if"));
  // Looking in the parameters tells a missing "if" from one that is present with no value: the
  // first keeps the element, the second goes on to be judged.
  if (raw.isNone() && !element.params.contains("if")) return false;
  if (!conditionVars(raw).empty()) return false;
  return !truthy(buildTimeValue(raw));
}

// Compiles one element and then decorates its node. Returns null when the condition drops the
// element or when dispatch yields nothing, so callers must expect null.
WebNodePtr WebCompiler::compileElement(TovikElement& element) {
  if (droppedByCondition(element)) return nullptr;
  // The value checks up to the dispatch only warn; the element is still compiled with the values
  // it has.
  if (auto decoration = ElementRead::objAt(element, "decoration")) {
    auto gradient = ElementRead::rawAt(*decoration, std::string("gradient"));
    if (auto problem =
            CssValueParser::gradientStopsProblem(gradient.objectPtr<language::TovikObjectElement>())) {
      warn("web_unsupported_value", *problem);
    }
  }
  if (auto problem = CssValueParser::lengthProblem(element)) warn("web_unsupported_value", *problem);
  if (element.name == std::optional<std::string>("ImageFiltered")) {
    if (auto problem = ImageFilteredWebBuilder::axisProblem(element)) warn("web_unsupported_value", *problem);
  }

  WebNodePtr node = dispatch(element);
  if (node) {
    // Runs on the styles the builder has just left, since it must learn the node's own display
    // value before it may replace it with "none".
    bindCondition(element, *node);
    if (element.name == std::optional<std::string>("IgnorePointer")) bindIgnoring(element, *node);
    applyAnchor(element, *node);
    if (ambient_.bareMaterialIcons && element.name == std::optional<std::string>("Icon"))
      useBareIconName(element, *node);
    // The hint comes after the handler's link on purpose: when onTap shows one page and the hint
    // gives another href, the hint's tag and address are the ones that stay.
    applyNavigationLink(element, *node);
    applyWebHint(element, *node);
    if (stampSources_ == SourceStamps::on) stampSource(element, *node);
  }
  // A composite without children may rightly be empty, so the warning needs both usable children
  // and a node that is null or shows nothing.
  if (element.name &&
      std::find(kCompositeNames.begin(), kCompositeNames.end(), *element.name) != kCompositeNames.end() &&
      !children(element).empty() && (!node || !hasVisibleContent(*node))) {
    warn("web_unsupported_element", "empty render: " + *element.name + " (dropped children?)");
  }
  return node;
}

// Tries the ways to compile an element in a fixed order, and the first match wins: the two
// switching elements, data elements, structure methods, then the registered builder. Macro
// definitions, objects and nameless elements give null without a warning; a name nobody handles
// gives null with one.
WebNodePtr WebCompiler::dispatch(TovikElement& element) {
  if (isMacroDefinition(element) || element.kind() == TovikElementKind::object || !element.name)
    return nullptr;
  const std::string& name = *element.name;
  if (name == "Switcher" || name == "IndexedStack") {
    WebNodePtr node = name == "Switcher" ? compileSwitcher(element) : compileIndexedStack(element);
    recordUnderLoop(element, node.get());
    return node;
  }
  // The outer optional says whether the element was handled here, the inner pointer whether it
  // produced a node. A handled element with a null node still ends the dispatch.
  if (std::optional<WebNodePtr> data = compileDataElement(element)) {
    // The node is recorded before its pointer is moved out; moving the pointer leaves the node at
    // the same address, so the recorded one stays good.
    recordUnderLoop(element, data->get());
    return std::move(*data);
  }
  if (StructureMethod method = structureMethodFor(element)) return (this->*method)(element);
  const WebBuilder* builder = register_.builderFor(name);
  if (!builder) {
    warn("web_unsupported_element", "unsupported widget: " + name);
    return nullptr;
  }
  WebNodePtr node;
  // Builds the element again without children, so its own styles can be worked out anew for other
  // variable values. The lambdas hold the element by reference and must not be called after it is
  // gone.
  std::function<WebNodePtr()> rebuild;
  if (const auto* multi = dynamic_cast<const WebMultiBuilder*>(builder)) {
    node = multi->build(element, compileChildren(element));
    rebuild = [multi, &element] { return multi->build(element, {}); };
  } else if (const auto* single = dynamic_cast<const WebWidgetBuilder*>(builder)) {
    auto list = children(element);
    WebNodePtr child = list.empty() ? nullptr : compileElement(*list.front());
    node = single->build(element, std::move(child));
    // A passthrough builder gets no rebuild function, so reactive styles are not bound for it.
    if (!dynamic_cast<const PassthroughWebBuilder*>(builder))
      rebuild = [single, &element] { return single->build(element, nullptr); };
  }
  if (rebuild) bindReactiveStyles(element, node.get(), rebuild);
  recordUnderLoop(element, node.get());
  return node;
}

// Notes which node an element became in all recorders now open, so an element inside two nested
// loops is known to both. The recorders do not own the nodes; the tree being built must keep them
// alive.
void WebCompiler::recordUnderLoop(const TovikElement& element, const WebNode* node) {
  if (!node) return;
  for (auto& recorder : state_.loopRecorders) recorder[&element] = node;
}

// True when the node or a descendant has text or is one of the listed tags. A node registered as a
// client list counts as visible even while it has no children. A box around an empty text is not
// visible, but the same box with an img inside is.
bool WebCompiler::hasVisibleContent(const WebNode& node) {
  // Answers are kept by node address and not worked out again, so ask only when the subtree is
  // complete: text added afterwards would not change the answer.
  if (auto cached = state_.visibleCache.find(&node); cached != state_.visibleCache.end()) return cached->second;
  bool visible = (node.text && !node.text->empty()) || node.tag == "img" || node.tag == "input" ||
                 node.tag == "textarea" || node.tag == "select" || state_.clientListNodes.contains(&node);
  for (const auto& child : node.children) {
    if (visible) break;
    visible = hasVisibleContent(*child);
  }
  state_.visibleCache[&node] = visible;
  return visible;
}

// Handles conditions that can change after the build. The node stays in the tree and is shown or
// hidden through its display style, either by a container query or by a binding.
void WebCompiler::bindCondition(const TovikElement& element, WebNode& node) {
  TovikValue raw = ElementRead::rawAt(element, std::string("if"));
  if (conditionVars(raw).empty()) return;
  // Remembers the builder's display value, so that a node laid out as "flex" returns as "flex" and
  // not as the tag's default.
  std::optional<std::string> display;
  if (const auto* current = node.styles.find("display")) display = *current;
  // Inside a layout builder a condition on its width becomes a container query: the widths
  // hold the widest layout's while the page compiles, so the value now is the widest one's.
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) {
    const VariableSet reads = readsOf(*expression);
    // Each variable read must be a width variable. A single other one, such as a flag in "width >
    // 600 && open", rules out a pure CSS query, and the condition becomes a binding.
    const bool overWidths =
        !reads.empty() && !state_.widthVariables.empty() &&
        std::all_of(reads.items().begin(), reads.items().end(),
                    [&](const VariablePtr& variable) { return state_.widthVariables.contains(variable.get()); });
    if (overWidths) {
      std::optional<ContainerExpr> translated = translateContainerExpr(*expression, state_.widthVariables);
      // An expression that cannot be put into a query is reported and then falls through to the
      // binding below, as does a translation that is not a condition.
      if (!translated) warn("web_frozen_read", frozenWidthReadMessage("if"));
      if (translated) {
        if (const auto* condition = std::get_if<ContainerCondition>(&*translated)) {
          // Take "width > 600". If it holds for the widest layout, the node stays visible and the
          // negated query hides it in narrow containers. For "width < 600" it is false now, so the
          // node starts with display "none" and the query itself shows it again, with its own
          // display value or "revert".
          const bool now = truthy(buildTimeValue(raw));
          StyleMap hidden;
          hidden.set("display", "none");
          StyleMap shown;
          shown.set("display", display.value_or("revert"));
          node.containerStyles.set(now ? condition->negated : condition->query, now ? hidden : shown);
          registerNode(state_.containerNodes, &node);
          state_.addressedNodes.insert(&node);
          if (!now) node.styles.set("display", "none");
          // The query does all the work in CSS, so no binding is added.
          return;
        }
      }
    }
  }
  // The binding carries the display value to restore, when there is one. Exactly one of variable
  // and expression gets set, because a condition with reads is one or the other.
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "display";
  binding.coerce = "shown";
  if (display) binding.shownValue = *display;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else {
    binding.expression = raw.objectAs<language::TovikExpressionContext>();
  }
  node.bindings.push_back(std::move(binding));
  // The binding covers later changes; this line sets the state the page starts with.
  if (!truthy(buildTimeValue(raw))) node.styles.set("display", "none");
}

void WebCompiler::bindIgnoring(const TovikElement& element, WebNode& node) {
  TovikValue raw = ElementRead::rawAt(element, std::string("ignoring"));
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "pointer-events";
  binding.coerce = "ignoring";
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    binding.expression = expression;
  } else {
    // A constant value can never change, so it gets no binding and the node stays as it was built.
    return;
  }
  node.bindings.push_back(std::move(binding));
}

// The served font knows "home", not "home_baseline": the icon asks for the bare name, as the
// renderer does with the same font.
void WebCompiler::useBareIconName(const TovikElement& element, WebNode& node) {
  // Icons from another font keep their names; a missing font counts as "material".
  if (ElementRead::strAt(element, std::string("font")).value_or("material") != "material") return;
  // The first positional value takes precedence over the "icon" parameter.
  auto name = ElementRead::strAt(element, std::int64_t{0});
  if (!name) name = ElementRead::strAt(element, std::string("icon"));
  const std::string bare = IconWebNames::snakeName(name.value_or(""));
  node.text = bare;
  node.attributes.set("data-icon", bare);
  // A binding with a wrapper turns later names into ligatures. It needs the bare form as well, or
  // the first update would bring back a name the font does not know.
  for (Binding& binding : node.bindings) {
    if (binding.wrap) binding.wrap = IconWebNames::bareLigatureJs();
  }
}

// Turns a key such as "#intro" into the id "intro". A key without "#" is not an anchor, and a lone
// "#" is too short to name one.
void WebCompiler::applyAnchor(const TovikElement& element, WebNode& node) {
  auto key = ElementRead::strAt(element, std::string("key"));
  if (!key || key->size() < 2 || !key->starts_with("#")) return;
  std::string id = key->substr(1);
  // A repeated id is reported, yet the node still receives it below.
  if (state_.anchorIds.contains(id)) {
    warn("web_duplicate_id", warning_texts::duplicateAnchorId(id));
  } else {
    state_.anchorIds.insert(id);
  }
  node.attributes.set("id", id);
  node.anchor = id;
  state_.usesAnchors = true;
}

// Maps an address on the site to its page alias and then adds the locale prefix. With the alias
// "about" to "ueber" and the prefix "/de", "/about/team" becomes "/ueber/team" and then
// "/de/ueber/team".
std::string WebCompiler::localised(const std::string& href) const {
  if (ambient_.localePrefix.empty() && ambient_.pageAliases.empty()) return href;
  // Relative addresses, addresses starting with "//" and everything under "/data" come back
  // unchanged.
  if (!href.starts_with("/") || href.starts_with("//") || href == "/data" || href.starts_with("/data/"))
    return href;
  // The first segment runs to the next "/": a query or fragment stays part of it, so such an
  // address keeps its page name but still gets the locale prefix.
  std::string out = href;
  // The search starts at 1 to step over the leading slash. For "/about/team" it finds position 6,
  // and the segment is the 5 characters from position 1.
  std::size_t end = out.find('/', 1);
  std::string segment = out.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  if (const auto* alias = ambient_.pageAliases.find(segment)) {
    out = "/" + *alias + (end == std::string::npos ? "" : out.substr(end));
  }
  const std::string& prefix = ambient_.localePrefix;
  // Comparing with the prefix plus "/" keeps "/de/x" from being prefixed twice while "/dept" still
  // becomes "/de/dept".
  if (!prefix.empty() && out != prefix && !out.starts_with(prefix + "/")) out = prefix + out;
  return out;
}

// Makes the node a real link when its tap handler shows a page. onTap is looked at before
// onPressed, and the first handler that yields a usable address ends the search.
void WebCompiler::applyNavigationLink(const TovikElement& element, WebNode& node) {
  for (const char* parameter : {"onTap", "onPressed"}) {
    auto callback = ElementRead::cbAt(element, parameter);
    if (!callback) continue;
    const auto* body = callbackBody(*callback);
    if (!body) continue;
    NavigatorCalls visitor;
    for (const language::ExprNode* statement : body->statements())
      language::acceptExpression(statement, visitor);
    // A builder can mark its tag as fixed; such a node is not turned into a link.
    if (!visitor.link || visitor.link->empty() || node.tagFixed) continue;
    const std::string& link = *visitor.link;
    node.tag = "a";
    // A link has no button type; the attribute would be read as a media type.
    node.attributes.erase("type");
    // Fragments and external addresses are used as written. Others are first brought into site
    // form and then localised, as aliases and prefixes apply to addresses starting at the root.
    std::string address = (link.starts_with("#") || isExternalHref(link)) ? link : localised(sitePath(link));
    node.attributes.set("href", address);
    return;
  }
}

void WebCompiler::applyWebHint(const TovikElement& element, WebNode& node) {
  auto hint = ElementRead::objAt(element, "web");
  if (!hint) return;
  auto text = [&](const char* name) { return ElementRead::strAt(*hint, std::string(name)); };
  // A tag that is not allowed is ignored and the builder's tag stays.
  if (auto tag = text("tag"); tag && !tag->empty() && isAllowedHintTag(*tag)) {
    node.tag = *tag;
    node.tagFixed = true;
  }
  if (auto alt = text("alt")) node.attributes.set("alt", *alt);
  if (auto role = text("role")) node.attributes.set("role", *role);
  if (auto label = text("ariaLabel")) node.attributes.set("aria-label", *label);
  if (auto title = text("pageTitle")) {
    std::string trimmed(base::trim(*title));
    // The first title that is not blank wins for the page. Children compiled during dispatch get
    // their hints before their parent does, so a child's title can come ahead of its parent's. The
    // description follows the same rule.
    if (!trimmed.empty() && !state_.pageTitle) state_.pageTitle = trimmed;
  }
  if (auto description = text("pageDescription")) {
    std::string trimmed(base::trim(*description));
    if (!trimmed.empty() && !state_.pageDescription) state_.pageDescription = trimmed;
  }
  auto hrefVariable = ElementRead::varAt(*hint, std::string("href"));
  auto hrefExpression = ElementRead::exprAt(*hint, std::string("href"));
  // An href that depends on variables makes the node a link at once and lets the binding fill in
  // the address as they change.
  if (hrefVariable || hrefExpression) {
    node.tag = "a";
    node.tagFixed = true;
    node.attributes.erase("type");
    Binding binding;
    binding.target = BindTarget::attribute;
    binding.name = "href";
    binding.variable = hrefVariable;
    binding.expression = hrefExpression;
    node.bindings.push_back(std::move(binding));
  }
  auto href = text("href");
  if (href) {
    node.tag = "a";
    node.attributes.erase("type");
    // A path from the site's root stays on the site however its slashes are written.
    const bool rooted = href->starts_with("/") || href->starts_with("\\");
    // Localising comes last and leaves an address alone unless it starts at the site's root, so
    // external and relative ones can pass through it too.
    node.attributes.set("href", localised(rooted && !isExternalHref(href) ? sitePath(*href) : *href));
    node.tagFixed = true;
    // An empty download attribute asks the browser to save the target under a name of its own
    // choosing.
    if (text("download") == std::optional<std::string>("true")) node.attributes.set("download", "");
  }
  // External links open in a new tab unless newTab is "false". The test looks at the hint's href,
  // not at an address that came from a tap handler.
  if (node.tag == "a" && text("newTab") != std::optional<std::string>("false") && isExternalHref(href)) {
    node.attributes.set("target", "_blank");
    // Keeps the opened page from reaching back through window.opener and from receiving the
    // referrer.
    node.attributes.set("rel", "noopener noreferrer");
  }
  if (auto jsonld = text("jsonld")) {
    std::string trimmed(base::trim(*jsonld));
    // Unlike the title, these add up: each hint with a non-blank block contributes one entry.
    if (!trimmed.empty()) state_.jsonLd.push_back(trimmed);
  }
}

// Writes the element's place as "file:start:end". Without an end the start is repeated, so start
// 12 gives "file:12:12"; without a file or a start nothing is stamped.
void WebCompiler::stampSource(const TovikElement& element, WebNode& node) {
  if (!element.file() || !element.start) return;
  std::int64_t end = element.end.value_or(*element.start);
  node.attributes.set("data-tovik-src",
                      *element.file() + ":" + std::to_string(*element.start) + ":" + std::to_string(end));
  if (element.name) node.attributes.set("data-tovik-name", *element.name);
}

}  // namespace tovik::web
