#include "base/text/graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "base/text/utf8.h"

namespace base {
namespace {

class GraphemeBreaks {
 public:
  explicit GraphemeBreaks(std::string_view text)
      : units_(toUtf16(text)),
        text_(false, reinterpret_cast<const UChar*>(units_.data()), static_cast<int32_t>(units_.size())) {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator_) {
      throw std::runtime_error(std::string("grapheme iterator unavailable: ") + u_errorName(status));
    }
    iterator_->setText(text_);
  }

  std::size_t size() const { return units_.size(); }
  icu::BreakIterator& iterator() { return *iterator_; }
  const std::u16string& units() const { return units_; }

 private:
  std::u16string units_;
  // A read-only alias of units_, which must outlive it.
  icu::UnicodeString text_;
  std::unique_ptr<icu::BreakIterator> iterator_;
};

}  // namespace

std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
  GraphemeBreaks breaks(text);
  std::vector<std::size_t> boundaries;
  for (int32_t position = breaks.iterator().first(); position != icu::BreakIterator::DONE;
       position = breaks.iterator().next()) {
    boundaries.push_back(static_cast<std::size_t>(position));
  }
  return boundaries;
}

std::size_t graphemeCount(std::string_view text) { return graphemeBoundaries(text).size() - 1; }

std::vector<std::string> splitGraphemes(std::string_view text) {
  GraphemeBreaks breaks(text);
  std::vector<std::string> clusters;
  int32_t start = breaks.iterator().first();
  for (int32_t end = breaks.iterator().next(); end != icu::BreakIterator::DONE;
       end = breaks.iterator().next()) {
    clusters.push_back(
        fromUtf16(std::u16string_view(breaks.units())
                      .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
    start = end;
  }
  return clusters;
}

// From the full list rather than ICU's following/preceding, which move an index that falls
// inside a surrogate pair before they look.
std::size_t nextGraphemeBoundary(std::string_view text, std::size_t index) {
  const std::vector<std::size_t> boundaries = graphemeBoundaries(text);
  const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), index);
  return next == boundaries.end() ? boundaries.back() : *next;
}

std::size_t previousGraphemeBoundary(std::string_view text, std::size_t index) {
  if (index == 0) return 0;
  const std::vector<std::size_t> boundaries = graphemeBoundaries(text);
  const auto after = std::lower_bound(boundaries.begin(), boundaries.end(), index);
  return after == boundaries.begin() ? 0 : *std::prev(after);
}

}  // namespace base
