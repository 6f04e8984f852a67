#include "language/functions/builtin_functions.h"

#include "language/expression/tovik_expression_context.h"
#include "language/functions/tovik_builtin_function.h"

namespace tovik::language {

namespace {

TovikValue hostAction(const TovikMap&, const std::string&) { return {}; }

}  // namespace

void registerHostFunctions() {
  if (TovikExpressionContext::hasFunction("action")) return;
  TovikExpressionContext::registerFunction(
      std::make_shared<const TovikBuiltinFunction>("action", "TovikHostActionFunction", std::nullopt, hostAction));
}

void registerBuiltinExpressionFunctions() {
  registerCollectionFunctions();
  registerNumericFunctions();
  registerJsonFunctions();
  registerConversionFunctions();
  registerAggregateFunctions();
  registerHigherOrderFunctions();
  registerDateFunctions();
  registerHostFunctions();
}

}  // namespace tovik::language
