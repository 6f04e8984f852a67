#pragma once

#include <functional>
#include <string>

#include "language/values/expr_binary_op.h"
#include "language/values/tovik_value.h"

namespace tovik::language {

// Receives one degrade message; passed as a pointer, null meaning "no reporter".
using TovikReporter = std::function<void(const std::string& message)>;

// The operator rules of the expression language.
struct TovikArithmetic {
  static bool truthy(const TovikValue& value);
  // The number the value reads as; 0 (with a message to the reporter) when it is none.
  static TovikValue toNum(const TovikValue& value, const TovikReporter* reporter);
  static TovikValue binary(ExprBinaryOp op, const TovikValue& left, const TovikValue& right,
                           const TovikReporter* reporter);
};

}  // namespace tovik::language
