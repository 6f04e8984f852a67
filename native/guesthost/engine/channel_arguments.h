#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quillon/services/encodable_value.h"

namespace tovik::guesthost {

// Reading rules of the engine channel: a wrong type counts as absent.
// Integers: int32 or int64, low 32 bits.
std::optional<int32_t> channelInteger(const quillon::EncodableValue& arguments, const char* key);
// Numbers: int32, int64 or double.
std::optional<double> channelNumber(const quillon::EncodableValue& arguments, const char* key);
std::optional<std::string> channelString(const quillon::EncodableValue& arguments, const char* key);
std::optional<bool> channelBool(const quillon::EncodableValue& arguments, const char* key);

}  // namespace tovik::guesthost
