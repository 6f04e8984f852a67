// Looping `Animated` elements: a browser cannot re-evaluate parameters every frame, so the
// cycle is sampled at eleven points and the style properties that change become keyframes.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/web_curves.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// Writes whole seconds in short form: 2000 becomes "2s", 1500 stays "1500ms" and 0 becomes "0s".
std::string loopSeconds(std::int64_t ms) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + "s";
  return std::to_string(ms) + "ms";
}

// Cuts the fraction off toward zero, so 1.9 gives 1 and -1.9 gives -1. The bound lies just under
// the largest 64-bit integer, because converting a double beyond that range is undefined; such
// values, infinities and NaN count as missing.
std::optional<std::int64_t> loopWholeNumber(const TovikElement& element, const char* name) {
  auto number = ElementRead::numAt(element, std::string(name));
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

void loopReadsIn(const TovikElement& element, const language::TovikSubscribeVariable* variable,
                 const std::string& prefix, std::vector<std::string>& reads) {
  auto visit = [&](const std::string& key, const TovikValue& value) {
    if (const auto* object = value.objectPtr<language::TovikObjectElement>()) {
      // Nested objects extend the path with their own name, or with the key when they have none: a
      // "color" inside a "BoxDecoration" of a "Container" is reported as
      // `Container.BoxDecoration.color`.
      loopReadsIn(*object, variable, prefix + object->name.value_or(key) + ".", reads);
      return;
    }
    if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
      if (readsOf(*expression).contains(variable)) reads.push_back("`" + prefix + key + "`");
    }
  };
  for (std::size_t i = 0; i < element.positional.size(); ++i) visit(std::to_string(i), element.positional[i]);
  for (const auto& [key, value] : element.params) visit(key, value);
}

// The reads of the loop variable among an element's parameters, named by their place.
std::vector<std::string> loopReadsOf(const TovikElement& element,
                                     const language::TovikSubscribeVariable* variable) {
  std::vector<std::string> reads;
  loopReadsIn(element, variable, element.name ? *element.name + "." : std::string(), reads);
  return reads;
}

}  // namespace

// Any text other than "true" is false. The fallback applies when the value is neither a bool nor
// text, which includes a missing parameter.
bool WebCompiler::boolParam(const TovikElement& element, const std::string& name, bool fallback) {
  TovikValue raw = ElementRead::rawAt(element, name);
  if (raw.isBool()) return raw.asBool();
  if (raw.isText()) return raw.asText() == "true";
  return fallback;
}

// Compiles the child while recording which node each element became, then turns the parts that
// follow the loop variable into keyframes. Without a variable there is nothing to sample and the
// child's node is returned as it is.
WebNodePtr WebCompiler::compileAnimatedLoop(TovikElement& element) {
  VariablePtr variable = ElementRead::varAt(element, std::string("value"));
  std::unordered_map<const TovikElement*, const WebNode*> recorder;
  WebNodePtr node;
  if (variable) {
    state_.loopRecorders.emplace_back();
    try {
      node = passthroughChild(element);
    } catch (...) {
      // The recorders form a stack and nested loops push their own, so an exception must not leave
      // this one behind; later elements would go on being recorded into it.
      state_.loopRecorders.pop_back();
      throw;
    }
    recorder = std::move(state_.loopRecorders.back());
    state_.loopRecorders.pop_back();
  } else {
    node = passthroughChild(element);
  }
  if (!node || !variable) return node;
  auto raw = rawChildren(element);
  TovikElement* probed = raw.empty() ? nullptr : raw.front().get();
  auto curve = ElementRead::strAt(element, std::string("curve"));
  // The first child is sampled for the returned node itself. If that gives no frames, probed is
  // cleared so that the walk below treats this child like the others and can warn about its reads.
  if (probed) {
    auto frames = loopFrames(*probed, variable, curve);
    if (frames && !frames->empty()) {
      attachLoop(element, *node, *frames);
    } else {
      probed = nullptr;
    }
  }
  animateLoopReads(element, variable, recorder, curve, probed);
  return node;
}

// Sets the variable to each sampled progress, builds the element's styles and keeps the properties
// that differ between samples. Returns nothing when a sample cannot be built or no property
// changes.
std::optional<WebCompiler::LoopFrames> WebCompiler::loopFrames(TovikElement& element,
                                                               const VariablePtr& variable,
                                                               const std::optional<std::string>& curve) {
  const TovikValue remembered = variable->value();
  // A member view reads another variable's value; only a plain variable can be set.
  const bool plain = typeid(*variable) == typeid(language::TovikSubscribeVariable);
  // Restores the variable on all ways out, including the early return and exceptions, so that the
  // rest of the compile sees the value from before the sampling.
  struct PutBack {
    const VariablePtr& variable;
    const TovikValue& value;
    bool plain;
    ~PutBack() {
      if (plain) variable->setValueWithoutNotify(value);
    }
  } putBack{variable, remembered, plain};
  std::vector<std::pair<int, StyleMap>> samples;
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    // The curve is worked into the sampled values here, which is why attachLoop plays the
    // keyframes with linear timing.
    const double progress = !curve || *curve == "linear" ? t : WebCurves::curveValue(*curve, t);
    if (plain) variable->setValueWithoutNotify(TovikValue(progress));
    auto styles = probeStyles(element);
    if (!styles) return std::nullopt;
    // Rounding keeps the keys at exactly 0, 10, up to 100 even when the product falls slightly
    // short.
    samples.emplace_back(static_cast<int>(std::lround(t * 100)), std::move(*styles));
  }
  // Names are gathered over all samples, since a property may be present in just some of them.
  std::set<std::string> names;
  for (const auto& [key, styles] : samples) {
    for (const auto& [name, value] : styles) names.insert(name);
  }
  std::vector<std::string> kept;
  for (const auto& name : names) {
    std::set<std::optional<std::string>> values;
    for (const auto& [key, styles] : samples) {
      const std::string* value = styles.find(name);
      // Absence counts as a value of its own: a property set in half the samples is seen as
      // changing even if its text stays the same.
      values.insert(value ? std::optional<std::string>(*value) : std::nullopt);
    }
    if (values.size() > 1) kept.push_back(name);
  }
  if (kept.empty()) return std::nullopt;
  LoopFrames frames;
  for (const auto& [key, styles] : samples) {
    std::string text;
    for (const auto& name : kept) {
      const std::string* value = styles.find(name);
      if (!text.empty()) text += " ";
      // Each frame names the same properties, so one that a sample lacks is written as "initial"
      // instead of being left out.
      text += name + ": " + (value ? *value : std::string("initial")) + ";";
    }
    frames.emplace_back(std::to_string(key) + "%", std::move(text));
  }
  return frames;
}

