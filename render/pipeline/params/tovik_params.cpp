/*
 * Fills a parameter object from an element and serves reads on it. A key picks the raw value, a
 * variable or expression is turned into what it holds at that moment, and a coercion yields the
 * requested type or leaves a report with the host. Raw values stay stored as they are, so a typed
 * read follows later changes of a variable, while callbacks and notifiers inspect the raw value to
 * keep hold of its source. The reactive values and the wrap decision are worked out on first
 * request and then kept, so attributes and positional values must be in place before either is
 * asked for.
 */
#include "render/pipeline/params/tovik_params.h"

#include <cxxabi.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "quillon/views/global_key.h"
#include "quillon/views/stateful_view.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/pipeline/params/tovik_value_key.h"
#include "render/register/tovik_register.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using language::TovikElement;
using language::TovikExpressionContext;
using language::TovikParamKey;
using language::TovikSubscribeVariable;
using language::TovikValue;

namespace detail {

// Falls back to the mangled name when demangling fails. The demangler allocates its result with
// malloc, so the text is copied into a string before free; freeing null after a failure is
// harmless.
std::string tovikDemangledName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Reports name the type as a document author sees it, without namespaces.
  if (auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
    // "a::b::Color" becomes "Color". A name with "<" is kept whole, because its last "::" may lie
    // inside the template arguments and the cut would leave a fragment such as "string>".
    name = name.substr(colon + 2);
  }
  return name;
}

}  // namespace detail

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's characters and lives no longer than they do; text made
// only of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Decimal or exponent form with an optional sign; the words NaN and Infinity as the platform reads them.
std::optional<double> parseReal(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  // strtod alone would also take hexadecimal forms and words such as "inf" or "nan" in any case,
  // so only the characters of a decimal number get through.
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return std::nullopt;
  }
  // strtod needs a terminating zero, which a string view does not promise.
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // The whole text has to be consumed: "1.2.3" stops after "1.2" and "e5" converts nothing, so
  // both fail.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// Decimal, or hexadecimal after 0x, with an optional sign; out of range fails.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Requires at least one character after the prefix; a bare "0x" stays decimal and fails at the
  // "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  // Accumulated as a negative number so that the smallest integer fits.
  std::int64_t value = 0;
  const std::int64_t limit = std::numeric_limits<std::int64_t>::min();
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    // Tests for overflow before multiplying, since signed overflow is undefined. Division
    // truncates toward zero, which for these negative numbers gives the smallest value that still
    // fits. With base 10 and digit 8 the bound is -922337203685477580, and that prefix passes to
    // reach exactly the minimum; with digit 9 the bound is -922337203685477579 and the same prefix
    // fails.
    if (value < (limit + digit) / base) return std::nullopt;
    value = value * base - digit;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so "9223372036854775808" fails while the same
    // digits with a minus sign are accepted.
    if (value == limit) return std::nullopt;
    return -value;
  }
  return value;
}

// Null unless the value is an object that can be listened to and says it is reactive now.
std::shared_ptr<language::TovikListenable> reactiveListenable(const TovikValue& value) {
  if (!value.isObject()) return nullptr;
  auto listenable = std::dynamic_pointer_cast<language::TovikListenable>(value.asObject());
  if (listenable && listenable->isReactive()) return listenable;
  return nullptr;
}

// Declared ahead because the two collectors call each other for nested object parameters.
void collectReactiveInto(const TovikValue& value, std::vector<TovikListenablePtr>& into);

void collectObjectElement(const TovikElement& element, std::vector<TovikListenablePtr>& into) {
  for (const auto& [name, value] : element.params) collectReactiveInto(value, into);
  for (const TovikValue& value : element.positional) collectReactiveInto(value, into);
}

// A reactive value is taken as a whole and not searched further; only object elements are
// descended into, so values inside lists or maps are not found. Nothing removes duplicates: a
// variable used by two attributes appears twice.
void collectReactiveInto(const TovikValue& value, std::vector<TovikListenablePtr>& into) {
  if (auto listenable = reactiveListenable(value)) {
    into.push_back(std::move(listenable));
  } else if (auto* object = value.objectPtr<language::TovikObjectElement>()) {
    collectObjectElement(*object, into);
  }
}

