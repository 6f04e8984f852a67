/*
 * Carries out the language's binary operations on values of any kind. Numeric operations pass both
 * operands through toNum, which replaces what it cannot read by integer 0 and tells the reporter;
 * they then work in 64-bit integers if both are integers and otherwise in doubles, apart from div,
 * which always divides doubles. Division by zero is reported and gives 0 too. Joining texts, eq,
 * neq, ifNull and the logical operations take the values as they are, without toNum or reports.
 */
#include "language/values/tovik_arithmetic.h"

#include <cmath>
#include <cstdint>

#include "language/values/tovik_coercion.h"
#include "language/values/tovik_text_limit.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

// Kinds without a case of their own, lists among them, are false whatever they hold.
bool TovikArithmetic::truthy(const TovikValue& value) {
  switch (value.kind()) {
    case TovikValue::Kind::boolean:
      return value.asBool();
    case TovikValue::Kind::integer:
      return value.asInt() != 0;
    case TovikValue::Kind::real:
      return value.asReal() != 0;  // NaN is truthy
    case TovikValue::Kind::text:
      return !value.asText().empty();
    default:
      return false;
  }
}

// Always returns a number, so callers need not test for a missing value. The reporter may be null
// or hold no function; the result is the same either way.
TovikValue TovikArithmetic::toNum(const TovikValue& value, const TovikReporter* reporter) {
  if (value.isInt()) return value;
  TovikValue number = TovikCoercion::toNumOrNull(value);
  if (!number.isNone()) return number;
  if (reporter && *reporter) {
    std::string message;
    if (value.isNumber()) {
      message = tovikTextForm(value) + " is not a finite number — read as 0";
    } else if (value.isText()) {
      message = "\"" + value.asText() + "\" is not a number — read as 0";
    } else if (value.isNone()) {
      message = "a missing value — read as 0";
    } else {
      message = tovikTypeName(value) + " is not a number — read as 0";
    }
    (*reporter)(message);
  }
  // Integer 0 rather than 0.0 keeps the integer path open: "abc" * 2 gives integer 0.
  return std::int64_t{0};
}

namespace {

// Signed overflow is undefined in C++, so the sum is taken unsigned, modulo 2^64, and cast back:
// maximum + 1 becomes the minimum.
std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

TovikValue finiteOrZero(double value) {
  if (!std::isfinite(value)) return std::int64_t{0};
  return value;
}

// Two integers are compared as integers, because doubles cannot tell 9007199254740993 from
// 9007199254740992. When unordered is set, the returned 0 does not mean equal.
int compareNumbers(const TovikValue& a, const TovikValue& b, bool& unordered) {
  unordered = false;
  if (a.isInt() && b.isInt()) return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
  double x = a.asDouble(), y = b.asDouble();
  if (std::isnan(x) || std::isnan(y)) {
    unordered = true;
    return 0;
  }
  return x < y ? -1 : (x > y ? 1 : 0);
}

TovikValue divide(ExprBinaryOp op, const TovikValue& a, const TovikValue& b,
                  const TovikReporter* reporter) {
  // Both operands come from toNum, so they are numbers; -0.0 == 0 holds, so negative zero is
  // caught too.
  if ((b.isInt() && b.asInt() == 0) || (b.isReal() && b.asReal() == 0)) {
    if (reporter && *reporter) (*reporter)("division by zero — read as 0");
    return std::int64_t{0};
  }
  switch (op) {
    case ExprBinaryOp::div:
      return finiteOrZero(a.asDouble() / b.asDouble());
    case ExprBinaryOp::intDiv: {
      if (a.isInt() && b.isInt()) {
        // The minimum divided by -1 has no 64-bit result and is undefined in C++; the wrapping
        // negation returns the minimum.
        if (b.asInt() == -1) return wrapSub(0, a.asInt());
        return a.asInt() / b.asInt();
      }
      double q = a.asDouble() / b.asDouble();
      if (!std::isfinite(q)) return std::int64_t{0};
      return tovikTruncateToInt(q);
    }
    default: {  // mod
      if (a.isInt() && b.isInt()) {
        std::int64_t d = b.asInt();
        // Dividing by -1 leaves no remainder, and computing the minimum % -1 would be undefined.
        if (d == -1) return std::int64_t{0};
        std::int64_t r = a.asInt() % d;
        // Lifts a negative remainder into 0 to |d| - 1: -7 % -3 is -1, and -1 - (-3) is 2.
        // Subtracting d avoids negating it, which would overflow for the minimum.
        if (r < 0) r = d < 0 ? r - d : r + d;
        return r;
      }
      double d = b.asDouble();
      double r = std::fmod(a.asDouble(), d);
      if (r < 0) r += std::fabs(d);
      return finiteOrZero(r);
    }
  }
}

}  // namespace

