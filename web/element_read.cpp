/*
 * Reads element parameters at build time in two layers: one finds the value as stored, the other
 * works out what it amounts to now. The text and number readers go through both, so a variable or
 * expression is resolved before it is converted. The readers that return a variable, expression,
 * object or callback stop at the first layer, since resolving would lose the very object they look
 * for. Nothing is cached, so a later read can differ once a variable has changed.
 */
#include "web/element_read.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::web {

using language::TovikValue;

TovikValue ElementRead::rawAt(const language::TovikElement& element, const ParamKey& key) {
  if (const auto* index = std::get_if<std::int64_t>(&key)) {
    // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
    if (*index < 0 || static_cast<std::size_t>(*index) >= element.positional.size()) return {};
    return element.positional[static_cast<std::size_t>(*index)];
  }
  const TovikValue* value = element.params.find(std::get<std::string>(key));
  return value ? *value : TovikValue();
}

TovikValue buildTimeValue(const TovikValue& raw) {
  // A member view's value() walks its base chain along the path.
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) return variable->value();
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) {
    try {
      return expression->evaluate();
    } catch (const std::exception&) {
      return {};
    }
  }
  return raw;
}

TovikValue ElementRead::read(const language::TovikElement& element, const ParamKey& key) {
  return buildTimeValue(rawAt(element, key));
}

std::optional<std::string> ElementRead::strAt(const language::TovikElement& element, const ParamKey& key) {
  TovikValue value = read(element, key);
  // None has to be caught before the text form, so that callers can tell a missing value from an
  // empty string.
  if (value.isNone()) return std::nullopt;
  return language::tovikTextForm(value);
}

std::optional<double> parseNumberText(const std::string& raw) {
  std::string text(base::trim(raw));
  if (text.empty()) return std::nullopt;
  std::size_t at = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    at = 1;
  }
  std::string body = text.substr(at);
  // A bare "0x" is too short for this branch and fails the character test further down. For
  // "-0x1F" the sign is already off, the digits give 1 * 16 + 15 = 31, and the result is -31.
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    std::string digits = body.substr(2);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    double result = 0;
    for (char c : digits) result = result * 16 + std::stoi(std::string(1, c), nullptr, 16);
    return negative ? -result : result;
  }
  if (body == "NaN") return std::nan("");
  if (body == "Infinity") return negative ? -INFINITY : INFINITY;
  // strtod also accepts words such as "inf" and hex floats; this test keeps them away from it.
  if (body.empty() || body.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
  if (!(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double result = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "1.5e" and "1.2.3" pass the character tests but leave a tail.
  // A value too large for a double comes back as infinity, not as none.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return result;
}

std::optional<double> ElementRead::numAt(const language::TovikElement& element, const ParamKey& key) {
  TovikValue value = read(element, key);
  if (value.isNone()) return std::nullopt;
  if (value.isNumber()) return value.asDouble();
  if (value.isBool()) return std::nullopt;
  return parseNumberText(language::tovikTextForm(value));
}

std::shared_ptr<language::TovikSubscribeVariable> ElementRead::varAt(const language::TovikElement& element,
                                                                     const ParamKey& key) {
  return rawAt(element, key).objectAs<language::TovikSubscribeVariable>();
}

std::shared_ptr<language::TovikExpressionContext> ElementRead::exprAt(const language::TovikElement& element,
                                                                      const ParamKey& key) {
  return rawAt(element, key).objectAs<language::TovikExpressionContext>();
}

std::shared_ptr<language::TovikObjectElement> ElementRead::objAt(const language::TovikElement& element,
                                                                 const std::string& name) {
  return rawAt(element, name).objectAs<language::TovikObjectElement>();
}

std::shared_ptr<language::TovikCallbackVariable> ElementRead::cbAt(const language::TovikElement& element,
                                                                   const std::string& name) {
  return rawAt(element, name).objectAs<language::TovikCallbackVariable>();
}

// Presence is judged on the stored value, so a parameter bound to a variable counts as present
// even while that variable holds none.
bool ElementRead::hasAt(const language::TovikElement& element, const std::string& name) {
  return !rawAt(element, name).isNone();
}

}  // namespace tovik::web