// Variables to their value and expressions evaluated; object parameters stay elements.
TovikValue currentValue(const TovikValue& raw) {
  if (auto* variable = raw.objectPtr<TovikSubscribeVariable>()) return variable->value();
  if (auto* expression = raw.objectPtr<TovikExpressionContext>()) return expression->evaluate();
  return raw;
}

}  // namespace

// The scope key comes from the element's root, or from the element itself when it is the root and
// so has none above it. The kind check is what makes the static_cast valid.
TovikParamsPtr TovikParams::fromElement(const TovikElement& element) {
  auto params = std::make_shared<TovikParams>();
  params->attributes_ = element.params;
  params->positional_ = element.positional;
  for (const auto& [name, flag] : element.reactiveNames()) params->reactiveNames_.push_back(name);
  const language::TovikRootElement* root = element.root;
  if (!root && element.kind() == language::TovikElementKind::root) {
    root = static_cast<const language::TovikRootElement*>(&element);
  }
  if (root) params->scopeKey_ = TovikElementCache::scopeKeyOf(*root);
  params->elementName_ = element.name;
  params->sourceFile_ = element.file();
  params->sourceOffset_ = element.start;
  // The element a macro expansion produces stands for its body and is never wrapped itself.
  if (element.kind() == language::TovikElementKind::macrosBuilt) params->needWrap_ = false;
  return params;
}

// A missing name, a negative index and an index past the end all give none, which typed reads
// treat as absent and answer with the default, without a report.
TovikValue TovikParams::operator[](const TovikParamKey& key) const {
  if (key.isText()) {
    const TovikValue* value = attributes_.find(key.text());
    return value ? *value : TovikValue();
  }
  const std::int64_t index = key.index();
  if (index < 0 || static_cast<std::size_t>(index) >= positional_.size()) return {};
  return positional_[static_cast<std::size_t>(index)];
}

// Each call on an object parameter builds new nested parameters, so two reads of the same
// attribute give distinct objects with separate caches. Only one step is taken: an element found
// as a variable's value is returned as it is.
TovikValue TovikParams::resolve(const TovikValue& raw) {
  if (auto* object = raw.objectPtr<language::TovikObjectElement>()) return TovikValue(fromElement(*object));
  return currentValue(raw);
}

// Nested parameters are the one kind refused here; other values are converted to their text form.
TovikParams::Coerced TovikParams::coerceText(const TovikValue& value) {
  if (value.isText()) return {true, value};
  if (value.objectPtr<TovikParams>()) return {};
  return {true, TovikValue(language::tovikTextForm(value))};
}

// An integer beyond 2^53 may be rounded, as a double cannot hold each one: 9007199254740993
// becomes 9007199254740992.
TovikParams::Coerced TovikParams::coerceReal(const TovikValue& value) {
  if (value.isReal()) return {true, value};
  if (value.isInt()) return {true, TovikValue(static_cast<double>(value.asInt()))};
  if (value.isText()) {
    if (auto real = parseReal(value.asText())) return {true, TovikValue(*real)};
  }
  return {};
}

// Reals are cut toward zero, 2.9 to 2 and -2.9 to -2, but text must already be an integer: "2.9"
// fails.
TovikParams::Coerced TovikParams::coerceInteger(const TovikValue& value) {
  if (value.isInt()) return {true, value};
  if (value.isReal()) {
    const double real = value.asReal();
    // Beyond the integer range a truncated real has no integer to become.
    if (!std::isfinite(real) || real >= 9223372036854775808.0 || real < -9223372036854775808.0) return {};
    return {true, TovikValue(static_cast<std::int64_t>(std::trunc(real)))};
  }
  if (value.isText()) {
    if (auto integer = parseInteger(value.asText())) return {true, TovikValue(*integer)};
  }
  return {};
}

