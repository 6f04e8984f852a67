/*
 * Writes a JSON value as text with one fixed spelling, so that equal values give equal bytes: no
 * white space, sorted keys, fixed escapes and numbers as plain integers. Both public functions go
 * through writeCanonical, which calls itself for nested values and appends to one string. A value
 * it cannot write throws, and no partial text is returned.
 */
#include "platform/content_crypto/canonical_json.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::platform {
namespace {

void writeCanonicalString(std::string& out, const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kDigits[(c >> 4) & 0xF];
          out += kDigits[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

[[noreturn]] void notCanonical() { throw std::invalid_argument("not representable in canonical JSON"); }

void writeCanonical(std::string& out, const base::Json& value) {
  switch (value.type()) {
    case base::Json::value_t::null:
      out += "null";
      return;
    case base::Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case base::Json::value_t::string:
      writeCanonicalString(out, value.get_ref<const std::string&>());
      return;
    case base::Json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case base::Json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case base::Json::value_t::number_float: {
      const double number = value.get<double>();
      // A whole float is written like the integer, 5.0 as "5", while 1.5, NaN and infinity are
      // refused. The bound lies just below 2^53, under which a double holds every whole number
      // exactly. Values stored as integers skip this test.
      if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9.0e15)
        notCanonical();
      out += std::to_string(static_cast<std::int64_t>(number));
      return;
    }
    case base::Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const base::Json& element : value) {
        if (!first) out += ',';
        first = false;
        writeCanonical(out, element);
      }
      out += ']';
      return;
    }
    case base::Json::value_t::object: {
      std::vector<std::pair<std::u16string, const std::string*>> keys;
      for (auto it = value.begin(); it != value.end(); ++it)
        keys.emplace_back(base::toUtf16(it.key()), &it.key());
      // Keys are ordered by UTF-16 code units, which differs from UTF-8 byte order: U+1F600 starts
      // with the unit D83D and so comes before U+FF5E, though its bytes sort after.
      std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      out += '{';
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += ',';
        writeCanonicalString(out, *keys[i].second);
        out += ':';
        writeCanonical(out, value.at(*keys[i].second));
      }
      out += '}';
      return;
    }
    default:
      notCanonical();
  }
}

}  // namespace

std::string canonicalJson(const base::Json& value) {
  std::string out;
  writeCanonical(out, value);
  return out;
}

// Gives the same UTF-8 text as bytes, without a terminating zero.
std::vector<std::uint8_t> canonicalJsonBytes(const base::Json& value) {
  const std::string text = canonicalJson(value);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace tovik::platform
