// The style passes that keep a page's dynamic values working without the studio: reactive
// style probes, size-class media rules, borders as outlines, custom-property hoisting,
// placement, and the responsive CSS they leave behind.

#include <algorithm>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/client_script_writer.h"
#include "web/compile/web_compiler.h"
#include "web/number_text.h"
#include "web/reactive/container_probe.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/reactive_slot.h"
#include "web/reactive/style_template.h"
#include "web/reactive/style_translator.h"
#include "web/reactive/style_var_naming.h"

namespace tovik::web {

using language::TovikValue;

namespace {

const std::vector<std::string>& lengthProperties() {
  static const std::vector<std::string> names = {
      "width",      "height",        "min-width",    "min-height", "max-width",     "max-height",
      "top",        "left",          "right",        "bottom",     "gap",           "row-gap",
      "column-gap", "border-radius", "border-width", "font-size",  "letter-spacing"};
  return names;
}

bool isLengthProperty(const std::string& name) {
  const auto& names = lengthProperties();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool isColourProperty(const std::string& name) {
  return name == "background" || name == "color" || name == "fill" || name == "stroke" ||
         name.ends_with("-color");
}

std::string declarations(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += " ";
    out += name + ": " + value + ";";
  }
  return out;
}

}  // namespace

std::vector<std::string> WebCompiler::sizeClassesNarrowToWide() const {
  NumberMap sorted = ambient_.breakpoints;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<std::string> names;
  for (const auto& [name, width] : sorted) names.push_back(name);
  return names;
}

std::vector<MediaBand> WebCompiler::mediaBands() const {
  NumberMap sorted = ambient_.breakpoints;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<MediaBand> bands;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    double min = sorted[i].second;
    std::string upper = shortestNumberText(sorted[i + 1].second - 0.02) + "px";
    std::string query =
        min <= 0 ? "@media (max-width: " + upper + ")"
                 : "@media (min-width: " + shortestNumberText(min) + "px) and (max-width: " + upper + ")";
    bands.push_back({sorted[i].first, query});
  }
  return bands;
}

double WebCompiler::widestBand() const {
  if (ambient_.breakpoints.empty()) return 1280;
  double largest = 0;
  for (const auto& [name, width] : ambient_.breakpoints) largest = std::max(largest, width);
  return largest * 2 + 640;
}

void WebCompiler::borderToOutline(StyleMap& styles) {
  const std::string* border = styles.find("border");
  if (!border || border->find("solid") == std::string::npos) return;
  for (const auto& [name, value] : styles) {
    if (name == "outline" || name.starts_with("outline-")) return;
  }
  std::string value = *border;
  std::string width = value.substr(0, value.find(' '));
  styles.erase("border");
  styles.set("outline", value);
  styles.set("outline-offset", "-" + width);
}

void WebCompiler::normalizeBorders(WebNode& node) {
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

std::optional<std::string> WebCompiler::asCssLength(const TovikValue& value) {
  return web::asCssLength(value);
}

void WebCompiler::markVarConsumer(WebNode& node, const std::string& name) {
  web::markVarConsumer(node, name);
}

void WebCompiler::registerNode(std::vector<WebNode*>& list, WebNode* node) {
  if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

Placement WebCompiler::placementOf(const Binding& binding) const {
  if (binding.target == BindTarget::event || binding.target == BindTarget::value ||
      binding.target == BindTarget::navItem) {
    return Placement::clientJs;
  }
  auto moves = [&](const language::TovikSubscribeVariable& variable) {
    return origins_ && origins_->originOf(variable) != VarOrigin::constant;
  };
  if (binding.variable) return moves(*binding.variable) ? Placement::clientJs : Placement::staticHtml;
  if (binding.expression) {
    const VariableSet reads = readsOf(*binding.expression);
    for (const auto& variable : reads.items()) {
      if (moves(*variable)) return Placement::clientJs;
    }
  }
  return Placement::staticHtml;
}

void WebCompiler::hoistStylesToVariables(WebNode& root) {
  StyleHoister hoister(*origins_, containerWidthVars_);
  hoister.hoistPage(root);
  // A list the browser renders builds its rows from the template, so the template's styles
  // follow the same variables as the page's.
  for (ClientList& list : clientRecords_.clientLists) {
    if (list.rowTemplate) hoister.hoistTemplate(*list.rowTemplate);
  }
  for (const auto& variable : hoister.numberStyleVars().items()) numberStyleVars_.add(variable);
  for (const auto& variable : hoister.boolStyleVars().items()) boolStyleVars_.add(variable);
  for (WebNode* node : hoister.containerNodes()) registerNode(containerNodes_, node);
}

std::vector<std::pair<std::string, MovedStyle>> WebCompiler::stylesMovedBySlot(
    const ReactiveSlot& slot, const StyleMap& base, const std::function<WebNodePtr()>& rebuild,
    const std::string& baseTag, StyleMap& extra) {
  std::vector<TovikValue> samples = slot.perturbedValues();
  if (samples.empty() && currentIndex_ && slot.reads().contains(currentIndex_.get()))
    samples = slot.literalValues();
  if (samples.empty() && !widthVariables_.empty() && !slot.reads().empty())
    samples = slot.valuesAcrossWidths(widthVariables_, widestBand());
  if (samples.empty()) return {};
  TovikValue remembered = slot.read();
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
    if (sample.isBool()) continue;
    slot.write(sample);
    WebNodePtr probe;
    try {
      probe = rebuild();
    } catch (const std::exception&) {
      continue;
    }
    if (!probe || probe->tag != baseTag) continue;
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
      if (!after) continue;
      auto& seen = distinct[name];
      if (std::find(seen.begin(), seen.end(), *after) == seen.end()) seen.push_back(*after);
      MovedStyle style =
          before ? styleTemplate(*before, *after, sample, themeColours) : templateFromProbe(*after, sample);
      auto& current = moved[name];
      if (!current)
        current = style;
      else if (!(*current == style))
        current = MovedStyle{};
    }
  }
  std::vector<std::pair<std::string, MovedStyle>> out;
  for (const auto& name : changed) {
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
  std::vector<std::string> bound;
  for (const Binding& binding : node->bindings) {
    // A hover colour is a state of its own; it does not hold the plain property.
    if (binding.target == BindTarget::style && binding.name && !binding.state) bound.push_back(*binding.name);
  }
  auto isBound = [&](const std::string& name) {
    return std::find(bound.begin(), bound.end(), name) != bound.end();
  };
  WebNodePtr first;
  try {
    first = rebuild();
  } catch (const std::exception&) {
  }
  StyleMap base = first ? first->styles : node->styles;
  std::string baseTag = first ? first->tag : node->tag;
  bool followsSizeClass = false;
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::pair<const ReactiveSlot*, MovedStyle>>> groups;
  for (const auto& slot : slots) {
    const VariableSet reads = slot.reads();
    if (reads.empty()) continue;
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
      if (!isBound(name) && !node->styles.contains(name)) node->styles.set(name, value);
    }
  }
  int counter = 0;
  for (const auto& name : order) {
    const auto& pairs = groups[name];
    const std::string* baseValue = base.find(name);
    if (!baseValue) baseValue = node->styles.find(name);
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
      std::string value = *baseValue;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        spans[i].name = "--s" + std::to_string(counter++);
        reactiveSlotCount_ = std::max(reactiveSlotCount_, counter);
        bindingFor(*pairs[i].first, spans[i].name, pairs[i].second, std::nullopt);
      }
      node->styles.set(name, nameSpans(value, spans));
    } else {
      bindingFor(*pairs.front().first, name, pairs.front().second, pairs.front().second.templateText);
    }
  }
  if (!first) return;
  if (followsSizeClass) bindSizeClassStyles(*node, rebuild);
  if (bindContainerStyles(slots, *node, rebuild, base, widthVariables_)) registerNode(containerNodes_, node);
}