// Numbers count as milliseconds. Text is not read as a duration, so "300" fails and is reported.
TovikParams::Coerced TovikParams::coerceDuration(const TovikValue& value) {
  if (value.isDuration()) return {true, value};
  if (value.isInt()) return {true, TovikValue(language::TovikDuration{value.asInt()})};
  if (value.isReal()) {
    const double real = value.asReal();
    // The bound lies a little below 2^63, so the rounded result fits the integer.
    if (!std::isfinite(real) || std::fabs(real) >= 9.2e18) return {};
    // std::llround rounds halves away from zero: 1.5 ms gives 2 ms.
    return {true, TovikValue(language::TovikDuration{static_cast<std::int64_t>(std::llround(real))})};
  }
  return {};
}

// Only the exact lower-case words count; "True", "1" and the integer 1 all fail.
TovikParams::Coerced TovikParams::coerceBool(const TovikValue& value) {
  if (value.isBool()) return {true, value};
  if (value.isText()) {
    if (value.asText() == "true") return {true, TovikValue(true)};
    if (value.asText() == "false") return {true, TovikValue(false)};
  }
  return {};
}

void TovikParams::coerced(const TovikParamKey& key, const std::string& expected, const TovikValue& got) const {
  reportCoercion(key, got, expected);
}

// Does nothing when the host has set no handler; the read still falls back to its default.
void TovikParams::reportCoercion(const TovikParamKey& key, const TovikValue& got, const std::string& expectedType) const {
  if (!tovikRenderHost().build.onParamCoerced) return;
  tovikRenderHost().build.onParamCoerced(
      TovikParamCoercion{key, expectedType, got, elementName_, sourceFile_, sourceOffset_});
}

// Text of "#" plus at least one character gives a global key named by the rest, "#list" giving
// "list"; a lone "#" or any other value becomes an ordinary value key.
quillon::KeyRef TovikParams::getWidgetKey() const {
  const TovikValue value = get<TovikValue>("key");
  if (value.isNone()) return nullptr;
  const std::string text = language::tovikTextForm(value);
  if (text.size() > 1 && text[0] == '#') {
    return std::make_shared<quillon::GlobalValueKey<quillon::State>>(text.substr(1));
  }
  return std::make_shared<TovikValueKey>(value);
}

std::optional<quillon::Color> TovikParams::getColor(const TovikParamKey& key) const {
  const TovikValue value = get<TovikValue>(key);
  if (value.isNone()) return std::nullopt;
  if (auto color = TovikValueParser::tryParseColor(value)) return color;
  // Colour reports name only the key: the value parser's own reports look the same.
  if (tovikRenderHost().build.onParamCoerced) {
    tovikRenderHost().build.onParamCoerced(
        TovikParamCoercion{key, "Color", value, std::nullopt, std::nullopt, std::nullopt});
  }
  return quillon::colors::transparent;
}

// The minimum applies to the default as well: with min 1, a default of 0 gives 1. Without a
// default, an absent parameter gives none, while one that is present but unreadable or currently
// none gives the minimum.
std::optional<std::int64_t> TovikParams::getCount(const TovikParamKey& key, std::optional<std::int64_t> defaultValue,
                                                  std::int64_t min) const {
  std::optional<std::int64_t> value = get<std::optional<std::int64_t>>(key, defaultValue);
  if (value) return std::max(*value, min);
  const bool exists = key.isText() ? attributes_.contains(key.text())
                                   : key.index() >= 0 && static_cast<std::size_t>(key.index()) < positional_.size();
  if (!exists) return std::nullopt;
  return min;
}

// Zero, negative and NaN extents all fail the comparison and count as absent.
std::optional<double> TovikParams::getExtent() const {
  std::optional<double> extent = get<std::optional<double>>("itemExtent");
  if (extent && *extent > 0) return extent;
  return std::nullopt;
}

