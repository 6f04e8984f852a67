// The style probes that keep a page's dynamic values working without the studio: reactive
// style bindings, size classes and their media bands.

#include <algorithm>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"
#include "web/number_text.h"
#include "web/reactive/container_expr.h"
#include "web/reactive/container_probe.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/reactive_slot.h"
#include "web/reactive/style_template.h"
#include "web/reactive/style_translator.h"
#include "web/reactive/style_var_naming.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// Finds out which styles a page value moves by trying it: sample values are written into a slot,
// the node is rebuilt and its styles are compared with a base build. bindReactiveStyles drives
// this slot by slot through stylesMovedBySlot and turns the differences into bindings, custom
// properties or plain styles. Slots that read only the size class take another path:
// bindSizeClassStyles rebuilds once per class and writes media rules. The rebuild callback
// therefore runs many times, and each slot gets its old value back after its samples.
const std::vector<std::string>& lengthProperties() {
  static const std::vector<std::string> names = {
      "width",      "height",        "min-width",    "min-height", "max-width",     "max-height",
      "top",        "left",          "right",        "bottom",     "gap",           "row-gap",
      "column-gap", "border-radius", "border-width", "font-size",  "letter-spacing"};
  return names;
}

// Matches whole names only. It decides which properties fall back to px when a probe found no
// unit, so a name outside the list, such as margin-left, gets no unit from here.
bool isLengthProperty(const std::string& name) {
  const auto& names = lengthProperties();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The suffix test covers names such as border-color, while background-image is not taken as a
// colour.
bool isColourProperty(const std::string& name) {
  return name == "background" || name == "color" || name == "fill" || name == "stroke" ||
         name.ends_with("-color");
}

}  // namespace

// Sorts a copy, so the ambient order stays as it is; classes of equal width keep their given
// order. Widths md 600, lg 1024, sm 0 give sm, md, lg.
std::vector<std::string> WebCompiler::sizeClassesNarrowToWide() const {
  NumberMap sorted = ambient_.breakpoints;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<std::string> names;
  for (const auto& [name, width] : sorted) names.push_back(name);
  return names;
}

// Gives a query to each class but the widest, whose styles serve as the base. Starts at 0, 600 and
// 1024 give "max-width: 599.98px" and "min-width: 600px and max-width: 1023.98px", and nothing
// from 1024 up.
std::vector<MediaBand> WebCompiler::mediaBands() const {
  NumberMap sorted = ambient_.breakpoints;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<MediaBand> bands;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty map.
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    double min = sorted[i].second;
    // Ending just below the next start keeps two neighbouring bands from both matching at the
    // boundary width.
    std::string upper = shortestNumberText(sorted[i + 1].second - 0.02) + "px";
    std::string query =
        min <= 0 ? "@media (max-width: " + upper + ")"
                 : "@media (min-width: " + shortestNumberText(min) + "px) and (max-width: " + upper + ")";
    bands.push_back({sorted[i].first, query});
  }
  return bands;
}

// A width beyond the largest breakpoint: 1024 gives 2688. Without breakpoints it is 1280.
double WebCompiler::widestBand() const {
  if (ambient_.breakpoints.empty()) return 1280;
  double largest = 0;
  for (const auto& [name, width] : ambient_.breakpoints) largest = std::max(largest, width);
  return largest * 2 + 640;
}

// The web:: prefix is needed here and in markVarConsumer: the bare name would find the member
// itself and recurse without end.
std::optional<std::string> WebCompiler::asCssLength(const TovikValue& value) {
  return web::asCssLength(value);
}

void WebCompiler::markVarConsumer(WebNode& node, const std::string& name) {
  web::markVarConsumer(node, name);
}

