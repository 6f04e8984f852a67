#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "quillon/foundation/key.h"

namespace quillon {

class Element;
class State;

// A key unique in the whole view tree: the element carrying it can be found from anywhere,
// and keeps its state when it moves to another parent within a frame.
class GlobalKey : public Key {
 public:
  explicit GlobalKey(std::string label = {}) : label_(std::move(label)) {}
  const std::string& label() const { return label_; }
  bool equals(const Key& other) const override { return &other == this; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
  std::string toString() const override { return "[GlobalKey " + label_ + "]"; }

 private:
  std::string label_;
};

// A global key equal to every other of the same state type with an equal value.
template <typename StateT>
class GlobalValueKey : public GlobalKey {
 public:
  explicit GlobalValueKey(std::string value) : value_(std::move(value)) {}
  const std::string& value() const { return value_; }
  bool equals(const Key& other) const override {
    return typeid(other) == typeid(*this) && static_cast<const GlobalValueKey&>(other).value_ == value_;
  }
  std::size_t hash() const override { return std::hash<std::string>{}(value_) ^ typeid(*this).hash_code(); }
  std::string toString() const override { return "[GlobalValueKey " + value_ + "]"; }

 private:
  std::string value_;
};

inline bool isGlobalKey(const KeyRef& key) { return dynamic_cast<const GlobalKey*>(key.get()) != nullptr; }

class DuplicateGlobalKeyError : public std::logic_error {
 public:
  explicit DuplicateGlobalKeyError(const std::string& key)
      : std::logic_error("Duplicate GlobalKey detected in the view tree: " + key) {}
};

}  // namespace quillon
