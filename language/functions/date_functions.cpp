/*
 * Implements the date functions of the expression language on timestamps in milliseconds since the
 * epoch. Arguments pass through readDate, which accepts a number or a date text, and the calendar
 * work is then done on local date fields obtained from tovikLocalFields and turned back by
 * tovikFromLocalFields. Going through fields instead of adding milliseconds lets day steps keep
 * their local clock time when a day is not 24 hours long. Unreadable dates give a neutral result
 * that differs by function (none, 0, an empty string or an empty list), whereas numbers that are
 * not finite or out of range throw. registerDateFunctions binds the bodies to their names.
 */
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/functions/function_args.h"
#include "language/functions/signature_builder.h"
#include "language/functions/tovik_builtin_function.h"
#include "language/functions/tovik_invoke_callback.h"
#include "language/functions/tovik_local_time.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

namespace {

using Args = TovikMap;
constexpr std::int64_t kDay = 86'400'000;
// Upper limit on the items series() returns. The message reporting the cut spells the number out,
// so the two have to change together.
constexpr std::size_t kSeriesMaxDays = 1100;

// Throws instead of clamping, so a numeric timestamp outside the range stops the evaluation. The
// limits themselves are accepted.
std::int64_t checkedTimestamp(std::int64_t ms) {
  if (ms < -kTovikMaxTimestamp || ms > kTovikMaxTimestamp)
    throw std::runtime_error("RangeError: timestamp " + std::to_string(ms) + " is outside ±8640000000000000 ms");
  return ms;
}

// Reads exactly count ASCII digits. The position and the output change only on success, which lets
// the parser try an optional part and carry on from where it was.
bool digits(std::string_view text, std::size_t& i, std::size_t count, std::int64_t& out) {
  if (i + count > text.size()) return false;
  std::int64_t value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    char c = text[i + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  i += count;
  return true;
}

// Reads everything after the year; the whole text must be consumed.
std::optional<std::int64_t> parseAfterYear(std::string_view text, std::size_t i, std::int64_t year) {
  std::int64_t month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
  // Both dashes are optional and independent of each other, so 2024-01-15 and 20240115 are read
  // alike.
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits(text, i, 2, month)) return std::nullopt;
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits(text, i, 2, day)) return std::nullopt;
  bool hasTime = false;
  std::optional<std::int64_t> offsetMinutes;
  // A T or a space commits to a time: without two hour digits after it the whole text is refused.
  if (i < text.size() && (text[i] == 'T' || text[i] == ' ')) {
    std::size_t j = i + 1;
    if (digits(text, j, 2, hour)) {
      hasTime = true;
      i = j;
      // Minutes and seconds are tried on a copy of the position. If no digits follow the colon,
      // the colon stays unread and the final length check refuses the text, so "12" is a valid
      // time but "12:" is not.
      std::size_t k = i;
      if (k < text.size() && text[k] == ':') ++k;
      if (digits(text, k, 2, minute)) {
        i = k;
        k = i;
        if (k < text.size() && text[k] == ':') ++k;
        if (digits(text, k, 2, second)) {
          i = k;
          if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && text[i + 1] >= '0' && text[i + 1] <= '9') {
            ++i;
            std::size_t counted = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
              // Six fraction digits are kept and the rest are skipped, which stops a long fraction
              // from overflowing. Shorter ones are then scaled up: ".5" is read as 5 with one
              // digit counted, multiplied by ten five times to 500000 microseconds, and becomes
              // 500 ms.
              if (counted < 6) {
                micros = micros * 10 + (text[i] - '0');
                ++counted;
              }
              ++i;
            }
            while (counted++ < 6) micros *= 10;
          }
        }
      }
    } else {
      return std::nullopt;
    }
  }
  // A zone is looked for only after a time, so a bare date followed by Z is refused.
  if (hasTime && i < text.size()) {
    std::size_t k = i;
    if (text[k] == ' ') ++k;
    if (k < text.size() && (text[k] == 'Z' || text[k] == 'z')) {
      offsetMinutes = 0;
      i = k + 1;
    } else if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      int sign = text[k] == '-' ? -1 : 1;
      ++k;
      std::int64_t oh = 0, om = 0;
      if (!digits(text, k, 2, oh)) return std::nullopt;
      std::size_t m = k;
      if (m < text.size() && text[m] == ':') ++m;
      // The offset minutes are optional: +03 and +03:00 both give 180.
      if (digits(text, m, 2, om)) k = m;
      offsetMinutes = sign * (oh * 60 + om);
      i = k;
    }
  }
  // This check turns down trailing text, including whatever the optional parts above left unread.
  if (i != text.size()) return std::nullopt;
  std::int64_t ms = micros / 1000;
  std::int64_t result;
  // With a zone the fields are taken as UTC and the offset is subtracted: 02:00+03:00 becomes
  // 23:00 UTC on the day before. Without one they are local time.
  if (offsetMinutes) {
    std::int64_t days = tovikDaysFromCivil(year, month, day);
    result = days * kDay + hour * 3'600'000 + minute * 60'000 + second * 1000 + ms - *offsetMinutes * 60'000;
  } else {
    result = tovikFromLocalFields(year, month, day, hour, minute, second, ms);
  }
  // Out-of-range text counts as unreadable here, unlike an out-of-range number, which makes
  // checkedTimestamp throw.
  if (result < -kTovikMaxTimestamp || result > kTovikMaxTimestamp) return std::nullopt;
  return result;
}

