/*
 * Replaces relative date texts in fixture data with epoch milliseconds, counted from a time the
 * caller passes in. A record is rebuilt map by map and list by list, and its leaves go through one
 * conversion that hands back the original value whenever the text is not a date it can work out.
 * Day words, days and weeks land on local midnight; "now" and hours keep the time of day.
 */
#include "render/components/records/tovik_record_fixtures.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <optional>
#include <string_view>

#include "base/regex/js_regex.h"

namespace tovik::render {
namespace {

using language::TovikValue;

std::string_view fixtureTrimmed(std::string_view text) {
  const char* blanks = " \t\n\r\f\v";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Local midnight of the calendar day `days` after now's day; none outside the calendar.
std::optional<std::int64_t> localMidnight(std::int64_t nowMs, std::int64_t days) {
  // Division truncates towards zero, so a negative remainder takes one second more: -1500 ms gives
  // -1 and then -2, the second that contains that instant.
  std::time_t seconds = static_cast<std::time_t>(nowMs / 1000 - (nowMs % 1000 < 0 ? 1 : 0));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::nullopt;
  // The bound keeps the cast to int and the addition to the day of the month within range.
  if (days > 1'000'000'000 || days < -1'000'000'000) return std::nullopt;
  // mktime carries a day outside the month into the next one, so 32 January becomes 1 February.
  // Counting in calendar days rather than in 24-hour steps keeps the result at midnight when the
  // clocks change in between.
  local.tm_mday += static_cast<int>(days);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // A negative flag makes mktime work out daylight saving for the target day instead of keeping
  // the setting of now's day.
  local.tm_isdst = -1;
  std::time_t midnight = std::mktime(&local);
  if (midnight == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(midnight) * 1000;
}

const base::JsRegex& relativeMarker() {
  static const base::JsRegex marker = base::JsRegex::compile("^([+-]?[0-9]+)\\s*([dwh])$");
  return marker;
}

}  // namespace

TovikValue materializeRelativeValue(const TovikValue& value, std::int64_t nowMs) {
  if (!value.isText()) return value;
  const std::string_view text = fixtureTrimmed(value.asText());
  if (text.empty()) return value;
  std::optional<std::int64_t> result;
  if (equalsIgnoringCase(text, "today")) result = localMidnight(nowMs, 0);
  else if (equalsIgnoringCase(text, "yesterday")) result = localMidnight(nowMs, -1);
  else if (equalsIgnoringCase(text, "tomorrow")) result = localMidnight(nowMs, 1);
  else if (equalsIgnoringCase(text, "now")) result = nowMs;
  else {
    const std::optional<base::JsMatch> match = relativeMarker().exec(text);
    if (!match) return value;
    std::string number = match->group(1).value_or("");
    // from_chars accepts a leading minus but not a plus, so "+3" has to become "3" first.
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    std::int64_t n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // A number too large for 64 bits ends here, and the text stays as it was written.
    if (error != std::errc() || end != number.data() + number.size()) return value;
    const char unit = match->group(2).value_or("h").front();
    if (unit == 'h') {
      // Two billion hours are 7.2e15 ms, so the product below fits in 64 bits.
      if (n > 2'000'000'000 || n < -2'000'000'000) return value;
      result = nowMs + n * 3'600'000;
    } else {
      result = localMidnight(nowMs, unit == 'w' ? n * 7 : n);
    }
  }
  if (!result) return value;
  return TovikValue(*result);
}

TovikValue materializeWalk(const TovikValue& value, std::int64_t nowMs) {
  if (value.isMap()) {
    auto map = std::make_shared<language::TovikMap>();
    for (const auto& entry : value.asMap()->entries()) {
      TovikValue key = entry.first.isText() ? entry.first : TovikValue(language::tovikTextForm(entry.first));
      map->set(std::move(key), materializeWalk(entry.second, nowMs));
    }
    return TovikValue(map);
  }
  if (value.isList()) {
    std::vector<TovikValue> items;
    items.reserve(value.asList()->items.size());
    for (const TovikValue& item : value.asList()->items) items.push_back(materializeWalk(item, nowMs));
    return TovikValue::list(std::move(items));
  }
  return materializeRelativeValue(value, nowMs);
}

language::TovikMapPtr materializeFixtureRecord(const language::TovikMapPtr& record, std::int64_t nowMs) {
  auto result = std::make_shared<language::TovikMap>();
  for (const auto& [key, value] : record->entries()) {
    TovikValue textKey = key.isText() ? key : TovikValue(language::tovikTextForm(key));
    result->set(std::move(textKey), materializeWalk(value, nowMs));
  }
  return result;
}

}  // namespace tovik::render
