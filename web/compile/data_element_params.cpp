/*
 * Reads single parameters of an element in their raw form, so that a variable is seen as a
 * variable and not as its current value.
 */
#include "web/compile/data_element_params.h"

#include <stdexcept>

#include "language/elements/tovik_element.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/element_read.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

VariablePtr dataVariableParam(const language::TovikElement& element, const std::string& name) {
  language::TovikValue raw = ElementRead::rawAt(element, name);
  if (raw.isNone()) return nullptr;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) return variable;
  throw std::invalid_argument(warning_texts::needsPageVariable(element.name.value_or("?"), name));
}

// Only a real boolean can switch a flag off: the text "false" or the number 0 gives the fallback,
// so with a fallback of true the result is true.
bool dataFlagParam(const language::TovikElement& element, const std::string& name, bool fallback) {
  language::TovikValue raw = ElementRead::rawAt(element, name);
  if (raw.isBool()) return raw.asBool();
  if (raw.isText() && raw.asText() == "true") return true;
  return fallback;
}

}  // namespace tovik::web
