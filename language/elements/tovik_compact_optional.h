#pragma once

// Optional fields of an element in the least room: most elements never hold them, and a
// document holds hundreds of thousands of elements.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "language/values/tovik_name.h"

namespace tovik::language {

// An optional text that is one null pointer while absent (a key pending while a line is read,
// the parameter an expression is being prepared for).
class TovikOptionalText {
 public:
  TovikOptionalText() = default;
  TovikOptionalText(std::nullopt_t) {}
  TovikOptionalText(std::string text) : text_(std::make_unique<std::string>(std::move(text))) {}
  TovikOptionalText(const TovikOptionalText& other)
      : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  TovikOptionalText& operator=(const TovikOptionalText& other) {
    if (this != &other) text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
    return *this;
  }
  TovikOptionalText(TovikOptionalText&&) noexcept = default;
  TovikOptionalText& operator=(TovikOptionalText&&) noexcept = default;

  bool has_value() const { return text_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  std::string& operator*() { return *text_; }
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  void reset() { text_.reset(); }

  friend bool operator==(const TovikOptionalText& a, const std::string& b) {
    return a.text_ && *a.text_ == b;
  }

 private:
  std::unique_ptr<std::string> text_;
};

// The key of a parameter whose value is still to come, set and taken once per parameter of
// every line: one shared name, so a key the document's table gave is held without a copy.
class TovikPendingKey {
 public:
  TovikPendingKey() = default;
  TovikPendingKey(std::string_view key) : name_(TovikName(key)) {}
  TovikPendingKey(const std::string& key) : TovikPendingKey(std::string_view(key)) {}
  TovikPendingKey(TovikName key) : name_(std::move(key)) {}
  TovikPendingKey& operator=(std::string_view key) {
    name_ = TovikOptionalName(TovikName(key));
    return *this;
  }
  TovikPendingKey& operator=(const std::string& key) { return *this = std::string_view(key); }
  TovikPendingKey& operator=(TovikName key) {
    name_ = TovikOptionalName(std::move(key));
    return *this;
  }

  bool has_value() const { return name_.has_value(); }
  explicit operator bool() const { return has_value(); }
  std::string_view view() const { return name_.name().view(); }
  // The key, leaving none pending.
  std::string take() { return std::string(takeName().view()); }
  TovikName takeName() { return name_.take(); }
  void reset() { name_.reset(); }

 private:
  TovikOptionalName name_;
};

// An optional source offset in one word (offsets are never the lowest 64-bit integer).
class TovikOptionalOffset {
 public:
  TovikOptionalOffset() = default;
  TovikOptionalOffset(std::nullopt_t) {}
  TovikOptionalOffset(std::int64_t value) : value_(value) {}
  TovikOptionalOffset(const std::optional<std::int64_t>& value) : value_(value ? *value : kNone) {}

  bool has_value() const { return value_ != kNone; }
  explicit operator bool() const { return has_value(); }
  const std::int64_t& operator*() const { return value_; }
  std::int64_t value() const {
    if (!has_value()) throw std::bad_optional_access();
    return value_;
  }
  std::int64_t value_or(std::int64_t fallback) const { return has_value() ? value_ : fallback; }
  void reset() { value_ = kNone; }
  operator std::optional<std::int64_t>() const {
    return has_value() ? std::optional<std::int64_t>(value_) : std::nullopt;
  }

  friend bool operator==(const TovikOptionalOffset&, const TovikOptionalOffset&) = default;
  friend bool operator==(const TovikOptionalOffset& a, std::int64_t b) {
    return a.has_value() && a.value_ == b;
  }
  friend bool operator==(const TovikOptionalOffset& a, std::nullopt_t) { return !a.has_value(); }

 private:
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
  std::int64_t value_ = kNone;
};

// An element's source offset in half a word: documents stay far below two gigabytes (the tree
// of one takes ten times its size), and an offset past that reads as unknown.
class TovikOptionalOffset32 {
 public:
  TovikOptionalOffset32() = default;
  TovikOptionalOffset32(std::nullopt_t) {}
  TovikOptionalOffset32(std::int64_t value)
      : value_(fits(value) ? static_cast<std::int32_t>(value) : kNone) {}
  TovikOptionalOffset32(const std::optional<std::int64_t>& value)
      : TovikOptionalOffset32(value ? TovikOptionalOffset32(*value) : TovikOptionalOffset32()) {}

  bool has_value() const { return value_ != kNone; }
  explicit operator bool() const { return has_value(); }
  std::int64_t operator*() const { return value_; }
  std::int64_t value() const {
    if (!has_value()) throw std::bad_optional_access();
    return value_;
  }
  std::int64_t value_or(std::int64_t fallback) const { return has_value() ? value_ : fallback; }
  void reset() { value_ = kNone; }
  operator std::optional<std::int64_t>() const {
    return has_value() ? std::optional<std::int64_t>(value_) : std::nullopt;
  }
  operator TovikOptionalOffset() const {
    return has_value() ? TovikOptionalOffset(value_) : TovikOptionalOffset();
  }

  friend bool operator==(const TovikOptionalOffset32&, const TovikOptionalOffset32&) = default;
  friend bool operator==(const TovikOptionalOffset32& a, std::int64_t b) {
    return a.has_value() && static_cast<std::int64_t>(a.value_) == b;
  }
  friend bool operator==(const TovikOptionalOffset32& a, std::nullopt_t) { return !a.has_value(); }

 private:
  static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
  static bool fits(std::int64_t value) {
    return value > kNone && value <= std::numeric_limits<std::int32_t>::max();
  }
  std::int32_t value_ = kNone;
};

}  // namespace tovik::language
