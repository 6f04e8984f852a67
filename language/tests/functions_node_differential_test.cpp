/*
 * Compares the C++ functions with the same computation done in JavaScript by node. Each test
 * builds a table of inputs, sends it to a script as JSON on standard input, parses the JSON the
 * script prints, and compares results index by index. Pseudo-random inputs come from generators
 * with fixed seeds. The tests skip themselves where node is not installed.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "base/json/json.h"
#include "language/functions/text_functions.h"
#include "language/functions/tovik_local_time.h"
#include "language/tests/functions_test_support.h"
#include "language/tests/values_node_runner.h"

namespace tovik::language {
namespace {

using testing::nodeAvailable;
using testing::runNode;

// File descriptor 0 is standard input. Each script begins with this line and then uses `table`.
const char* kReadTable = "const table = JSON.parse(require('fs').readFileSync(0, 'utf8'));";

using FunctionsNodeDifferentialTest = testing::FunctionsTest;

TEST_F(FunctionsNodeDifferentialTest, RandMatchesTheBrowsersIntegerHash) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  // The fixed seeds cover fractions, negatives, both sides of 2^32 and the largest integers a
  // double holds without gaps, plus or minus 2^53 - 1.
  std::vector<double> seeds = {0, 0.99, 1, 2.3, 2.9, -1, -0.5, -2.5, 4294967295.0, 4294967296.0, 4294967297.0,
                               -4294967297.0, 123456789.75, 9007199254740991.0, -9007199254740991.0};
  std::mt19937_64 random(11);
  std::uniform_int_distribution<std::int64_t> span(-(1LL << 52), 1LL << 52);
  // Integers up to 2^52 convert to double exactly. Dividing every third one by 7 adds seeds with
  // fractions, which exercise the flooring of negative and positive values.
  for (int i = 0; i < 1000; ++i) seeds.push_back(static_cast<double>(span(random)) / (i % 3 == 0 ? 7.0 : 1.0));
  // The script floors the seed and keeps its low 32 bits as a signed number: 4294967297 becomes 1
  // and -0.5 becomes -1. Math.imul wraps at 32 bits, where a plain JavaScript product would lose
  // low bits above 2^53. The final unsigned shift and division put the result in the range from 0
  // up to, but not including, 1.
  base::Json table = seeds;
  // The browser's form: 32-bit products through Math.imul.
  auto output = runNode(std::string(kReadTable) +
                            "const rand = (seed) => { let h = Number(BigInt.asIntN(32, BigInt(Math.floor(seed))));"
                            " h = (Math.imul(h, 374761393) + 668265263) | 0; h ^= h >>> 13;"
                            " h = Math.imul(h, 1274126177); h ^= h >>> 16; return (h >>> 0) / 4294967296; };"
                            "console.log(JSON.stringify(table.map(s => String(rand(s)))));",
                        table.dump());
  ASSERT_TRUE(output);
  base::Json expected = base::parseJson(*output);
  ASSERT_EQ(expected.size(), seeds.size());
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    // Passing the seed through the scope keeps its exact double value, with no number literal to
    // write and parse.
    scope.values["s"] = seeds[i];
    TovikValue ours = evaluateExpression(scope, "rand(s)");
    ASSERT_TRUE(ours.isReal());
    // Both sides use JavaScript's number text, which has enough digits to tell any two doubles
    // apart, so equal strings mean equal results.
    EXPECT_EQ(jsNumberToString(ours.asReal()), expected[i].get<std::string>()) << seeds[i];
  }
}

TEST_F(FunctionsNodeDifferentialTest, SlugifyMatchesTheWebPagesScript) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  // Several texts change under lower-casing in unusual ways. "İ" becomes an i followed by a
  // combining dot; the dot is not in a-z0-9, so the script gives "i-stanbul". "Ъ Ь ъ ь" maps to
  // bare spaces, which turn into one hyphen that is then trimmed, leaving an empty slug.
  std::vector<std::string> texts = {"Привет, Мир!", "Щука & ёж", "  Hello  World ", "Café", "Ёлка 2024", "---",
                                    "Їжак і Ґанок", "ЎЗБЕК", "Ъ Ь ъ ь", "İstanbul", "ǅemal", "Straße", "ΣΊΣΥΦΟΣ",
                                    "mixed_UPPER-lower 42", "🙂 emoji 🙂", "tab\there", "a\u00a0b", "ÀÉÎÕÜ",
                                    "дом №5", "x--y__z", ""};
  base::Json table = texts;
  // The order matters: lower-case first, since the map has only small letters, then transliterate,
  // then turn each run of other characters into one hyphen, then trim the ends. The loop goes by
  // UTF-16 unit, so the halves of an emoji miss the map and fall into such a run.
  auto output = runNode(
      std::string(kReadTable) +
          "const map = {'а':'a','б':'b','в':'v','г':'g','д':'d','е':'e','ё':'e','ж':'zh','з':'z','и':'i','й':'y',"
          "'к':'k','л':'l','м':'m','н':'n','о':'o','п':'p','р':'r','с':'s','т':'t','у':'u','ф':'f','х':'h',"
          "'ц':'ts','ч':'ch','ш':'sh','щ':'sch','ъ':'','ы':'y','ь':'','э':'e','ю':'yu','я':'ya','і':'i','ї':'yi',"
          "'є':'ye','ґ':'g','ў':'u'};"
          "const slug = (s) => { const lower = s.toLowerCase(); let out = '';"
          " for (let i = 0; i < lower.length; i++) { const c = lower[i]; out += (c in map) ? map[c] : c; }"
          " return out.replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, ''); };"
          "console.log(JSON.stringify(table.map(slug)));",
      table.dump());
  ASSERT_TRUE(output);
  base::Json expected = base::parseJson(*output);
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(tovikSlugify(texts[i]), expected[i].get<std::string>()) << texts[i];
}

TEST_F(FunctionsNodeDifferentialTest, DateFieldsAgreeUnderAFixedTimeZone) {
  if (!nodeAvailable()) GTEST_SKIP() << "node is not installed";
  // Kolkata has a half-hour offset, and Lord Howe shifts its clock by only thirty minutes, so code
  // that assumes whole hours would fail here.
  for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"}) {
    auto timeZone = makeTovikTimeZone(zone);
    ASSERT_TRUE(timeZone) << zone;
    setTovikLocalTimeZone(timeZone);
    // 1774746000000 is 2026-03-29T01:00Z, the moment Berlin enters summer time. -1 lies just
    // before the epoch, where division that rounds toward zero would give the wrong day.
    std::vector<std::int64_t> stamps = {0, 1785110400000, 1774746000000, 1774749600000, 1792371600000,
                                        1792375200000, -1, 31536000000};
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::int64_t> span(31536000000, 2100000000000);
    for (int i = 0; i < 400; ++i) stamps.push_back(span(random));
    // Local wall times, including ones skipped or repeated by a daylight-saving change.
    std::vector<std::array<int, 6>> walls = {{2026, 3, 29, 2, 30, 0}, {2026, 10, 25, 2, 30, 0},
                                             {2026, 3, 8, 2, 30, 0},  {2026, 11, 1, 1, 30, 0},
                                             {2026, 4, 5, 1, 45, 0},  {2026, 10, 4, 2, 15, 0},
                                             {2026, 13, 1, 0, 0, 0},  {2026, 2, 30, 24, 0, 0}};
    // Days stop at 28 so that a drawn date exists in every month. Overflow is left to the fixed
    // rows above: month 13 rolls into January 2027, and 30 February at hour 24 becomes 3 March.
    std::uniform_int_distribution<int> month(1, 12), day(1, 28), hour(0, 23), minute(0, 59), year(1975, 2035);
    for (int i = 0; i < 200; ++i) walls.push_back({year(random), month(random), day(random), hour(random), minute(random), 0});
    base::Json table = {{"stamps", stamps}, {"walls", walls}};
    // JavaScript months start at 0 and its Sunday is 0, so the script shifts months by one and
    // maps Sunday to 7 to match the C++ fields. TZ gives node the same zone as the one set above.
    auto output = runNode(std::string(kReadTable) +
                              "const fields = (t) => { const d = new Date(t); return [d.getFullYear(), d.getMonth() + 1,"
                              " d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds(), d.getDay() || 7]; };"
                              "const back = (w) => new Date(w[0], w[1] - 1, w[2], w[3], w[4], w[5]).getTime();"
                              "console.log(JSON.stringify({fields: table.stamps.map(fields), back: table.walls.map(back)}));",
                          table.dump(), {std::string("TZ=") + zone});
    ASSERT_TRUE(output) << zone;
    base::Json expected = base::parseJson(*output);
    for (std::size_t i = 0; i < stamps.size(); ++i) {
      TovikLocalFields f = tovikLocalFields(stamps[i]);
      std::vector<std::int64_t> ours = {f.year, f.month, f.day, f.hour, f.minute, f.second, f.weekday};
      EXPECT_EQ(ours, expected["fields"][i].get<std::vector<std::int64_t>>()) << zone << " " << stamps[i];
    }
    // For a skipped time JavaScript uses the offset from before the change: 02:30 in Berlin on 29
    // March becomes 01:30Z, shown as 03:30. For a repeated time it takes the earlier moment, so
    // 02:30 on 25 October is 00:30Z.
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const auto& w = walls[i];
      EXPECT_EQ(tovikFromLocalFields(w[0], w[1], w[2], w[3], w[4], w[5], 0), expected["back"][i].get<std::int64_t>())
          << zone << " " << w[0] << "-" << w[1] << "-" << w[2] << " " << w[3] << ":" << w[4];
    }
  }
  // The shared fixture does not touch the zone, so the test clears it itself.
  setTovikLocalTimeZone(nullptr);
}

}  // namespace
}  // namespace tovik::language