TovikValue TovikArithmetic::binary(ExprBinaryOp op, const TovikValue& left, const TovikValue& right,
                                   const TovikReporter* reporter) {
  switch (op) {
    case ExprBinaryOp::add:
      if (left.isText() || right.isText()) {
        std::string out;
        if (!left.isNone()) appendTovikTextForm(out, left);
        if (!right.isNone()) appendTovikTextForm(out, right);
        ensureTovikTextFits(out.size(), "text sum");
        return out;
      }
      [[fallthrough]];
    case ExprBinaryOp::sub:
    case ExprBinaryOp::mul: {
      // Separate statements fix the order of reports, left operand first.
      TovikValue a = toNum(left, reporter);
      TovikValue b = toNum(right, reporter);
      if (a.isInt() && b.isInt()) {
        if (op == ExprBinaryOp::add) return wrapAdd(a.asInt(), b.asInt());
        if (op == ExprBinaryOp::sub) return wrapSub(a.asInt(), b.asInt());
        return wrapMul(a.asInt(), b.asInt());
      }
      double x = a.asDouble(), y = b.asDouble();
      if (op == ExprBinaryOp::add) return x + y;
      if (op == ExprBinaryOp::sub) return x - y;
      return x * y;
    }
    case ExprBinaryOp::div:
    case ExprBinaryOp::intDiv:
    case ExprBinaryOp::mod: {
      TovikValue a = toNum(left, reporter);
      TovikValue b = toNum(right, reporter);
      return divide(op, a, b, reporter);
    }
    case ExprBinaryOp::eq:
      // No coercion here: "1" and 1 are unequal, though both <= and >= hold between them.
      return left == right;
    case ExprBinaryOp::neq:
      return !(left == right);
    case ExprBinaryOp::lt:
    case ExprBinaryOp::lte:
    case ExprBinaryOp::gt:
    case ExprBinaryOp::gte: {
      TovikValue a = toNum(left, reporter);
      TovikValue b = toNum(right, reporter);
      bool unordered = false;
      int c = compareNumbers(a, b, unordered);
      if (unordered) return false;
      if (op == ExprBinaryOp::lt) return c < 0;
      if (op == ExprBinaryOp::lte) return c <= 0;
      if (op == ExprBinaryOp::gt) return c > 0;
      return c >= 0;
    }
    case ExprBinaryOp::logicalAnd:
      return truthy(left) && truthy(right);
    case ExprBinaryOp::logicalOr:
      return truthy(left) || truthy(right);
    case ExprBinaryOp::ifNull:
      // Only a missing left operand gives way; 0, false and "" are kept.
      return left.isNone() ? right : left;
    case ExprBinaryOp::bitAnd:
    case ExprBinaryOp::bitOr: {
      TovikValue a = toNum(left, reporter);
      TovikValue b = toNum(right, reporter);
      std::int64_t x = a.isInt() ? a.asInt() : tovikTruncateToInt(a.asReal());
      std::int64_t y = b.isInt() ? b.asInt() : tovikTruncateToInt(b.asReal());
      return op == ExprBinaryOp::bitAnd ? (x & y) : (x | y);
    }
  }
  return {};
}

}  // namespace tovik::language
