#pragma once

// Reads members of the signed records: a missing or null member gives the default, a member of
// another type throws std::invalid_argument naming the key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/json_fwd.h"
#include "platform/content_crypto/content_time.h"

namespace tovik::platform {

// The first instant of the year 0 in UTC: the time of a missing or unreadable value.
ContentTime contentFallbackTime();

const base::Json& contentObject(const base::Json& value, std::string_view what);
std::string contentText(const base::Json& object, std::string_view key);
std::optional<std::int64_t> contentInteger(const base::Json& object, std::string_view key);
// Empty for a missing member or bad hexadecimal.
std::vector<std::uint8_t> contentHexBytes(const base::Json& object, std::string_view key);
ContentTime contentTime(const base::Json& object, std::string_view key);
std::optional<bool> contentBool(const base::Json& object, std::string_view key);
// None for a missing member; throws when it is not a list.
const base::Json* contentList(const base::Json& object, std::string_view key);

}  // namespace tovik::platform
