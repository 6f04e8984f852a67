#pragma once

// Key of a raw parameter or an expression: a name for a named parameter (possibly starting
// with "@"), an integer index for a positional one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "language/values/tovik_name.h"

namespace tovik::language {

class TovikParamKey {
 public:
  TovikParamKey() = default;
  TovikParamKey(TovikName text) : text_(std::move(text)) {}
  TovikParamKey(std::string text) : text_(std::move(text)) {}
  TovikParamKey(std::string_view text) : text_(text) {}
  TovikParamKey(const char* text) : text_(text) {}
  TovikParamKey(std::int64_t index) : index_(index) {}
  TovikParamKey(int index) : index_(index) {}
  TovikParamKey(std::size_t index) : index_(static_cast<std::int64_t>(index)) {}

  bool isIndex() const { return index_ != kText; }
  bool isText() const { return index_ == kText; }
  const TovikName& name() const {
    if (!isText()) throw std::bad_variant_access();
    return text_;
  }
  const std::string& text() const { return name().str(); }
  std::int64_t index() const {
    if (!isIndex()) throw std::bad_variant_access();
    return index_;
  }

  friend bool operator==(const TovikParamKey& a, const TovikParamKey& b) {
    return a.index_ == b.index_ && (a.isIndex() || a.text_ == b.text_);
  }

 private:
  static constexpr std::int64_t kText = -1;
  TovikName text_;
  std::int64_t index_ = kText;
};

struct TovikParamKeyHash {
  std::size_t operator()(const TovikParamKey& key) const {
    return key.isIndex() ? std::hash<std::int64_t>()(key.index()) * 31 + 7
                         : std::hash<std::string>()(key.text());
  }
};

}  // namespace tovik::language
