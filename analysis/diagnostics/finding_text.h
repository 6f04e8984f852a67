#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "analysis/diagnostics/shared_const.h"

namespace tovik::analysis {

// A finding's text, one allocation shared by every copy: a large document repeats a few texts
// over a hundred thousand findings, and the analysis and the problems list hold the same ones.
// Reads like a const std::string; a change makes a text of its own. One pointer wide.
class FindingText {
 public:
  FindingText() = default;
  FindingText(std::string text);
  FindingText(const char* text) : FindingText(std::string(text)) {}
  FindingText(std::string_view text) : FindingText(std::string(text)) {}

  [[nodiscard]] const std::string& str() const;
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  [[nodiscard]] bool empty() const { return str().empty(); }
  [[nodiscard]] std::size_t size() const { return str().size(); }
  [[nodiscard]] const char* c_str() const { return str().c_str(); }
  [[nodiscard]] const char* data() const { return str().data(); }
  [[nodiscard]] std::size_t find(std::string_view part, std::size_t from = 0) const { return str().find(part, from); }
  [[nodiscard]] std::size_t find(char part, std::size_t from = 0) const { return str().find(part, from); }
  [[nodiscard]] std::size_t rfind(std::string_view part, std::size_t from = std::string::npos) const {
    return str().rfind(part, from);
  }
  [[nodiscard]] bool starts_with(std::string_view part) const { return str().starts_with(part); }
  [[nodiscard]] bool ends_with(std::string_view part) const { return str().ends_with(part); }
  [[nodiscard]] std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
    return str().substr(from, count);
  }
  [[nodiscard]] std::string::const_iterator begin() const { return str().begin(); }
  [[nodiscard]] std::string::const_iterator end() const { return str().end(); }

  FindingText& operator+=(std::string_view more);

  friend bool operator==(const FindingText& a, const FindingText& b) {
    return a.text_.sharesWith(b.text_) || a.str() == b.str();
  }
  friend bool operator==(const FindingText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const FindingText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const FindingText& a, const char* b) { return a.str() == b; }
  friend std::string operator+(const FindingText& a, std::string_view b) { return a.str() + std::string(b); }
  friend std::string operator+(std::string_view a, const FindingText& b) { return std::string(a) + b.str(); }
  friend std::string operator+(const std::string& a, const FindingText& b) { return a + b.str(); }
  friend std::string operator+(std::string&& a, const FindingText& b) { return std::move(a) + b.str(); }
  friend std::string operator+(const char* a, const FindingText& b) { return a + b.str(); }
  friend std::string operator+(const FindingText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const FindingText& a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& out, const FindingText& text);

  // A text that outlives every finding, as a constant table's does: nothing is allocated or counted.
  [[nodiscard]] static FindingText lasting(const std::string& text) {
    FindingText made;
    made.text_ = SharedConst<std::string>::lasting(text);
    return made;
  }

 private:
  friend class OptionalFindingText;

  SharedConst<std::string> text_;
};

}  // namespace tovik::analysis
