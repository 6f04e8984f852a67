/*
 * Pins down how language values compare, print, hash, convert, calculate and pass through JSON.
 * Each test builds its own values, so the order of tests does not matter. Two comparisons are in
 * use: EXPECT_EQ applies the language's equality, where 1 and 1.0 are equal, while identical()
 * also tells integer from real and so appears where the kind of a result counts. Arithmetic reads
 * its numeric operands through the coercions, so a change there can move results in both groups of
 * tests. Lists made to contain themselves are emptied before their test ends, since shared
 * ownership would otherwise keep them alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "language/values/js_to_fixed.h"
#include "language/values/tovik_arithmetic.h"
#include "language/values/tovik_coercion.h"
#include "language/values/tovik_json.h"

namespace tovik::language {
namespace {

// Each call makes a separate collection, so calling list({1}) twice gives two values that compare
// unequal.
TovikValue list(std::vector<TovikValue> items) { return TovikValue::list(std::move(items)); }

TEST(ValuesTest, EqualityIsNumericForNumbersAndIdentityForCollections) {
  EXPECT_EQ(TovikValue(1), TovikValue(1.0));
  EXPECT_NE(TovikValue("1"), TovikValue(1));
  EXPECT_NE(list({1}), list({1}));
  TovikValue same = list({1});
  EXPECT_EQ(same, same);
  EXPECT_EQ(TovikValue(), TovikValue());
  EXPECT_NE(TovikValue(), TovikValue(false));
  EXPECT_NE(TovikValue(std::nan("")), TovikValue(std::nan("")));
  EXPECT_EQ(TovikValue(TovikDuration{300}), TovikValue(TovikDuration{300}));
  TovikValueHash hash;
  // Equal values must hash alike: 7 and 7.0 are one map key, and different hashes would make a
  // lookup by the other kind miss.
  EXPECT_EQ(hash(TovikValue(7)), hash(TovikValue(7.0)));
  EXPECT_FALSE(TovikValue(1).identical(TovikValue(1.0)));
}

TEST(ValuesTest, TextFormsFollowTheBrowsersNumberPrinting) {
  struct Case {
    TovikValue value;
    const char* text;
  };
  // Whole reals keep a ".0", which sets them apart from integers, -0.0 loses its sign, and from
  // 1e21 the exponent form appears without ".0". Small values switch to an exponent between
  // 0.000001 and 1e-7.
  const Case cases[] = {
      {TovikValue(), "null"},
      {true, "true"},
      {-12, "-12"},
      {12.0, "12.0"},
      {0.5, "0.5"},
      {-0.0, "0.0"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {1e-7, "1e-7"},
      {0.000001, "0.000001"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::nan(""), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {list({1, "a", TovikValue()}), "[1, a, null]"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(tovikTextForm(c.value), c.text);
  auto map = std::make_shared<TovikMap>();
  map->set("k", 2.5);
  map->set(1, list({}));
  EXPECT_EQ(tovikTextForm(TovikValue(map)), "{k: 2.5, 1: []}");
}

TEST(ValuesTest, TextFormOfADeepOrCyclicListStopsAtTheDepthLimit) {
  auto cyclic = std::make_shared<TovikList>();
  // The list holds a shared pointer to itself, so printing would never end without a depth limit;
  // the level past the limit is written as an ellipsis in brackets.
  cyclic->items.push_back(TovikValue(cyclic));
  std::string text = tovikTextForm(TovikValue(cyclic));
  EXPECT_EQ(text.substr(0, 3), "[[[");
  EXPECT_NE(text.find("[…]"), std::string::npos);
  cyclic->items.clear();  // break the cycle
}

TEST(ValuesTest, MapsKeepInsertionOrderAndReplaceInPlace) {
  TovikMap map;
  for (int i = 0; i < 20; ++i) map.set(i, i * 10);
  map.set(3.0, "three");  // 3.0 is the key 3
  EXPECT_EQ(map.size(), 20u);
  EXPECT_EQ(map.entries()[3].second, TovikValue("three"));
  // Erasing closes the gap: key 1 moves to position 0, so a position is not a stable handle across
  // an erase.
  EXPECT_TRUE(map.erase(0));
  EXPECT_EQ(map.entries()[0].first, TovikValue(1));
  EXPECT_EQ(map.get(19), TovikValue(190));
  EXPECT_TRUE(map.get("19").isNone());
}

// Past the first table the index grows; copies share it until one adds or removes a key, so
// changing one, by construction or by assignment, leaves the other's keys where they were.
TEST(ValuesTest, LargeMapsAndTheirCopiesFindEveryKey) {
  TovikMap map;
  for (int i = 0; i < 1000; ++i) map.set("key" + std::to_string(i), i);
  for (int i = 0; i < 1000; ++i) map.set(i * 1.0, -i);
  TovikMap copy = map;
  EXPECT_TRUE(copy.erase("key0"));
  copy.set("added", true);
  EXPECT_EQ(map.size(), 2000u);
  EXPECT_EQ(copy.size(), 2000u);
  // Steps of 37 sample the range and land on both ends, as 27 * 37 = 999.
  for (int i = 0; i < 1000; i += 37) {
    EXPECT_EQ(map.get("key" + std::to_string(i)), TovikValue(i)) << i;
    EXPECT_EQ(map.get(i), TovikValue(-i)) << i;
    EXPECT_EQ(copy.get(i), TovikValue(-i)) << i;
  }
  EXPECT_TRUE(copy.get("key0").isNone());
  EXPECT_EQ(map.get("key0"), TovikValue(0));
  EXPECT_TRUE(map.get("added").isNone());
  EXPECT_EQ(copy.entries().back().first, TovikValue("added"));
  EXPECT_EQ(copy.get("key999"), TovikValue(999));
  TovikMap assigned;
  assigned = copy;
  assigned.set("later", 1);
  // valueAt takes a position, not a key: with "key0" gone, position 0 holds "key1" and its value
  // 1. Overwriting it in the assigned map must leave the 1 in copy untouched.
  assigned.valueAt(0) = "replaced";
  EXPECT_TRUE(copy.get("later").isNone());
  EXPECT_EQ(assigned.get("later"), TovikValue(1));
  EXPECT_EQ(assigned.get(copy.entries()[0].first), TovikValue("replaced"));
  EXPECT_EQ(copy.entries()[0].second, TovikValue(1));
}

TEST(CoercionTest, TableOfConversions) {
  EXPECT_TRUE(TovikCoercion::toNumOrNull(" 42 ").identical(TovikValue(42)));
  EXPECT_TRUE(TovikCoercion::toNumOrNull("NaN").isNone());
  // 1e400 is beyond the range of a double, and a result that is not finite counts as no number.
  EXPECT_TRUE(TovikCoercion::toNumOrNull("1e400").isNone());
  EXPECT_TRUE(TovikCoercion::toNumOrNull(true).identical(TovikValue(1)));
  EXPECT_TRUE(TovikCoercion::toNumOrNull("-0x1F").identical(TovikValue(-31)));
  EXPECT_TRUE(TovikCoercion::toNumOrNull(".5").identical(TovikValue(0.5)));
  EXPECT_TRUE(TovikCoercion::toNumOrNull("5.").identical(TovikValue(5.0)));
  EXPECT_TRUE(TovikCoercion::toNumOrNull("1e3").identical(TovikValue(1000.0)));
  // Too large for a 64-bit integer, whose maximum is about 9.22e18, so the value becomes a real.
  EXPECT_TRUE(TovikCoercion::toNumOrNull("99999999999999999999").identical(TovikValue(1e20)));
  // The whole text must be a number; the leading 12 of "12px" is not taken.
  for (const char* text : {"12px", "1,5", "", "-", ".", "0x", "1e"})
    EXPECT_TRUE(TovikCoercion::toNumOrNull(text).isNone()) << text;
  EXPECT_TRUE(TovikCoercion::toNumOrNull(std::numeric_limits<double>::infinity()).isNone());

  // Conversion to integer cuts toward zero, so -2.9 gives -2 where rounding down would give -3.
  EXPECT_TRUE(TovikCoercion::toIntOrNull("2.9").identical(TovikValue(2)));
  EXPECT_TRUE(TovikCoercion::toIntOrNull(-2.9).identical(TovikValue(-2)));
  EXPECT_TRUE(TovikCoercion::toDoubleOrNull(false).identical(TovikValue(0.0)));

  EXPECT_TRUE(TovikCoercion::toBoolOrNull(" TRUE ").identical(TovikValue(true)));
  EXPECT_TRUE(TovikCoercion::toBoolOrNull(2).isNone());
  EXPECT_TRUE(TovikCoercion::toBoolOrNull(1.0).identical(TovikValue(true)));
  EXPECT_TRUE(TovikCoercion::toBoolOrNull("yes").isNone());

  // Here a whole real drops its ".0", unlike tovikTextForm, which gives "3.0".
  EXPECT_EQ(TovikCoercion::toStringOrNull(3.0), TovikValue("3"));
  EXPECT_EQ(TovikCoercion::toStringOrNull(3.5), TovikValue("3.5"));
  EXPECT_EQ(TovikCoercion::toStringOrNull(false), TovikValue("false"));
  EXPECT_EQ(TovikCoercion::toStringOrNull(list({1, "a"})), TovikValue("[1,\"a\"]"));
  EXPECT_TRUE(TovikCoercion::toStringOrNull(TovikValue()).isNone());
}

// Collects reports in the order they are made. The reporter captures this, so an object must stay
// where it was built: a copy's reporter would still write to the original's messages.
struct Reports {
  std::vector<std::string> messages;
  TovikReporter reporter = [this](const std::string& m) { messages.push_back(m); };
};

TEST(ArithmeticTest, BinaryOperationsAndTheirReports) {
  Reports r;
  auto bin = [&](ExprBinaryOp op, TovikValue a, TovikValue b) {
    return TovikArithmetic::binary(op, a, b, &r.reporter);
  };
  using Op = ExprBinaryOp;
  // Beside a text a missing value adds nothing and is not reported, because the numeric reading is
  // never reached.
  EXPECT_EQ(bin(Op::add, "a", TovikValue()), TovikValue("a"));
  EXPECT_TRUE(r.messages.empty());
  EXPECT_TRUE(bin(Op::add, TovikValue(), TovikValue()).identical(TovikValue(0)));
  EXPECT_EQ(r.messages,
            (std::vector<std::string>{"a missing value — read as 0", "a missing value — read as 0"}));
  EXPECT_EQ(bin(Op::add, 1, "2"), TovikValue("12"));
  EXPECT_TRUE(bin(Op::add, 1, 2.5).identical(TovikValue(3.5)));
  EXPECT_TRUE(bin(Op::add, 1, true).identical(TovikValue(2)));
  EXPECT_TRUE(bin(Op::div, 7, 2).identical(TovikValue(3.5)));
  EXPECT_TRUE(bin(Op::div, 6, 2).identical(TovikValue(3.0)));
  EXPECT_TRUE(bin(Op::intDiv, -7, 2).identical(TovikValue(-3)));
  // The remainder is never negative: -7 % 3 is -1 in C++, and adding 3 gives 2.
  EXPECT_TRUE(bin(Op::mod, -7, 3).identical(TovikValue(2)));
  EXPECT_TRUE(bin(Op::mod, 7, -3).identical(TovikValue(1)));
  EXPECT_TRUE(bin(Op::mod, -7.5, 2).identical(TovikValue(0.5)));
  r.messages.clear();
  EXPECT_TRUE(bin(Op::div, 1, 0).identical(TovikValue(0)));
  EXPECT_EQ(r.messages, std::vector<std::string>{"division by zero — read as 0"});
  r.messages.clear();
  EXPECT_EQ(bin(Op::lt, "abc", 1), TovikValue(true));
  EXPECT_EQ(r.messages, std::vector<std::string>{"\"abc\" is not a number — read as 0"});
  EXPECT_EQ(bin(Op::gt, "10", "9"), TovikValue(true));
  // 3.9 is cut to 3, and 6 & 3 is 2.
  EXPECT_TRUE(bin(Op::bitAnd, 6, 3.9).identical(TovikValue(2)));
  EXPECT_TRUE(bin(Op::bitOr, 4, "1").identical(TovikValue(5)));
  EXPECT_EQ(bin(Op::ifNull, TovikValue(), 3), TovikValue(3));
  EXPECT_EQ(bin(Op::logicalOr, "", "x"), TovikValue(true));
  r.messages.clear();
  // Both operands are read before multiplying, left first, which fixes the order of the two
  // reports.
  bin(Op::mul, list({}), std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.messages, (std::vector<std::string>{"List is not a number — read as 0",
                                                  "Infinity is not a finite number — read as 0"}));
  // No reporter: nothing is reported, results are the same.
  EXPECT_TRUE(TovikArithmetic::binary(Op::div, 1, 0, nullptr).identical(TovikValue(0)));
}

TEST(ArithmeticTest, IntegerArithmeticWrapsWithoutUndefinedBehaviour) {
  using Op = ExprBinaryOp;
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_TRUE(TovikArithmetic::binary(Op::add, kMax, 1, nullptr).identical(TovikValue(kMin)));
  // Negating the minimum gives 2^63, which does not fit and wraps back to the minimum; the
  // quotient by -1 below must wrap the same way.
  EXPECT_TRUE(TovikArithmetic::binary(Op::mul, kMin, -1, nullptr).identical(TovikValue(kMin)));
  EXPECT_TRUE(TovikArithmetic::binary(Op::intDiv, kMin, -1, nullptr).identical(TovikValue(kMin)));
  EXPECT_TRUE(TovikArithmetic::binary(Op::mod, kMin, -1, nullptr).identical(TovikValue(0)));
  // The quotient, about 1e616, overflows to infinity and is read as 0.
  EXPECT_TRUE(TovikArithmetic::binary(Op::intDiv, 1e308, 1e-308, nullptr).identical(TovikValue(0)));
  EXPECT_TRUE(TovikArithmetic::binary(Op::sub, kMin, 1, nullptr).identical(TovikValue(kMax)));
}

TEST(ArithmeticTest, TruthinessAsWritten) {
  EXPECT_TRUE(TovikArithmetic::truthy("false"));
  EXPECT_FALSE(TovikArithmetic::truthy(""));
  EXPECT_FALSE(TovikArithmetic::truthy(list({1})));
  EXPECT_FALSE(TovikArithmetic::truthy(0.0));
  EXPECT_TRUE(TovikArithmetic::truthy(std::nan("")));
  EXPECT_FALSE(TovikArithmetic::truthy(TovikValue()));
  EXPECT_TRUE(TovikArithmetic::truthy(-1));
}

TEST(ToFixedTest, RoundsTheExactBinaryValueTiesAwayFromZero) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // 1.005 and 1.45 are stored slightly below the written decimal and round down, while 0.125 is
  // stored exactly, a true tie, and goes up. 999.995 carries through every 9 and gains a digit.
  // -0.0001 keeps its sign after rounding to zero, but -0.0 prints none.
  const Case cases[] = {
      {3.14159, 2, "3.14"},    {2.5, 0, "3"},      {-2.5, 0, "-3"},       {5, 2, "5.00"},
      {1.005, 2, "1.00"},      {0.125, 2, "0.13"}, {-0.0001, 2, "-0.00"}, {-0.0, 1, "0.0"},
      {999.995, 2, "1000.00"}, {1e21, 2, "1e+21"}, {0.5, 0, "1"},         {1.45, 1, "1.4"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsToFixed(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(jsToFixed(std::nan(""), 2), "NaN");
}

TEST(JsonTest, EncodesCompactlyAndRefusesWhatHasNoJsonForm) {
  auto map = std::make_shared<TovikMap>();
  map->set("a", 1);
  map->set("b", list({true, TovikValue(), 2.0, "q\"\\\n\x01"}));
  auto encoded = tovikJsonEncode(TovikValue(map));
  ASSERT_TRUE(encoded.ok);
  EXPECT_EQ(encoded.value, TovikValue("{\"a\":1,\"b\":[true,null,2.0,\"q\\\"\\\\\\n\\u0001\"]}"));
  auto numericKey = std::make_shared<TovikMap>();
  numericKey->set(1, 2);
  EXPECT_FALSE(tovikJsonEncode(TovikValue(numericKey)).ok);
  EXPECT_FALSE(tovikJsonEncode(std::nan("")).ok);
  auto cyclic = std::make_shared<TovikList>();
  cyclic->items.push_back(TovikValue(cyclic));
  EXPECT_FALSE(tovikJsonEncode(TovikValue(cyclic)).ok);
  cyclic->items.clear();
  // A lone surrogate (WTF-8) is escaped.
  EXPECT_EQ(tovikJsonEncode(std::string("\xED\xA0\x80")).value, TovikValue("\"\\ud800\""));
}

TEST(JsonTest, DecodesStrictJsonWithIntegersAndDepthLimit) {
  // The name b comes twice: it keeps its first position but takes the last value, 3.
  auto decoded = tovikJsonDecode(" [1, 2.5, \"x\", {\"b\": 1, \"a\": 2, \"b\": 3}] ");
  ASSERT_TRUE(decoded.ok);
  const auto& items = decoded.value.asList()->items;
  EXPECT_TRUE(items[0].identical(TovikValue(1)));
  EXPECT_TRUE(items[1].identical(TovikValue(2.5)));
  const auto& object = *items[3].asMap();
  EXPECT_EQ(object.entries()[0].first, TovikValue("b"));
  EXPECT_EQ(object.entries()[0].second, TovikValue(3));
  for (const char* bad : {"{a:1}", "[1,]", "'x'", "NaN", "// c\n1", "", "[1] 2"})
    EXPECT_FALSE(tovikJsonDecode(bad).ok) << bad;
  // 100000 levels are refused while 500 pass, so the limit lies between; a recursive reader
  // without one could exhaust the stack.
  EXPECT_FALSE(tovikJsonDecode(std::string(100000, '[') + std::string(100000, ']')).ok);
  EXPECT_TRUE(tovikJsonDecode(std::string(500, '[') + std::string(500, ']')).ok);
}

}  // namespace
}  // namespace tovik::language
