/*
 * Runs date built-ins as expression text and compares the shown result and any degrade report with
 * fixed strings. The fixture registers the functions through its base class, then sets the local
 * zone to UTC; tests that need another zone replace it after that. Zone and clock are set through
 * free functions, not through the evaluation scope, so they would outlive a test if TearDown did
 * not clear them. Dates enter as milliseconds since the epoch or as ISO-8601 text, and text
 * without an offset is read in the current local zone.
 */
#include <gtest/gtest.h>

#include "language/functions/tovik_local_time.h"
#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

class DateFunctionsTest : public testing::FunctionsTest {
 protected:
  // The base SetUp comes first because it registers the functions and hooks up the report
  // collector. A test body runs after this, so it may call useZone again to replace UTC.
  void SetUp() override {
    FunctionsTest::SetUp();
    useZone("UTC");
  }
  void TearDown() override {
    setTovikLocalTimeZone(nullptr);
    setTovikDateClock(nullptr);
    FunctionsTest::TearDown();
  }
  // ASSERT_TRUE leaves only this helper when the zone cannot be made, so the calling test goes on
  // with the zone set before.
  void useZone(const char* id) {
    auto zone = makeTovikTimeZone(id);
    ASSERT_TRUE(zone) << id;
    setTovikLocalTimeZone(zone);
  }
  std::int64_t ms(const std::string& source) { return evaluateExpression(scope, source).asInt(); }
};

TEST_F(DateFunctionsTest, KeysParsingAndFields) {
  // Case holds raw char pointers; the std::to_string temporary below lives until the whole check
  // call ends, which is long enough. That row shows day overflow: February 2026 has 28 days, so
  // the 30th rolls over to 2 March. In the same way hour 24 on 27 July gives midnight of the 28th,
  // while an offset on a date without a time gives null. The pattern "yyy" is read as "yy" plus a
  // literal y, hence "70y".
  check({
      {"dateKey(0)", "\"1970-01-01\"", nullptr},
      {"dateKey(\"2026-07-27T10:00:00\")", "\"2026-07-27\"", nullptr},
      {"dateKey(null)", "\"\"", nullptr},
      {"dateKey(\"soon\")", "\"\"",
       "dateKey: argument 1 is not a date (\"soon\") — ms since epoch or an ISO-8601 string"},
      {"dateKey(true)", "\"\"", "dateKey: argument 1 is not a date (bool) — ms since epoch or an ISO-8601 string"},
      {"dateKey(0 - 86400000 * 365)", "\"1969-01-01\"", nullptr},
      {"parseDate(\"2026-07-27\")", "1785110400000", nullptr},
      {"parseDate(\" 2026-07-27 \")", "1785110400000", nullptr},
      {"parseDate(\"20260727\")", "1785110400000", nullptr},
      {"parseDate(\"2026-02-30\")", std::to_string(1772409600000).c_str(), nullptr},
      {"parseDate(\"27.07.2026\")", "null", nullptr},
      {"parseDate(1785110400000)", "null", nullptr},
      {"parseDate(\"2026-07-27T10:00:00Z\") == parseDate(\"2026-07-27T12:00:00+02:00\")", "true", nullptr},
      {"parseDate(\"2026-07-27 10:00:00.1239 +0000\")", "1785146400123", nullptr},
      {"parseDate(\"2026-07-27T24\")", "1785196800000", nullptr},
      {"parseDate(\"2026-07-27Z\")", "null", nullptr},
      {"parseDate(\"-271821-04-19\")", "null", nullptr},
      {"weekday(0)", "4", nullptr},
      {"weekday(\"x\")", "0", nullptr},
      {"formatDate(0, \"yyyy-MM-dd HH:mm:ss\")", "\"1970-01-01 00:00:00\"", nullptr},
      {"formatDate(0, \"d.M.yy\")", "\"1.1.70\"", nullptr},
      {"formatDate(0, \"yyy\")", "\"70y\"", nullptr},
      {"formatDate(\"2026-07-27T10:05\", \"dd.MM.yyyy HH:mm\")", "\"27.07.2026 10:05\"", nullptr},
      {"formatDate(0, 5)", "\"\"", "formatDate: the pattern must be text, got int — returned nothing"},
  });
  // Evaluated directly, since check would also demand a report text for this row.
  EXPECT_TRUE(evaluateExpression(scope, "dateKey(9000000000000000)").isNone());  // outside the range: a failure
}

