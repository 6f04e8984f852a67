/*
 * Makes var() references whose fallback comes from the variable's initial value, so a style has a
 * valid start before the property is set. raw() and boolean() both pass through offer(), which
 * records the name with its variable.
 */
#include "web/reactive/style_var_naming.h"

#include "language/variables/tovik_subscribe_variable.h"
#include "web/number_text.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

std::string cssNumber(double value) { return shortestNumberText(value); }

std::string StyleVarNaming::offer(const std::string& name, const VariablePtr& variable,
                                  const std::string& fallback) {
  offered_.set(name, variable);
  return "var(" + name + ", " + fallback + ")";
}

std::optional<std::string> StyleVarNaming::raw(const VariablePtr& variable) {
  language::TovikValue initial = origins_.initialValue(*variable);
  // A variable that starts as anything but a number is refused before its name is recorded.
  if (!initial.isInt() && !initial.isReal()) return std::nullopt;
  double number = initial.isInt() ? static_cast<double>(initial.asInt()) : initial.asReal();
  return offer("--v-" + origins_.jsKey(*variable), variable, cssNumber(number));
}

std::string StyleVarNaming::boolean(const VariablePtr& variable) {
  language::TovikValue initial = origins_.initialValue(*variable);
  // Non-zero numbers and non-empty text count as true; a value of any other type gives 0.
  bool on = (initial.isBool() && initial.asBool()) || (initial.isInt() && initial.asInt() != 0) ||
            (initial.isReal() && initial.asReal() != 0) || (initial.isText() && !initial.asText().empty());
  return offer("--b-" + origins_.jsKey(*variable), variable, on ? "1" : "0");
}

}  // namespace tovik::web
