/*
 * Builds the streaming and to-file sends out of the plain `send`, for transports that supply only
 * that. Both attach a continuation that runs once the whole response is in memory, so a failed
 * send never reaches the file or the reader.
 */
#include "base/http/http_client.h"

#include "base/files/file_system.h"
#include "base/files/path.h"

namespace base {
namespace {

// A body that is already whole.
class WholeBodyReader final : public HttpBodyReader {
 public:
  explicit WholeBodyReader(std::string body) : body_(std::move(body)) {}
  Future<std::optional<std::string>> next() override {
    std::optional<std::string> chunk;
    // An empty body gives no chunk at all, so the first call already reports the end.
    if (!taken_ && !body_.empty()) chunk = std::move(body_);
    taken_ = true;
    return makeReadyFuture(std::move(chunk));
  }
  void pause() override {}
  void resume() override {}
  void cancel() override { taken_ = true; }

 private:
  std::string body_;
  bool taken_ = false;
};

}  // namespace

Future<HttpStreamedResponse> HttpClient::sendStreamed(HttpRequest request) {
  return send(std::move(request)).then([](HttpResponse response) {
    HttpStreamedResponse streamed;
    streamed.statusCode = response.statusCode;
    streamed.contentType = std::move(response.contentType);
    streamed.headers = std::move(response.headers);
    // Raw bytes come first, since readers expect undecoded chunks; the decoded text stands in when
    // there are none.
    streamed.body = std::make_shared<WholeBodyReader>(response.bytes.empty() ? std::move(response.body)
                                                                             : std::move(response.bytes));
    return streamed;
  });
}

Future<HttpResponse> HttpClient::sendToFile(HttpRequest request, HttpBodySink sink) {
  return send(std::move(request)).then([sink = std::move(sink)](HttpResponse response) {
    if (response.statusCode < 200 || response.statusCode > 299) return response;
    makeDirectories(parentPath(sink.file));
    writeFileAtomically(sink.file, response.bytes);
    // Taken before the bytes are cleared below; progress is heard once, with received equal to
    // total.
    const auto size = static_cast<std::int64_t>(response.bytes.size());
    if (sink.onProgress) sink.onProgress(size, size);
    response.body.clear();
    response.bytes.clear();
    return response;
  });
}

}  // namespace base