TovikVoidCallback TovikParams::getVoidCallback(const TovikParamKey& key) const {
  TovikValue raw = (*this)[key];
  if (raw.isNone()) return {};
  if (auto* variable = raw.objectPtr<TovikSubscribeVariable>()) {
    // The variable's value now is what the callback does, not its value when called.
    raw = variable->value();
  } else if (auto expression = raw.objectAs<TovikExpressionContext>()) {
    // An expression that does not reach the host is tried once now, so that one without an action
    // gives an empty callback, which a caller can tell from a working one. One that does reach the
    // host is not evaluated until the callback runs.
    if (!expression->reachesHost()) {
      const TovikValue now = expression->evaluate();
      if (now.isNone() || (now.isText() && now.asText().empty())) return {};
    }
    // Evaluated again on each call, so the action follows the variables at that time; a result
    // that is not text, or is empty, sends nothing. The capture shares ownership and keeps the
    // expression alive as long as the callback.
    return [expression](quillon::BuildContext& context) {
      const TovikValue action = expression->evaluate();
      if (action.isText() && !action.asText().empty()) TovikActionIntent::invoke(context, action.asText());
    };
  }
  if (raw.isText()) {
    return [action = raw.asText()](quillon::BuildContext& context) { TovikActionIntent::invoke(context, action); };
  }
  if (auto callback = raw.objectAs<language::TovikCallbackVariable>()) {
    return [callback](quillon::BuildContext&) { callback->call(); };
  }
  return {};
}

// A plain value gives null, since there is no variable behind it to follow.
TovikValueNotifierPtr TovikParams::getValueNotifier(const TovikParamKey& key, std::string typeName) const {
  const TovikValue raw = (*this)[key];
  if (auto variable = raw.objectAs<TovikSubscribeVariable>()) {
    return std::make_shared<TovikValueNotifier>(std::move(variable), std::move(typeName));
  }
  if (auto expression = raw.objectAs<TovikExpressionContext>()) {
    return std::make_shared<TovikValueNotifier>(expression->asVariable(), std::move(typeName));
  }
  return nullptr;
}

// Covers variables held directly by an attribute; expressions, positional values and variables
// inside object parameters are left out.
TovikParams::Subscriptions TovikParams::getSubscriptions() const {
  Subscriptions subscriptions;
  for (const auto& [name, value] : attributes_) {
    if (auto variable = value.objectAs<TovikSubscribeVariable>()) subscriptions.emplace_back(name, std::move(variable));
  }
  return subscriptions;
}

std::vector<std::string> TovikParams::keys() const {
  std::vector<std::string> names;
  names.reserve(attributes_.size());
  for (const auto& [name, value] : attributes_) names.push_back(name);
  return names;
}

// The kept list makes removal reach the same objects in the same number as adding did, even if a
// value's reactive state has changed in between.
const std::vector<TovikListenablePtr>& TovikParams::reactiveListenables() const {
  if (!reactive_) {
    std::vector<TovikListenablePtr> collected;
    for (const auto& [name, value] : attributes_) collectReactiveInto(value, collected);
    for (const TovikValue& value : positional_) collectReactiveInto(value, collected);
    reactive_ = std::move(collected);
  }
  return *reactive_;
}

// A decision set beforehand, as for macro expansions and final copies, wins and spares the walk
// over the values.
bool TovikParams::isNeedWrapBuilder() const {
  if (!needWrap_) needWrap_ = !reactiveListenables().empty();
  return *needWrap_;
}

void TovikParams::addListener(const language::TovikListener& listener) const {
  for (const TovikListenablePtr& listenable : reactiveListenables()) listenable->addListener(listener);
}

void TovikParams::removeListener(const language::TovikListener& listener) const {
  for (const TovikListenablePtr& listenable : reactiveListenables()) listenable->removeListener(listener);
}

// Object parameters are copied as elements, so variables inside them stay live and are read when
// the nested parameters are. The wrap flag is therefore set outright: computing it could still
// find those nested variables. The copy's list of reactive names stays empty.
TovikParamsPtr TovikParams::getFinalParamsFromTovikParams() const {
  auto copy = std::make_shared<TovikParams>();
  for (const auto& [name, value] : attributes_) copy->attributes_.set(name, currentValue(value));
  copy->positional_.reserve(positional_.size());
  for (const TovikValue& value : positional_) copy->positional_.push_back(currentValue(value));
  copy->scopeKey_ = scopeKey_;
  copy->elementName_ = elementName_;
  copy->sourceFile_ = sourceFile_;
  copy->sourceOffset_ = sourceOffset_;
  copy->needWrap_ = false;
  return copy;
}

}  // namespace tovik::render
