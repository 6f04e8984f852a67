#include "base/text/case_mapping.h"

#include <unicode/ustring.h>

#include <stdexcept>

#include "base/text/utf8.h"

namespace base {
namespace {

using CaseFunction = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string mapCase(std::string_view text, CaseFunction function) {
  if (text.empty()) return {};
  const std::u16string source = toUtf16(text);
  const auto* src = reinterpret_cast<const UChar*>(source.data());
  const auto length = static_cast<int32_t>(source.size());
  // Full mappings can grow a text (ß → SS); one retry with the size ICU asks for.
  std::u16string result(source.size() + source.size() / 2 + 8, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  // "" is the root locale: no language-specific rules such as Turkish dotted i.
  int32_t needed = function(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), src,
                            length, "", &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    result.assign(static_cast<std::size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    needed = function(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), src,
                      length, "", &status);
  }
  if (U_FAILURE(status)) throw std::runtime_error(std::string("case mapping failed: ") + u_errorName(status));
  result.resize(static_cast<std::size_t>(needed));
  return fromUtf16(result);
}

}  // namespace

std::string toUpperCase(std::string_view text) { return mapCase(text, u_strToUpper); }
std::string toLowerCase(std::string_view text) { return mapCase(text, u_strToLower); }

}  // namespace base