// Day counts are cut to whole days, so 1.9 adds one, and addDays drops the milliseconds of its
// start. daysBetween compares calendar dates, not elapsed time: two minutes across midnight count
// as 1, twenty hours within one day as 0. Weeks start on Monday, so Sunday 2 August 2026 belongs
// to the week of 27 July.
TEST_F(DateFunctionsTest, CalendarArithmetic) {
  check({
      {"addDays(\"2026-01-31\", 1) == parseDate(\"2026-02-01\")", "true", nullptr},
      {"addDays(parseDate(\"2026-01-31T10:00:00.500\"), 1.9) == parseDate(\"2026-02-01T10:00\")", "true", nullptr},
      {"addDays(0, \"1\")", "null", nullptr},
      {"daysBetween(\"2026-07-27\", \"2026-07-27T20:00\")", "0", nullptr},
      {"daysBetween(\"2026-07-27T23:59:00\", \"2026-07-28T00:01:00\")", "1", nullptr},
      {"daysBetween(\"2026-07-28T00:01:00\", \"2026-07-27T23:59:00\")", "-1", nullptr},
      {"daysBetween(\"x\", 0)", "0", "daysBetween: argument 1 is not a date (\"x\") — ms since epoch or an ISO-8601 string"},
      {"startOfWeek(\"2026-08-02T15:00\") == parseDate(\"2026-07-27\")", "true", nullptr},
      {"startOfWeek(\"2026-07-27T15:00\") == parseDate(\"2026-07-27\")", "true", nullptr},
      {"startOfMonth(\"2026-07-27T15:00\") == parseDate(\"2026-07-01\")", "true", nullptr},
      {"startOfDay(\"2026-07-27T15:00\") == parseDate(\"2026-07-27\")", "true", nullptr},
      {"startOfDay(null)", "null", nullptr},
  });
  // The fixed clock stands at 2026-07-27T10:00:00.123Z. now returns it unchanged, while today goes
  // back to local midnight, 36,000,123 ms earlier.
  setTovikDateClock([] { return std::int64_t{1785146400123}; });
  EXPECT_EQ(run("now()"), "1785146400123");
  EXPECT_EQ(run("today()"), "1785110400000");
}

TEST_F(DateFunctionsTest, DaylightSavingChanges) {
  useZone("Europe/Berlin");  // summer time begins 2026-03-29 at 02:00
  std::int64_t before = ms("parseDate(\"2026-03-28T10:00\")");
  std::int64_t after = ms("addDays(parseDate(\"2026-03-28T10:00\"), 1)");
  // The night skips one hour, so 10:00 to 10:00 is 23 hours. Adding a fixed 86,400,000 ms would
  // land on 11:00.
  EXPECT_EQ(after - before, 23 * 3600000);  // the wall-clock time stays
  EXPECT_EQ(run("formatDate(addDays(parseDate(\"2026-03-28T10:00\"), 1), \"HH:mm\")"), "\"10:00\"");
  // Only 47 hours pass between these two noons, so dividing elapsed time by 24 hours and cutting
  // would give 1.
  EXPECT_EQ(run("daysBetween(\"2026-03-28T12:00\", \"2026-03-30T12:00\")"), "2");
  EXPECT_EQ(run("daysBetween(\"2026-10-24\", \"2026-10-26\")"), "2");
  // Text without an offset takes the zone's offset, here UTC+2 in July, so noon local equals
  // 10:00Z.
  EXPECT_EQ(run("parseDate(\"2026-07-27T12:00:00\") == parseDate(\"2026-07-27T10:00:00Z\")"), "true");
  // 23:30Z on the 26th is already 01:30 on the 27th in Berlin, and the key follows the local date.
  EXPECT_EQ(run("dateKey(parseDate(\"2026-07-26T23:30:00Z\"))"), "\"2026-07-27\"");
}

