#pragma once

// One row of a list the browser renders, written as a single script expression that builds
// the row's HTML for the row index `_i`. Bound values pass the text escaper, and bound
// addresses the URL guard first, so data cannot add markup or script to a row.

#include <string>
#include <vector>

#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::web {

class ItemEmitter;

struct ItemHtmlScript {
  std::string expression;
  // Each row element's first event binding, in document order; a binding's position is the
  // action index its element carries in "data-tovik-act".
  std::vector<const Binding*> actions;
  // The page variables the row reads, the index variable left out.
  VariableSet reads;
  bool usesColorCoerce = false;
};

// Throws UnsupportedExpression when a bound value cannot run in the browser.
ItemHtmlScript itemHtmlScript(const WebNode& row, ItemEmitter& emitter, const VariablePtr& index,
                              const ScriptKey& keyOf);

}  // namespace tovik::web