std::optional<std::int64_t> parseDateText(std::string_view raw) {
  std::string_view text = tovikTrim(raw);
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  int sign = 1;
  if (text[0] == '+' || text[0] == '-') {
    sign = text[0] == '-' ? -1 : 1;
    i = 1;
  }
  // The year takes 4 to 6 digits; try the longest first, as a backtracking pattern would.
  for (std::size_t length = 6; length >= 4; --length) {
    std::size_t j = i;
    std::int64_t year = 0;
    if (!digits(text, j, length, year)) continue;
    if (auto result = parseAfterYear(text, j, sign * year)) return result;
  }
  return std::nullopt;
}

// The date rule; reports under `function` when `position` is given.
std::optional<std::int64_t> readDate(const Args& a, int position, const std::string* function) {
  // Numbers are taken as milliseconds, with fractions truncated. A null function makes the lookup
  // silent, and none is never reported, so callers choose whether a bad argument leaves a trace.
  const TovikValue& value = args::at(a, position);
  if (value.isInt()) return checkedTimestamp(value.asInt());
  if (value.isReal()) {
    // Infinity and NaN have no integer form, so they have to be stopped before the truncation.
    if (!std::isfinite(value.asReal())) throw std::runtime_error("Unsupported operation: Infinity or NaN toInt");
    return checkedTimestamp(tovikTruncateToInt(value.asReal()));
  }
  if (value.isText()) {
    if (auto ms = parseDateText(value.asText())) return ms;
  }
  if (function && !value.isNone()) {
    std::string what = value.isText() ? "\"" + value.asText() + "\"" : tovikTypeName(value);
    args::report(*function, "argument " + std::to_string(position + 1) + " is not a date (" + what +
                                ") — ms since epoch or an ISO-8601 string");
  }
  return std::nullopt;
}

std::int64_t startOfDay(std::int64_t ms) {
  TovikLocalFields f = tovikLocalFields(ms);
  return tovikFromLocalFields(f.year, f.month, f.day, 0, 0, 0, 0);
}

std::string twoDigits(std::int64_t v) { return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v); }

// Builds the key that series() looks its buckets up by, such as 2024-03-05. Changing the format
// would break the match with keys that scripts get from dateKey.
std::string dayKey(std::int64_t ms) {
  TovikLocalFields f = tovikLocalFields(ms);
  return std::to_string(f.year) + "-" + twoDigits(f.month) + "-" + twoDigits(f.day);
}

TovikValue now(const Args&, const std::string&) { return tovikDateClockNow(); }
TovikValue today(const Args&, const std::string&) { return startOfDay(tovikDateClockNow()); }

TovikValue dateKey(const Args& a, const std::string& name) {
  auto ms = readDate(a, 0, &name);
  // An empty string instead of none keeps the result a text even when the date could not be read.
  if (!ms) return std::string();
  return dayKey(*ms);
}

TovikValue startOfDayFn(const Args& a, const std::string&) {
  auto ms = readDate(a, 0, nullptr);
  if (!ms) return {};
  return startOfDay(*ms);
}

TovikValue startOfWeek(const Args& a, const std::string&) {
  auto ms = readDate(a, 0, nullptr);
  if (!ms) return {};
  return startOfDay(*ms) - (tovikLocalFields(*ms).weekday - 1) * kDay;
}

