#pragma once

// Show/hide bindings whose condition reads only values fixed at build time are settled into the
// markup: a node that stays hidden leaves the tree, one that stays shown loses its binding.

#include <set>
#include <vector>

#include "web/web_node.h"

namespace tovik::web {

class OriginModel;

// The subtrees that left the page, kept alive so that lists pointing into them can be pruned.
struct SettledConditions {
  std::vector<WebNodePtr> removed;
  // Every removed node and all its descendants.
  std::set<const WebNode*> dropped;
};

class ConditionSettling {
 public:
  // Settles every node below the root; the root itself stays.
  static SettledConditions settle(WebNode& root, const OriginModel& origins);

  // The node's show/hide binding, when it has one.
  static const Binding* showHideBinding(const WebNode& node);
  // True when the binding reads at least one variable and every one of them is fixed.
  static bool isFixed(const Binding& binding, const OriginModel& origins);
};

}  // namespace tovik::web
