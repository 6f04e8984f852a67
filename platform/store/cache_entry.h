#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::platform {

using StoreTime = std::chrono::sys_time<std::chrono::microseconds>;

StoreTime storeNow();
// Local date and time without a zone ("2026-12-16T23:09:04.123"); microseconds only when not zero.
std::string formatLocalStoreTime(StoreTime time);
// The text form of an ISO-8601 date-time, local without a zone; none when it does not parse.
std::optional<StoreTime> parseLocalStoreTime(const std::string& text);

// What the cache index records of one cached artifact.
struct CacheEntry {
  // Relative to the cache root: the artifact key, "/", the file name.
  std::string file;
  std::int64_t size = 0;
  std::optional<std::string> sha256;
  StoreTime addedAt{};
  StoreTime lastUsedAt{};
  std::int64_t useCount = 0;

  // None for a value that is not an object with a text "file"; throws std::invalid_argument
  // for a "sha256" that is not text (the whole index is then unreadable).
  static std::optional<CacheEntry> fromJson(const base::Json& json);
  base::Json toJson() const;
  bool operator==(const CacheEntry&) const = default;
};

}  // namespace tovik::platform
