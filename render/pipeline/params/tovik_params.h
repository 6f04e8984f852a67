#pragma once

// A builder's view of one element's parameters: positional values and named attributes as the
// element holds them after mounting. Reads resolve variables and evaluate expressions, coerce to
// the requested type, and report what cannot be used to `tovikRenderHost().build.onParamCoerced` before
// handing back a default, so a wrong attribute degrades one property instead of the view.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_ordered_map.h"
#include "language/elements/tovik_param_key.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_listenable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/key.h"
#include "quillon/views/element.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_value_notifier.h"

namespace tovik::render {

class TovikParams;
using TovikParamsPtr = std::shared_ptr<TovikParams>;
using TovikListenablePtr = std::shared_ptr<language::TovikListenable>;
// A callback that sends from the caller's place in the view tree.
using TovikVoidCallback = std::function<void(quillon::BuildContext& context)>;

namespace detail {

template <class T>
struct TovikOptionalTraits {
  static constexpr bool optional = false;
  using Plain = T;
};
template <class T>
struct TovikOptionalTraits<std::optional<T>> {
  static constexpr bool optional = true;
  using Plain = T;
};

template <class T>
struct TovikIsSharedPtr : std::false_type {};
template <class T>
struct TovikIsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct TovikIsFunction : std::false_type {};
template <class R>
struct TovikIsFunction<std::function<R()>> : std::true_type {
  using Result = R;
};

// A type's name in coercion reports, as a reader of the document would say it.
std::string tovikDemangledName(const std::type_info& type);

template <class T>
std::string tovikExpectedTypeName() {
  if constexpr (std::is_same_v<T, std::string>) return "String";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) return "int";
  else if constexpr (std::is_same_v<T, language::TovikDuration>) return "Duration";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, TovikParamsPtr>) return "TovikParams";
  else if constexpr (std::is_same_v<T, language::TovikValue>) return "dynamic";
  else if constexpr (std::is_same_v<T, language::TovikListPtr>) return "List";
  else if constexpr (std::is_same_v<T, language::TovikMapPtr>) return "Map";
  else if constexpr (TovikIsSharedPtr<T>::value) return tovikDemangledName(typeid(typename TovikIsSharedPtr<T>::Element));
  else return tovikDemangledName(typeid(T));
}

}  // namespace detail

class TovikParams : public language::TovikObject {
 public:
  using Attributes = language::TovikElement::Params;
  using Subscriptions = std::vector<std::pair<std::string, language::TovikSubscribeVariablePtr>>;

  // A new object with empty caches over the element's values (the variables and expressions
  // themselves are shared with the element).
  static TovikParamsPtr fromElement(const language::TovikElement& element);

  // The raw value: an attribute for a text key, a positional value for an index; none otherwise.
  language::TovikValue operator[](const language::TovikParamKey& key) const;

  // Typed read. T is a text, real, integer, duration, boolean, any value (TovikValue), list, map,
  // nested parameters (TovikParamsPtr), a host object pointer or a function without arguments,
  // or the optional form of one of them.
  template <class T>
  T get(const language::TovikParamKey& key,
        std::optional<typename detail::TovikOptionalTraits<T>::Plain> defaultValue = std::nullopt) const;

  // The key of the element's view from its `key` attribute, or null.
  quillon::KeyRef getWidgetKey() const;
  // A colour, or none when absent; unreadable gives transparent with a report.
  std::optional<quillon::Color> getColor(const language::TovikParamKey& key) const;
  std::optional<std::int64_t> getCount(const language::TovikParamKey& key,
                                       std::optional<std::int64_t> defaultValue = std::nullopt,
                                       std::int64_t min = 0) const;
  // `itemExtent` when greater than zero.
  std::optional<double> getExtent() const;
  // The adapter applied to a callback variable found under the key; an empty F otherwise.
  template <class F>
  F getCallback(const language::TovikParamKey& key,
                const std::function<F(const language::TovikCallbackVariablePtr&)>& adapter) const;
  // Empty when the value cannot act as a callback.
  TovikVoidCallback getVoidCallback(const language::TovikParamKey& key) const;
  TovikValueNotifierPtr getValueNotifier(const language::TovikParamKey& key,
                                         std::string typeName = "dynamic") const;
  // Every attribute whose raw value is a reactive variable, in attribute order.
  Subscriptions getSubscriptions() const;
  std::vector<std::string> keys() const;
  // The mapper applied to the `direction` attribute read as S.
  template <class S, class R>
  R getMapped(const std::function<R(std::optional<S>)>& mapper) const {
    return mapper(get<std::optional<S>>("direction"));
  }

  bool isNeedWrapBuilder() const;
  // The reactive values of the attributes, then of the positional values, object parameters
  // walked depth first. Computed once.
  const std::vector<TovikListenablePtr>& reactiveListenables() const;
  void addListener(const language::TovikListener& listener) const;
  void removeListener(const language::TovikListener& listener) const;

  // A copy holding the current values (variables read, expressions evaluated), which never wraps.
  TovikParamsPtr getFinalParamsFromTovikParams() const;
  void reportCoercion(const language::TovikParamKey& key, const language::TovikValue& got,
                      const std::string& expectedType) const;
  // The raw `theme` attribute.
  language::TovikValue contributed() const { return (*this)["theme"]; }

