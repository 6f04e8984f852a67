/*
 * Fills the expression function table by running the group registrations in a fixed order, and
 * wraps a plain function body in a shared, immutable TovikBuiltinFunction for that table.
 */
#include "language/functions/builtin_functions.h"

#include "language/expression/tovik_expression_context.h"
#include "language/functions/tovik_builtin_function.h"

namespace tovik::language {

namespace {

TovikValue hostAction(const TovikMap&, const std::string&) { return {}; }

}  // namespace

void registerHostFunctions() {
  // A host's own `action` has to be in the table before this runs, or the placeholder is
  // registered first. The placeholder ignores its arguments and returns the default value.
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

void registerBuiltinFunction(const char* name, const char* className, TovikFnSignature signature,
                             TovikBuiltinFunction::Body body) {
  TovikExpressionContext::registerFunction(
      std::make_shared<const TovikBuiltinFunction>(name, className, std::move(signature), body));
}

}  // namespace tovik::language
