#pragma once

#include "base/async/future.h"
#include "base/http/http_body_sink.h"
#include "base/http/http_request.h"
#include "base/http/http_response.h"
#include "base/http/http_streamed_response.h"

namespace base {

// Sends requests on the current event loop; transport failures fail the future with HttpError.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Future<HttpResponse> send(HttpRequest request) = 0;
  // As `send`, with a 2xx body written to the sink's file; the response then carries no body.
  // This default receives the body whole and then writes it.
  virtual Future<HttpResponse> sendToFile(HttpRequest request, HttpBodySink sink);
  // As `send`, completing once the status and headers are in; the body then arrives in chunks
  // (http_streamed_response.h). This default receives the body whole and hands it over as one chunk.
  virtual Future<HttpStreamedResponse> sendStreamed(HttpRequest request);
};

}  // namespace base