  const Attributes& attributes() const { return attributes_; }
  const std::vector<language::TovikValue>& positional() const { return positional_; }
  const std::vector<std::string>& reactiveNames() const { return reactiveNames_; }
  const std::optional<std::string>& scopeKey() const { return scopeKey_; }
  const std::optional<std::string>& elementName() const { return elementName_; }
  const std::optional<std::string>& sourceFile() const { return sourceFile_; }
  const std::optional<std::int64_t>& sourceOffset() const { return sourceOffset_; }

  // Variables to their current value, expressions evaluated now, object parameters to nested
  // parameters; anything else unchanged.
  static language::TovikValue resolve(const language::TovikValue& raw);

  std::string typeName() const override { return "TovikParams"; }

 private:
  struct Coerced {
    bool ok = false;
    language::TovikValue value;
  };
  static Coerced coerceText(const language::TovikValue& value);
  static Coerced coerceReal(const language::TovikValue& value);
  static Coerced coerceInteger(const language::TovikValue& value);
  static Coerced coerceDuration(const language::TovikValue& value);
  static Coerced coerceBool(const language::TovikValue& value);

  void coerced(const language::TovikParamKey& key, const std::string& expected,
               const language::TovikValue& got) const;

  template <class Plain>
  static std::optional<Plain> coerceTo(const language::TovikValue& value);

  Attributes attributes_;
  std::vector<language::TovikValue> positional_;
  std::vector<std::string> reactiveNames_;
  std::optional<std::string> scopeKey_;
  std::optional<std::string> elementName_;
  std::optional<std::string> sourceFile_;
  std::optional<std::int64_t> sourceOffset_;
  mutable std::optional<bool> needWrap_;
  mutable std::optional<std::vector<TovikListenablePtr>> reactive_;
};

template <class Plain>
std::optional<Plain> TovikParams::coerceTo(const language::TovikValue& value) {
  using language::TovikValue;
  if constexpr (std::is_same_v<Plain, std::string>) {
    Coerced c = coerceText(value);
    if (!c.ok) return std::nullopt;
    return c.value.asText();
  } else if constexpr (std::is_same_v<Plain, double>) {
    Coerced c = coerceReal(value);
    if (!c.ok) return std::nullopt;
    return c.value.asReal();
  } else if constexpr (std::is_integral_v<Plain> && !std::is_same_v<Plain, bool>) {
    Coerced c = coerceInteger(value);
    if (!c.ok) return std::nullopt;
    return static_cast<Plain>(c.value.asInt());
  } else if constexpr (std::is_same_v<Plain, language::TovikDuration>) {
    Coerced c = coerceDuration(value);
    if (!c.ok) return std::nullopt;
    return c.value.asDuration();
  } else if constexpr (std::is_same_v<Plain, bool>) {
    Coerced c = coerceBool(value);
    if (!c.ok) return std::nullopt;
    return c.value.asBool();
  } else if constexpr (std::is_same_v<Plain, TovikValue>) {
    return value;
  } else if constexpr (std::is_same_v<Plain, language::TovikListPtr>) {
    if (!value.isList()) return std::nullopt;
    return value.asList();
  } else if constexpr (std::is_same_v<Plain, language::TovikMapPtr>) {
    if (!value.isMap()) return std::nullopt;
    return value.asMap();
  } else if constexpr (detail::TovikIsFunction<Plain>::value) {
    auto callback = value.objectAs<language::TovikCallbackVariable>();
    if (!callback) return std::nullopt;
    using R = typename detail::TovikIsFunction<Plain>::Result;
    if constexpr (std::is_void_v<R>) {
      return Plain([callback] { callback->call(); });
    } else {
      static_assert(std::is_same_v<R, TovikValue>, "callbacks give document values");
      return Plain([callback] { return callback->call(); });
    }
  } else if constexpr (detail::TovikIsSharedPtr<Plain>::value) {
    using Object = typename detail::TovikIsSharedPtr<Plain>::Element;
    auto object = value.objectAs<Object>();
    if (!object) return std::nullopt;
    return Plain(std::move(object));
  } else {
    static_assert(sizeof(Plain) == 0, "TovikParams::get cannot read this type");
  }
}

template <class T>
T TovikParams::get(const language::TovikParamKey& key,
                   std::optional<typename detail::TovikOptionalTraits<T>::Plain> defaultValue) const {
  using Traits = detail::TovikOptionalTraits<T>;
  using Plain = typename Traits::Plain;
  auto fallback = [&]() -> T {
    if (defaultValue) return T(std::move(*defaultValue));
    if constexpr (Traits::optional) return std::nullopt;
    else return Plain{};
  };
  const language::TovikValue raw = (*this)[key];
  if (raw.isNone()) return fallback();
  const language::TovikValue resolved = resolve(raw);
  if (resolved.isNone()) return fallback();
  if (std::optional<Plain> value = coerceTo<Plain>(resolved)) return T(std::move(*value));
  coerced(key, detail::tovikExpectedTypeName<Plain>(), resolved);
  return fallback();
}

template <class F>
F TovikParams::getCallback(const language::TovikParamKey& key,
                           const std::function<F(const language::TovikCallbackVariablePtr&)>& adapter) const {
  language::TovikValue raw = (*this)[key];
  if (auto* variable = raw.objectPtr<language::TovikSubscribeVariable>()) raw = variable->value();
  if (auto callback = raw.objectAs<language::TovikCallbackVariable>()) return adapter(callback);
  return F{};
}

}  // namespace tovik::render
