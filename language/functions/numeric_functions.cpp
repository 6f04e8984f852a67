/*
 * Implements the numeric functions of the expression language: rounding, formatting,
 * interpolation, random values and some basic mathematics. The bodies fetch arguments through
 * number(), which gives null for anything that is not a number, and mostly answer none in that
 * case without a report. Counts and digit numbers go through truncateCount, which throws on
 * Infinity and NaN, and oversized ones throw a range error. registerNumericFunctions pairs each
 * body with its script name and signature.
 */
#include <cmath>
#include <random>
#include <stdexcept>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/function_args.h"
#include "language/functions/signature_builder.h"
#include "language/functions/tovik_builtin_function.h"
#include "language/values/js_to_fixed.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

using Args = TovikMap;

// The pointer refers to the value inside the argument map and is valid only as long as that map.
// Missing and wrongly typed arguments both give null.
const TovikValue* number(const Args& a, int position) {
  const TovikValue& value = args::at(a, position);
  return value.isNumber() ? &value : nullptr;
}

// Expects a number. The finiteness test has to come before the truncation, because Infinity and
// NaN have no integer value.
std::int64_t truncateCount(const TovikValue& value) {
  if (value.isInt()) return value.asInt();
  if (!std::isfinite(value.asReal())) throw std::runtime_error("Unsupported operation: Infinity or NaN toInt");
  return tovikTruncateToInt(value.asReal());
}

int decimals(const Args& a, int position, int fallback) {
  const TovikValue* d = number(a, position);
  // A missing or non-numeric digit count silently takes the fallback; only a number outside 0 to
  // 20 throws.
  if (!d) return fallback;
  std::int64_t digits = truncateCount(*d);
  if (digits < 0 || digits > 20)
    throw std::runtime_error("RangeError: toFixed() digits argument must be between 0 and 20, got " +
                             std::to_string(digits));
  return static_cast<int>(digits);
}

TovikValue roundTo(const Args& a, double (*rounding)(double)) {
  const TovikValue* x = number(a, 0);
  if (!x) return {};
  // Integers are returned untouched, since a trip through double would lose digits above 2^53.
  if (x->isInt()) return *x;
  if (!std::isfinite(x->asReal())) return {};
  return tovikTruncateToInt(rounding(x->asReal()));
}

// std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
TovikValue roundFn(const Args& a, const std::string&) { return roundTo(a, [](double d) { return std::round(d); }); }
TovikValue floorFn(const Args& a, const std::string&) { return roundTo(a, [](double d) { return std::floor(d); }); }
TovikValue ceilFn(const Args& a, const std::string&) { return roundTo(a, [](double d) { return std::ceil(d); }); }

TovikValue absFn(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  if (!x) return {};
  if (x->isInt()) {
    std::int64_t v = x->asInt();
    // The negation is done unsigned because negating the smallest 64-bit integer overflows as a
    // signed operation. That one value has no positive counterpart and comes back unchanged.
    return v < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)) : v;
  }
  return std::fabs(x->asReal());
}

TovikValue toFixed(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  // The digit count is read before x is tested, so a count out of range throws even when x is
  // missing.
  int d = decimals(a, 1, 0);
  if (!x) return {};
  return jsToFixed(x->asDouble(), d);
}

// The engine is seeded on the first call and then kept, so later draws continue one sequence
// instead of starting again.
std::mt19937_64& generator() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

TovikValue randomFn(const Args& a, const std::string&) {
  const TovikValue* n = number(a, 0);
  if (!n) return std::int64_t{0};
  std::int64_t limit = truncateCount(*n);
  if (limit > 4294967296LL) throw std::runtime_error("RangeError: random(" + std::to_string(limit) + ") is above 2^32");
  // The distribution needs a range that is not empty, so limits below 1 give 0. A limit of 6 draws
  // from 0 to 5.
  if (limit < 1) return std::int64_t{0};
  std::uniform_int_distribution<std::int64_t> pick(0, limit - 1);
  return pick(generator());
}

TovikValue lerp(const Args& a, const std::string&) {
  const TovikValue* from = number(a, 0);
  const TovikValue* to = number(a, 1);
  const TovikValue* t = number(a, 2);
  // Missing numbers fall back to what is there: without t the start is returned, or else the end;
  // without one end, the other.
  if (!t) return from ? *from : (to ? *to : TovikValue());
  if (!from) return to ? *to : TovikValue();
  if (!to) return *from;
  double x = from->asDouble(), y = to->asDouble();
  // t is not limited to 0..1. From 10 to 20, t = 0.25 gives 12.5 and t = 1.5 gives 25.
  return x + (y - x) * t->asDouble();
}

bool lessThan(const TovikValue& a, const TovikValue& b) {
  // Two integers are compared as integers, because large neighbours such as 9007199254740992 and
  // 9007199254740993 become equal as doubles.
  if (a.isInt() && b.isInt()) return a.asInt() < b.asInt();
  return a.asDouble() < b.asDouble();
}

