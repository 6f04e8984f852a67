#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/logging/logger_mixin.h"
#include "base/async/future.h"
#include "base/http/http_client.h"

namespace tovik::app {

using HttpQuery = std::map<std::string, std::string>;

// How long one request may take: the whole exchange, and the longest wait for a byte.
struct HttpLimits {
  std::optional<std::chrono::milliseconds> total;
  std::optional<std::chrono::seconds> stall;
};

// A logging client over the retrying platform client, optionally rooted at a base URL.
class CommonHttpClient : public LoggerMixin<CommonHttpClient> {
 public:
  // Makes the platform client under the retries; tests give a transport of their own.
  using TransportFactory = std::function<std::unique_ptr<base::HttpClient>()>;

  explicit CommonHttpClient(std::optional<std::string> baseUrl = std::nullopt,
                            TransportFactory transport = {});
  ~CommonHttpClient();

  base::Future<base::HttpResponse> get(const std::string& pathOrUrl, const base::HttpHeaderList& headers = {},
                                       const HttpQuery& query = {}, const HttpLimits& limits = {});
  base::Future<base::HttpResponse> post(const std::string& pathOrUrl, std::optional<std::string> body,
                                        const base::HttpHeaderList& headers = {});
  base::Future<base::HttpResponse> put(const std::string& pathOrUrl, std::optional<std::string> body,
                                       const base::HttpHeaderList& headers = {});
  // `delete` is a C++ keyword.
  base::Future<base::HttpResponse> deleteRequest(const std::string& pathOrUrl,
                                                 const base::HttpHeaderList& headers = {});

  // Roots later requests at `baseUrl` (one trailing "/" dropped), over a new retrying client.
  void withBaseUrl(const std::string& baseUrl);
  const std::optional<std::string>& baseUrl() const { return baseUrl_; }

  // The base URL (when set) in front of the path, then the query when one is given. Throws
  // std::invalid_argument for a malformed URL.
  std::string buildUri(const std::string& pathOrUrl, const HttpQuery& query = {}) const;

 private:
  base::Future<base::HttpResponse> issue(const std::string& verb, const std::string& uri,
                                         base::HttpRequest request);
  void makeInner();

  std::optional<std::string> baseUrl_;
  TransportFactory transport_;
  std::unique_ptr<base::HttpClient> inner_;
};

}  // namespace tovik::app
