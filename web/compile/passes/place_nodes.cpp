/*
 * Decides for each binding where it is carried out, and gives ids to the nodes that need to be
 * found again. Both happen in one walk, parent first, since the need for an id follows from the
 * placements.
 */
#include "web/compile/passes/place_nodes.h"

#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/script_fragments.h"
#include "web/reactive/origin_model.h"

namespace tovik::web::passes {

namespace {

// Events, values and nav items always go to the script. Otherwise a binding does so only if
// something it reads can change; a variable set on the binding decides alone, before any
// expression. With no origin model nothing counts as changing.
Placement placementOf(const WebCompileState& state, const Binding& binding) {
  if (binding.target == BindTarget::event || binding.target == BindTarget::value ||
      binding.target == BindTarget::navItem) {
    return Placement::clientJs;
  }
  auto moves = [&](const language::TovikSubscribeVariable& variable) {
    return state.origins && state.origins->originOf(variable) != VarOrigin::constant;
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

void placeSubtree(WebCompileState& state, WebNode& node) {
  bool needsId = state.addressedNodes.contains(&node);
  for (Binding& binding : node.bindings) {
    // A placement chosen earlier, such as css, is kept.
    if (!binding.placement) binding.placement = placementOf(state, binding);
    if (binding.placement == Placement::clientJs) needsId = true;
    if (binding.placement == Placement::css && binding.target == BindTarget::style) needsId = true;
  }
  // An id the node already has is kept.
  if (needsId && !node.id) node.id = state.ids.next();
  for (auto& child : node.children) placeSubtree(state, *child);
}

}  // namespace

void placeNodes(WebCompileState& state, WebNode& root) {
  // Numbering starts over here, so this must run before the markup pass draws further ids from the
  // same generator.
  state.ids = IdGen();
  placeSubtree(state, root);
}

}  // namespace tovik::web::passes