TovikValue clamp(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  if (!x) return {};
  const TovikValue* lo = number(a, 1);
  const TovikValue* hi = number(a, 2);
  // A missing bound is skipped. The lower one is tested first and wins when the bounds are
  // crossed: clamp(5, 10, 1) gives 10. The chosen argument is returned as it is, so an integer
  // stays an integer.
  if (lo && lessThan(*x, *lo)) return *lo;
  if (hi && lessThan(*hi, *x)) return *hi;
  return *x;
}

// Stretches or shrinks a list to n values by linear interpolation, with the first and last values
// kept in place when n is at least 2. Entries that are not numbers count as 0.
TovikValue resample(const Args& a, const std::string&) {
  const TovikValue& listArg = args::at(a, 0);
  const TovikValue* countArg = number(a, 1);
  std::int64_t n = countArg ? truncateCount(*countArg) : 0;
  if (!listArg.isList() || n <= 0 || listArg.asList()->items.empty()) return TovikValue::list();
  const auto& items = listArg.asList()->items;
  // Checked before reserve, so an oversized count cannot ask for a huge allocation.
  if (n > 100000) throw std::runtime_error("RangeError: resample to " + std::to_string(n) + " values");
  auto valueAt = [&](std::size_t i) { return items[i].isNumber() ? items[i] : TovikValue(std::int64_t{0}); };
  std::vector<TovikValue> out;
  out.reserve(static_cast<std::size_t>(n));
  // One source value has nothing to interpolate, and n = 1 would divide by n - 1 = 0 below, so
  // both cases repeat the first value.
  if (items.size() == 1 || n == 1) {
    for (std::int64_t i = 0; i < n; ++i) out.push_back(valueAt(0));
    return TovikValue::list(std::move(out));
  }
  double lastIndex = static_cast<double>(items.size() - 1);
  for (std::int64_t i = 0; i < n; ++i) {
    // Maps the output index to a fractional source index. For [0, 10] and n = 5 it runs 0, 0.25,
    // 0.5, 0.75, 1 and gives 0, 2.5, 5, 7.5, 10.
    double x = (static_cast<double>(i) / static_cast<double>(n - 1)) * lastIndex;
    auto lo = static_cast<std::size_t>(std::floor(x));
    auto hi = static_cast<std::size_t>(std::ceil(x));
    TovikValue p = valueAt(lo);
    // An exact hit copies the source value, which keeps its integer type.
    if (lo == hi) {
      out.push_back(p);
      continue;
    }
    TovikValue q = valueAt(hi);
    out.emplace_back(p.asDouble() + (q.asDouble() - p.asDouble()) * (x - static_cast<double>(lo)));
  }
  return TovikValue::list(std::move(out));
}

TovikValue separators(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  int d = decimals(a, 1, 0);
  if (!x) return {};
  double v = x->asDouble();
  // The sign is taken off first and put back at the end, so that a minus does not count as a digit
  // in the grouping.
  std::string s = jsToFixed(std::fabs(v), d);
  std::size_t point = s.find('.');
  std::string integer = s.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : s.substr(point);
  std::string out = v < 0 ? "-" : "";
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // A comma goes wherever a multiple of three digits remains: 1234567.5 with 2 digits has six
    // left after the 1 and three after the 4, giving 1,234,567.50.
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out + fraction;
}

// Shortens thousands, millions and billions to k, M and B with one decimal by default: 1234 gives
// 1.2k and 1500000 gives 1.5M.
TovikValue compact(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  int d = decimals(a, 1, 1);
  if (!x) return {};
  double v = x->asDouble();
  double c = std::fabs(v);
  std::string suffix;
  std::string s;
  if (c >= 1000) {
    double threshold = c >= 1e9 ? 1e9 : (c >= 1e6 ? 1e6 : 1e3);
    suffix = c >= 1e9 ? "B" : (c >= 1e6 ? "M" : "k");
    s = jsToFixed(c / threshold, d);
  } else {
    // Whole numbers below 1000 drop their decimals whatever digit count was given.
    if (c == std::trunc(c)) d = 0;
    s = jsToFixed(c, d);
  }
  // Zeros are trimmed only behind a decimal point. 2000 is formatted as 2.0 and ends as 2k, while
  // 100 has no point and keeps its zeros.
  if (s.find('.') != std::string::npos) {
    // Drop the first match of "\.?0+$".
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == '0') --end;
    if (end < s.size()) {
      if (end > 0 && s[end - 1] == '.') --end;
      s.resize(end);
    }
  }
  return (v < 0 ? "-" : "") + s + suffix;
}

TovikValue finiteReal(const Args& a, double (*fn)(double)) {
  const TovikValue* x = number(a, 0);
  if (!x || !x->isFiniteNumber()) return {};
  return fn(x->asDouble());
}

TovikValue sinFn(const Args& a, const std::string&) { return finiteReal(a, [](double d) { return std::sin(d); }); }
TovikValue cosFn(const Args& a, const std::string&) { return finiteReal(a, [](double d) { return std::cos(d); }); }

