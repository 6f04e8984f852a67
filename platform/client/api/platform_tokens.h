#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::platform {

using WallClock = std::chrono::system_clock;
using WallTime = WallClock::time_point;

// The bearer tokens of one signed-in account.
struct PlatformTokens {
  std::string accessToken;
  std::string refreshToken;
  std::string tokenType = "Bearer";
  // None: the tokens never count as expired.
  std::optional<WallTime> expiresAt;

  // From a sign-in or refresh answer; "expires_in" counts from `now`.
  static PlatformTokens fromAuthJson(const base::Json& json, WallTime now);
  static PlatformTokens fromStorageJson(const base::Json& json);
  base::Json toStorageJson() const;

  // Expired from 30 seconds before `expiresAt` on.
  bool isExpired(WallTime now) const;

  bool operator==(const PlatformTokens&) const = default;
};

// An ISO-8601 local date-time with fractional seconds and no zone, as stored.
std::string formatLocalIsoTime(WallTime time);
std::optional<WallTime> parseLocalIsoTime(const std::string& text);

}  // namespace tovik::platform
