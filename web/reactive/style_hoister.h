#pragma once

// Turns style bindings into static CSS wherever that is possible: widths inside a layout
// builder become container units or container rules, and values that follow a variable the
// browser changes become var() references to the custom properties the client script keeps
// current. A hoisted binding leaves its node's binding list.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::web {

class OriginModel;
class StyleVarNaming;

// A layout builder's wrapper node and the variables that carry its width.
using ContainerWidthVars = std::unordered_map<const WebNode*, VariableSet>;

class StyleHoister {
 public:
  StyleHoister(const OriginModel& origins, const ContainerWidthVars& containerWidthVars);
  ~StyleHoister();

  // The page tree: its root node keeps its custom-property candidates as bindings.
  void hoistPage(WebNode& root);
  // A row template of a list rendered in the browser, walked like a subtree of its own.
  void hoistTemplate(WebNode& templateRoot);

  const VariableSet& numberStyleVars() const { return numberStyleVars_; }
  const VariableSet& boolStyleVars() const { return boolStyleVars_; }
  // Nodes that gained container rules, in the order they gained them.
  const std::vector<WebNode*>& containerNodes() const { return containerNodes_; }

 private:
  void hoistNode(WebNode& node, bool isRoot, const VariableSet* widths);
  bool hoistContainer(WebNode& node, const Binding& binding, const VariableSet& widths);
  bool hoistCustomProperty(WebNode& node, const Binding& binding);

  const OriginModel& origins_;
  const ContainerWidthVars& containerWidthVars_;
  std::unique_ptr<StyleVarNaming> naming_;
  VariableSet numberStyleVars_;
  VariableSet boolStyleVars_;
  std::vector<WebNode*> containerNodes_;
};

// A text as it is; a number as its shortest text followed by "px"; anything else none.
std::optional<std::string> asCssLength(const language::TovikValue& value);
// Adds the custom property name (without "--") to the node's "data-tovik-vars" list once.
void markVarConsumer(WebNode& node, const std::string& name);

}  // namespace tovik::web