TovikValue sqrtFn(const Args& a, const std::string&) {
  const TovikValue* x = number(a, 0);
  // Negative input gives none, where std::sqrt would return NaN.
  if (!x || !x->isFiniteNumber() || x->asDouble() < 0) return {};
  return std::sqrt(x->asDouble());
}

TovikValue powFn(const Args& a, const std::string&) {
  const TovikValue* base = number(a, 0);
  const TovikValue* exponent = number(a, 1);
  if (!base || !exponent || !base->isFiniteNumber() || !exponent->isFiniteNumber()) return {};
  double x = base->asDouble(), y = exponent->asDouble();
  double result;
  // Common exponents avoid std::pow and use plain multiplication or a square root. The order
  // matters: an exponent of 0 gives 1 for every base, including 0.
  if (y == 0) result = 1.0;
  else if (y == 1) result = x;
  else if (y == 2) result = x * x;
  else if (y == 3) result = (x * x) * x;
  else if (x == 1) result = 1.0;
  else if (y == 0.5) result = x == 0 ? 0.0 : std::sqrt(x);
  else result = std::pow(x, y);
  // Overflow, 0 to a negative power and fractional powers of negative bases end as Infinity or NaN
  // and are returned as none.
  if (!std::isfinite(result)) return {};
  return result;
}

TovikValue atan2Fn(const Args& a, const std::string&) {
  const TovikValue* y = number(a, 0);
  const TovikValue* x = number(a, 1);
  if (!y || !x || !y->isFiniteNumber() || !x->isFiniteNumber()) return {};
  return std::atan2(y->asDouble(), x->asDouble());
}

// A hash of the seed, not a draw from the generator: the same seed gives the same number in each
// run. Changing a constant or a shift below would change the values scripts already get.
TovikValue randFn(const Args& a, const std::string&) {
  const TovikValue* seed = number(a, 0);
  if (!seed || !seed->isFiniteNumber()) return {};
  // Real seeds are floored, so 2 and 2.7 share a result and -0.5 counts as -1.
  std::int64_t k = seed->isInt() ? seed->asInt() : tovikTruncateToInt(std::floor(seed->asReal()));
  // Only the low 32 bits of the seed take part. The unsigned type makes the overflowing
  // multiplications wrap in a defined way.
  auto h = static_cast<std::uint32_t>(static_cast<std::uint64_t>(k));
  h = h * 374761393u + 668265263u;
  h ^= h >> 13;
  h = h * 1274126177u;
  h ^= h >> 16;
  // The largest 32-bit value divided by 2^32 is still below 1, so the result lies in 0 up to but
  // not including 1.
  return static_cast<double>(h) / 4294967296.0;
}

}  // namespace

void registerNumericFunctions() {
  using T = TovikArgType;
  auto reg = [](const char* name, const char* cls, TovikFnSignature s, TovikBuiltinFunction::Body body) {
    TovikExpressionContext::registerFunction(std::make_shared<const TovikBuiltinFunction>(name, cls, std::move(s), body));
  };
  reg("round", "RoundFunction", makeSignature(1, 1, {"x"}, {T::number}), roundFn);
  reg("floor", "FloorFunction", makeSignature(1, 1, {"x"}, {T::number}), floorFn);
  reg("ceil", "CeilFunction", makeSignature(1, 1, {"x"}, {T::number}), ceilFn);
  reg("abs", "AbsFunction", makeSignature(1, 1, {"x"}, {T::number}), absFn);
  reg("toFixed", "ToFixedFunction", makeSignature(2, 2, {"x", "digits"}, {T::number, T::number}), toFixed);
  reg("random", "RandomFunction", makeSignature(1, 1, {"n"}, {T::number}), randomFn);
  reg("lerp", "LerpFunction", makeSignature(3, 3, {"a", "b", "t"}, {T::number, T::number, T::number}), lerp);
  reg("clamp", "ClampFunction", makeSignature(3, 3, {"x", "lo", "hi"}, {T::number, T::number, T::number}), clamp);
  reg("resample", "ResampleFunction", makeSignature(2, 2, {"list", "n"}, {T::list, T::number}), resample);
  // The digits are optional here and for compact; the bodies then use their own defaults, 0 and 1.
  reg("separators", "SeparatorsFunction", makeSignature(1, 2, {"x", "digits"}, {T::number, T::number}), separators);
  reg("compact", "CompactFunction", makeSignature(1, 2, {"x", "digits"}, {T::number, T::number}), compact);
  reg("sin", "SinFunction", makeSignature(1, 1, {"x"}, {T::number}), sinFn);
  reg("cos", "CosFunction", makeSignature(1, 1, {"x"}, {T::number}), cosFn);
  reg("sqrt", "SqrtFunction", makeSignature(1, 1, {"x"}, {T::number}), sqrtFn);
  reg("pow", "PowFunction", makeSignature(2, 2, {"a", "b"}, {T::number, T::number}), powFn);
  reg("atan2", "Atan2Function", makeSignature(2, 2, {"y", "x"}, {T::number, T::number}), atan2Fn);
  reg("rand", "RandFunction", makeSignature(1, 1, {"seed"}, {T::number}), randFn);
}

}  // namespace tovik::language