// Returns the properties that change with the slot, each with the way it follows the value.
// Properties that appear with one fixed value go into extra instead.
std::vector<std::pair<std::string, MovedStyle>> WebCompiler::stylesMovedBySlot(
    const ReactiveSlot& slot, const StyleMap& base, const std::function<WebNodePtr()>& rebuild,
    const std::string& baseTag, StyleMap& extra) {
  std::vector<TovikValue> samples = slot.perturbedValues();
  // The sample sources are tried in turn, each only if the one before gave nothing: perturbed
  // values, literals for a slot that reads the current index, then values across widths up to
  // widestBand().
  if (samples.empty() && state_.currentIndex && slot.reads().contains(state_.currentIndex.get()))
    samples = slot.literalValues();
  if (samples.empty() && !state_.widthVariables.empty() && !slot.reads().empty())
    samples = slot.valuesAcrossWidths(state_.widthVariables, widestBand());
  if (samples.empty()) return {};
  TovikValue remembered = slot.read();
  // Restores the slot on every way out, also when an exception leaves the loop; otherwise later
  // builds would see the last sample.
  struct PutBack {
    const ReactiveSlot& slot;
    TovikValue value;
    ~PutBack() { slot.write(value); }
  } putBack{slot, remembered};
  std::vector<std::string> changed;
  std::map<std::string, std::optional<MovedStyle>> moved;
  std::map<std::string, std::vector<std::string>> distinct;
  const auto& themeColours = ambient_.colorVarNames();
  for (const auto& sample : samples) {
    // Boolean samples are not probed, so a slot that offers nothing else yields no moved styles.
    if (sample.isBool()) continue;
    slot.write(sample);
    WebNodePtr probe;
    // A sample the rebuild cannot take costs only that sample; the others still count.
    try {
      probe = rebuild();
    } catch (const std::exception&) {
      continue;
    }
    // Another tag means another kind of node, whose styles cannot be compared with the base.
    if (!probe || probe->tag != baseTag) continue;
    // The union of both style sets without repeats: base names first, then those only the probe
    // has.
    std::vector<std::string> names;
    for (const auto& [name, value] : base) names.push_back(name);
    for (const auto& [name, value] : probe->styles) {
      if (!base.contains(name)) names.push_back(name);
    }
    for (const auto& name : names) {
      const std::string* before = base.find(name);
      const std::string* after = probe->styles.find(name);
      if ((!before && !after) || (before && after && *before == *after)) continue;
      if (std::find(changed.begin(), changed.end(), name) == changed.end()) changed.push_back(name);
      // A property that vanished counts as changed but offers no value to derive a template from.
      if (!after) continue;
      auto& seen = distinct[name];
      if (std::find(seen.begin(), seen.end(), *after) == seen.end()) seen.push_back(*after);
      MovedStyle style =
          before ? styleTemplate(*before, *after, sample, themeColours) : templateFromProbe(*after, sample);
      auto& current = moved[name];
      // All samples must agree on one template. A disagreement stores an empty style, and it stays
      // empty, since a later differing template only resets it again.
      if (!current)
        current = style;
      else if (!(*current == style))
        current = MovedStyle{};
    }
  }
  std::vector<std::pair<std::string, MovedStyle>> out;
  for (const auto& name : changed) {
    // The property is missing from the base, yet shows one and the same value across the probes:
    // it does not follow the value. A "position: relative" seen in two probes becomes a plain
    // style, not a binding.
    if (!base.contains(name) && samples.size() >= 2 && distinct[name].size() == 1) {
      extra.set(name, distinct[name].front());
      continue;
    }
    out.emplace_back(name, moved[name].value_or(MovedStyle{}));
  }
  return out;
}

