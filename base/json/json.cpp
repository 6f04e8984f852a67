/*
 * Writes JSON values as text and reads typed members out of objects. The two document writers
 * start `writeValue` at depth 0; it recurses through arrays and objects, hands strings and keys to
 * `writeString` and reals to `formatJsonReal`, and appends everything to one string. The getters
 * go through `getMember` and answer none or null both for an absent key and for a member of
 * another type, so a caller cannot tell the two apart.
 */
#include "base/json/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/json/json_string.h"
#include "base/text/utf8.h"

namespace base {

namespace {

void appendUnitEscape(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

bool isPlainJsonByte(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// Appends the text quoted and escaped. Each pass of the loop consumes either a run of plain bytes,
// one ASCII byte that needs an escape, or one decoded code point, so `offset` moves forward until
// the text ends.
void writeString(std::string& out, std::string_view text, JsonNonAscii nonAscii) {
  out.push_back('"');
  for (std::size_t offset = 0; offset < text.size();) {
    // A run of plain characters goes in at once: most of a long text needs no escape.
    std::size_t plain = offset;
    while (plain < text.size() && isPlainJsonByte(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > offset) {
      out.append(text.data() + offset, plain - offset);
      offset = plain;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      ++offset;
      switch (byte) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (byte < 0x20) {
            appendUnitEscape(out, byte);
          } else {
            out.push_back(static_cast<char>(byte));
          }
      }
      continue;
    }
    const std::size_t start = offset;
    const char32_t codePoint = decodeCodePoint(text, offset);
    // A replacement character really present in the text takes three bytes in UTF-8; one that used
    // up a single byte therefore marks a byte that could not be decoded.
    const bool malformed = codePoint == kReplacementCharacter && offset - start == 1;
    // Surrogates are escaped in both modes, because well-formed UTF-8 cannot hold them.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      appendUnitEscape(out, codePoint);
    } else if (nonAscii == JsonNonAscii::escape) {
      if (codePoint >= 0x10000) {
        appendUnitEscape(out, 0xD800 + ((codePoint - 0x10000) >> 10));
        appendUnitEscape(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
      } else {
        appendUnitEscape(out, codePoint);
      }
    } else if (malformed) {
      appendCodePoint(out, kReplacementCharacter);
    } else {
      // Copies the original bytes, so valid text passes through unchanged.
      out.append(text.substr(start, offset - start));
    }
  }
  out.push_back('"');
}

// Starts a line indented by `indent * depth` spaces, such as 6 for indent 2 at depth 3. A negative
// indent means compact output, where nothing is added.
void writeNewline(std::string& out, int indent, int depth) {
  if (indent < 0) return;
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent * depth), ' ');
}

void writeValue(std::string& out, const Json& value, int indent, int depth, JsonNonAscii nonAscii) {
  switch (value.type()) {
    case Json::value_t::null:
    // A discarded value, which nlohmann yields for a failed parse with exceptions off, has no JSON
    // form and is written as null.
    case Json::value_t::discarded:
      out += "null";
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case Json::value_t::number_float:
      out += formatJsonReal(value.get<double>());
      return;
    case Json::value_t::string:
      writeString(out, value.get_ref<const std::string&>(), nonAscii);
      return;
    case Json::value_t::binary:
      // Never produced by our parser; written as an array of byte values like nlohmann does.
      writeValue(out, Json(value.get_binary()), indent, depth, nonAscii);
      return;
    case Json::value_t::array: {
      // Empty containers stay on one line even in the indented layout.
      if (value.empty()) {
        out += "[]";
        return;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& element : value) {
        if (!first) out.push_back(',');
        first = false;
        // Elements sit one level deeper than the bracket that closes them, which returns to
        // `depth`.
        writeNewline(out, indent, depth + 1);
        writeValue(out, element, indent, depth + 1, nonAscii);
      }
      writeNewline(out, indent, depth);
      out.push_back(']');
      return;
    }
    case Json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out.push_back('{');
      bool first = true;
      for (const auto& [key, element] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        writeNewline(out, indent, depth + 1);
        writeString(out, key, nonAscii);
        out += indent < 0 ? ":" : ": ";
        writeValue(out, element, indent, depth + 1, nonAscii);
      }
      writeNewline(out, indent, depth);
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) { writeString(out, text, JsonNonAscii::raw); }

// Formats a real so that it reads back as the same double and still looks like a real: whole
// numbers keep a ".0" unless they need an exponent.
std::string formatJsonReal(double value) {
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) return "null";
  // Handled before the whole-number path, whose integer conversion would lose the sign of negative
  // zero.
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  // Whole numbers, most of what a screen's geometry holds, have their digits and ".0".
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    // Below 1e15 a whole double converts to `long long` exactly, so the integer digits are the
    // full value.
    char whole[32];
    const auto written = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value));
    return std::string(whole, written.ptr) + ".0";
  }

  // Shortest round-trip digits, then laid out the way JavaScript's Number#toString does.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::string out;
  if (scientific.front() == '-') {
    out.push_back('-');
    scientific.remove_prefix(1);
  }
  // Separates digits from exponent: 123.45 arrives as `1.2345e+02`, giving digits 12345, exponent
  // 2, k = 5 and n = 3.
  const auto ePos = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, ePos)) {
    if (c != '.') digits.push_back(c);
  }
  const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // position of the decimal point relative to the digits

  // The digits end at or before the decimal point, so zeros fill the gap: 1.5e20 has k = 2 and n =
  // 21, hence 15, nineteen zeros and ".0".
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 21) {
    // The point falls inside the digits: with n = 3, 12345 becomes 123.45.
    out += digits.substr(0, static_cast<std::size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    // Small fractions get -n zeros after the point: 0.00015 has digits 15 and n = -3, hence three
    // zeros.
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    // Everything else takes exponent form, with the point after the first digit only when more
    // follow: 1e21 gives `1e+21` and 1.5e-7 gives `1.5e-7`.
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out.push_back(n - 1 < 0 ? '-' : '+');
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string writePrettyJson(const Json& value, JsonNonAscii nonAscii) {
  std::string out;
  writeValue(out, value, 2, 0, nonAscii);
  // The indented form ends with a newline; the compact one does not.
  out.push_back('\n');
  return out;
}

std::string writeCompactJson(const Json& value, JsonNonAscii nonAscii) {
  std::string out;
  writeValue(out, value, -1, 0, nonAscii);
  return out;
}

// The pointer leads into `object` itself, so it is good only while that value lives and the member
// stays in place.
const Json* getMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> getString(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  if (member == nullptr || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

std::optional<std::int64_t> getInt(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  if (member == nullptr) return std::nullopt;
  // Tested first because nlohmann's `is_number_integer` is also true for unsigned values; one
  // above INT64_MAX would not fit and gives none.
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (member->is_number_integer()) return member->get<std::int64_t>();
  // Reals give none even when whole, so 3.0 is not read as 3.
  return std::nullopt;
}

// Accepts integers too; those beyond 2^53 may be rounded to the nearest double.
std::optional<double> getDouble(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  if (member == nullptr || !member->is_number()) return std::nullopt;
  return member->get<double>();
}

std::optional<bool> getBool(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  if (member == nullptr || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

const Json* getObject(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  return member != nullptr && member->is_object() ? member : nullptr;
}

const Json* getArray(const Json& object, std::string_view key) {
  const Json* member = getMember(object, key);
  return member != nullptr && member->is_array() ? member : nullptr;
}

}  // namespace base
