#include "base/http/http_client.h"

#include "base/files/file_system.h"
#include "base/files/path.h"

namespace base {

Future<HttpResponse> HttpClient::sendToFile(HttpRequest request, HttpBodySink sink) {
  return send(std::move(request)).then([sink = std::move(sink)](HttpResponse response) {
    if (response.statusCode < 200 || response.statusCode > 299) return response;
    makeDirectories(parentPath(sink.file));
    writeFileAtomically(sink.file, response.bytes);
    const auto size = static_cast<std::int64_t>(response.bytes.size());
    if (sink.onProgress) sink.onProgress(size, size);
    response.body.clear();
    response.bytes.clear();
    return response;
  });
}

}  // namespace base
