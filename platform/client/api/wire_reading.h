#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "platform/client/api/platform_tokens.h"
#include "platform/client/api/workspace_views.h"

namespace tovik::platform::wire {

// Readers of one member of a wire object. A missing key and null are the same ("absent"); a
// present value of another JSON type fails the whole answer with WireTypeError.
const base::Json& object(const base::Json& json);
std::optional<std::string> optionalText(const base::Json& json, const char* key);
std::string text(const base::Json& json, const char* key, const std::string& fallback = "");
// Numbers are truncated toward zero.
std::optional<std::int64_t> optionalInteger(const base::Json& json, const char* key);
std::int64_t integer(const base::Json& json, const char* key, std::int64_t fallback = 0);
std::optional<bool> optionalBoolean(const base::Json& json, const char* key);
bool boolean(const base::Json& json, const char* key, bool fallback = false);
// The member when it is an object; none when absent.
const base::Json* optionalObject(const base::Json& json, const char* key);
// Members read as text or number and not kept.
void dropTextOrNumber(const base::Json& json, std::initializer_list<const char*> keys);

// Each element of a list member (absent: empty); every element must be an object.
template <class View>
std::vector<View> listOf(const base::Json& json, const char* key);
// Each element of a list answer (an empty answer: empty).
template <class View>
std::vector<View> listAnswer(const base::Json& json);

}  // namespace tovik::platform::wire

namespace tovik::platform {

// An ISO-8601 date and time, with "Z" or a "+hh:mm" offset, or else local time; none when it
// cannot be read.
std::optional<WallTime> parseIsoDateTime(const std::string& text);

}  // namespace tovik::platform
