/*
 * Validates the request headers and merges repeated names in one pass, throwing at the first bad
 * one so that no partial list is returned.
 */
#include "base/http/outgoing_headers.h"

#include <strings.h>

#include "base/http/http_error.h"

namespace base {

namespace {

bool hasLineBreakOrNul(const std::string& text) {
  // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

HttpHeaderList outgoingHeaders(const HttpHeaderList& headers) {
  HttpHeaderList result;
  result.reserve(headers.size());
  for (const auto& [name, value] : headers) {
    if (name.empty() || hasLineBreakOrNul(name) || name.find(':') != std::string::npos) {
      throw HttpError("Refused a request header with an invalid name");
    }
    if (hasLineBreakOrNul(value))
      throw HttpError("Refused the request header " + name + ": its value holds a line break");
    bool replaced = false;
    // Accept, Host, accept comes out as accept, Host.
    for (auto& held : result) {
      if (::strcasecmp(held.first.c_str(), name.c_str()) == 0) {
        held = {name, value};
        replaced = true;
        break;
      }
    }
    if (!replaced) result.emplace_back(name, value);
  }
  return result;
}

}  // namespace base
