#pragma once

// An optional text shared by reference: the source path that every element and expression of
// a document names is one string, not a copy in each of them.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "language/values/tovik_name.h"

namespace tovik::language {

class TovikSharedText {
 public:
  TovikSharedText() = default;
  TovikSharedText(std::nullopt_t) {}
  TovikSharedText(std::string text) : text_(std::move(text)) {}
  TovikSharedText(const char* text) : TovikSharedText(std::string(text)) {}
  TovikSharedText(const std::optional<std::string>& text) {
    if (text) text_ = TovikName(*text);
  }

  bool has_value() const { return text_.holdsText(); }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const { return text_.str(); }
  const std::string* operator->() const { return &text_.str(); }
  const std::string& value() const {
    if (!has_value()) throw std::bad_optional_access();
    return text_.str();
  }
  std::string value_or(std::string_view fallback) const {
    return has_value() ? text_.str() : std::string(fallback);
  }
  void reset() { text_ = TovikName(); }
  operator std::optional<std::string>() const {
    return has_value() ? std::optional<std::string>(text_.str()) : std::nullopt;
  }

  friend bool operator==(const TovikSharedText& a, const TovikSharedText& b) {
    return a.has_value() == b.has_value() && a.text_ == b.text_;
  }
  friend bool operator==(const TovikSharedText& a, const std::string& b) {
    return a.has_value() && a.text_ == b;
  }
  friend bool operator==(const TovikSharedText& a, const char* b) { return a.has_value() && a.text_ == b; }
  friend bool operator==(const TovikSharedText& a, const std::optional<std::string>& b) {
    return b ? a == *b : !a.has_value();
  }
  friend bool operator==(const TovikSharedText& a, std::nullopt_t) { return !a.has_value(); }

 private:
  // Absent while it holds no text block.
  TovikName text_;
};

}  // namespace tovik::language
