/*
 * Builds a function that fetches a manifest by downloading it to a uniquely named temporary file
 * and reading that; it then tries to remove the file, whether or not the download succeeded.
 */
#include "platform/store/manifest_ref_source.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "base/files/file_system.h"

namespace tovik::platform {
namespace {

base::Future<std::string> fetchManifestText(std::string url, std::shared_ptr<ArtifactFetcher> fetcher) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/tmp";
  const std::string file = folder + "/tovik_manifest_" + std::to_string(uniqueFileMicros()) + ".json";
  std::exception_ptr failure;
  std::string text;
  try {
    base::Future<void> downloaded = fetcher->download(url, file);
    co_await downloaded;
    text = base::readTextFile(file);
  } catch (...) {
    // Kept and rethrown only after the removal, so a partial file is cleaned up too and the caller
    // still gets the original error.
    failure = std::current_exception();
  }
  try {
    (void)base::removePath(file);
  } catch (...) {
    // A temporary file left behind is harmless.
  }
  if (failure) std::rethrow_exception(failure);
  co_return text;
}

}  // namespace

std::int64_t uniqueFileMicros() {
  static std::atomic<std::int64_t> last{0};
  const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::int64_t previous = last.load();
  std::int64_t chosen = 0;
  do {
    // The clock is used unless it has not passed the last value: with last 1000 and now 1000 the
    // result is 1001. A failed exchange reloads previous, so the choice is made again from the
    // newer value.
    chosen = std::max(now, previous + 1);
  } while (!last.compare_exchange_weak(previous, chosen));
  return chosen;
}

ManifestSource urlManifestRefSource(std::string baseUrl, std::shared_ptr<ArtifactFetcher> fetcher) {
  if (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  // The returned function shares ownership of the fetcher, which therefore lives at least as long
  // as it does.
  return [baseUrl, fetcher](std::string ref) { return fetchManifestText(baseUrl + "/" + ref, fetcher); };
}

}  // namespace tovik::platform