TovikValue startOfMonth(const Args& a, const std::string&) {
  auto ms = readDate(a, 0, nullptr);
  if (!ms) return {};
  TovikLocalFields f = tovikLocalFields(*ms);
  return tovikFromLocalFields(f.year, f.month, 1, 0, 0, 0, 0);
}

TovikValue addDays(const Args& a, const std::string&) {
  auto ms = readDate(a, 0, nullptr);
  const TovikValue& n = args::at(a, 1);
  if (!ms || !n.isNumber()) return {};
  if (n.isReal() && !std::isfinite(n.asReal())) throw std::runtime_error("Unsupported operation: Infinity or NaN toInt");
  std::int64_t days = n.isInt() ? n.asInt() : tovikTruncateToInt(n.asReal());
  // The timestamp range spans 200 million days from end to end, so a larger shift than this cannot
  // land inside it from any start. Refusing it first keeps the field arithmetic small; smaller
  // overshoots are left to checkedTimestamp.
  if (days > 300'000'000 || days < -300'000'000)
    throw std::runtime_error("RangeError: " + std::to_string(days) + " days lead outside the timestamp range");
  TovikLocalFields f = tovikLocalFields(*ms);
  // The day field may run past the end of the month, as in January 31 + 1, and the conversion from
  // fields has to carry it over. The hour, minute and second are kept and the milliseconds become
  // 0.
  return checkedTimestamp(tovikFromLocalFields(f.year, f.month, f.day + days, f.hour, f.minute, f.second, 0));
}

TovikValue daysBetween(const Args& a, const std::string& name) {
  // Both dates are read before either is tested, so two bad arguments give two reports.
  auto from = readDate(a, 0, &name);
  auto to = readDate(a, 1, &name);
  if (!from || !to) return std::int64_t{0};
  // Midnights around a clock change lie 23 or 25 hours apart, so the hours are divided by 24 and
  // rounded: 23 / 24 is 0.96 and still counts as 1 day. The result is negative when the second
  // date is earlier.
  std::int64_t hours = (startOfDay(*to) - startOfDay(*from)) / 3'600'000;
  return static_cast<std::int64_t>(std::round(static_cast<double>(hours) / 24.0));
}

TovikValue weekday(const Args& a, const std::string&) {
  auto ms = readDate(a, 0, nullptr);
  if (!ms) return std::int64_t{0};
  return std::int64_t{tovikLocalFields(*ms).weekday};
}

TovikValue parseDate(const Args& a, const std::string&) {
  const TovikValue& text = args::at(a, 0);
  // Accepts text alone: a number gives none here, although the other functions would read it as a
  // timestamp.
  if (!text.isText()) return {};
  auto ms = parseDateText(text.asText());
  if (!ms) return {};
  return *ms;
}

TovikValue formatDate(const Args& a, const std::string& name) {
  // The date is read before the pattern is checked, so a bad date is reported even when the
  // pattern is unusable too.
  auto ms = readDate(a, 0, &name);
  const TovikValue& pattern = args::at(a, 1);
  if (!pattern.isText()) {
    if (!pattern.isNone())
      args::report(name, "the pattern must be text, got " + tovikTypeName(pattern) + " — returned nothing");
    return std::string();
  }
  if (!ms) return std::string();
  TovikLocalFields f = tovikLocalFields(*ms);
  const std::string& p = pattern.asText();
  std::string out;
  for (std::size_t i = 0; i < p.size();) {
    // The comparison stops at the end of the pattern, so a token may be tested close to the end
    // without a length check.
    auto starts = [&](const char* token) { return p.compare(i, std::char_traits<char>::length(token), token) == 0; };
    // Longer tokens have to be tested before their own prefixes, or yyyy would be read as yy
    // twice. For March 5, 2024, dd.MM.yyyy gives 05.03.2024. Unmatched characters are copied, a
    // single m among them; there is no escape, so a d inside a word turns into the day.
    if (starts("yyyy")) { out += std::to_string(f.year); i += 4; }
    else if (starts("yy")) { std::int64_t y = f.year % 100; if (y < 0) y += 100; out += twoDigits(y); i += 2; }
    else if (starts("MM")) { out += twoDigits(f.month); i += 2; }
    else if (starts("M")) { out += std::to_string(f.month); i += 1; }
    else if (starts("dd")) { out += twoDigits(f.day); i += 2; }
    else if (starts("d")) { out += std::to_string(f.day); i += 1; }
    else if (starts("HH")) { out += twoDigits(f.hour); i += 2; }
    else if (starts("H")) { out += std::to_string(f.hour); i += 1; }
    else if (starts("mm")) { out += twoDigits(f.minute); i += 2; }
    else if (starts("ss")) { out += twoDigits(f.second); i += 2; }
    else { out += p[i]; i += 1; }
  }
  return out;
}

