/*
 * Sends a GET whose body goes straight into a temporary file, then renames that file over the
 * target when the status is 2xx. A refused status or an exception is only recorded at first; one
 * shared tail then removes the temporary file and throws.
 */
#include "platform/client/api/artifact_download.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "base/async/exception_text.h"
#include "base/http/http_body_sink.h"
#include "base/http/http_client.h"
#include "base/http/http_request.h"
#include "base/http/http_response.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"

namespace tovik::platform {
namespace {

// Staying in the target's directory lets the final step be a plain rename. The random number is
// padded to eight hex digits, so 0x1a2b gives ".part-00001a2b", and two downloads of one path are
// unlikely to share a file.
std::string temporaryBeside(const std::string& path) {
  std::random_device random;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", random());
  return path + ".part-" + suffix;
}

void removeQuietly(const std::string& path) {
  std::error_code ignored;
  // The error_code overload does not throw when the file was never created, so the failure being
  // reported is not replaced.
  std::filesystem::remove(path, ignored);
}

PlatformApiException transferFailure(std::exception_ptr failure) {
  PlatformApiException problem(0);
  problem.detail = base::exceptionText(failure);
  return problem;
}

}  // namespace

base::Future<void> downloadArtifact(base::HttpClient& client, std::string url, std::string path,
                                    DownloadProgress onProgress) {
  const std::string partial = temporaryBeside(path);
  std::exception_ptr failure;
  int refusedStatus = 0;
  try {
    requireSecureUrl(url);
    base::HttpRequest request;
    request.method = "GET";
    request.url = url;
    // A 302 is therefore a refused status here, and the address checked above is the only one
    // contacted.
    request.followRedirects = false;
    request.stallTimeout = std::chrono::seconds(30);
    base::Future<base::HttpResponse> received =
        client.sendToFile(std::move(request), base::HttpBodySink{partial, std::move(onProgress)});
    const base::HttpResponse response = co_await received;
    if (response.statusCode < 200 || response.statusCode > 299) {
      refusedStatus = response.statusCode;
    } else {
      std::filesystem::rename(partial, path);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed rename lands here as well, so the partial file is also removed in that case.
  if (failure || refusedStatus) removeQuietly(partial);
  if (failure) throw transferFailure(failure);
  if (refusedStatus) {
    PlatformApiException refused(refusedStatus);
    refused.detail = "artifact download";
    throw refused;
  }
}

}  // namespace tovik::platform
