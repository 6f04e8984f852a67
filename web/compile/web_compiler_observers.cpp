// Compile methods of the observers and value maps: they publish the pointer, scroll, hover and
// visibility of their child, or a table entry of a value, into page variables in the browser,
// and draw the child.

#include <algorithm>
#include <string>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/data_element_params.h"
#include "web/compile/generator_runner.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"

namespace tovik::web {

namespace web_compiler_observers {

// Hooks the child for the browser code that finds it by its element id.
void hookObserved(WebNode& node, const char* attribute, std::size_t index) {
  // The number is the position the client's record is about to take in its list: callers pass the
  // list's size and push the record afterwards. A push between the two would leave the attribute
  // pointing at the wrong record.
  node.attributes.set(attribute, std::to_string(index));
}

}  // namespace web_compiler_observers

// Reads the variables, takes the child as the result and adds a record only if there is something
// to publish. The list size is read after passthroughChild, so records pushed during that call are
// already counted.
WebNodePtr WebCompiler::compilePointerData(language::TovikElement& element) {
  VariablePtr x = dataVariableParam(element, "x");
  VariablePtr y = dataVariableParam(element, "y");
  WebNodePtr node = passthroughChild(element);
  // One variable is enough; the other stays null in the record. With neither, the child goes back
  // without a hook.
  if (!node || (!x && !y)) return node;
  auto& clients = state_.clientRecords.pointerClients;
  web_compiler_observers::hookObserved(*node, "data-tovik-pointer", clients.size());
  state_.addressedNodes.insert(node.get());
  // The record holds a raw pointer and does not keep the node alive; ownership goes to the caller
  // with the return value.
  clients.push_back({x, y, node.get()});
  return node;
}

WebNodePtr WebCompiler::compileScrollData(language::TovikElement& element) {
  VariablePtr progress = dataVariableParam(element, "progress");
  VariablePtr offset = dataVariableParam(element, "offset");
  WebNodePtr node = passthroughChild(element);
  // This record names no node, so the child gets no attribute. The offset comes first in the
  // braces although progress is read first.
  if (node && (progress || offset)) state_.clientRecords.scrollDataClients.push_back({offset, progress});
  return node;
}

WebNodePtr WebCompiler::compileHovered(language::TovikElement& element) {
  VariablePtr hovered = dataVariableParam(element, "hovered");
  WebNodePtr node = passthroughChild(element);
  if (!node || !hovered) return node;
  auto& clients = state_.clientRecords.hoveredClients;
  web_compiler_observers::hookObserved(*node, "data-tovik-hover", clients.size());
  state_.addressedNodes.insert(node.get());
  clients.push_back({hovered, node.get()});
  return node;
}

WebNodePtr WebCompiler::compileInView(language::TovikElement& element) {
  InViewClient client;
  client.once = dataFlagParam(element, "once", false);
  // An absent threshold counts as 0.01.
  client.threshold = ElementRead::numAt(element, std::string("threshold")).value_or(0.01);
  client.visible = dataVariableParam(element, "visible");
  client.amount = dataVariableParam(element, "amount");
  WebNodePtr node = passthroughChild(element);
  if (!node || (!client.visible && !client.amount)) return node;
  auto& clients = state_.clientRecords.inViewClients;
  web_compiler_observers::hookObserved(*node, "data-tovik-inview", clients.size());
  state_.addressedNodes.insert(node.get());
  // Set last, because the node exists only after the early return above; the record is then moved
  // into the list and must not be used again.
  client.node = node.get();
  clients.push_back(std::move(client));
  return node;
}

WebNodePtr WebCompiler::compileMapValue(language::TovikElement& element) {
  language::TovikValue target = ElementRead::rawAt(element, std::string("to"));
  // Named parameters win over positional ones. Positionally the value is item 0 and the target
  // item 1, so a target needs at least two items.
  if (target.isNone() && element.positional.size() >= 2) target = element.positional[1];
  if (auto to = target.objectAs<language::TovikSubscribeVariable>()) {
    language::TovikValue source = ElementRead::rawAt(element, std::string("value"));
    if (source.isNone() && !element.positional.empty()) source = element.positional[0];
    MapValueClient client;
    client.to = to;
    // A source that is neither a variable nor an expression leaves both fields null.
    client.valueVariable = source.objectAs<language::TovikSubscribeVariable>();
    client.valueExpression = source.objectAs<language::TovikExpressionContext>();
    client.table = GeneratorRunner::mapValueTable(element);
    // Kept apart from the value, so that a default that reads as nothing can be told from one that
    // was not given.
    client.hasDefault = element.params.find("default") != nullptr;
    client.defaultValue = ElementRead::read(element, std::string("default"));
    // Taken before the child is built below, so it is the target's value from before that call.
    client.initial = to->value();
    state_.clientRecords.mapValueClients.push_back(std::move(client));
  }
  return passthroughChild(element);
}

}  // namespace tovik::web
