#pragma once

// Container rules for an element inside a layout builder: the element is built again at the
// widths on either side of every container condition its slots translate to, and the styles
// that hold steady on the far side of a condition become that condition's rules.

#include <functional>
#include <vector>

#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::web {

struct ReactiveSlot;

// Sets the node's container styles; returns whether the node has any afterwards. A parameter that
// reads only the width in a form CSS cannot follow is named to `frozen`.
bool bindContainerStyles(const std::vector<ReactiveSlot>& slots, WebNode& node,
                         const std::function<WebNodePtr()>& rebuild, const StyleMap& base,
                         const VariableSet& widthVariables, const std::function<void(const std::string&)>& frozen);

}  // namespace tovik::web
