#pragma once

// The base of every expression function and the signature the analysis reads.

#include <optional>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::language {

enum class TovikArgType { any, number, string, list, map, collection, callback };

// "TovikArgType." followed by the member name.
std::string toString(TovikArgType type);

struct TovikFnSignature {
  int minArgs = 0;
  std::optional<int> maxArgs;  // none: no upper bound
  std::vector<int> callbackPositions;
  std::vector<std::string> argNames;
  std::vector<TovikArgType> argTypes;
  bool variadic = false;

  bool operator==(const TovikFnSignature&) const = default;

  // The kind expected at a position.
  TovikArgType argTypeAt(int position) const;
  bool acceptsArity(int count) const;
};

class TovikExpressionFunction {
 public:
  virtual ~TovikExpressionFunction() = default;
  virtual std::string name() const = 0;
  virtual std::optional<TovikFnSignature> signature() const { return std::nullopt; }
  // The class name, the key of the function's documentation text.
  virtual std::string className() const = 0;
  // `args` holds the positional arguments under the integer keys 0, 1, … and the named ones
  // under their names. Never checks the signature.
  virtual TovikValue call(const TovikMap& args) const = 0;
};

}  // namespace tovik::language
