#pragma once

// An optional text shared by reference: the source path that every element and expression of
// a document names is one string, not a copy in each of them.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tovik::language {

class TovikSharedText {
 public:
  TovikSharedText() = default;
  TovikSharedText(std::nullopt_t) {}
  TovikSharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  TovikSharedText(const char* text) : TovikSharedText(std::string(text)) {}
  TovikSharedText(const std::optional<std::string>& text) {
    if (text) text_ = std::make_shared<const std::string>(*text);
  }

  bool has_value() const { return text_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  const std::string& value() const {
    if (!text_) throw std::bad_optional_access();
    return *text_;
  }
  std::string value_or(std::string_view fallback) const { return text_ ? *text_ : std::string(fallback); }
  void reset() { text_.reset(); }
  operator std::optional<std::string>() const {
    return text_ ? std::optional<std::string>(*text_) : std::nullopt;
  }

  friend bool operator==(const TovikSharedText& a, const TovikSharedText& b) {
    if (a.text_ == b.text_) return true;
    return a.text_ && b.text_ && *a.text_ == *b.text_;
  }
  friend bool operator==(const TovikSharedText& a, const std::string& b) { return a.text_ && *a.text_ == b; }
  friend bool operator==(const TovikSharedText& a, const char* b) { return a.text_ && *a.text_ == b; }
  friend bool operator==(const TovikSharedText& a, const std::optional<std::string>& b) {
    return b ? a == *b : !a.text_;
  }
  friend bool operator==(const TovikSharedText& a, std::nullopt_t) { return !a.text_; }

 private:
  std::shared_ptr<const std::string> text_;
};

}  // namespace tovik::language
