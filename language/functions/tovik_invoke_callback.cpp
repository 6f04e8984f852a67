/*
 * Binds values to a callback's argument names by position, in a map built afresh for each call,
 * and returns the callback's result.
 */
#include "language/functions/tovik_invoke_callback.h"

namespace tovik::language {

TovikValue tovikInvokeCallback(const TovikCallbackVariable& callback, const std::vector<TovikValue>& values) {
  auto arguments = std::make_shared<TovikMap>();
  const auto& names = callback.argumentNames();
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) arguments->set(names[i], values[i]);
  return callback.call(arguments);
}

}  // namespace tovik::language
