/*
 * Walks the page tree from the top and settles each show/hide binding that reads only constants,
 * using the display style already on the node. A hidden node is moved out with its whole subtree,
 * while a shown one loses the binding and its children are visited next. The origin model decides
 * what is constant, so it has to be complete before settle is called.
 */
#include "web/compile/condition_settling.h"

#include <algorithm>

#include "language/expression/tovik_expression_context.h"
#include "web/compile/script_fragments.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

namespace {

bool isShowHide(const Binding& binding) {
  return binding.target == BindTarget::style && binding.name == std::optional<std::string>("display") &&
         binding.coerce == std::optional<std::string>("shown");
}

// Records addresses of the whole subtree, which stay valid because the removed list keeps owning
// the nodes.
void recordDropped(const WebNode& node, std::set<const WebNode*>& dropped) {
  dropped.insert(&node);
  for (const auto& child : node.children) recordDropped(*child, dropped);
}

void settleChildren(WebNode& node, const OriginModel& origins, SettledConditions& out) {
  std::vector<WebNodePtr> kept;
  for (auto& child : node.children) {
    auto binding = std::find_if(child->bindings.begin(), child->bindings.end(), isShowHide);
    if (binding != child->bindings.end() && ConditionSettling::isFixed(*binding, origins)) {
      const std::string* display = child->styles.find("display");
      if (display && *display == "none") {
        // Must run before the move below, which leaves child empty.
        recordDropped(*child, out.dropped);
        out.removed.push_back(std::move(child));
        continue;
      }
      child->bindings.erase(binding);
    }
    kept.push_back(std::move(child));
  }
  node.children = std::move(kept);
  // Recursing over the kept children only means conditions inside a removed subtree are left
  // unsettled.
  for (auto& child : node.children) settleChildren(*child, origins, out);
}

}  // namespace

const Binding* ConditionSettling::showHideBinding(const WebNode& node) {
  auto binding = std::find_if(node.bindings.begin(), node.bindings.end(), isShowHide);
  return binding == node.bindings.end() ? nullptr : &*binding;
}

bool ConditionSettling::isFixed(const Binding& binding, const OriginModel& origins) {
  VariableSet reads;
  if (binding.variable) {
    reads.add(binding.variable);
  } else if (binding.expression) {
    reads = readsOf(*binding.expression);
  }
  // all_of holds for an empty set, so without this test a binding that reads no variable would
  // count as fixed.
  if (reads.empty()) return false;
  return std::all_of(reads.items().begin(), reads.items().end(),
                     [&](const VariablePtr& variable) { return origins.originOf(*variable) == VarOrigin::constant; });
}

SettledConditions ConditionSettling::settle(WebNode& root, const OriginModel& origins) {
  SettledConditions out;
  settleChildren(root, origins, out);
  return out;
}

}  // namespace tovik::web
