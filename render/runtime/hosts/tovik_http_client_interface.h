/*
 * Describes a request and the client that sends it. A caller fills the options and calls send,
 * directly or through the get and post shorthands, which take no query parameters and so leave
 * them unset.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "render/runtime/hosts/tovik_http_response.h"

namespace tovik::render {

using TovikHttpHeaders = std::map<std::string, std::string>;

struct TovikHttpRequestOptions {
  std::optional<std::string> body;
  // Names compare by exact case in this map, so "Accept" and "accept" are two entries.
  std::optional<TovikHttpHeaders> headers;
  std::optional<std::map<std::string, std::string>> queryParameters;
};

class TovikHttpClientInterface {
 public:
  virtual ~TovikHttpClientInterface() = default;
  // `method` is an upper-case verb: "GET", "POST", "PUT", "DELETE".
  virtual base::Future<TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const TovikHttpRequestOptions& options) = 0;
};

// The two shorthands callers use on any client.
class TovikHttpVerbs {
 public:
  static base::Future<TovikHttpResponse> get(TovikHttpClientInterface& client, const std::string& url,
                                             std::optional<TovikHttpHeaders> headers = std::nullopt);
  // The body has no default, so a post without one must pass std::nullopt.
  static base::Future<TovikHttpResponse> post(TovikHttpClientInterface& client, const std::string& url,
                                              std::optional<std::string> body,
                                              std::optional<TovikHttpHeaders> headers = std::nullopt);
};

}  // namespace tovik::render
