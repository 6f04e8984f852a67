/*
 * Interpolates and compares document values. lerpDynamic chooses its way by the kind of the target
 * and calls resampleList when two lists differ in length, so that start and target can be paired
 * by index. deepEqualValue tells whether two values have the same content. Lists are read through
 * itemsOf, which makes a non-list or a null list look empty.
 */
#include "render/pipeline/canvas/tovik_value_lerp.h"

#include <cmath>
#include <vector>

namespace tovik::render {
namespace {

using language::TovikValue;

// The static empty vector lets this return a reference in either case. Otherwise the reference
// points into the list, which must outlive its use.
const std::vector<TovikValue>& itemsOf(const TovikValue& list) {
  static const std::vector<TovikValue> empty;
  return list.isList() && list.asList() ? list.asList()->items : empty;
}

double numberOrZero(const TovikValue& value) { return value.isNumber() ? value.asDouble() : 0.0; }

}  // namespace

TovikValue resampleList(const TovikValue& list, std::ptrdiff_t n) {
  const std::vector<TovikValue>& items = itemsOf(list);
  std::vector<TovikValue> out;
  if (n <= 0 || items.empty()) return TovikValue::list();
  out.reserve(static_cast<std::size_t>(n));
  // One item has no neighbour, and n == 1 would divide by zero below, so the first item is
  // repeated: [7] to three items gives [7, 7, 7], and [3, 9] to one gives [3].
  if (items.size() == 1 || n == 1) {
    const double first = numberOrZero(items.front());
    out.assign(static_cast<std::size_t>(n), TovikValue(first));
    return TovikValue::list(std::move(out));
  }
  const double m = static_cast<double>(items.size() - 1);
  for (std::ptrdiff_t j = 0; j < n; ++j) {
    // Both end items are kept: [0, 10, 20] to five items has p = 0, 0.5, 1, 1.5, 2 and gives 0, 5,
    // 10, 15, 20. Dividing before multiplying makes the last p exactly m, so hi stays inside the
    // list.
    const double p = static_cast<double>(j) / static_cast<double>(n - 1) * m;
    const auto lo = static_cast<std::size_t>(std::floor(p));
    const auto hi = static_cast<std::size_t>(std::ceil(p));
    const double a = numberOrZero(items[lo]);
    const double b = numberOrZero(items[hi]);
    out.emplace_back(lo == hi ? a : a + (b - a) * (p - static_cast<double>(lo)));
  }
  return TovikValue::list(std::move(out));
}

TovikValue lerpDynamic(const TovikValue& from, const TovikValue& to, double t) {
  if (to.isList()) {
    const std::vector<TovikValue>& target = itemsOf(to);
    TovikValue start = from.isList() ? from : TovikValue::list();
    // An empty start stays empty here, and the numbers of the target are then taken at once.
    if (itemsOf(start).size() != target.size()) start = resampleList(start, static_cast<std::ptrdiff_t>(target.size()));
    const std::vector<TovikValue>& begin = itemsOf(start);
    std::vector<TovikValue> out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
      // A start item that is not a number becomes none, so a number in the target appears without
      // a transition. This applies to lists of equal length; resampling has already read such
      // items as 0.
      const TovikValue a = i < begin.size() && begin[i].isNumber() ? begin[i] : TovikValue();
      const TovikValue& b = target[i];
      if (!b.isNumber()) out.push_back(a);
      else if (a.isNone()) out.push_back(b);
      else out.emplace_back(a.asDouble() + (b.asDouble() - a.asDouble()) * t);
    }
    return TovikValue::list(std::move(out));
  }
  if (to.isNumber()) {
    if (!from.isNumber()) return to;
    // t is not clamped, so an overshooting curve passes the target: from 10 to 20 at t = 1.2 gives
    // 22.
    return TovikValue(from.asDouble() + (to.asDouble() - from.asDouble()) * t);
  }
  return to;
}

bool deepEqualValue(const TovikValue& a, const TovikValue& b) {
  if (a.identical(b)) return true;
  if (a.isList() && b.isList()) {
    const std::vector<TovikValue>& x = itemsOf(a);
    const std::vector<TovikValue>& y = itemsOf(b);
    if (x.size() != y.size()) return false;
    // Nested lists are compared to any depth, so a rebuilt [1, [2, 3]] equals the earlier one and
    // TovikAnimated doesn't start a new run for it.
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (!deepEqualValue(x[i], y[i])) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace tovik::render
