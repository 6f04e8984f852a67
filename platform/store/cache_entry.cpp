/*
 * Converts cache entries to and from JSON, and their times to and from local date-time text.
 * Reading is lenient where it can be: a size or use count that is no integer stays 0, and a bad
 * date becomes the local start of 1970. Writing uses the same keys and a time format that
 * parseLocalStoreTime reads back.
 */
#include "platform/store/cache_entry.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>

#include "base/json/json.h"
#include "platform/store/store_source.h"

namespace tovik::platform {
namespace {

// Reads exactly count digits from position at, or gives none when the text ends first or another
// character is met. The callers rely on this length check before they index the separators between
// the digits.
std::optional<int> cacheDigits(const std::string& text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The start of 1970 on the local clock: the time of a missing or unreadable date.
StoreTime localEpoch() {
  std::tm fields{};
  // tm_year counts from 1900 and tm_mon from 0, so this is January 1970; a tm_isdst of -1 lets
  // mktime work out daylight saving.
  fields.tm_year = 70;
  fields.tm_mday = 1;
  fields.tm_isdst = -1;
  return StoreTime(std::chrono::seconds(std::mktime(&fields)));
}

StoreTime cacheTime(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end()) return localEpoch();
  return parseLocalStoreTime(storeText(*found)).value_or(localEpoch());
}

}  // namespace

StoreTime storeNow() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::string formatLocalStoreTime(StoreTime time) {
  const std::int64_t micros = time.time_since_epoch().count();
  std::int64_t seconds = micros / 1000000, fraction = micros % 1000000;
  // Division truncates toward zero, so a time before 1970 leaves a negative fraction: -1
  // microsecond splits into 0 and -1, which becomes second -1 with fraction 999999.
  if (fraction < 0) {
    fraction += 1000000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&whole, &local);
  const std::string head =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, fraction / 1000);
  // A fraction of 123000 prints as .123, and 123456 as .123456.
  return fraction % 1000 == 0 ? head : head + fmt::format("{:03}", fraction % 1000);
}

std::optional<StoreTime> parseLocalStoreTime(const std::string& text) {
  const auto year = cacheDigits(text, 0, 4), month = cacheDigits(text, 5, 2), day = cacheDigits(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::tm fields{};
  fields.tm_year = *year - 1900;
  fields.tm_mon = *month - 1;
  fields.tm_mday = *day;
  std::size_t at = 10;
  std::int64_t micros = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
    const auto hour = cacheDigits(text, at + 1, 2), minute = cacheDigits(text, at + 4, 2);
    if (!hour || !minute || text[at + 3] != ':') return std::nullopt;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    at += 6;
    if (at < text.size() && text[at] == ':') {
      const auto second = cacheDigits(text, at + 1, 2);
      if (!second) return std::nullopt;
      fields.tm_sec = *second;
      at += 3;
      if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        // The first digit is worth 100000 microseconds and each further one a tenth of the last:
        // .123 gives 100000 + 20000 + 3000 = 123000. After six digits scale is 0, so the rest are
        // consumed without effect.
        std::int64_t scale = 100000;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
          micros += (text[at] - '0') * scale;
          scale /= 10;
        }
      }
    }
  }
  // mktime and timegm carry an out-of-range field over instead of refusing it, hour 25 becoming 1
  // o'clock the next day, so the ranges are checked first.
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || fields.tm_hour > 23 || fields.tm_min > 59 ||
      fields.tm_sec > 59) {
    return std::nullopt;
  }
  std::time_t seconds = 0;
  // Text used up to its end is local time and a remaining "Z" means UTC; any other rest, such as
  // an offset "+02:00", gives none.
  if (at == text.size()) {
    fields.tm_isdst = -1;
    seconds = std::mktime(&fields);
  } else if (text.substr(at) == "Z") {
    seconds = timegm(&fields);
  } else {
    return std::nullopt;
  }
  return StoreTime(std::chrono::seconds(seconds)) + std::chrono::microseconds(micros);
}

std::optional<CacheEntry> CacheEntry::fromJson(const base::Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto file = json.find("file");
  if (file == json.end() || !file->is_string()) return std::nullopt;
  CacheEntry entry;
  entry.file = file->get<std::string>();
  if (const auto size = json.find("size"); size != json.end() && size->is_number_integer()) {
    entry.size = size->get<std::int64_t>();
  }
  // Null counts as absent, not as a wrong type, so it does not throw.
  if (const auto sha = json.find("sha256"); sha != json.end() && !sha->is_null()) {
    if (!sha->is_string()) throw std::invalid_argument("cache entry: \"sha256\" is not text");
    entry.sha256 = sha->get<std::string>();
  }
  entry.addedAt = cacheTime(json, "addedAt");
  entry.lastUsedAt = cacheTime(json, "lastUsedAt");
  if (const auto count = json.find("useCount"); count != json.end() && count->is_number_integer()) {
    entry.useCount = count->get<std::int64_t>();
  }
  return entry;
}

base::Json CacheEntry::toJson() const {
  base::Json json = base::Json::object();
  json["file"] = file;
  json["size"] = size;
  if (sha256) json["sha256"] = *sha256;
  json["addedAt"] = formatLocalStoreTime(addedAt);
  json["lastUsedAt"] = formatLocalStoreTime(lastUsedAt);
  json["useCount"] = useCount;
  return json;
}

}  // namespace tovik::platform
