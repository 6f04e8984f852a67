// Compile methods of boxes the browser measures or animates: layout builders feed their size
// into page variables, animated sizes ease their height, cross-fades switch two halves.

#include <array>
#include <cmath>
#include <string>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/web_curves.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace web_compiler_responsive {

// Builds boxes whose size or shown half changes in the browser. A layout builder seeds its
// variables with a wide width, compiles its children under that seed and then records the box with
// those variables. Animated sizes and cross-fades compile their children first and add transitions
// around them. Measured boxes carry a data attribute holding their position in a list of state_,
// so the number must be read right before the push.
bool isMemberView(const VariablePtr& variable) {
  return dynamic_cast<const language::TovikMemberSubscribeVariable*>(variable.get()) != nullptr;
}

// A whole width as an integer, so that comparisons in documents read it as they would natively.
TovikValue widthValue(double width) {
  // The bound keeps the cast within the integers a double holds exactly, and sends infinity to the
  // double branch. 2688.0 becomes 2688, while 300.5 stays as it is.
  if (width == std::trunc(width) && std::fabs(width) < 9.0e15)
    return TovikValue(static_cast<std::int64_t>(width));
  return TovikValue(width);
}

// Grid alignment is written with start and end, so "flex-start" becomes "start"; "center" passes
// through unchanged.
std::string withoutFlexPrefix(const std::string& keyword) {
  return keyword.starts_with("flex-") ? keyword.substr(5) : keyword;
}

}  // namespace web_compiler_responsive

// The order matters: the variables are seeded before the children are compiled, as the children
// may read them while they are built.
WebNodePtr WebCompiler::compileLayoutBuilder(TovikElement& element) {
  using namespace web_compiler_responsive;
  static const std::array<const char*, 6> outputNames = {
      "maxWidth", "minWidth", "maxHeight", "minHeight", "crossAxisExtent", "viewportMainAxisExtent"};
  std::vector<std::pair<std::string, VariablePtr>> outputs;
  VariableSet widths;
  for (const char* name : outputNames) {
    auto variable =
        ElementRead::rawAt(element, std::string(name)).objectAs<language::TovikSubscribeVariable>();
    // An output that is not given as a variable has nowhere to be published and is left out.
    if (!variable) continue;
    outputs.emplace_back(name, variable);
    const std::string output = name;
    // Only the outputs measured along the width count here; they decide whether the box becomes a
    // size container.
    if (output == "maxWidth" || output == "minWidth" || output == "crossAxisExtent") widths.add(variable);
  }
  VariablePtr scrollOffset = ElementRead::varAt(element, std::string("scrollOffset"));
  if (scrollOffset) {
    // Recorded before the seed is written, while the variable still has its earlier value. The
    // outputs below follow the same order.
    state_.sizeSeeds.record(scrollOffset);
    if (!isMemberView(scrollOffset)) scrollOffset->setValueWithoutNotify(TovikValue(std::int64_t{0}));
  }
  const double seedWidth = widestBand();
  for (const auto& [name, variable] : outputs) {
    state_.sizeSeeds.record(variable);
    // A member view is recorded but not written to.
    if (!isMemberView(variable)) variable->setValueWithoutNotify(widthValue(seedWidth));
  }

  std::vector<WebNodePtr> nodes;
  {
    // Children inside the box compare their widths with this box's, not an outer one's.
    struct Scope {
      // A reference to the live set and a copy of its old content; the destructor puts the copy
      // back, also when compiling a child throws.
      VariableSet& current;
      VariableSet saved;
      ~Scope() { current = std::move(saved); }
    } scope{state_.widthVariables, state_.widthVariables};
    // A builder that publishes no width leaves the outer box's widths in force for its children.
    if (!widths.empty()) state_.widthVariables = widths;
    for (const auto& child : children(element)) {
      if (auto node = compileElement(*child)) nodes.push_back(std::move(node));
    }
  }

  // With nothing to publish no measured box is needed. A single child stands for itself; otherwise
  // the wrapper uses "display: contents", which makes no box of its own, so the children take part
  // in the parent's layout.
  if (outputs.empty() && !scrollOffset) {
    if (nodes.size() == 1) return std::move(nodes.front());
    auto group = makeNode("div");
    group->styles.set("display", "contents");
    group->children = std::move(nodes);
    return group;
  }
  auto box = makeNode("div");
  box->styles.set("width", "100%");
  // Inline-size containment stops the content from setting the box's width, so the 100% above is
  // what keeps it from collapsing.
  if (!widths.empty()) box->styles.set("container-type", "inline-size");
  // Must come before the move below, which empties the vector.
  if (nodes.size() == 1) fillThrough(box->styles, nodes.front().get());
  box->children = std::move(nodes);
  if (!outputs.empty()) {
    auto& clients = state_.clientRecords.sizeClients;
    box->attributes.set("data-tovik-size", std::to_string(clients.size()));
    clients.push_back({outputs, seedWidth, box.get()});
  }
  // Scroll records are numbered in a list of their own, so one box can carry both attributes with
  // different numbers.
  if (scrollOffset) {
    auto& scrolls = state_.clientRecords.elementScrolls;
    box->attributes.set("data-tovik-sscroll", std::to_string(scrolls.size()));
    scrolls.push_back({scrollOffset, box.get()});
  }
  if (!widths.empty()) state_.containerWidthVars[box.get()] = widths;
  box->fillsWidth = true;
  return box;
}

