#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"
#include "base/http/http_request.h"

namespace base {

// The body of a streamed answer, read chunk by chunk as it arrives. Chunks are the raw bytes;
// nothing is decoded. While paused the transport stops reading from the connection (the server
// is held back by the connection's own flow control), and the idle limit does not run.
class HttpBodyReader {
 public:
  virtual ~HttpBodyReader() = default;
  // The next chunk, or none at the end of the body (and after `cancel`). Fails with HttpError
  // when the exchange breaks or no byte arrives within the request's stall limit.
  virtual Future<std::optional<std::string>> next() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Drops the exchange and whatever of the body has not been read; safe to call more than once.
  virtual void cancel() = 0;
};

// A streamed answer as soon as its status and headers are in; the body follows on `body`.
struct HttpStreamedResponse {
  int statusCode = 0;
  std::string contentType;
  // The final answer's headers in arrival order.
  HttpHeaderList headers;
  std::shared_ptr<HttpBodyReader> body;

  // The first header of that name, compared without case; none when there is none.
  std::optional<std::string> header(std::string_view name) const;
  // The rest of the body joined (for error answers, which are small).
  Future<std::string> readAll() const;
};

}  // namespace base