void WebCompiler::bindReactiveStyles(language::TovikElement& element, WebNode* node,
                                     const std::function<WebNodePtr()>& rebuild) {
  if (!node) return;
  std::vector<ReactiveSlot> slots;
  collectReactiveSlots(element, slots);
  if (slots.empty()) return;
  // Properties the node already binds itself keep that binding; nothing found by probing replaces
  // it.
  std::vector<std::string> bound;
  for (const Binding& binding : node->bindings) {
    // A hover colour is a state of its own; it does not hold the plain property.
    if (binding.target == BindTarget::style && binding.name && !binding.state) bound.push_back(*binding.name);
  }
  auto isBound = [&](const std::string& name) {
    return std::find(bound.begin(), bound.end(), name) != bound.end();
  };
  // A fresh build with the current values is the fairest base, as it is made the same way as the
  // probes. If it throws, the node's own styles and tag stand in, and the size class and container
  // steps at the end are skipped.
  WebNodePtr first;
  try {
    first = rebuild();
  } catch (const std::exception&) {
  }
  StyleMap base = first ? first->styles : node->styles;
  std::string baseTag = first ? first->tag : node->tag;
  bool followsSizeClass = false;
  std::vector<std::string> order;
  // The groups point into slots, so that vector must not grow or move from here on.
  std::map<std::string, std::vector<std::pair<const ReactiveSlot*, MovedStyle>>> groups;
  for (const auto& slot : slots) {
    const VariableSet reads = slot.reads();
    if (reads.empty()) continue;
    // Only a slot reading the size class alone is left to the media rules; one that also reads
    // another variable is probed like the rest.
    if (reads.items().size() == 1 && ambient_.sizeClass && reads.items().front() == ambient_.sizeClass) {
      followsSizeClass = true;
      continue;
    }
    StyleMap extra;
    for (auto& [name, style] : stylesMovedBySlot(slot, base, rebuild, baseTag, extra)) {
      if (isBound(name)) continue;
      if (!groups.contains(name)) order.push_back(name);
      groups[name].emplace_back(&slot, style);
    }
    for (const auto& [name, value] : extra) {
      // A style the node already has is not overwritten.
      if (!isBound(name) && !node->styles.contains(name)) node->styles.set(name, value);
    }
  }
  // Names start at --s0 on each node, while reactiveSlotCount keeps the highest count over the
  // nodes. Two properties with two slots each use --s0 to --s3 and raise it to at least 4.
  int counter = 0;
  for (const auto& name : order) {
    const auto& pairs = groups[name];
    const std::string* baseValue = base.find(name);
    if (!baseValue) baseValue = node->styles.find(name);
    // Colour comes first, then the unit the probe found, then px for known lengths. A width whose
    // probe found % therefore keeps %.
    auto kindOf = [&](const MovedStyle& style) -> std::optional<std::string> {
      if (isColourProperty(name) || style.colour) return std::string("color");
      if (style.unit) return style.unit;
      if (isLengthProperty(name)) return std::string("px");
      return std::nullopt;
    };
    auto bindingFor = [&](const ReactiveSlot& slot, std::string property, const MovedStyle& style,
                          std::optional<std::string> pieceTemplate) {
      Binding binding;
      binding.target = BindTarget::style;
      binding.name = std::move(property);
      binding.expression = slot.expression;
      binding.variable = slot.variable;
      binding.coerce = kindOf(style);
      binding.templateText = std::move(pieceTemplate);
      node->bindings.push_back(std::move(binding));
    };
    // Several slots may each move a part of one value. They can share it only if every part is
    // located in the base text; a single miss drops the sharing, and the property is bound to the
    // first slot alone.
    bool shared = pairs.size() > 1 && baseValue;
    std::vector<NamedSpan> spans;
    if (shared) {
      for (const auto& [slot, style] : pairs) {
        auto span = style.templateText ? placeholderSpan(*baseValue, *style.templateText) : std::nullopt;
        if (!span) {
          shared = false;
          break;
        }
        spans.push_back({span->first, span->second, ""});
      }
    }
    if (shared) {
      // The spans are offsets into this exact text, so it must be passed on unchanged. Each slot
      // drives its own custom property and needs no template, because the fixed text around it
      // stays in the style.
      std::string value = *baseValue;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        spans[i].name = "--s" + std::to_string(counter++);
        state_.reactiveSlotCount = std::max(state_.reactiveSlotCount, counter);
        bindingFor(*pairs[i].first, spans[i].name, pairs[i].second, std::nullopt);
      }
      node->styles.set(name, nameSpans(value, spans));
    } else {
      bindingFor(*pairs.front().first, name, pairs.front().second, pairs.front().second.templateText);
    }
  }
  if (!first) return;
  if (followsSizeClass) bindSizeClassStyles(*node, rebuild);
  const auto frozen = [this](const std::string& parameter) {
    warn("web_frozen_read", frozenWidthReadMessage(parameter));
  };
  if (bindContainerStyles(slots, *node, rebuild, base, state_.widthVariables, frozen))
    registerNode(state_.containerNodes, node);
}

void WebCompiler::bindSizeClassStyles(WebNode& node, const std::function<WebNodePtr()>& rebuild) {
  auto perClass = perSizeClass([&] {
    WebNodePtr built = rebuild();
    return built ? built->styles : StyleMap{};
  });
  // A class without a build gives an empty style set.
  auto stylesOf = [&](const std::string& cls) {
    for (const auto& [name, styles] : perClass) {
      if (name == cls) return styles;
    }
    return StyleMap{};
  };
  std::vector<std::string> classes = sizeClassesNarrowToWide();
  StyleMap base = classes.empty() ? StyleMap{} : stylesOf(classes.back());
  for (const auto& band : mediaBands()) {
    StyleMap styles = stylesOf(band.cls);
    std::vector<std::string> names;
    for (const auto& [name, value] : base) names.push_back(name);
    for (const auto& [name, value] : styles) {
      if (!base.contains(name)) names.push_back(name);
    }
    for (const auto& name : names) {
      const std::string* wide = base.find(name);
      const std::string* here = styles.find(name);
      // The base already gives this value, so the band needs no rule.
      if (wide && here && *wide == *here) continue;
      StyleMap* rules = node.mediaStyles.find(band.query);
      if (!rules) {
        // Looked up again after the insert, because the pointer from before is null.
        node.mediaStyles.set(band.query, StyleMap{});
        rules = node.mediaStyles.find(band.query);
      }
      // A property only the widest class has must be cancelled here, or its value would show in
      // this band too. With 24px of padding in the base, a class with 12px gets 12px and a class
      // with none gets "initial".
      rules->set(name, here ? *here : std::string("initial"));
    }
  }
  if (!node.mediaStyles.empty()) registerNode(state_.sizeClassNodes, &node);
}

}  // namespace tovik::web
