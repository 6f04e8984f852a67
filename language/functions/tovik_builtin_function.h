#pragma once

// The built-in expression functions: each a stateless object with a constant name, class name
// and signature, and a plain function that computes the result from the argument map.

#include <optional>
#include <string>

#include "language/expression/tovik_expression_function.h"
#include "language/values/tovik_value.h"

namespace tovik::language {

class TovikBuiltinFunction : public TovikExpressionFunction {
 public:
  using Body = TovikValue (*)(const TovikMap& args, const std::string& name);

  TovikBuiltinFunction(std::string name, std::string className, std::optional<TovikFnSignature> signature,
                       Body body)
      : name_(std::move(name)), className_(std::move(className)), signature_(std::move(signature)), body_(body) {}

  std::string name() const override { return name_; }
  std::string className() const override { return className_; }
  std::optional<TovikFnSignature> signature() const override { return signature_; }
  TovikValue call(const TovikMap& args) const override { return body_(args, name_); }

 private:
  std::string name_;
  std::string className_;
  std::optional<TovikFnSignature> signature_;
  Body body_;
};

// Adds a built-in function to the expression context's table.
void registerBuiltinFunction(const char* name, const char* className, TovikFnSignature signature,
                             TovikBuiltinFunction::Body body);

}  // namespace tovik::language
