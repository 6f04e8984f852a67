/*
 * Downloads one URL into a file with a single GET through the shared client, and turns a response
 * whose status is not 200 into an exception.
 */
#include "platform/store/http_artifact_fetcher.h"

#include "base/http/http_client.h"
#include "base/http/http_error.h"

namespace tovik::platform {

HttpArtifactFetcher::HttpArtifactFetcher(std::shared_ptr<base::HttpClient> client,
                                         std::chrono::seconds stallTimeout)
    : client_(std::move(client)), stallTimeout_(stallTimeout) {}

base::Future<void> HttpArtifactFetcher::download(std::string url, std::string file,
                                                 FetchProgress onProgress) {
  base::HttpRequest request;
  request.method = "GET";
  // Copied rather than moved, because the error message below still needs the URL.
  request.url = url;
  request.stallTimeout = stallTimeout_;
  // A source answers itself: a redirect could lead the download anywhere.
  request.followRedirects = false;
  base::Future<base::HttpResponse> sent =
      client_->sendToFile(std::move(request), base::HttpBodySink{file, std::move(onProgress)});
  const base::HttpResponse response = co_await sent;
  // With redirects off, a 302 is an ordinary response here and fails just as a 404 does.
  if (response.statusCode != 200) {
    throw base::HttpError("GET " + url + " → " + std::to_string(response.statusCode));
  }
}

}  // namespace tovik::platform
