/*
 * Reads optional numeric tool arguments and turns JSON values and numbers into text, with
 * wholeNumberArgument leaving the absent, null and wrong-type cases to numberArgument.
 */
#include "agent_tools/tools/live_view_tool.h"

#include <cmath>
#include <stdexcept>

#include "base/json/json.h"

namespace tovik::agent_tools {

std::optional<double> numberArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || args[key].is_null()) return std::nullopt;
  if (!args[key].is_number()) throw std::invalid_argument(std::string("Argument \"") + key + "\" must be a number");
  return args[key].get<double>();
}

std::optional<long long> wholeNumberArgument(const base::Json& args, const char* key) {
  const std::optional<double> value = numberArgument(args, key);
  if (!value) return std::nullopt;
  // llround has no meaningful result for infinity or NaN, so these fail the call first.
  if (!std::isfinite(*value)) throw std::invalid_argument(std::string("Argument \"") + key + "\" must be finite");
  return static_cast<long long>(std::llround(*value));
}

std::string valueAsText(const base::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string numberText(double value) {
  // Below 1e15 a double holds whole numbers exactly and the cast fits: 3.0 gives "3", while 2.5 is
  // written through JSON.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  base::Json json = value;
  return json.dump();
}

}  // namespace tovik::agent_tools
