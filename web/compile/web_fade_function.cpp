/*
 * Swaps the registered expression function "fade" for a wrapper while a step runs. The wrapper
 * answers a `var(` colour itself and hands other colours to the function it holds, which is also
 * the one withWebFunctions registers again at the end.
 */
#include "web/compile/web_fade_function.h"

#include <algorithm>
#include <cmath>

#include "base/text/whitespace.h"
#include "language/expression/tovik_expression_context.h"

namespace tovik::web {

using language::TovikValue;

std::optional<language::TovikFnSignature> WebFadeFunction::signature() const {
  if (wrapped_) {
    if (auto own = wrapped_->signature()) return own;
  }
  language::TovikFnSignature fallback;
  fallback.minArgs = 2;
  fallback.maxArgs = 2;
  fallback.argNames = {"color", "alpha"};
  fallback.argTypes = {language::TovikArgType::any, language::TovikArgType::any};
  return fallback;
}

TovikValue WebFadeFunction::call(const language::TovikMap& args) const {
  TovikValue colour = args.get(TovikValue(0));
  if (colour.isText()) {
    std::string trimmed(base::trim(colour.asText()));
    if (trimmed.starts_with("var(")) {
      TovikValue alphaValue = args.get(TovikValue(1));
      // An alpha that is not a number counts as 1: 0.5 gives "50%", while 1.7 is clamped and gives
      // "100%".
      double alpha = alphaValue.isNumber() ? std::clamp(alphaValue.asDouble(), 0.0, 1.0) : 1.0;
      auto percent = static_cast<long long>(std::round(alpha * 100));
      return TovikValue("color-mix(in srgb, " + trimmed + " " + std::to_string(percent) + "%, transparent)");
    }
  }
  if (!wrapped_) return {};
  return wrapped_->call(args);
}

void withWebFunctions(const std::function<void()>& step) {
  auto registered = language::TovikExpressionContext::getFunction("fade");
  // With no "fade" registered there is nothing to wrap or restore, so the step simply runs.
  if (!registered) {
    step();
    return;
  }
  language::TovikExpressionContext::registerFunction(std::make_shared<WebFadeFunction>(registered));
  try {
    step();
  } catch (...) {
    language::TovikExpressionContext::registerFunction(registered);
    throw;
  }
  language::TovikExpressionContext::registerFunction(registered);
}

}  // namespace tovik::web
