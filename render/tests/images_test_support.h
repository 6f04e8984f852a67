#pragma once

// A project folder read through the host loader interfaces, and an HTTP client that never leaves the
// process, for the image and font tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::render::testing {

class FolderLoader : public TovikDataLoaderInterface, public TovikBytesLoaderInterface {
 public:
  explicit FolderLoader(std::filesystem::path root) : root_(std::move(root)) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    auto bytes = read(path);
    if (!bytes) return base::makeReadyFuture(std::optional<std::string>());
    return base::makeReadyFuture(std::optional<std::string>(std::string(bytes->begin(), bytes->end())));
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    return base::makeReadyFuture(read(path));
  }
  std::map<std::string, int> reads;

 private:
  std::optional<std::vector<std::uint8_t>> read(const std::string& path) {
    ++reads[path];
    std::ifstream in(root_ / path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path root_;
};

class FakeHttpClient : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string& method, const std::string& url,
                                       const TovikHttpRequestOptions& options) override {
    requests.push_back({method, url, options.headers.value_or(TovikHttpHeaders{})});
    auto it = responses.find(url);
    if (it == responses.end()) return base::makeReadyFuture(TovikHttpResponse{404, ""});
    return base::makeReadyFuture(it->second);
  }
  struct Request {
    std::string method;
    std::string url;
    TovikHttpHeaders headers;
  };
  std::vector<Request> requests;
  std::map<std::string, TovikHttpResponse> responses;
};

// Runs loads and frames until nothing is left to do.
inline void settle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 6; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

inline std::string bytesText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace tovik::render::testing
