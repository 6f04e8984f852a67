/*
 * Gives the value parsers typed reads over one element's positional values and named params. A
 * read fetches its entry through named() or positional(), which replace a variable or expression
 * by its present value, and then tries to convert it. An absent entry gives the default silently,
 * while a present one that cannot be converted goes to report() first. The object keeps bare
 * pointers to the element and the report function, so both must outlive it and the nested objects
 * made from it.
 */
#include "render/values/tovik_value_object.h"

#include <cmath>
#include <cstdlib>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// Text must be a number from end to end once outer blanks are trimmed: " 12.5 " gives 12.5, "12px"
// fails at the "p", and blank text gives nothing.
std::optional<double> tovikReadReal(const TovikValue& value) {
  if (value.isNumber()) return value.asDouble();
  if (!value.isText()) return std::nullopt;
  const std::string& text = value.asText();
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
  std::string trimmed = text.substr(begin, end - begin);
  // strtod alone would also take hexadecimal and "inf"; only plain decimals count here.
  for (char c : trimmed) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  char* stop = nullptr;
  double result = std::strtod(trimmed.c_str(), &stop);
  // The character filter still lets "1-2" through; strtod stops after the 1, and this check
  // rejects the leftover.
  if (stop != trimmed.c_str() + trimmed.size()) return std::nullopt;
  return result;
}

namespace {

// An entry written as a variable or an expression reads as its value now, as attributes do; the
// element's rebuild subscriptions already cover what the entry reads.
TovikValue currentValue(const TovikValue& raw) {
  // Resolves one step only: whatever the variable or expression yields is returned as it is.
  if (auto* variable = raw.objectPtr<language::TovikSubscribeVariable>()) return variable->value();
  if (auto* expression = raw.objectPtr<language::TovikExpressionContext>()) return expression->evaluate();
  return raw;
}

}  // namespace

std::optional<TovikValueObject> TovikValueObject::of(const TovikValue& value,
                                                     const TovikValueReportFunction* report) {
  auto* element = value.objectPtr<language::TovikElement>();
  if (element == nullptr) return std::nullopt;
  return TovikValueObject(*element, report);
}

std::size_t TovikValueObject::positionalCount() const { return element_->positional.size(); }

// An index past the end gives an empty value, so positionalReal treats a missing argument as
// absent and not as an error.
TovikValue TovikValueObject::positional(std::size_t index) const {
  if (index >= element_->positional.size()) return {};
  return currentValue(element_->positional[index]);
}

TovikValue TovikValueObject::named(const std::string& key) const {
  const TovikValue* found = element_->params.find(key);
  return found ? currentValue(*found) : TovikValue();
}

std::vector<std::string> TovikValueObject::namedKeys() const {
  std::vector<std::string> keys;
  keys.reserve(element_->params.size());
  for (const auto& entry : element_->params) keys.push_back(entry.first);
  return keys;
}

// A first value of another type gives nothing and is not reported.
std::optional<std::string> TovikValueObject::kindWord() const {
  TovikValue first = positional(0);
  if (!first.isText()) return std::nullopt;
  return first.asText();
}

void TovikValueObject::report(const std::string& key, const std::string& expected,
                              const TovikValue& got) const {
  if (report_ != nullptr && *report_) (*report_)(key, expected, got);
}

double TovikValueObject::getReal(const std::string& key, double absent) const {
  TovikValue value = named(key);
  if (value.isNone()) return absent;
  if (auto real = tovikReadReal(value)) return *real;
  report(key, "double", value);
  return absent;
}

std::optional<double> TovikValueObject::getOptionalReal(const std::string& key) const {
  TovikValue value = named(key);
  if (value.isNone()) return std::nullopt;
  if (auto real = tovikReadReal(value)) return real;
  report(key, "double", value);
  return std::nullopt;
}

double TovikValueObject::positionalReal(std::size_t index, double absent) const {
  TovikValue value = positional(index);
  if (value.isNone()) return absent;
  if (auto real = tovikReadReal(value)) return *real;
  // The position stands in for the key, so a bad third argument is reported under "2".
  report(std::to_string(index), "double", value);
  return absent;
}

std::optional<std::string> TovikValueObject::getText(const std::string& key) const {
  TovikValue value = named(key);
  if (value.isNone()) return std::nullopt;
  if (value.isText()) return value.asText();
  // A bare 5 or true is accepted where text is expected and turned into its text form; other types
  // are reported.
  if (value.isNumber() || value.isBool()) return language::tovikTextForm(value);
  report(key, "String", value);
  return std::nullopt;
}

bool TovikValueObject::getBool(const std::string& key, bool absent) const {
  TovikValue value = named(key);
  if (value.isNone()) return absent;
  if (value.isBool()) return value.asBool();
  // The match is case-sensitive, so "True" is reported and gives the default.
  if (value.isText() && (value.asText() == "true" || value.asText() == "false"))
    return value.asText() == "true";
  report(key, "bool", value);
  return absent;
}

std::optional<std::int64_t> TovikValueObject::getOptionalInt(const std::string& key) const {
  TovikValue value = named(key);
  if (value.isNone()) return std::nullopt;
  // Native integers return here, so large ones never pass through a double and lose digits.
  if (value.isInt()) return value.asInt();
  // Accepts 3.0 or "3" as 3 and reports 2.5. The bound stays below 2^53, where doubles hold every
  // whole number exactly, so the cast can neither round nor overflow.
  if (auto real = tovikReadReal(value);
      real && std::isfinite(*real) && *real == std::trunc(*real) && std::abs(*real) < 9.0e15)
    return static_cast<std::int64_t>(*real);
  report(key, "int", value);
  return std::nullopt;
}

std::optional<std::string> TovikValueObject::scopeKey() const {
  const language::TovikRootElement* root = element_->root;
  // A root element may have no root pointer of its own and then serves as its own root; the kind
  // check is what makes the static_cast valid.
  if (root == nullptr && element_->kind() == language::TovikElementKind::root)
    root = static_cast<const language::TovikRootElement*>(element_);
  if (root == nullptr) return std::nullopt;
  return TovikElementCache::scopeKeyOf(*root);
}

std::optional<TovikValueObject> TovikValueObject::getObject(const std::string& key) const {
  TovikValue value = named(key);
  if (value.isNone()) return std::nullopt;
  // The nested object gets the same report function, so its unreadable entries reach the same
  // receiver.
  if (auto object = of(value, report_)) return object;
  report(key, "TovikObjectElement", value);
  return std::nullopt;
}

// The fallback for an unreadable colour is transparent, not the caller's default; getColor and
// getOptionalColor handle absence before calling this.
quillon::Color TovikValueObject::colorOf(const TovikValue& value, const std::string& key) const {
  if (auto color = TovikValueParser::tryParseColor(value)) return *color;
  report(key, "Color", value);
  return quillon::colors::transparent;
}

quillon::Color TovikValueObject::getColor(const std::string& key, quillon::Color absent) const {
  TovikValue value = named(key);
  if (value.isNone()) return absent;
  return colorOf(value, key);
}

std::optional<quillon::Color> TovikValueObject::getOptionalColor(const std::string& key) const {
  TovikValue value = named(key);
  if (value.isNone()) return std::nullopt;
  // The result is empty only for an absent entry; an unreadable colour still comes back as a
  // present, transparent one.
  return colorOf(value, key);
}

}  // namespace tovik::render