// Builds the element without children and keeps just its styles. Going straight to the builder
// skips dispatch, so the trial nodes are not recorded and get no bindings.
std::optional<StyleMap> WebCompiler::probeStyles(TovikElement& element) const {
  if (!element.name) return std::nullopt;
  const WebBuilder* builder = register_.builderFor(*element.name);
  WebNodePtr node;
  if (const auto* multi = dynamic_cast<const WebMultiBuilder*>(builder)) {
    node = multi->build(element, {});
  } else if (const auto* single = dynamic_cast<const WebWidgetBuilder*>(builder)) {
    node = single->build(element, nullptr);
  } else {
    return std::nullopt;
  }
  if (!node) return std::nullopt;
  return node->styles;
}

void WebCompiler::attachLoop(const TovikElement& animated, WebNode& node, const LoopFrames& frames) {
  const std::int64_t duration = loopWholeNumber(animated, "duration").value_or(600);
  // The count is read before the new entry is added, giving "rk0", then "rk1" and so on.
  const std::string name = "rk" + std::to_string(state_.keyframes.size());
  std::string text;
  for (const auto& [key, body] : frames) {
    if (!text.empty()) text += " ";
    text += key + " { " + body + " }";
  }
  // The stored text is the body of a keyframes rule, with one block per sample, such as "0% { ...
  // } 10% { ... }".
  state_.keyframes.set(name, text);
  node.styles.set("animation", name + " " + loopSeconds(duration) + " linear infinite");
  node.attributes.set("data-tovik-loop", "");
  state_.usesLoops = true;
  // In CSS the animation shorthand resets delay and play state, so both are set after it. A delay
  // of zero is the default and is left out.
  if (auto delay = loopWholeNumber(animated, "delay"); delay && *delay != 0)
    node.styles.set("animation-delay", loopSeconds(*delay));
  bindPaused(animated, node);
}

// A value that can change gets a binding, and the start state is set in either case. A constant
// true therefore gives a loop that stays paused.
void WebCompiler::bindPaused(const TovikElement& animated, WebNode& node) {
  TovikValue raw = ElementRead::rawAt(animated, std::string("paused"));
  if (raw.isNone()) return;
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "animation-play-state";
  binding.coerce = "playState";
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
    node.bindings.push_back(binding);
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    binding.expression = expression;
    node.bindings.push_back(binding);
  }
  if (truthy(buildTimeValue(raw))) node.styles.set("animation-play-state", "paused");
}

// Goes through the whole subtree for elements that read the loop variable. Each one that has a
// recorded node and changing styles gets its own keyframes, with duration, delay and pause taken
// from the same animated element. Otherwise each of its reads is reported.
void WebCompiler::animateLoopReads(TovikElement& animated, const VariablePtr& variable,
                                   const std::unordered_map<const TovikElement*, const WebNode*>& recorder,
                                   const std::optional<std::string>& curve, const TovikElement* probed) {
  std::function<void(TovikElement&)> walk = [&](TovikElement& parent) {
    for (const auto& child : rawChildren(parent)) {
      // The probed child already has its animation, so only its own reads are skipped; the walk
      // still goes down into its children.
      if (child.get() != probed) {
        auto reads = loopReadsOf(*child, variable.get());
        if (!reads.empty()) {
          auto recorded = recorder.find(child.get());
          std::optional<LoopFrames> frames;
          // An element without a recorded node, for example one dropped by its condition, has
          // nothing to animate, so sampling is skipped and its reads are reported.
          if (recorded != recorder.end()) frames = loopFrames(*child, variable, curve);
          if (frames && !frames->empty()) {
            // The recorder holds nodes of the tree this compile is building.
            attachLoop(animated, const_cast<WebNode&>(*recorded->second), *frames);
          } else {
            for (const auto& read : reads) {
              warn("web_frozen_read", read +
                                          " reads an `Animated loop:` value, and the web does not follow it "
                                          "there — a cycle reaches "
                                          "only what CSS can interpolate, and this read is not a style of an "
                                          "element. This value is "
                                          "fixed at one point of the cycle.");
            }
          }
        }
      }
      walk(*child);
    }
  };
  walk(animated);
}

}  // namespace tovik::web