void WebCompiler::bindSizeClassStyles(WebNode& node, const std::function<WebNodePtr()>& rebuild) {
  auto perClass = perSizeClass([&] {
    WebNodePtr built = rebuild();
    return built ? built->styles : StyleMap{};
  });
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
      if (wide && here && *wide == *here) continue;
      StyleMap* rules = node.mediaStyles.find(band.query);
      if (!rules) {
        node.mediaStyles.set(band.query, StyleMap{});
        rules = node.mediaStyles.find(band.query);
      }
      rules->set(name, here ? *here : std::string("initial"));
    }
  }
  if (!node.mediaStyles.empty()) registerNode(sizeClassNodes_, &node);
}

void WebCompiler::emitContainerStyleCss(std::string& css) const {
  for (const WebNode* node : containerNodes_) {
    if (!node->id) continue;
    for (const auto& [condition, styles] : node->containerStyles) {
      if (condition.empty() || styles.empty()) continue;
      css += "@container (" + condition + ") { " + cssIdSelectorOf(*node) + " { " + declarations(styles) +
             " } }\n";
    }
  }
}

void WebCompiler::emitVarPropertyCss(std::string& css) const {
  std::vector<std::string> names;
  for (const auto& variable : numberStyleVars_.items()) names.push_back("--v-" + origins_->jsKey(*variable));
  for (const auto& variable : boolStyleVars_.items()) names.push_back("--b-" + origins_->jsKey(*variable));
  for (int i = 0; i < reactiveSlotCount_; ++i) names.push_back("--s" + std::to_string(i));
  for (const auto& name : names) css += "@property " + name + " { syntax: \"*\"; inherits: false; }\n";
}

void WebCompiler::emitMediaStyleCss(std::string& css) const {
  for (const WebNode* node : sizeClassNodes_) {
    if (!node->id) continue;
    for (const auto& [query, styles] : node->mediaStyles) {
      if (styles.empty()) continue;
      css += query + " { " + cssIdSelectorOf(*node) + " { " + declarations(styles) + " } }\n";
    }
  }
}

void WebCompiler::emitKeyframesCss(std::string& css) const {
  for (const auto& [name, body] : keyframes_) css += "@keyframes " + name + " { " + body + " }\n";
}

}  // namespace tovik::web

namespace tovik::web {

std::string WebCompiler::clientScript(WebNode& root) {
  ClientScriptInput input;
  input.root = &root;
  input.origins = origins_.get();
  input.records = &clientRecords_;
  input.fields.numberStyleVars = numberStyleVars_;
  input.fields.boolStyleVars = boolStyleVars_;
  input.fields.switchers = switchers_;
  input.fields.clientFilters = clientFilters_;
  input.fields.clientValueExprs = clientValueExprs_;
  input.fields.recordSchema = recordSchema_;
  input.fields.reactiveArcs = reactiveArcs_;
  input.fields.animatedDraws = strokeDraws_;
  input.fields.tickers = tickers_;
  input.fields.scrollLockExpr = scrollPhysics_;
  input.fields.hasLoops = usesLoops_;
  input.fields.animatedSizeNodes = animatedSizes_;
  input.themeVariable = ambient_.brightness;
  input.bareMaterialIcons = ambient_.bareMaterialIcons;
  input.exposure = stampSources_ == SourceStamps::on ? PreviewExposure::on : PreviewExposure::off;
  input.warn = [this](const std::string& code, const std::string& message) { warn(code, message); };
  return writeClientScript(input);
}

}  // namespace tovik::web