// A zone that moves from UTC to UTC+1 on Wednesday 2026-07-29 at 02:00 local time.
class MidweekChangeZone : public TovikTimeZone {
 public:
  static constexpr std::int64_t kChangeUtc = 1785290400000;  // 2026-07-29T02:00:00Z
  std::int64_t offsetAtUtc(std::int64_t utcMs) const override { return utcMs >= kChangeUtc ? 3600000 : 0; }
  // The argument is a wall-clock time counted as if it were UTC. The switch therefore sits at
  // 03:00 on that scale, and a skipped time such as 02:30 still gets offset 0.
  std::int64_t offsetAtLocal(std::int64_t localMs) const override { return localMs >= kChangeUtc + 3600000 ? 3600000 : 0; }
};

TEST_F(DateFunctionsTest, StartOfWeekUsesFixedLengthDays) {
  // Replaces the UTC zone from SetUp. Thursday 30 July starts at 2026-07-29T23:00Z; going back to
  // Monday takes off three days of 24 hours, which gives 2026-07-26T23:00Z. The offset there is 0,
  // so it shows as Sunday 23:00 and not as Monday midnight.
  setTovikLocalTimeZone(std::make_shared<MidweekChangeZone>());
  // Thursday's midnight is at UTC+1; six fixed days back the zone is UTC again.
  EXPECT_EQ(run("formatDate(startOfWeek(\"2026-07-30T12:00\"), \"yyyy-MM-dd HH:mm\")"), "\"2026-07-26 23:00\"");
  // Tuesday and Monday both lie before the change, so the result is a true midnight.
  EXPECT_EQ(run("formatDate(startOfWeek(\"2026-07-28T12:00\"), \"yyyy-MM-dd HH:mm\")"), "\"2026-07-27 00:00\"");
  // These midnights are 47 hours apart, yet the dates differ by two.
  EXPECT_EQ(run("daysBetween(\"2026-07-28\", \"2026-07-30\")"), "2");
}

TEST_F(DateFunctionsTest, SeriesBucketsRecordsByDay) {
  auto row = [](const char* at, std::int64_t volume) {
    auto map = std::make_shared<TovikMap>();
    map->set("at", at);
    map->set("volume", volume);
    return TovikValue(map);
  };
  // series makes one bucket per day with both end days included. From the 24th to the 27th that is
  // four buckets: nothing, 2, nothing, and 3 + 4 = 7.
  scope.values["rows"] = TovikValue::list({row("2026-07-25T08:00", 2), row("2026-07-27T09:00", 3),
                                           row("2026-07-27T18:00", 4)});
  const char* keyFn = "(r){dateKey(r['at'])}";
  const char* valueFn = "(rs){sumBy(rs, (x){x['volume'] ?? 0})}";
  EXPECT_EQ(run(std::string("series(rows, \"2026-07-24\", \"2026-07-27\", ") + keyFn + ", " + valueFn + ")"),
            "[0, 2, 0, 7]");
  EXPECT_EQ(run(std::string("series(rows, \"2026-07-27\", \"2026-07-27\", ") + keyFn + ", " + valueFn + ")"), "[7]");
  // A start after the end gives an empty list. The two checks below show a value function that
  // returns text counting as 0, and arguments that are not functions giving an empty list.
  EXPECT_EQ(run(std::string("series(rows, \"2026-07-28\", \"2026-07-27\", ") + keyFn + ", " + valueFn + ")"), "[]");
  EXPECT_EQ(run(std::string("series(rows, \"2026-07-27\", \"2026-07-27\", ") + keyFn + ", (rs){\"x\"})"), "[0]");
  EXPECT_EQ(run("series(rows, 0, 0, 1, 2)"), "[]");
  // Earlier evaluations in this test may have added reports, and the last check compares the whole
  // list.
  reports.clear();
  // Both ends count, so the range covers 2001 days and exceeds the limit of 1100.
  TovikValue long_ = evaluateExpression(scope, std::string("series(rows, \"2020-01-01\", addDays(\"2020-01-01\", 2000), ") +
                                                   keyFn + ", " + valueFn + ")");
  EXPECT_EQ(long_.asList()->items.size(), 1100u);
  EXPECT_EQ(reports, std::vector<std::string>{"series: the range is longer than 1100 days — the tail was cut off"});
}

}  // namespace
}  // namespace tovik::language
