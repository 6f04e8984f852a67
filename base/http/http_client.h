#pragma once

#include "base/async/future.h"
#include "base/http/http_request.h"
#include "base/http/http_response.h"

namespace base {

// Sends requests on the current event loop; transport failures fail the future with HttpError.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Future<HttpResponse> send(HttpRequest request) = 0;
};

}  // namespace base
