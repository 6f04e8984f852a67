/*
 * Looks up headers and drains the body of a streamed answer, working on whatever reader the
 * transport attached.
 */
#include "base/http/http_streamed_response.h"

#include "base/text/ascii.h"

namespace base {

std::optional<std::string> HttpStreamedResponse::header(std::string_view name) const {
  const std::string lowered = asciiLowercase(std::string(name));
  for (const auto& [key, value] : headers) {
    if (asciiLowercase(key) == lowered) return value;
  }
  return std::nullopt;
}

Future<std::string> HttpStreamedResponse::readAll() const {
  // The coroutine holds the reader itself, so waiting between chunks does not depend on the
  // response.
  std::shared_ptr<HttpBodyReader> reader = body;
  std::string text;
  if (!reader) co_return text;
  while (std::optional<std::string> chunk = co_await reader->next()) text += *chunk;
  co_return text;
}

}  // namespace base
