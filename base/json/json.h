#pragma once

// JSON reading and writing. This header pulls in nlohmann/json; headers that only mention
// Json should include base/json/json_fwd.h instead.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/json/json_fwd.h"

namespace base {

class JsonParseError : public std::runtime_error {
 public:
  JsonParseError(const std::string& message, std::size_t offset, std::size_t line, std::size_t column);

  // Byte offset (0-based) of the character where reading failed, and its 1-based line and
  // column (the column counts bytes).
  std::size_t offset() const { return offset_; }
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }

 private:
  std::size_t offset_;
  std::size_t line_;
  std::size_t column_;
};

// Strict JSON (RFC 8259): no comments, no trailing commas. Duplicate keys keep the first
// key's place and the last value, as JavaScript's JSON.parse does.
Json parseJson(std::string_view text);  // throws JsonParseError
[[nodiscard]] std::optional<Json> tryParseJson(std::string_view text);

enum class JsonNonAscii {
  raw,     // written as UTF-8
  escape,  // written as \uXXXX (surrogate pairs beyond the BMP)
};

// Two-space indentation, keys in their stored order, one trailing line feed; empty objects
// and arrays print as {} and []. Real numbers stay real ("390.0"); integers print without a
// fraction. Unpaired surrogates (WTF-8) become \uXXXX escapes; bytes that are not UTF-8 are
// written as U+FFFD. NaN and infinities, which JSON cannot hold, are written as null.
std::string writePrettyJson(const Json& value, JsonNonAscii nonAscii = JsonNonAscii::raw);
// The same without any whitespace and without the trailing line feed.
std::string writeCompactJson(const Json& value, JsonNonAscii nonAscii = JsonNonAscii::raw);
// A real number as the writer prints it: shortest text that reads back to the same value,
// decimal between 1e-7 and 1e21, exponential outside, with ".0" after a whole number.
std::string formatJsonReal(double value);

// Typed reads of an object's member that never throw: nullopt (or nullptr) when `object` is
// not an object, the key is absent, or the member has another type. getInt takes integers
// only (a real such as 3.0 is not an integer); getDouble takes any number.
[[nodiscard]] std::optional<std::string> getString(const Json& object, std::string_view key);
[[nodiscard]] std::optional<std::int64_t> getInt(const Json& object, std::string_view key);
[[nodiscard]] std::optional<double> getDouble(const Json& object, std::string_view key);
[[nodiscard]] std::optional<bool> getBool(const Json& object, std::string_view key);
// Object and array members are returned by address so that large values are not copied.
[[nodiscard]] const Json* getObject(const Json& object, std::string_view key);
[[nodiscard]] const Json* getArray(const Json& object, std::string_view key);
// Any member, of whatever type.
[[nodiscard]] const Json* getMember(const Json& object, std::string_view key);

}  // namespace base
