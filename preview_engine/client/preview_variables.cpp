/*
 * Finds the subscribe variables held in the parameters of an element tree, to list them or to set
 * one. Both operations use the same depth-first walk, and an id is just "v" plus the position in
 * it. An id therefore fits a later call only while the walk meets the same variables in the same
 * order. Incoming values are coerced to the current kind before they are stored.
 */
#include "preview_engine/client/preview_variables.h"

#include "language/elements/tovik_element.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "preview_engine/client/preview_state_values.h"

namespace tovik::preview_engine {
namespace {

bool walkVariablesFrom(const language::TovikElement& element, const PreviewVariableVisitor& visit) {
  for (const auto& [name, value] : element.params) {
    const auto variable = value.objectAs<language::TovikSubscribeVariable>();
    if (variable && !visit(*variable, name, element.name)) return false;
  }
  // The child visitor has no way to stop early, so this flag makes the remaining children pass
  // without being walked. Returning it carries the stop up through every level.
  bool going = true;
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (going && child) going = walkVariablesFrom(*child, visit);
  });
  return going;
}

}  // namespace

void walkVariables(const language::TovikElement& from, const PreviewVariableVisitor& visit) {
  walkVariablesFrom(from, visit);
}

quillon::EncodableList collectVariables(const language::TovikElement& root) {
  quillon::EncodableList out;
  walkVariables(root, [&](language::TovikSubscribeVariable& variable, const std::string& name,
                          const std::optional<std::string>& element) {
    const language::TovikValue value = variable.value();
    // The size is read before the entry is added, so the first variable gets "v0".
    out.emplace_back(quillon::EncodableMap{
        {"id", "v" + std::to_string(out.size())},
        {"name", name},
        {"element", element ? quillon::EncodableValue(*element) : quillon::EncodableValue()},
        {"runtimeType", value.isNone() ? quillon::EncodableValue() : quillon::EncodableValue(language::tovikTypeName(value))},
        {"value", coerceForJson(value)}});
    return true;
  });
  return out;
}

bool setVariable(const language::TovikElement& root, const std::string& target, const language::TovikValue& raw) {
  bool found = false;
  int counter = 0;
  walkVariables(root, [&](language::TovikSubscribeVariable& variable, const std::string& name,
                          const std::optional<std::string>&) {
    // The id test stands first so that the counter advances for each variable visited; behind the
    // name test it could be skipped and drift from the listed ids. Target "v2" takes the third
    // variable, or an earlier one whose name is "v2".
    if ("v" + std::to_string(counter++) != target && name != target) return true;
    found = true;
    // A derived variable still counts as found, so the caller gets true although nothing was set.
    if (!dynamic_cast<language::TovikMemberSubscribeVariable*>(&variable)) {
      variable.setValue(coerceVarValue(variable.value(), raw));
    }
    return false;
  });
  return found;
}

}  // namespace tovik::preview_engine
