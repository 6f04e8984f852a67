#pragma once

// Key of a raw parameter or an expression: a name for a named parameter (possibly starting
// with "@"), an integer index for a positional one.

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "language/values/tovik_name.h"

namespace tovik::language {

// One word: the name's pointer, or the index shifted up with the low bit set (a name's block is
// never at an odd address). Raw parameter and expression maps hold one per entry.
class TovikParamKey {
  static_assert(sizeof(TovikName) == sizeof(std::uint64_t));

 public:
  TovikParamKey() noexcept : text_() {}
  TovikParamKey(TovikName text) noexcept : text_(std::move(text)) {}
  TovikParamKey(std::string text) : text_(std::move(text)) {}
  TovikParamKey(std::string_view text) : text_(text) {}
  TovikParamKey(const char* text) : text_(text) {}
  // The index -1 stands for the empty name, as it always has.
  TovikParamKey(std::int64_t index) noexcept {
    if (index == kText) {
      new (&text_) TovikName();
    } else {
      index_ = (static_cast<std::uint64_t>(index) << 1) | 1;
    }
  }
  TovikParamKey(int index) noexcept : TovikParamKey(std::int64_t{index}) {}
  TovikParamKey(std::size_t index) noexcept : TovikParamKey(static_cast<std::int64_t>(index)) {}
  TovikParamKey(const TovikParamKey& other) noexcept {
    if (other.isIndex()) {
      index_ = other.index_;
    } else {
      new (&text_) TovikName(other.text_);
    }
  }
  TovikParamKey(TovikParamKey&& other) noexcept {
    if (other.isIndex()) {
      index_ = other.index_;
    } else {
      new (&text_) TovikName(std::move(other.text_));
    }
  }
  TovikParamKey& operator=(const TovikParamKey& other) noexcept {
    if (this != &other) {
      this->~TovikParamKey();
      new (this) TovikParamKey(other);
    }
    return *this;
  }
  TovikParamKey& operator=(TovikParamKey&& other) noexcept {
    if (this != &other) {
      this->~TovikParamKey();
      new (this) TovikParamKey(std::move(other));
    }
    return *this;
  }
  ~TovikParamKey() {
    if (isText()) text_.~TovikName();
  }

  bool isIndex() const { return (word() & 1) != 0; }
  bool isText() const { return !isIndex(); }
  const TovikName& name() const {
    if (!isText()) throw std::bad_variant_access();
    return text_;
  }
  const std::string& text() const { return name().str(); }
  std::int64_t index() const {
    if (!isIndex()) throw std::bad_variant_access();
    return static_cast<std::int64_t>(index_) >> 1;
  }

  friend bool operator==(const TovikParamKey& a, const TovikParamKey& b) {
    if (a.isIndex() || b.isIndex()) return a.word() == b.word();
    return a.text_ == b.text_;
  }

 private:
  static constexpr std::int64_t kText = -1;
  // The key's one word, whichever form it holds.
  std::uint64_t word() const {
    std::uint64_t word;
    std::memcpy(&word, static_cast<const void*>(this), sizeof word);
    return word;
  }

  union {
    TovikName text_;
    std::uint64_t index_;
  };
};

struct TovikParamKeyHash {
  std::size_t operator()(const TovikParamKey& key) const {
    return key.isIndex() ? std::hash<std::int64_t>()(key.index()) * 31 + 7
                         : std::hash<std::string>()(key.text());
  }
};

}  // namespace tovik::language
