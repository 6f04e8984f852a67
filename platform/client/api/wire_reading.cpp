/*
 * Reads typed values out of JSON answers and parses their timestamps. The member readers look a
 * key up through present, which folds a missing key and null into one null pointer, then check the
 * type and throw through wrongType on a mismatch. The variants with a fallback call the optional
 * ones, so the fallback covers absence but not a wrong type. The date parser works on plain text
 * and reports failure by an empty optional instead of throwing.
 */
#include "platform/client/api/wire_reading.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/json/json.h"

namespace tovik::platform::wire {
namespace {

// The pointer leads into the given JSON and is valid only as long as that value is.
const base::Json* present(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return nullptr;
  return &*found;
}

// Being noreturn, it lets the readers go on to the conversion without an else branch.
[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw WireTypeError(std::string("\"") + key + "\" is not " + expected);
}

}  // namespace

const base::Json& object(const base::Json& json) {
  if (!json.is_object()) throw WireTypeError("expected a JSON object, got " + std::string(json.type_name()));
  return json;
}

std::optional<std::string> optionalText(const base::Json& json, const char* key) {
  const base::Json* value = present(json, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text");
  return value->get<std::string>();
}

std::string text(const base::Json& json, const char* key, const std::string& fallback) {
  return optionalText(json, key).value_or(fallback);
}

std::optional<std::int64_t> optionalInteger(const base::Json& json, const char* key) {
  const base::Json* value = present(json, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) wrongType(key, "a number");
  if (value->is_number_integer()) return value->get<std::int64_t>();
  const double number = std::trunc(value->get<double>());
  // Converting a double that does not fit an int64 is undefined, so the bound stays below the
  // type's maximum of about 9.22e18. 2.9 gives 2 and -2.9 gives -2, while 1e19 is refused.
  if (!std::isfinite(number) || std::fabs(number) > 9.0e18) wrongType(key, "a whole number in range");
  return static_cast<std::int64_t>(number);
}

std::int64_t integer(const base::Json& json, const char* key, std::int64_t fallback) {
  return optionalInteger(json, key).value_or(fallback);
}

std::optional<bool> optionalBoolean(const base::Json& json, const char* key) {
  const base::Json* value = present(json, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "a boolean");
  return value->get<bool>();
}

bool boolean(const base::Json& json, const char* key, bool fallback) {
  return optionalBoolean(json, key).value_or(fallback);
}

const base::Json* optionalObject(const base::Json& json, const char* key) {
  const base::Json* value = present(json, key);
  if (value && !value->is_object()) wrongType(key, "an object");
  return value;
}

// Checks types only: a boolean, list or object under one of the keys still fails the answer, and
// an absent key is accepted.
void dropTextOrNumber(const base::Json& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const base::Json* value = present(json, key);
    if (value && !value->is_string() && !value->is_number()) wrongType(key, "text or a number");
  }
}

}  // namespace tovik::platform::wire

namespace tovik::platform {

std::optional<WallTime> parseIsoDateTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  // "2024-05-01T10:20:30" is 19 characters long. The count written by %n catches short fields,
  // which the scan alone would accept: a one-digit month gives 18.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      consumed != 19)
    return std::nullopt;
  // Second 60 admits a leap second, which timegm carries into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  std::size_t at = 19;
  long micros = 0;
  if (at < text.size() && text[at] == '.') {
    long scale = 100000;
    const std::size_t from = ++at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // ".25" gives 2 * 100000 + 5 * 10000 = 250000 microseconds. After six digits the scale is 0,
      // so further digits are read but add nothing.
      micros += (text[at] - '0') * scale;
      scale /= 10;
    }
    if (at == from) return std::nullopt;
  }
  const std::string zone = text.substr(at);
  // Without a zone the whole text, fraction included, goes to the local-time parser.
  if (zone.empty()) return parseLocalIsoTime(text);
  long offsetSeconds = 0;
  if (zone != "Z" && zone != "z") {
    int zoneHours = 0, zoneMinutes = 0, zoneConsumed = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
        std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &zoneHours, &zoneMinutes, &zoneConsumed) != 2 ||
        zoneConsumed != 5 || zoneHours > 23 || zoneMinutes > 59)
      return std::nullopt;
    // "+03:00" gives 10800 and "-05:30" gives -19800.
    offsetSeconds = (zoneHours * 3600L + zoneMinutes * 60L) * (zone[0] == '-' ? -1 : 1);
  }
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // timegm takes the fields as UTC, where mktime would apply the machine's zone. The offset is
  // subtracted because local time is UTC plus offset: 12:00 at "+03:00" is 09:00 UTC.
  const std::time_t seconds = timegm(&utc) - offsetSeconds;
  return WallClock::from_time_t(seconds) + std::chrono::microseconds(micros);
}

}  // namespace tovik::platform
