#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language {

// Calls a callback with values paired to its argument names in order (extra values dropped,
// extra names unbound); gives the value of its last statement. Failing statements are skipped.
TovikValue tovikInvokeCallback(const TovikCallbackVariable& callback, const std::vector<TovikValue>& values);

}  // namespace tovik::language
