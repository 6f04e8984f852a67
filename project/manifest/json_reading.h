#pragma once

// Reading helpers shared by the project model's tolerant JSON readers. Included by sources only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/json.h"

namespace tovik::project::json {

using base::Json;

// The member, or nullptr when the key is absent or its value is null ("null" counts as absent).
const Json* present(const Json& object, std::string_view key);

// A JSON number written without a fraction or an exponent.
bool isInteger(const Json& value);
// The value of an integer; integers beyond the 64-bit range are clamped.
std::int64_t integerValue(const Json& value);
// A number truncated toward zero, clamped to the 64-bit range.
std::int64_t truncateTowardZero(double value);

std::optional<std::string> text(const Json* value);
std::optional<std::string> nonEmptyText(const Json* value);

// A document value of the wrong type where the reader cannot carry on. `where` names the
// value inside the file, such as "remote.orgId".
[[noreturn]] void failMalformed(std::string_view file, std::string_view where);

// An optional text: absent when missing or null; another type fails the read.
std::optional<std::string> strictOptionalText(const Json& object, std::string_view key, std::string_view file,
                                              std::string_view where);

}  // namespace tovik::project::json
