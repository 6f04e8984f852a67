/*
 * Reads typed members out of a parsed JSON object for the manifest and certificate readers.
 * Members are looked up through one helper that treats null as missing, so a reader gives the
 * value, gives its default, or throws when the type is wrong. Text that is not valid hexadecimal
 * or not a readable time falls back to a default as well, instead of throwing.
 */
#include "platform/content_crypto/content_json_reader.h"

#include <cmath>
#include <stdexcept>

#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"

namespace tovik::platform {
namespace {

const base::Json* contentMember(const base::Json& object, std::string_view key) {
  const base::Json* member = base::getMember(object, key);
  return member && !member->is_null() ? member : nullptr;
}

[[noreturn]] void wrongType(std::string_view key, std::string_view expected) {
  throw std::invalid_argument("\"" + std::string(key) + "\" is not " + std::string(expected));
}

}  // namespace

// The offset is 719528 days of 86400 seconds; formatContentTime writes this instant as
// 0000-01-01T00:00:00.000Z.
ContentTime contentFallbackTime() {
  // 1970 years back from the epoch, 477 of them leap years.
  return ContentTime(std::chrono::seconds(-62167219200LL));
}

const base::Json& contentObject(const base::Json& value, std::string_view what) {
  if (!value.is_object()) wrongType(what, "an object");
  return value;
}

std::string contentText(const base::Json& object, std::string_view key) {
  const base::Json* member = contentMember(object, key);
  if (!member) return {};
  if (!member->is_string()) wrongType(key, "a text");
  return member->get<std::string>();
}

std::optional<std::int64_t> contentInteger(const base::Json& object, std::string_view key) {
  const base::Json* member = contentMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_number()) wrongType(key, "a number");
  if (member->is_number_float()) {
    // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3.
    const double number = std::trunc(member->get<double>());
    // Tested before the cast, because converting a double outside the int64 range is undefined
    // behaviour; 9.0e18 lies a little below the limit of about 9.22e18.
    if (!std::isfinite(number) || std::fabs(number) > 9.0e18) wrongType(key, "an integer");
    return static_cast<std::int64_t>(number);
  }
  return member->get<std::int64_t>();
}

std::vector<std::uint8_t> contentHexBytes(const base::Json& object, std::string_view key) {
  // Only unreadable text becomes empty; a number under this key still throws from contentText.
  return unhex(contentText(object, key)).value_or(std::vector<std::uint8_t>{});
}

ContentTime contentTime(const base::Json& object, std::string_view key) {
  return parseContentTime(contentText(object, key)).value_or(contentFallbackTime());
}

std::optional<bool> contentBool(const base::Json& object, std::string_view key) {
  const base::Json* member = contentMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_boolean()) wrongType(key, "a boolean");
  return member->get<bool>();
}

const base::Json* contentList(const base::Json& object, std::string_view key) {
  const base::Json* member = contentMember(object, key);
  if (member && !member->is_array()) wrongType(key, "a list");
  return member;
}

}  // namespace tovik::platform
