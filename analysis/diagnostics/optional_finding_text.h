/*
 * Holds a finding's text that may be missing, telling absent from empty by whether the inner
 * text's shared pointer is set. Constructors that take a text go through present, which keeps that
 * pointer set even for an empty text. The comparisons then ask has_value before the content,
 * because both states read as "".
 */
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/diagnostics/finding_text.h"

namespace tovik::analysis {

// A finding's text that may be absent (its Russian message, its suggestion), read like a
// std::optional<FindingText> in one pointer: absent holds nothing, an empty text the lasting empty
// one.
class OptionalFindingText {
 public:
  OptionalFindingText() = default;
  OptionalFindingText(std::nullopt_t) {}
  // An empty FindingText has a null pointer and would read as absent if stored as it is, hence
  // present.
  OptionalFindingText(FindingText text) : text_(present(std::move(text))) {}
  OptionalFindingText(std::string text) : OptionalFindingText(FindingText(std::move(text))) {}
  OptionalFindingText(const char* text) : OptionalFindingText(FindingText(text)) {}
  OptionalFindingText(std::string_view text) : OptionalFindingText(FindingText(text)) {}
  template <class Text>
  OptionalFindingText(const std::optional<Text>& text) {
    if (text) text_ = present(FindingText(*text));
  }
  template <class Text>
  OptionalFindingText(std::optional<Text>&& text) {
    if (text) text_ = present(FindingText(std::move(*text)));
  }

  [[nodiscard]] bool has_value() const { return static_cast<bool>(text_.text_); }
  explicit operator bool() const { return has_value(); }
  // The empty text when absent.
  const FindingText& operator*() const { return text_; }
  const FindingText* operator->() const { return &text_; }
  [[nodiscard]] const FindingText& value() const { return text_; }
  [[nodiscard]] std::string value_or(std::string_view otherwise) const {
    return has_value() ? text_.str() : std::string(otherwise);
  }
  // Bypasses present on purpose: the null pointer it leaves is what absent means.
  void reset() { text_ = FindingText(); }
  operator std::optional<std::string>() const {
    return has_value() ? std::optional<std::string>(text_.str()) : std::nullopt;
  }

  friend bool operator==(const OptionalFindingText& a, const OptionalFindingText& b) {
    // The first test keeps an absent text unequal to a present empty one, whose contents match.
    return a.has_value() == b.has_value() && a.text_ == b.text_;
  }
  friend bool operator==(const OptionalFindingText& a, std::nullopt_t) { return !a.has_value(); }
  friend bool operator==(const OptionalFindingText& a, std::string_view b) {
    return a.has_value() && a.text_ == b;
  }
  friend bool operator==(const OptionalFindingText& a, const std::string& b) {
    return a.has_value() && a.text_ == b;
  }
  friend bool operator==(const OptionalFindingText& a, const char* b) {
    return a.has_value() && a.text_ == b;
  }
  // As two optionals compare: both absent is equal.
  template <class Text>
  friend bool operator==(const OptionalFindingText& a, const std::optional<Text>& b) {
    return b ? a == std::string_view(*b) : !a.has_value();
  }
  friend std::ostream& operator<<(std::ostream& out, const OptionalFindingText& text) {
    return text ? out << *text : out << "(nullopt)";
  }

 private:
  // OptionalFindingText("") arrives here with a null pointer and leaves pointing at kEmpty, so
  // has_value is true and size is 0. kEmpty is static because the lasting text keeps its address.
  static FindingText present(FindingText text) {
    static const std::string kEmpty;
    return text.text_ ? std::move(text) : FindingText::lasting(kEmpty);
  }

  FindingText text_;
};

}  // namespace tovik::analysis
