#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

namespace quillon {

// Identifies a view among its siblings (or, for global keys, in the whole tree).
class Key {
 public:
  virtual ~Key() = default;
  virtual bool equals(const Key& other) const = 0;
  virtual std::size_t hash() const = 0;
  virtual std::string toString() const = 0;
};

using KeyRef = std::shared_ptr<const Key>;

inline bool keysEqual(const KeyRef& a, const KeyRef& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->equals(*b);
}

struct KeyRefHash {
  std::size_t operator()(const KeyRef& k) const { return k ? k->hash() : 0; }
};
struct KeyRefEqual {
  bool operator()(const KeyRef& a, const KeyRef& b) const { return keysEqual(a, b); }
};

// A key equal to every other value key of the same value type holding an equal value.
template <typename T>
class ValueKey : public Key {
 public:
  explicit ValueKey(T value) : value_(std::move(value)) {}
  const T& value() const { return value_; }

  bool equals(const Key& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    return static_cast<const ValueKey&>(other).value_ == value_;
  }
  std::size_t hash() const override { return std::hash<T>{}(value_) ^ typeid(*this).hash_code(); }
  std::string toString() const override {
    std::ostringstream out;
    out << "[<" << value_ << ">]";
    return out.str();
  }

 private:
  T value_;
};

template <typename T>
KeyRef makeValueKey(T value) {
  return std::make_shared<ValueKey<T>>(std::move(value));
}

// A key equal only to itself.
class UniqueKey : public Key {
 public:
  bool equals(const Key& other) const override { return &other == this; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
  std::string toString() const override;
};

}  // namespace quillon