WebNodePtr WebCompiler::compileAnimatedSize(TovikElement& element) {
  auto box = makeNode("div");
  for (const auto& child : children(element)) {
    if (auto node = compileElement(*child)) box->children.push_back(std::move(node));
  }
  // An absent clipBehavior differs from "none" as well, so clipping is the default.
  const bool clips =
      ElementRead::strAt(element, std::string("clipBehavior")) != std::optional<std::string>("none");
  box->styles.set("overflow", clips ? "hidden" : "visible");
  box->styles.set("transition", WebCurves::transition(element, "height"));
  if (ElementRead::hasAt(element, "alignment")) {
    FlexAlignment alignment =
        CssValueParser::flexAlignment(ElementRead::rawAt(element, std::string("alignment")));
    box->styles.set("display", "flex");
    box->styles.set("justify-content", alignment.horizontal);
    box->styles.set("align-items", alignment.vertical);
  }
  // Taken after the children are compiled, so entries they added come first in the list.
  box->attributes.set("data-tovik-animsize", std::to_string(state_.animatedSizes.size()));
  state_.animatedSizes.push_back(box.get());
  return box;
}

WebNodePtr WebCompiler::compileAnimatedCrossFade(TovikElement& element) {
  using namespace web_compiler_responsive;
  const TovikValue state = ElementRead::read(element, std::string("crossFadeState"));
  // Any other state, or none at all, shows the first half.
  const bool showSecond = !state.isNone() && language::tovikTextForm(state) == "showSecond";
  TovikValue alignmentRaw = ElementRead::rawAt(element, std::string("alignment"));
  if (alignmentRaw.isNone()) alignmentRaw = TovikValue(std::string("topCenter"));
  const FlexAlignment alignment = CssValueParser::flexAlignment(alignmentRaw);

  auto container = makeNode("div");
  container->styles.set("display", "grid");
  container->styles.set("justify-items", withoutFlexPrefix(alignment.horizontal));
  container->styles.set("align-items", withoutFlexPrefix(alignment.vertical));

  const TovikValue raw = ElementRead::rawAt(element, std::string("crossFadeState"));
  auto variable = raw.objectAs<language::TovikSubscribeVariable>();
  // The expression is looked for only when there is no variable, so a binding never carries both.
  // An expression that is not reactive leaves the halves fixed as built.
  auto expression = variable ? nullptr : raw.objectAs<language::TovikExpressionContext>();
  const bool reactive = variable || (expression && expression->isReactive());
  const std::string duration = std::to_string(WebCurves::durationMs(element));

  std::size_t halves = 0;
  for (const char* name : {"first", "second"}) {
    const bool second = std::string(name) == "second";
    auto child = childById(element, name);
    WebNodePtr node = child ? compileElement(*child) : nullptr;
    if (!node) continue;
    ++halves;
    // True for the second half when the second is shown, and for the first when it is not.
    const bool shown = second == showSecond;
    auto half = makeNode("div");
    // Both halves share one grid cell, so they overlap and the cell is as large as the larger one.
    half->styles.set("grid-area", "1 / 1");
    half->styles.set("opacity", shown ? "1" : "0");
    if (!shown) {
      // The hidden half is only transparent and still covers the cell; without this it could catch
      // clicks meant for the other.
      half->styles.set("pointer-events", "none");
    } else if (reactive) {
      half->styles.set("pointer-events", "auto");
    }
    const TovikValue curve = ElementRead::rawAt(element, std::string(second ? "secondCurve" : "firstCurve"));
    half->styles.set("transition", "opacity " + duration + "ms " + WebCurves::easing(curve));
    if (reactive) {
      auto bind = [&](const char* property, const std::string& whenSecond, const std::string& otherwise) {
        Binding binding;
        binding.target = BindTarget::style;
        binding.name = property;
        binding.variable = variable;
        binding.expression = expression;
        // The result is a script expression, which is why the keywords carry their own quotes. For
        // the second half's opacity it reads (($1) === 'showSecond' ? 1 : 0).
        binding.wrap = "(($1) === 'showSecond' ? " + whenSecond + " : " + otherwise + ")";
        half->bindings.push_back(std::move(binding));
      };
      bind("opacity", second ? "1" : "0", second ? "0" : "1");
      bind("pointer-events", second ? "'auto'" : "'none'", second ? "'none'" : "'auto'");
    }
    half->children.push_back(std::move(node));
    container->children.push_back(std::move(half));
  }
  // Fewer halves than children means that a child is not named first or second, or that a named
  // one produced no node.
  if (halves < children(element).size()) {
    warn("web_unsupported_element", warning_texts::crossFadeChildUnnamed());
  }
  return container;
}

}  // namespace tovik::web
