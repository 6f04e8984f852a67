#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace quillon {

// An optional value kept behind a shared pointer, for a large field that is rarely set in a
// struct kept and copied in great numbers (every text's style): absent, it costs one pointer.
// The value never changes in place, so copies share it. It reads as `std::optional` does.
template <typename T>
class SharedOptional {
 public:
  SharedOptional() = default;
  SharedOptional(std::nullopt_t) {}
  SharedOptional(T value) : value_(std::make_shared<const T>(std::move(value))) {}
  SharedOptional(const std::optional<T>& value) {
    if (value) value_ = std::make_shared<const T>(*value);
  }
  SharedOptional& operator=(std::nullopt_t) {
    value_.reset();
    return *this;
  }

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return value_ != nullptr; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }
  const T& value() const {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  void reset() { value_.reset(); }

  friend bool operator==(const SharedOptional& a, const SharedOptional& b) {
    if (a.value_ == b.value_) return true;
    return a.value_ && b.value_ && *a.value_ == *b.value_;
  }
  friend bool operator==(const SharedOptional& a, const T& b) { return a.value_ && *a.value_ == b; }

 private:
  std::shared_ptr<const T> value_;
};

}  // namespace quillon