// Produces one number per local day from the first date to the second, both included. The elements
// are first grouped by the key callback, then the value callback runs once per day on that day's
// rows.
TovikValue series(const Args& a, const std::string& name) {
  const TovikValue& list = args::at(a, 0);
  auto from = readDate(a, 1, nullptr);
  auto to = readDate(a, 2, nullptr);
  auto keyFn = args::at(a, 3).objectAs<TovikCallbackVariable>();
  auto valueFn = args::at(a, 4).objectAs<TovikCallbackVariable>();
  // Any unusable argument gives an empty list without a report.
  if (!list.isList() || !from || !to || !keyFn || !valueFn) return TovikValue::list();
  std::unordered_map<std::string, std::vector<TovikValue>> buckets;
  for (const auto& element : list.asList()->items) {
    // The key is compared as text with dayKey, so the callback has to return the form 2024-03-05.
    // Elements with a none key are left out, and keys that match no day in the range are never
    // looked up.
    TovikValue key = tovikInvokeCallback(*keyFn, {element});
    if (key.isNone()) continue;
    buckets[tovikTextForm(key)].push_back(element);
  }
  std::vector<TovikValue> out;
  std::int64_t day = startOfDay(*from);
  std::int64_t end = startOfDay(*to);
  while (day <= end && out.size() < kSeriesMaxDays) {
    auto it = buckets.find(dayKey(day));
    // Days without rows still call the value callback, with an empty list, so the result has no
    // gaps.
    TovikValue rows = it == buckets.end() ? TovikValue::list() : TovikValue::list(it->second);
    TovikValue value = tovikInvokeCallback(*valueFn, {rows});
    // A result that is not a number becomes 0, which keeps the output numeric.
    out.push_back(value.isNumber() ? value : TovikValue(std::int64_t{0}));
    TovikLocalFields f = tovikLocalFields(day);
    // Stepping the day field lands on the next local midnight, whose dayKey is the next date even
    // across a clock change.
    day = tovikFromLocalFields(f.year, f.month, f.day + 1, 0, 0, 0, 0);
  }
  if (day <= end && out.size() >= kSeriesMaxDays)
    args::report(name, "the range is longer than 1100 days — the tail was cut off");
  return TovikValue::list(std::move(out));
}

}  // namespace

void registerDateFunctions() {
  registerBuiltinFunction("now", "NowFunction", makeSignature(0, 0, {}), now);
  registerBuiltinFunction("today", "TodayFunction", makeSignature(0, 0, {}), today);
  registerBuiltinFunction("dateKey", "DateKeyFunction", makeSignature(1, 1, {"ts"}), dateKey);
  registerBuiltinFunction("startOfDay", "StartOfDayFunction", makeSignature(1, 1, {"ts"}), startOfDayFn);
  registerBuiltinFunction("startOfWeek", "StartOfWeekFunction", makeSignature(1, 1, {"ts"}), startOfWeek);
  registerBuiltinFunction("startOfMonth", "StartOfMonthFunction", makeSignature(1, 1, {"ts"}), startOfMonth);
  registerBuiltinFunction("addDays", "AddDaysFunction", makeSignature(2, 2, {"ts", "n"}), addDays);
  registerBuiltinFunction("daysBetween", "DaysBetweenFunction", makeSignature(2, 2, {"a", "b"}), daysBetween);
  registerBuiltinFunction("weekday", "WeekdayFunction", makeSignature(1, 1, {"ts"}), weekday);
  registerBuiltinFunction("parseDate", "ParseDateFunction", makeSignature(1, 1, {"text"}), parseDate);
  registerBuiltinFunction("formatDate", "FormatDateFunction", makeSignature(2, 2, {"ts", "pattern"}), formatDate);
  // The last list marks arguments 3 and 4, counted from 0, as callbacks; series() reads them from
  // the same positions.
  registerBuiltinFunction("series", "SeriesFunction", makeSignature(5, 5, {"list", "from", "to", "keyFn", "valueFn"}, {}, {3, 4}), series);
}

}  // namespace tovik::language
