/*
 * Builds the origin model from the element tree and then adds what the compiled nodes and the
 * ambient reveal about browser-side changes. The model is created first because the later steps
 * extend it, and the form targets are looked up in it.
 */
#include "web/compile/passes/analyze_origins.h"

#include <memory>

#include "web/client/form_submit_targets.h"
#include "web/reactive/origin_model.h"

namespace tovik::web::passes {

namespace {

// Gathers variables bound as a control's value, from this node and all its descendants; value
// bindings without a variable are passed over.
void collectValueBindings(const WebNode& node, VariableSet& bound) {
  for (const Binding& binding : node.bindings) {
    if (binding.target == BindTarget::value && binding.variable) bound.add(binding.variable);
  }
  for (const auto& child : node.children) collectValueBindings(*child, bound);
}

}  // namespace

void analyzeOrigins(WebCompileState& state, const language::TovikRootElement& root, const WebNode& pageRoot,
                    const TovikWebAmbient& ambient) {
  collectValueBindings(pageRoot, state.valueBound);
  state.origins = std::make_unique<OriginModel>(OriginModel::analyze(root));
  state.absorbInstantiatedTrees();
  if (ambient.brightness) {
    state.origins->addClientData(ambient.brightness, ambient.brightness->value());
    // The browser takes its first brightness from this script expression, as its theme may differ
    // from the value known at build time.
    state.clientValueExprs[ambient.brightness.get()] = "R$theme.eff()";
  }
  state.origins->markClientMutated(state.valueBound);
  state.origins->markClientMutated(formSubmitTargets(pageRoot, *state.origins));
}

}  // namespace tovik::web::passes
