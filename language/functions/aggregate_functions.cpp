/*
 * Implements expression functions that fold a list into one value or a running series, functions
 * that run a callback over a list, and one that packs a colour with an opacity. The bodies read
 * their arguments by position through args and return a new value or an argument as it stands; the
 * input list is not modified. Numeric folds share the Sum accumulator, which decides whether a
 * result is an integer or a real. Callback functions fall back to a fixed result when no callback
 * can be fetched. The two register functions tie the bodies to names, argument counts and callback
 * positions.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "base/text/utf8.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/function_args.h"
#include "language/functions/signature_builder.h"
#include "language/functions/text_functions.h"
#include "language/functions/tovik_builtin_function.h"
#include "language/functions/tovik_invoke_callback.h"
#include "language/values/tovik_arithmetic.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

using Args = TovikMap;
// A direct argument is at depth 0, so a number inside eight nested lists is still collected and a
// ninth level is skipped. The limit also bounds the recursion in gather.
constexpr int kMaxGatherDepth = 8;

// A first argument that is not a list reads as an empty one, so callers need no type check. The
// result is a reference into the argument's own list, so use it only while the arguments are
// alive.
const std::vector<TovikValue>& listOrEmpty(const Args& a) {
  const TovikValue& value = args::at(a, 0);
  return value.isList() ? value.asList()->items : args::emptyList().items;
}

// Sums from the integer 0; adding a real makes the sum real.
struct Sum {
  // While this is false, integer holds the sum; once it turns true, only total is kept up to date.
  // It never goes back to false.
  bool real = false;
  std::int64_t integer = 0;
  double total = 0;
  void add(const TovikValue& v) {
    if (v.isInt() && !real) {
      // Adding as unsigned makes an overflowing sum wrap around, where signed addition would be
      // undefined behaviour.
      integer = static_cast<std::int64_t>(static_cast<std::uint64_t>(integer) + static_cast<std::uint64_t>(v.asInt()));
      return;
    }
    if (!real) {
      // The integer part moves over once, at the first real: for 1, 2, 0.5 the integer 3 becomes
      // 3.0 and the sum ends at 3.5. Later integers are then added as doubles.
      real = true;
      total = static_cast<double>(integer);
    }
    total += v.asDouble();
  }
  TovikValue value() const { return real ? TovikValue(total) : TovikValue(integer); }
  double asDouble() const { return real ? total : static_cast<double>(integer); }
};

TovikValue first(const Args& a, const std::string&) {
  const auto& items = listOrEmpty(a);
  return items.empty() ? TovikValue() : items.front();
}

TovikValue last(const Args& a, const std::string&) {
  const auto& items = listOrEmpty(a);
  return items.empty() ? TovikValue() : items.back();
}

TovikValue sum(const Args& a, const std::string&) {
  Sum s;
  // Items that are not numbers are passed over, so a list without numbers sums to the integer 0.
  for (const auto& item : listOrEmpty(a))
    if (item.isNumber()) s.add(item);
  return s.value();
}

// Appends the numbers found in a value to out, going through nested lists depth first so they keep
// their reading order. Other kinds of value are dropped silently.
void gather(const TovikValue& value, int depth, std::vector<TovikValue>& out) {
  if (value.isNumber()) {
    out.push_back(value);
  } else if (value.isList() && depth < kMaxGatherDepth) {
    for (const auto& item : value.asList()->items) gather(item, depth + 1, out);
  }
}

// Two integers are compared exactly, because large ones can collapse as doubles: 9007199254740993
// and 9007199254740992 would look equal. A pair with a real in it is compared as doubles.
bool numberLess(const TovikValue& a, const TovikValue& b) {
  if (a.isInt() && b.isInt()) return a.asInt() < b.asInt();
  return a.asDouble() < b.asDouble();
}

// Flattens the passed arguments into one list of numbers, so min(3, [1, [2]]) looks at 3, 1 and 2
// and gives 1. With no numbers at all the result is the default value, not 0.
TovikValue extreme(const Args& a, bool wantMin) {
  std::vector<TovikValue> numbers;
  for (int i = 0; args::passed(a, i); ++i) gather(args::at(a, i), 0, numbers);
  if (numbers.empty()) return {};
  TovikValue running = numbers[0];
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    // The comparison is strict, so on a tie the later number replaces the running one: max(2, 2.0)
    // returns the real 2.0. This decides the type of the result, not just its value.
    bool keep = wantMin ? numberLess(running, numbers[i]) : numberLess(numbers[i], running);
    if (!keep) running = numbers[i];
  }
  return running;
}

TovikValue minFn(const Args& a, const std::string&) { return extreme(a, true); }
TovikValue maxFn(const Args& a, const std::string&) { return extreme(a, false); }

// Divides by the count of numeric items, not by the list length: [1, "x", 4] gives 5 / 2 = 2.5.
// The result is a real even for whole averages, and a list without numbers gives the default value
// instead of dividing by zero.
TovikValue avg(const Args& a, const std::string&) {
  Sum s;
  std::size_t count = 0;
  for (const auto& item : listOrEmpty(a))
    if (item.isNumber()) {
      s.add(item);
      ++count;
    }
  if (count == 0) return {};
  return s.asDouble() / static_cast<double>(count);
}

// Counts the items of whatever type, unlike avg, and gives 0 for an argument that is not a list.
TovikValue count(const Args& a, const std::string&) {
  return static_cast<std::int64_t>(listOrEmpty(a).size());
}

// Packs opacity into bits 24 to 31 above a 24-bit colour. For "#336699" and 0.5, the alpha byte is
// round(127.5) = 128, and 128 * 16777216 + 3368601 gives 2150852249, which is 0x80336699. A colour
// that cannot be read gives the default value; a bad alpha still gives a colour.
TovikValue fade(const Args& a, const std::string& name) {
  const TovikValue& color = args::at(a, 0);
  std::uint32_t rgb = 0;
  if (color.isInt()) {
    // Only the low 24 bits survive, so an opacity already packed into the integer is replaced, not
    // multiplied.
    rgb = static_cast<std::uint32_t>(static_cast<std::uint64_t>(color.asInt()) & 0xFFFFFF);
  } else if (color.isText()) {
    std::string_view text = tovikTrim(color.asText());
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    // Sixteen hex digits fill exactly 64 bits, so this cap keeps the loop below from overflowing
    // parsed.
    if (text.empty() || text.size() > 16) return {};
    std::uint64_t parsed = 0;
    for (char c : text) {
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return {};
      parsed = parsed * 16 + static_cast<std::uint64_t>(d);
    }
    // Longer forms keep their last six digits: "80336699" reads as 336699 and its leading pair is
    // dropped.
    rgb = static_cast<std::uint32_t>(parsed & 0xFFFFFF);
  } else {
    return {};
  }
  double alpha = 1;
  const TovikValue& alphaArg = args::at(a, 1);
  if (alphaArg.isNumber()) {
    double given = alphaArg.asDouble();
    // NaN needs its own branch because it fails both range comparisons below and would otherwise
    // reach the rounding as a valid alpha.
    if (std::isnan(given)) {
      alpha = 1;
    } else if (given < 0 || given > 1) {
      double limit = given < 0 ? 0 : 1;
      args::report(name, "alpha is " + tovikTextForm(alphaArg) + ", but the scale is 0..1 — clamped to " +
                             (given < 0 ? "0" : "1"));
      alpha = limit;
    } else {
      alpha = given;
    }
  } else if (!alphaArg.isNone()) {
    args::report(name, "alpha must be a number 0..1, got " + tovikTypeName(alphaArg) + " — the colour stayed opaque");
  }
  // The sum is kept in 64 bits because an opaque colour does not fit a signed 32-bit integer: 255
  // * 16777216 is already 4278190080.
  auto alphaByte = static_cast<std::int64_t>(std::round(alpha * 255));
  return alphaByte * 16777216 + static_cast<std::int64_t>(rgb);
}

// Gives the total before each item, so the output is as long as the input and the grand total is
// not in it: [1, 2, 3] becomes [0, 1, 3]. An item that is not a number still gets an entry but
// leaves the total unchanged.
TovikValue accumulate(const Args& a, const std::string&) {
  std::vector<TovikValue> out;
  Sum running;
  for (const auto& item : listOrEmpty(a)) {
    out.push_back(running.value());
    if (item.isNumber()) running.add(item);
  }
  return TovikValue::list(std::move(out));
}

// Higher-order functions.

bool isTrue(const TovikValue& value) { return value.isBool() && value.asBool(); }

// The callback receives the item and its zero-based index. Results are kept one for one, whatever
// their type, so positions in the output match the input.
TovikValue mapFn(const Args& a, const std::string& name) {
  auto fn = args::callback(a, 1, name);
  if (!fn) return TovikValue::list();
  const auto& items = listOrEmpty(a);
  std::vector<TovikValue> out;
  out.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    out.push_back(tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)}));
  return TovikValue::list(std::move(out));
}

// Serves both `filter` and `where`; under either name args::callback is given "filter". It keeps
// the original items, not the callback's results, in their order.
TovikValue filterFn(const Args& a, const std::string&) {
  auto fn = args::callback(a, 1, "filter");
  if (!fn) return TovikValue::list();
  const auto& items = listOrEmpty(a);
  std::vector<TovikValue> out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (isTrue(tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)}))) out.push_back(items[i]);
  return TovikValue::list(std::move(out));
}

// Stops at the first match, so the callback may not run for the later items.
TovikValue anyFn(const Args& a, const std::string& name) {
  auto fn = args::callback(a, 1, name);
  if (!fn) return false;
  const auto& items = listOrEmpty(a);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (isTrue(tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)}))) return true;
  return false;
}

// Stops at the first item that is not a match. An empty list gives true, but a missing callback
// gives false, even for an empty list.
TovikValue allFn(const Args& a, const std::string& name) {
  auto fn = args::callback(a, 1, name);
  if (!fn) return false;
  const auto& items = listOrEmpty(a);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!isTrue(tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)}))) return false;
  return true;
}

// The callback sits at position 2, after the initial value, and receives the accumulator and the
// item but no index. An empty list or a missing callback returns the initial value.
TovikValue reduceFn(const Args& a, const std::string& name) {
  TovikValue acc = args::at(a, 1);
  auto fn = args::callback(a, 2, name);
  if (!fn) return acc;
  for (const auto& item : listOrEmpty(a)) acc = tovikInvokeCallback(*fn, {acc, item});
  return acc;
}

// Sort keys: numbers compare by value (-0.0 before 0.0, NaN last); anything else by its text
// form, first case-insensitively, then exactly.
struct SortKey {
  TovikValue value;
  // Both text forms stay empty unless at least one key in the sort is not a number; sortBy fills
  // them for all keys at once.
  std::u16string lowered;
  std::u16string exact;
  // Index of the item in the input list, needed because the keys themselves may be moved while
  // sorting.
  std::size_t position = 0;
};

// Returns -1, 0 or 1, with NaN placed after the other numbers so that it has a fixed place in the
// order. Two integers are compared without going through double.
int compareNumbersTotal(const TovikValue& a, const TovikValue& b) {
  if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
  if (a.isInt() != b.isInt()) {
    // An integer against a real by value; -0.0 and 0 tie.
    double r = a.isReal() ? a.asReal() : b.asReal();
    std::int64_t i = a.isInt() ? a.asInt() : b.asInt();
    // The comparison below is worked out as integer against real; the sign turns it round when the
    // integer is the second operand.
    int sign = a.isInt() ? 1 : -1;
    if (std::isnan(r)) return -sign;  // the integer sorts before NaN
    // Large integers can round here, so 9007199254740993 ties with the real 9007199254740992.0
    // although it differs from the integer of that value. Ties between mixed pairs are therefore
    // not transitive.
    double id = static_cast<double>(i);
    int c = id < r ? -1 : (id > r ? 1 : 0);
    return c * sign;
  }
  double x = a.asReal(), y = b.asReal();
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : 1) : -1;
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == 0 && y == 0) return std::signbit(x) == std::signbit(y) ? 0 : (std::signbit(x) ? -1 : 1);
  return 0;
}

// A number against a text compares by text form, so lowered and exact must be filled before this
// is called on such a pair.
int compareKeys(const SortKey& a, const SortKey& b) {
  if (a.value.isNumber() && b.value.isNumber()) return compareNumbersTotal(a.value, b.value);
  int c = a.lowered.compare(b.lowered);
  if (c != 0) return c < 0 ? -1 : 1;
  c = a.exact.compare(b.exact);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A stable merge sort that stays in bounds even when mixed keys make the order intransitive.
template <class Less>
void stableMergeSort(std::vector<std::size_t>& order, Less less) {
  std::vector<std::size_t> scratch(order.size());
  for (std::size_t width = 1; width < order.size(); width *= 2) {
    for (std::size_t lo = 0; lo < order.size(); lo += 2 * width) {
      // Both bounds are clamped to the size: with five items and width 2, the run at 4 has mid =
      // hi = 5, so the last item is just copied across.
      std::size_t mid = std::min(lo + width, order.size());
      std::size_t hi = std::min(lo + 2 * width, order.size());
      // The right-hand element is taken only when it is strictly less, so equal keys keep their
      // input order. Each index is checked against its run's end before use, whatever less
      // answers.
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) scratch[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid) scratch[k++] = order[i++];
      while (j < hi) scratch[k++] = order[j++];
    }
    // Each pass writes the whole order into scratch, so after the swap order holds the merged runs
    // and scratch can be overwritten.
    order.swap(scratch);
  }
}

// Runs the callback once per item, with the item alone and no index, then sorts by the stored
// keys. One of three stable sorts follows: integer pairs, text keys, or an index merge sort for
// reals and mixed keys.
TovikValue sortBy(const Args& a, const std::string& name) {
  const TovikValue& listArg = args::at(a, 0);
  auto fn = args::callback(a, 1, name);
  if (!fn) return listArg.isList() ? listArg : TovikValue::list();
  const auto& items = listOrEmpty(a);
  std::vector<TovikValue> computed;
  computed.reserve(items.size());
  // Starts true, so an empty list takes the integer path and comes back as an empty list.
  bool allIntegers = true;
  for (const auto& item : items) {
    computed.push_back(tovikInvokeCallback(*fn, {item}));
    allIntegers = allIntegers && computed.back().isInt();
  }
  if (allIntegers) {
    // Compact keys sort much faster than the general form.
    std::vector<std::pair<std::int64_t, std::size_t>> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = {computed[i].asInt(), i};
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<TovikValue> out;
    out.reserve(items.size());
    for (const auto& [key, i] : order) out.push_back(items[i]);
    return TovikValue::list(std::move(out));
  }
  std::vector<SortKey> keys(items.size());
  bool anyText = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    keys[i].value = std::move(computed[i]);
    keys[i].position = i;
    if (!keys[i].value.isNumber()) anyText = true;
  }
  // Number keys get text forms too, because in a mixed sort they are compared as text with the
  // keys that are not numbers.
  if (anyText) {
    for (auto& key : keys) {
      std::string text = tovikTextForm(key.value);
      key.exact = base::toUtf16(text);
      key.lowered = base::toUtf16(tovikLowerCase(text));
    }
  }
  bool allText = true;
  for (const auto& key : keys) allText = allText && !key.value.isNumber();
  if (allText) {
    // Text order is transitive, so the library's stable sort can move the keys themselves.
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& x, const SortKey& y) {
      int c = x.lowered.compare(y.lowered);
      if (c != 0) return c < 0;
      return x.exact < y.exact;
    });
    std::vector<TovikValue> out;
    out.reserve(items.size());
    for (const auto& key : keys) out.push_back(items[key.position]);
    return TovikValue::list(std::move(out));
  }
  // Mixed keys can form a cycle: 2 < 10 as numbers, 10 < "1a" as text, and "1a" < 2 as text.
  // std::stable_sort requires a consistent order, so this comparison goes to stableMergeSort,
  // which moves indices instead of keys.
  auto less = [&](std::size_t x, std::size_t y) {
    const SortKey& kx = keys[x];
    const SortKey& ky = keys[y];
    if (!anyText || (kx.value.isNumber() && ky.value.isNumber())) return compareNumbersTotal(kx.value, ky.value) < 0;
    return compareKeys(kx, ky) < 0;
  };
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  stableMergeSort(order, less);
  std::vector<TovikValue> out;
  out.reserve(items.size());
  for (std::size_t i : order) out.push_back(items[i]);
  return TovikValue::list(std::move(out));
}

// Collects items under the key the callback returns, keeping input order inside each group.
// Without a callback the result is an empty map.
TovikValue groupBy(const Args& a, const std::string& name) {
  auto fn = args::callback(a, 1, name);
  auto groups = std::make_shared<TovikMap>();
  if (!fn) return TovikValue(groups);
  const auto& items = listOrEmpty(a);
  std::vector<std::pair<TovikValue, std::vector<TovikValue>>> buckets;
  std::unordered_map<TovikValue, std::size_t, TovikValueHash> index;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TovikValue key = tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)});
    // The index stores a position in buckets, not a pointer, since growing the vector moves its
    // elements. A new key gets the position its bucket is about to take in the next line.
    auto [it, inserted] = index.try_emplace(key, buckets.size());
    if (inserted) buckets.emplace_back(key, std::vector<TovikValue>{});
    buckets[it->second].second.push_back(items[i]);
  }
  // Groups are set in the order their keys first appeared; iterating over the hash index instead
  // would lose that order.
  for (auto& [key, bucket] : buckets) groups->set(key, TovikValue::list(std::move(bucket)));
  return TovikValue(groups);
}

// Adds up the callback's numeric results and skips the others, with the same integer and real
// rules as sum. The callback also receives the index.
TovikValue sumBy(const Args& a, const std::string& name) {
  auto fn = args::callback(a, 1, name);
  if (!fn) return std::int64_t{0};
  const auto& items = listOrEmpty(a);
  Sum s;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TovikValue v = tovikInvokeCallback(*fn, {items[i], static_cast<std::int64_t>(i)});
    if (v.isNumber()) s.add(v);
  }
  return s.value();
}

// Replaces matching items with the second callback's result and copies the rest, so length and
// order stay the same. If either callback is missing, the list comes back unchanged, or an empty
// list if the argument was not one.
TovikValue updateWhere(const Args& a, const std::string& name) {
  const TovikValue& listArg = args::at(a, 0);
  TovikValue unchanged = listArg.isList() ? listArg : TovikValue::list();
  auto test = args::callback(a, 1, name);
  if (!test) return unchanged;
  auto fn = args::callback(a, 2, name);
  if (!fn) return unchanged;
  const auto& items = listOrEmpty(a);
  std::vector<TovikValue> out;
  out.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    TovikValue index = static_cast<std::int64_t>(i);
    if (isTrue(tovikInvokeCallback(*test, {items[i], index})))
      out.push_back(tovikInvokeCallback(*fn, {items[i], index}));
    else
      out.push_back(items[i]);
  }
  return TovikValue::list(std::move(out));
}

}  // namespace

void registerAggregateFunctions() {
  using T = TovikArgType;
  registerBuiltinFunction("first", "FirstFunction", makeSignature(1, 1, {"list"}, {T::list}), first);
  registerBuiltinFunction("last", "LastFunction", makeSignature(1, 1, {"list"}, {T::list}), last);
  registerBuiltinFunction("sum", "SumFunction", makeSignature(1, 1, {"list"}, {T::list}), sum);
  registerBuiltinFunction("min", "MinFunction", makeSignature(1, std::nullopt, {"value"}, {T::any}, {}, true), minFn);
  registerBuiltinFunction("max", "MaxFunction", makeSignature(1, std::nullopt, {"value"}, {T::any}, {}, true), maxFn);
  registerBuiltinFunction("avg", "AvgFunction", makeSignature(1, 1, {"list"}, {T::list}), avg);
  registerBuiltinFunction("count", "CountFunction", makeSignature(1, 1, {"list"}, {T::list}), count);
  registerBuiltinFunction("fade", "FadeFunction", makeSignature(2, 2, {"color", "alpha"}, {T::any}), fade);
  registerBuiltinFunction("accumulate", "AccumulateFunction", makeSignature(1, 1, {"list"}, {T::list}), accumulate);
}

// The index sets, such as {1} or {1, 2}, name the same positions the bodies pass to
// args::callback, so a change in argument order has to be made in both places.
void registerHigherOrderFunctions() {
  using T = TovikArgType;
  registerBuiltinFunction("map", "MapFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), mapFn);
  registerBuiltinFunction("filter", "FilterFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), filterFn);
  registerBuiltinFunction("where", "FilterFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), filterFn);
  registerBuiltinFunction("any", "AnyFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), anyFn);
  registerBuiltinFunction("all", "AllFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), allFn);
  registerBuiltinFunction("reduce", "ReduceFunction", makeSignature(3, 3, {"list", "init", "fn"}, {T::any}, {2}), reduceFn);
  registerBuiltinFunction("sortBy", "SortByFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), sortBy);
  registerBuiltinFunction("groupBy", "GroupByFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), groupBy);
  registerBuiltinFunction("sumBy", "SumByFunction", makeSignature(2, 2, {"list", "fn"}, {T::any}, {1}), sumBy);
  registerBuiltinFunction("updateWhere", "UpdateWhereFunction", makeSignature(3, 3, {"list", "test", "fn"}, {T::any}, {1, 2}), updateWhere);
}

}  // namespace tovik::language
