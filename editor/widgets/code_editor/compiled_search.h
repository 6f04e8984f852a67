#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/widgets/code_editor/search_hit.h"

namespace base {
class JsRegex;
}

namespace tovik::editor {

// The query is not a valid regular expression; the message is the regex engine's.
class SearchCompileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // "SearchCompileException(" the message ")".
  std::string toString() const { return "SearchCompileException(" + std::string(what()) + ")"; }
};

// A query turned into a search: nothing (empty query), a case-sensitive literal text, or a
// regular expression (the query escaped when it is not meant as one). Copies share the pattern.
class CompiledSearch {
 public:
  class HitIterator;
  class HitRange;

  static CompiledSearch empty();
  static CompiledSearch literal(std::string text);
  static CompiledSearch pattern(std::shared_ptr<const base::JsRegex> regex, bool isRegex, bool caseSensitive);

  bool isRegex() const { return isRegex_; }
  bool caseSensitive() const { return caseSensitive_; }
  bool isEmpty() const { return !regex_ && literal_.empty(); }
  const std::string& literalText() const { return literal_; }

  // The hits in line order and left to right, produced one line at a time as the range is
  // walked. A literal search also finds overlapping occurrences; a pattern never yields an
  // empty match. A pattern that exceeds the regex engine's work limits throws
  // base::JsRegexLimitError while the range is walked. `lines` must outlive the range.
  HitRange findInLines(std::span<const std::string> lines) const;
  // The hits of one line.
  std::vector<SearchHit> hitsInLine(std::string_view line, int lineIndex) const;

 private:
  std::string literal_;
  std::shared_ptr<const base::JsRegex> regex_;
  bool isRegex_ = false;
  bool caseSensitive_ = true;
};

class CompiledSearch::HitIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = SearchHit;
  using difference_type = std::ptrdiff_t;
  using pointer = const SearchHit*;
  using reference = const SearchHit&;

  HitIterator() = default;
  HitIterator(const CompiledSearch* search, std::span<const std::string> lines);

  reference operator*() const { return pending_[position_]; }
  pointer operator->() const { return &pending_[position_]; }
  HitIterator& operator++();
  void operator++(int) { ++*this; }
  bool operator==(const HitIterator& other) const { return atEnd() == other.atEnd(); }

 private:
  bool atEnd() const { return search_ == nullptr; }
  void fillFromNextLines();

  const CompiledSearch* search_ = nullptr;
  std::span<const std::string> lines_;
  std::size_t nextLine_ = 0;
  std::vector<SearchHit> pending_;
  std::size_t position_ = 0;
};

class CompiledSearch::HitRange {
 public:
  HitRange(const CompiledSearch* search, std::span<const std::string> lines) : search_(search), lines_(lines) {}
  HitIterator begin() const { return HitIterator(search_, lines_); }
  HitIterator end() const { return HitIterator(); }
  std::vector<SearchHit> toVector() const;

 private:
  const CompiledSearch* search_;
  std::span<const std::string> lines_;
};

// Compiles a query of the search bar. Throws SearchCompileException for an invalid pattern.
CompiledSearch compileSearch(const std::string& query, bool matchCase, bool regularExpression);

}  // namespace tovik::editor
