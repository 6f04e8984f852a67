#pragma once

// The web version of the expression function "fade": a CSS variable colour cannot be faded at
// build time, so it becomes a color-mix() the browser resolves; anything else goes to the
// function it wraps.

#include <functional>
#include <memory>

#include "language/expression/tovik_expression_function.h"

namespace tovik::web {

class WebFadeFunction : public language::TovikExpressionFunction {
 public:
  explicit WebFadeFunction(std::shared_ptr<const language::TovikExpressionFunction> wrapped)
      : wrapped_(std::move(wrapped)) {}
  std::string name() const override { return "fade"; }
  std::optional<language::TovikFnSignature> signature() const override;
  std::string className() const override { return "_WebFadeFunction"; }
  language::TovikValue call(const language::TovikMap& args) const override;

 private:
  std::shared_ptr<const language::TovikExpressionFunction> wrapped_;
};

// Runs the step with the web "fade" registered in place of the registered one, and registers
// the earlier one again afterwards, also when the step throws.
void withWebFunctions(const std::function<void()>& step);

}  // namespace tovik::web
