/*
 * Checks number printing, fixed decimals and JSON string escapes against node, which serves as the
 * reference. Each test fills a table of inputs, hands the whole table to one node process as JSON
 * and compares the returned array with the C++ results index by index, so both sides must keep the
 * order. Doubles cross as bit patterns and strings as UTF-16 units, so the transport cannot alter
 * an input. The random generators have constant seeds, and without node each test is skipped
 * rather than failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "base/json/json.h"
#include "base/text/utf8.h"
#include "language/tests/values_node_runner.h"
#include "language/values/js_to_fixed.h"
#include "language/values/tovik_json.h"
#include "language/values/tovik_value.h"

namespace tovik::language {
namespace {

using testing::nodeAvailable;
using testing::runNode;

// Gives 16 hex digits, highest first and padded with zeros, as fromBits reads them: 1.0 becomes
// 3ff0000000000000. The 17th char holds the terminator, and memcpy reads the bits without breaking
// the aliasing rules.
std::string bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
  return buffer;
}

// Doubles given as bit patterns, so the table itself carries no number printing.
const char* kFromBits =
    "const fromBits = (hex) => { const v = new DataView(new ArrayBuffer(8));"
    " v.setBigUint64(0, BigInt('0x' + hex)); return v.getFloat64(0); };"
    "const table = JSON.parse(require('fs').readFileSync(0, 'utf8'));";

std::vector<double> sampleDoubles() {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 12.0, 1e21, 1e20, 123456789012345680000.0,
                                1e-6, 1e-7, 1.5e-7, 5e-324, 1.7976931348623157e308, 0.1 + 0.2, 100.0, 1234.5678,
                                -2.5e-10, 4.35, 9007199254740993.0, 2.0 / 3.0, std::nan(""), INFINITY, -INFINITY};
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 1500; ++i) {
    // Random bit patterns spread over the whole exponent range and may also give NaN or infinity.
    std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    values.push_back(d);
  }
  // Everyday magnitudes, which random bits seldom hit, then values with at most two decimals, such
  // as 1234.56.
  std::uniform_real_distribution<double> moderate(-1e6, 1e6);
  for (int i = 0; i < 1000; ++i) values.push_back(moderate(random));
  for (int i = 0; i < 200; ++i) values.push_back(std::round(moderate(random)) / 100.0);
  return values;
}

TEST(NodeDifferentialTest, NumberTextFormsAgreeWithJavaScript) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  auto values = sampleDoubles();
  base::Json table = base::Json::array();
  for (double v : values) table.push_back(bitsOf(v));
  auto output = runNode(std::string(kFromBits) + "console.log(JSON.stringify(table.map(h => String(fromBits(h)))));",
                        table.dump());
  ASSERT_TRUE(output);
  base::Json expected = base::parseJson(*output);
  // Checked before the loop, since a shorter answer would put expected[i] out of range.
  ASSERT_EQ(expected.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string js = expected[i].get<std::string>();
    EXPECT_EQ(jsNumberToString(values[i]), js) << bitsOf(values[i]);
    // Deliberate difference: the language's text form writes whole reals below 1e21 with ".0".
    bool whole = std::isfinite(values[i]) && values[i] == std::trunc(values[i]) && std::fabs(values[i]) < 1e21;
    // For 12.0 JavaScript gives "12" and the language "12.0"; for -0.0 they give "0" and "0.0".
    EXPECT_EQ(tovikRealToText(values[i]), whole ? js + ".0" : js) << bitsOf(values[i]);
  }
}

TEST(NodeDifferentialTest, ToFixedAgreesWithJavaScript) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  std::vector<std::pair<double, int>> rows = {{1.005, 2}, {2.5, 0},  {-2.5, 0},   {0.125, 2},  {1.45, 1},
                                              {8.345, 2}, {1e21, 3}, {-0.0, 2},   {-0.0001, 2}, {999.995, 2},
                                              {0.5, 0},   {1.5, 0},  {123.456, 20}, {5e-324, 20}, {std::nan(""), 2}};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> span(-1e7, 1e7);
  std::uniform_int_distribution<int> digits(0, 20);
  // The divisor runs from 1 to 10^7, since the remainder by 8 is at most 7, and the decimals stay
  // in the 0 to 20 that jsToFixed accepts.
  for (int i = 0; i < 1500; ++i) rows.emplace_back(span(random) / std::pow(10.0, digits(random) % 8), digits(random));
  // Lands near a tie at the third decimal, such as 1.2345, where the exact stored value decides
  // the direction.
  for (int i = 0; i < 300; ++i) rows.emplace_back(std::round(span(random)) / 1000.0 + 0.0005, 3);
  base::Json table = base::Json::array();
  for (auto& [v, d] : rows) table.push_back(base::Json::array({bitsOf(v), d}));
  auto output = runNode(std::string(kFromBits) +
                            "console.log(JSON.stringify(table.map(([h, d]) => fromBits(h).toFixed(d))));",
                        table.dump());
  ASSERT_TRUE(output);
  base::Json expected = base::parseJson(*output);
  ASSERT_EQ(expected.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(jsToFixed(rows[i].first, rows[i].second), expected[i].get<std::string>())
        << bitsOf(rows[i].first) << " " << rows[i].second;
}

TEST(NodeDifferentialTest, JsonEncodeEscapesStringsLikeJavaScript) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  // Texts as UTF-16 units, so lone surrogates travel too.
  std::vector<std::u16string> texts = {u"plain", u"quote\" and \\ slash /", u"\b\t\n\f\r", u"\u0001\u001f\u007f",
                                       u"ünïcödé 🙂", u"\u2028\u2029", u"\xd800", u"a\xdc00z", u"\xdbff\xdfff",
                                       u"<script>", u"\u00a0\ufeff"};
  std::mt19937 random(3);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  std::uniform_int_distribution<int> small(0, 0x3F);
  for (int i = 0; i < 300; ++i) {
    std::u16string t;
    // Even positions draw from 0 to 0x3F, which holds control characters and the quote; odd
    // positions draw from all units. A surrogate drawn there has small neighbours, so it is always
    // unpaired; the paired case comes from the fixed texts.
    for (int k = 0; k < 12; ++k) t += static_cast<char16_t>(k % 2 ? unit(random) : small(random));
    texts.push_back(t);
  }
  base::Json table = base::Json::array();
  for (const auto& t : texts) {
    base::Json units = base::Json::array();
    for (char16_t u : t) units.push_back(static_cast<int>(u));
    table.push_back(units);
  }
  // The inner stringify makes the text under test; the outer one only carries the array back, and
  // parseJson removes it again.
  auto output = runNode("const table = JSON.parse(require('fs').readFileSync(0, 'utf8'));"
                        "console.log(JSON.stringify(table.map(u => JSON.stringify(String.fromCharCode(...u)))));",
                        table.dump());
  ASSERT_TRUE(output);
  base::Json expected = base::parseJson(*output);
  ASSERT_EQ(expected.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto encoded = tovikJsonEncode(base::fromUtf16(texts[i]));
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.value.asText(), expected[i].get<std::string>()) << i;
  }
}

}  // namespace
}  // namespace tovik::language
