#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace quillon {

// A piece of look a theme carries for views outside the toolkit's own, one per type.
class ThemeExtension {
 public:
  virtual ~ThemeExtension() = default;
  virtual bool equals(const ThemeExtension& other) const = 0;
  // Towards `other` (null when the other theme has no extension of this type) at t in [0, 1].
  virtual std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension* other, double t) const = 0;
};

// An extension holding a value of T: equal when the values are; blended with `T::lerp`
// (given the other value or null) when T has one, else switched at one half.
template <class T>
class ThemeExtensionOf final : public ThemeExtension {
 public:
  explicit ThemeExtensionOf(T value) : value(std::move(value)) {}
  const T value;

  bool equals(const ThemeExtension& other) const override {
    const auto* same = dynamic_cast<const ThemeExtensionOf*>(&other);
    return same && same->value == value;
  }
  std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension* other, double t) const override {
    const auto* same = dynamic_cast<const ThemeExtensionOf*>(other);
    if constexpr (requires(const T& a, const T* b) { { a.lerp(b, 0.5) } -> std::convertible_to<T>; }) {
      return std::make_shared<ThemeExtensionOf>(T(value.lerp(same ? &same->value : nullptr, t)));
    } else {
      return std::make_shared<ThemeExtensionOf>(same && t >= 0.5 ? same->value : value);
    }
  }
};

// The extensions of one theme, by type.
class ThemeExtensions {
 public:
  template <class T>
  void set(T value) {
    byType_[typeid(T)] = std::make_shared<ThemeExtensionOf<T>>(std::move(value));
  }
  template <class T>
  const T* get() const {
    auto it = byType_.find(typeid(T));
    if (it == byType_.end()) return nullptr;
    return &static_cast<const ThemeExtensionOf<T>&>(*it->second).value;
  }
  bool empty() const { return byType_.empty(); }
  std::size_t size() const { return byType_.size(); }

  bool operator==(const ThemeExtensions& other) const {
    if (byType_.size() != other.byType_.size()) return false;
    for (const auto& [type, extension] : byType_) {
      auto it = other.byType_.find(type);
      if (it == other.byType_.end() || !extension->equals(*it->second)) return false;
    }
    return true;
  }

 private:
  std::map<std::type_index, std::shared_ptr<const ThemeExtension>> byType_;
};

}  // namespace quillon
