#include "analysis/validators/expressions/builtin_functions_once.h"

#include "language/functions/builtin_functions.h"

namespace tovik::analysis {

void ensureExpressionFunctionsRegistered(bool& registered) {
  if (registered) return;
  registered = true;
  language::registerBuiltinExpressionFunctions();
  language::registerAggregateFunctions();
  language::registerHigherOrderFunctions();
}

}  // namespace tovik::analysis
