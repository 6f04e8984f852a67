#pragma once

// Optional fields of an element in the least room: most elements never hold them, and a
// document holds hundreds of thousands of elements.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

}  // namespace tovik::language
