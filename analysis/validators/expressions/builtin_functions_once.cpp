/*
 * Guards the registration of the built-in expression functions with one process-wide flag, so
 * later calls return without repeating it.
 */
#include "analysis/validators/expressions/builtin_functions_once.h"

#include <mutex>

#include "language/functions/builtin_functions.h"

namespace tovik::analysis {

void ensureExpressionFunctionsRegistered() {
  static std::once_flag registered;
  std::call_once(registered, [] { language::registerBuiltinExpressionFunctions(); });
}

}  // namespace tovik::analysis
