/*
 * Turns a search query into a matcher and walks it over lines, giving hits as a line index with
 * UTF-16 start and end columns. compileSearch picks the kind of matcher, and findInLines hands out
 * a range whose iterators call hitsInLine for one line at a time and buffer what it returns, so a
 * caller that stops early leaves later lines unsearched. The range and its iterators hold a plain
 * pointer to the CompiledSearch, which must therefore outlive them just as the lines must.
 */
#include "editor/widgets/code_editor/compiled_search.h"

#include <utility>

#include "base/regex/js_regex.h"
#include "base/text/utf8.h"

namespace tovik::editor {

namespace {

// UTF-16 units of the bytes [from, to) of a line; both lie on code point boundaries.
int compiledSearchUnitsBetween(std::string_view line, std::size_t from, std::size_t to) {
  return static_cast<int>(base::utf16Length(line.substr(from, to - from)));
}

// Puts a backslash before each special character, so "a.b" becomes "a\.b". Bytes of multi-byte
// UTF-8 characters are not ASCII and pass through unchanged.
std::string compiledSearchEscapePattern(const std::string& query) {
  static constexpr std::string_view kSpecial = "\\^$.*+?()[]{}|/";
  std::string out;
  out.reserve(query.size() * 2);
  for (char c : query) {
    if (kSpecial.find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::shared_ptr<const base::JsRegex> compiledSearchRegex(const std::string& pattern, bool caseSensitive) {
  try {
    return std::make_shared<const base::JsRegex>(base::JsRegex::compile(pattern, caseSensitive ? "" : "i"));
  } catch (const base::JsRegexError& error) {
    throw SearchCompileException(error.what());
  }
}

}  // namespace

CompiledSearch CompiledSearch::empty() { return CompiledSearch(); }

CompiledSearch CompiledSearch::literal(std::string text) {
  CompiledSearch search;
  search.literal_ = std::move(text);
  return search;
}

CompiledSearch CompiledSearch::pattern(std::shared_ptr<const base::JsRegex> regex, bool isRegex, bool caseSensitive) {
  CompiledSearch search;
  search.regex_ = std::move(regex);
  search.isRegex_ = isRegex;
  search.caseSensitive_ = caseSensitive;
  return search;
}

CompiledSearch::HitRange CompiledSearch::findInLines(std::span<const std::string> lines) const {
  return HitRange(this, lines);
}

std::vector<SearchHit> CompiledSearch::hitsInLine(std::string_view line, int lineIndex) const {
  std::vector<SearchHit> hits;
  if (regex_) {
    for (const base::JsMatch& match : regex_->matchAll(line)) {
      // A pattern such as "a*" can match nothing at a position; a hit of zero width is dropped.
      if (match.end() == match.index()) continue;
      hits.push_back({lineIndex, static_cast<int>(match.index()), static_cast<int>(match.end())});
    }
    return hits;
  }
  if (literal_.empty()) return hits;
  const int length = static_cast<int>(base::utf16Length(literal_));
  std::size_t scannedByte = 0;
  int scannedUnits = 0;
  // Stepping one byte past the last hit is what finds overlaps: "aa" in "aaa" gives columns 0-2
  // and 1-3.
  for (std::size_t at = line.find(literal_); at != std::string::npos; at = line.find(literal_, at + 1)) {
    // Only the stretch since the previous hit is measured, so the line is not recounted from its
    // start for each hit. Searching "=" in "é=é=" finds bytes 2 and 5, which become columns 1 and
    // 1 + 2 = 3.
    scannedUnits += compiledSearchUnitsBetween(line, scannedByte, at);
    scannedByte = at;
    hits.push_back({lineIndex, scannedUnits, scannedUnits + length});
  }
  return hits;
}

CompiledSearch::HitIterator::HitIterator(const CompiledSearch* search, std::span<const std::string> lines)
    : search_(search), lines_(lines) {
  fillFromNextLines();
}

CompiledSearch::HitIterator& CompiledSearch::HitIterator::operator++() {
  if (++position_ >= pending_.size()) fillFromNextLines();
  return *this;
}

void CompiledSearch::HitIterator::fillFromNextLines() {
  pending_.clear();
  position_ = 0;
  // Lines without hits are passed over until one fills the buffer. A null search_ is the end
  // state, the one thing iterator equality compares.
  while (search_ != nullptr && pending_.empty()) {
    if (search_->isEmpty() || nextLine_ >= lines_.size()) {
      search_ = nullptr;
      return;
    }
    const std::size_t index = nextLine_++;
    pending_ = search_->hitsInLine(lines_[index], static_cast<int>(index));
  }
}

std::vector<SearchHit> CompiledSearch::HitRange::toVector() const {
  std::vector<SearchHit> hits;
  for (const SearchHit& hit : *this) hits.push_back(hit);
  return hits;
}

CompiledSearch compileSearch(const std::string& query, bool matchCase, bool regularExpression) {
  if (query.empty()) return CompiledSearch::empty();
  if (regularExpression) return CompiledSearch::pattern(compiledSearchRegex(query, matchCase), true, matchCase);
  if (matchCase) return CompiledSearch::literal(query);
  // Ignoring case needs the regex engine even for plain text, so isRegex stays false to record
  // that the user typed no pattern.
  return CompiledSearch::pattern(compiledSearchRegex(compiledSearchEscapePattern(query), false), false, false);
}

}  // namespace tovik::editor
