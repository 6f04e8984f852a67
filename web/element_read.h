#pragma once

// The build-time readers of a mounted element's parameters. They never coerce, report or throw:
// an absent key gives none and a value of another kind comes back unchanged (or none from the
// typed readers).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "language/values/tovik_value.h"

namespace tovik::language {
class TovikElement;
class TovikObjectElement;
class TovikExpressionContext;
class TovikCallbackVariable;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

// A positional index or an attribute name.
using ParamKey = std::variant<std::int64_t, std::string>;

struct ElementRead {
  static language::TovikValue rawAt(const language::TovikElement& element, const ParamKey& key);
  static language::TovikValue read(const language::TovikElement& element, const ParamKey& key);
  static std::optional<std::string> strAt(const language::TovikElement& element, const ParamKey& key);
  static std::optional<double> numAt(const language::TovikElement& element, const ParamKey& key);
  static std::shared_ptr<language::TovikSubscribeVariable> varAt(const language::TovikElement& element,
                                                                 const ParamKey& key);
  static std::shared_ptr<language::TovikExpressionContext> exprAt(const language::TovikElement& element,
                                                                  const ParamKey& key);
  static std::shared_ptr<language::TovikObjectElement> objAt(const language::TovikElement& element,
                                                             const std::string& name);
  static std::shared_ptr<language::TovikCallbackVariable> cbAt(const language::TovikElement& element,
                                                               const std::string& name);
  static bool hasAt(const language::TovikElement& element, const std::string& name);
};

// The build-time value of a mounted parameter value: a variable's current value, a member view
// walked along its path, an expression evaluated now (none when it fails), anything else as is.
language::TovikValue buildTimeValue(const language::TovikValue& raw);

// The language's number reading: integer (decimal or "0x" hex, optional sign), else a real
// (exponent, "NaN", "Infinity"); blanks around it are ignored.
std::optional<double> parseNumberText(const std::string& text);

}  // namespace tovik::web
