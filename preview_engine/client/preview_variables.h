#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/services/encodable_value.h"

namespace tovik::language {
class TovikElement;
class TovikSubscribeVariable;
class TovikValue;
}  // namespace tovik::language

namespace tovik::preview_engine {

using PreviewVariableVisitor = std::function<bool(language::TovikSubscribeVariable& variable,
                                                  const std::string& name, const std::optional<std::string>& element)>;

// Every subscribe variable of the subtree: an element's own in declaration order, then its
// children's, depth first. The visitor returns false to stop the walk.
void walkVariables(const language::TovikElement& from, const PreviewVariableVisitor& visit);

// {"id": "v<n>", "name", "element", "runtimeType", "value"} for each variable of the walk.
quillon::EncodableList collectVariables(const language::TovikElement& root);

// Sets the first variable whose id or name is `target`; false when none has it. A derived
// variable keeps its value.
bool setVariable(const language::TovikElement& root, const std::string& target, const language::TovikValue& raw);

}  // namespace tovik::preview_engine
