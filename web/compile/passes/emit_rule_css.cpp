/*
 * Writes the style rules that cannot live in a style attribute, reading the records earlier passes
 * left in the compile state. Nodes are addressed by id, so ids must be given out before this runs.
 * The groups are appended in a fixed order: as container and media conditions add no weight to a
 * selector, a media rule written later wins over a container rule on the same node and property.
 */
#include "web/compile/passes/emit_rule_css.h"

#include <vector>

#include "web/compile/media_switcher_css.h"
#include "web/reactive/origin_model.h"

namespace tovik::web::passes {

namespace {

std::string ruleDeclarations(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += " ";
    out += name + ": " + value + ";";
  }
  return out;
}

void emitMediaSwitcherCss(const WebCompiler& compiler, const WebCompileState& state, std::string& css) {
  if (state.mediaSwitchers.empty()) return;
  std::vector<SizeClassBand> bands;
  for (const MediaBand& band : compiler.mediaBands()) bands.emplace_back(band.cls, band.query);
  // The last class is the widest and is handed over as the switchers' extra class; with no size
  // classes it is an empty string.
  auto classes = compiler.sizeClassesNarrowToWide();
  css += mediaSwitcherCss(state.mediaSwitchers, classes.empty() ? std::string() : classes.back(), bands);
}

void emitContainerStyleCss(const WebCompileState& state, std::string& css) {
  for (const WebNode* node : state.containerNodes) {
    // Without an id there is no selector to write, so the node's rules are skipped.
    if (!node->id) continue;
    for (const auto& [condition, styles] : node->containerStyles) {
      if (condition.empty() || styles.empty()) continue;
      css += "@container (" + condition + ") { " + cssIdSelectorOf(*node) + " { " + ruleDeclarations(styles) +
             " } }\n";
    }
  }
}

// Registers each custom property as not inherited, so a change to it on one element does not reach
// its descendants. The "*" syntax accepts any value and needs no initial one.
void emitVarPropertyCss(const WebCompileState& state, std::string& css) {
  std::vector<std::string> names;
  for (const auto& variable : state.numberStyleVars.items())
    names.push_back("--v-" + state.origins->jsKey(*variable));
  for (const auto& variable : state.boolStyleVars.items()) names.push_back("--b-" + state.origins->jsKey(*variable));
  // Slots are numbered from zero: a count of 2 gives "--s0" and "--s1".
  for (int i = 0; i < state.reactiveSlotCount; ++i) names.push_back("--s" + std::to_string(i));
  for (const auto& name : names) css += "@property " + name + " { syntax: \"*\"; inherits: false; }\n";
}

void emitMediaStyleCss(const WebCompileState& state, std::string& css) {
  for (const WebNode* node : state.sizeClassNodes) {
    if (!node->id) continue;
    for (const auto& [query, styles] : node->mediaStyles) {
      if (styles.empty()) continue;
      // The query is written as it stands, so it must bring its own at-rule keyword, unlike the
      // container condition, which is wrapped above.
      css += query + " { " + cssIdSelectorOf(*node) + " { " + ruleDeclarations(styles) + " } }\n";
    }
  }
}

}  // namespace

void emitRuleCss(const WebCompiler& compiler, const WebCompileState& state, std::string& css) {
  emitMediaSwitcherCss(compiler, state, css);
  emitContainerStyleCss(state, css);
  emitVarPropertyCss(state, css);
  emitMediaStyleCss(state, css);
  for (const auto& [name, body] : state.keyframes) css += "@keyframes " + name + " { " + body + " }\n";
}

}  // namespace tovik::web::passes
