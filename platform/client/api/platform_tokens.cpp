/*
 * Moves one account's tokens between three forms: the sign-in answer, the stored JSON and the
 * PlatformTokens record. The answer carries a lifetime, which is added to the caller's clock;
 * storage carries the resulting moment as local time text, so the two readers look for different
 * expiry keys. The two time functions at the end are a pair: what formatLocalIsoTime writes must
 * stay within what parseLocalIsoTime accepts.
 */
#include "platform/client/api/platform_tokens.h"

#include <cstdio>
#include <ctime>

#include "base/json/json.h"

namespace tovik::platform {
namespace {

// A missing key and a member that is not a string both give the fallback, so a damaged record
// still yields tokens instead of throwing.
std::string textOr(const base::Json& json, const char* key, const std::string& fallback) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? found->get<std::string>() : fallback;
}

}  // namespace

PlatformTokens PlatformTokens::fromAuthJson(const base::Json& json, WallTime now) {
  PlatformTokens tokens;
  if (!json.is_object()) return tokens;
  tokens.accessToken = textOr(json, "access_token", "");
  tokens.refreshToken = textOr(json, "refresh_token", "");
  tokens.tokenType = textOr(json, "token_type", "Bearer");
  const auto expiresIn = json.find("expires_in");
  if (expiresIn != json.end() && expiresIn->is_number()) {
    // Read as a double and cut to whole seconds: 3599.7 counts as 3599.
    tokens.expiresAt = now + std::chrono::seconds(static_cast<std::int64_t>(expiresIn->get<double>()));
  }
  return tokens;
}

PlatformTokens PlatformTokens::fromStorageJson(const base::Json& json) {
  PlatformTokens tokens;
  if (!json.is_object()) return tokens;
  tokens.accessToken = textOr(json, "access_token", "");
  tokens.refreshToken = textOr(json, "refresh_token", "");
  tokens.tokenType = textOr(json, "token_type", "Bearer");
  const auto expiresAt = json.find("expires_at");
  if (expiresAt != json.end() && expiresAt->is_string())
    tokens.expiresAt = parseLocalIsoTime(expiresAt->get<std::string>());
  return tokens;
}

base::Json PlatformTokens::toStorageJson() const {
  base::Json json = base::Json::object();
  json["access_token"] = accessToken;
  json["refresh_token"] = refreshToken;
  json["token_type"] = tokenType;
  // Left out when there is no expiry; fromStorageJson then finds no key and leaves expiresAt empty
  // again.
  if (expiresAt) json["expires_at"] = formatLocalIsoTime(*expiresAt);
  return json;
}

bool PlatformTokens::isExpired(WallTime now) const {
  // With expiresAt at 12:00:00, 11:59:30 is still valid and anything later is expired.
  return expiresAt && now > *expiresAt - std::chrono::seconds(30);
}

std::string formatLocalIsoTime(WallTime time) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
  long fraction = static_cast<long>(micros % 1000000);
  // Division truncates toward zero, so times before the epoch need a borrow: -1 microsecond gives
  // seconds 0 and fraction -1, which becomes second -1 and fraction 999999.
  if (fraction < 0) {
    fraction += 1000000;
    seconds -= 1;
  }
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, fraction);
  return buffer;
}

std::optional<WallTime> parseLocalIsoTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  // Field widths are upper limits, so "2024-1-02T..." would also fill six fields; requiring 19
  // consumed characters rejects such short forms.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      consumed != 19) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  long micros = 0;
  std::size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    // Weight of the first fractional digit in microseconds: ".25" gives 200000 + 50000. After six
    // digits the scale is 0, and further digits are accepted but ignored.
    long scale = 100000;
    ++at;
    const std::size_t digitsFrom = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (scale > 0) micros += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == digitsFrom) return std::nullopt;
  }
  // Any trailing text is refused, including a zone mark such as "Z".
  if (at != text.size()) return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return WallClock::from_time_t(seconds) + std::chrono::microseconds(micros);
}

}  // namespace tovik::platform
