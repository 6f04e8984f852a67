#include "analysis/actions/closest_names.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Two-row edit distance. With a bound, stops as soon as every cell of a row exceeds it and
// returns bound + 1: such a candidate is dropped either way.
template <class Units>
int distance(const Units& a, const Units& b, int bound) {
  if (a == b) return 0;
  if (a.empty()) return static_cast<int>(b.size());
  if (b.empty()) return static_cast<int>(a.size());
  std::vector<int> previous(b.size() + 1);
  std::vector<int> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    int rowMinimum = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({current[j - 1] + 1, previous[j] + 1, substitution});
      rowMinimum = std::min(rowMinimum, current[j]);
    }
    if (rowMinimum > bound) return bound + 1;
    std::swap(previous, current);
  }
  return previous[b.size()];
}

constexpr int kUnbounded = std::numeric_limits<int>::max() - 1;

}  // namespace

int levenshtein(std::string_view a, std::string_view b) {
  if (isAscii(a) && isAscii(b)) return distance(a, b, kUnbounded);
  return distance(base::toUtf16(a), base::toUtf16(b), kUnbounded);
}

std::vector<std::string> closestNames(std::string_view target, const std::vector<std::string>& candidates,
                                      ClosestNameOptions options) {
  const bool asciiTarget = isAscii(target);
  const std::u16string wanted = base::toUtf16(target);
  const auto wantedLength = static_cast<std::ptrdiff_t>(wanted.size());
  std::vector<std::pair<int, const std::string*>> kept;
  for (const std::string& candidate : candidates) {
    int d = 0;
    if (asciiTarget && isAscii(candidate)) {
      // The length difference alone already rules a candidate out.
      if (std::abs(static_cast<std::ptrdiff_t>(candidate.size()) - wantedLength) > options.maxDistance) continue;
      d = distance(target, std::string_view(candidate), options.maxDistance);
    } else {
      const std::u16string units = base::toUtf16(candidate);
      if (std::abs(static_cast<std::ptrdiff_t>(units.size()) - wantedLength) > options.maxDistance) continue;
      d = distance(wanted, units, options.maxDistance);
    }
    if (d <= options.maxDistance) kept.emplace_back(d, &candidate);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> result;
  for (const auto& [d, candidate] : kept) {
    if (static_cast<int>(result.size()) >= options.limit) break;
    result.push_back(*candidate);
  }
  return result;
}

}  // namespace tovik::analysis
