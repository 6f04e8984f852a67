/*
 * Looks a key up in a decoded argument value and converts what it finds to the type the caller
 * asked for; a missing key and an unusable type both end as nullopt, so callers have one case to
 * handle.
 */
#include "native/guesthost/engine/channel_arguments.h"

namespace tovik::guesthost {

std::optional<int32_t> channelInteger(const quillon::EncodableValue& arguments, const char* key) {
  const quillon::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* small = value->get<int32_t>()) return *small;
  // Going through unsigned types keeps the low 32 bits without a range error: 4294967301 (2^32 +
  // 5) comes out as 5, and 4294967295 as -1.
  if (const auto* large = value->get<int64_t>()) return int32_t(uint32_t(uint64_t(*large)));
  return std::nullopt;
}

std::optional<double> channelNumber(const quillon::EncodableValue& arguments, const char* key) {
  const quillon::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* small = value->get<int32_t>()) return double(*small);
  // Beyond 2^53 this rounds: 9007199254740993 becomes 9007199254740992.
  if (const auto* large = value->get<int64_t>()) return double(*large);
  if (const auto* real = value->get<double>()) return *real;
  return std::nullopt;
}

std::optional<std::string> channelString(const quillon::EncodableValue& arguments, const char* key) {
  const quillon::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* text = value->get<std::string>()) return *text;
  return std::nullopt;
}

std::optional<bool> channelBool(const quillon::EncodableValue& arguments, const char* key) {
  const quillon::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* flag = value->get<bool>()) return *flag;
  return std::nullopt;
}

}  // namespace tovik::guesthost
