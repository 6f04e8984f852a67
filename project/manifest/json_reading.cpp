/*
 * Gives the manifest readers two ways to treat bad values: text and nonEmptyText answer nullopt,
 * while strictOptionalText throws through failMalformed. Since present returns nullptr for missing
 * and null members, and the text helpers accept nullptr, the calls can be nested without checks.
 */
#include "project/manifest/json_reading.h"

#include <cmath>
#include <limits>

#include "project/manifest/format_error.h"

namespace tovik::project::json {

const Json* present(const Json& object, std::string_view key) {
  const Json* member = base::getMember(object, key);
  return member == nullptr || member->is_null() ? nullptr : member;
}

bool isInteger(const Json& value) { return value.is_number_integer(); }

std::int64_t integerValue(const Json& value) {
  // The unsigned case comes first because is_number_integer holds for unsigned numbers too. Read
  // as signed, 9223372036854775808 would turn negative; here it becomes 9223372036854775807.
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<std::uint64_t>();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return unsignedValue > kMax ? std::numeric_limits<std::int64_t>::max()
                                : static_cast<std::int64_t>(unsignedValue);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return truncateTowardZero(value.get<double>());
}

std::int64_t truncateTowardZero(double value) {
  // As a double this literal rounds up to 2^63, one past the largest int64, so equality must clamp
  // as well: casting that value would be undefined. Within the limits, -2.7 gives -2.
  constexpr double kLimit = 9223372036854775807.0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(value));
}

std::optional<std::string> text(const Json* value) {
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Only the empty string is refused; a text of spaces passes.
std::optional<std::string> nonEmptyText(const Json* value) {
  auto result = text(value);
  if (result && result->empty()) return std::nullopt;
  return result;
}

void failMalformed(std::string_view file, std::string_view where) {
  throw FormatError(std::string(file) + ": \"" + std::string(where) + "\" has a value of the wrong type.");
}

std::optional<std::string> strictOptionalText(const Json& object, std::string_view key, std::string_view file,
                                              std::string_view where) {
  const Json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) failMalformed(file, where);
  return value->get<std::string>();
}

}  // namespace tovik::project::json
