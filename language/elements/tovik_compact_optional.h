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

// The key of a parameter whose value is still to come: set and taken once per parameter of
// every line, so keys of up to seven characters (nearly all) sit in the word itself, marked by
// its low bit, which a heap pointer never has; longer keys are held on the heap.
class TovikPendingKey {
 public:
  TovikPendingKey() = default;
  TovikPendingKey(std::string_view key) { assign(key); }
  TovikPendingKey(const TovikPendingKey& other) {
    if (other.has_value()) assign(other.view());
  }
  TovikPendingKey& operator=(const TovikPendingKey& other) {
    if (this != &other) *this = TovikPendingKey(other);
    return *this;
  }
  TovikPendingKey(TovikPendingKey&& other) noexcept : word_(std::exchange(other.word_, Word{})) {}
  TovikPendingKey& operator=(TovikPendingKey&& other) noexcept {
    if (this != &other) {
      reset();
      word_ = std::exchange(other.word_, Word{});
    }
    return *this;
  }
  TovikPendingKey& operator=(std::string_view key) {
    assign(key);
    return *this;
  }
  ~TovikPendingKey() { reset(); }

  bool has_value() const { return isInline() || heap() != nullptr; }
  explicit operator bool() const { return has_value(); }
  std::string_view view() const {
    if (isInline())
      return std::string_view(word_.data() + kFirstChar, static_cast<unsigned char>(word_[kTag]) >> 1);
    return heap() ? std::string_view(*heap()) : std::string_view();
  }
  // The key, leaving none pending.
  std::string take() {
    std::string key(view());
    reset();
    return key;
  }
  void reset() {
    if (!isInline()) delete heap();
    word_ = Word{};
  }

 private:
  using Word = std::array<char, sizeof(std::string*)>;
  static constexpr std::size_t kInlineLength = sizeof(Word) - 1;
  // The tag byte is the one that holds a pointer's lowest bits; the characters fill the others.
  static constexpr std::size_t kTag = std::endian::native == std::endian::little ? 0 : sizeof(Word) - 1;
  static constexpr std::size_t kFirstChar = kTag == 0 ? 1 : 0;

  // The new word is made before the old one goes: `key` may be a view of it.
  void assign(std::string_view key) {
    Word word{};
    if (key.size() <= kInlineLength) {
      word[kTag] = static_cast<char>((key.size() << 1) | 1);
      std::memcpy(word.data() + kFirstChar, key.data(), key.size());
    } else {
      std::string* text = new std::string(key);
      std::memcpy(word.data(), &text, sizeof text);
    }
    reset();
    word_ = word;
  }
  bool isInline() const { return (word_[kTag] & 1) != 0; }
  std::string* heap() const {
    std::string* text;
    std::memcpy(&text, word_.data(), sizeof text);
    return text;
  }

  Word word_{};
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
