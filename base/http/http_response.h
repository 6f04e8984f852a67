#pragma once

#include <string>
#include <utility>
#include <vector>

namespace base {

struct HttpResponse {
  int statusCode = 0;
  // Decoded to UTF-8 by the charset of the Content-Type (UTF-8 when it names none).
  std::string body;
  // The Content-Type header as received; empty when there was none.
  std::string contentType;
  // The body exactly as received, for binary content; transports that only have text leave it empty.
  std::string bytes;
  // The final answer's headers in arrival order; transports that do not keep them leave it empty.
  std::vector<std::pair<std::string, std::string>> headers;

  bool operator==(const HttpResponse&) const = default;
};

}  // namespace base
