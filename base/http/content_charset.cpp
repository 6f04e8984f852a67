/*
 * Finds the charset named in a Content-Type value and turns body bytes into UTF-8 text. The first
 * step returns the name in lower case, which is the form the second compares with its UTF-8
 * spellings. Other encodings go through ICU by way of UTF-16.
 */
#include "base/http/content_charset.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>

#include "base/text/utf8.h"

namespace base {

namespace {

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

std::string_view trimHttpSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<std::string> convertToUtf8(std::string_view bytes, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(encoding, &status), &ucnv_close);
  if (U_FAILURE(status)) return std::nullopt;
  // Room for two UTF-16 units per input byte and a terminator; 10 bytes get 21 units.
  std::u16string units(bytes.size() * 2 + 1, u'\0');
  status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(units.data()),
                                       static_cast<int32_t>(units.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  units.resize(static_cast<std::size_t>(length));
  return fromUtf16(units);
}

}  // namespace

std::optional<std::string> charsetOfContentType(std::string_view contentType) {
  std::size_t position = contentType.find(';');
  while (position != std::string_view::npos) {
    const std::size_t next = contentType.find(';', position + 1);
    // For the last parameter next is npos, and substr cuts the huge count at the end of the text.
    // In text/html; charset="UTF-8" the semicolon is at 9, so the parameter starts at 10 and the
    // result is utf-8.
    const std::string_view parameter = trimHttpSpace(contentType.substr(position + 1, next - position - 1));
    const std::size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && lowerAscii(trimHttpSpace(parameter.substr(0, equals))) == "charset") {
      std::string_view value = trimHttpSpace(parameter.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      if (!value.empty()) return lowerAscii(value);
    }
    position = next;
  }
  return std::nullopt;
}

std::string decodeBody(std::string_view bytes, const std::optional<std::string>& charset) {
  const bool utf8 = !charset || *charset == "utf-8" || *charset == "utf8";
  if (utf8 && isValidUtf8(bytes)) return std::string(bytes);
  if (!utf8) {
    // A name ICU cannot open gives nullopt, and the bytes are then read as UTF-8.
    if (auto decoded = convertToUtf8(bytes, charset->c_str())) return *decoded;
  }
  if (isValidUtf8(bytes)) return std::string(bytes);
  // Reached only with malformed UTF-8; ICU's default handling puts U+FFFD in place of the bad
  // sequences.
  return convertToUtf8(bytes, "UTF-8").value_or(std::string());
}

}  // namespace base
