#pragma once

// The fetch relay's proxy: a page's cross-origin request sent on from the studio. Only http and
// https targets, only public addresses (never this machine nor its network; checked on each
// address connected to, redirects too), the page's cookies and origin headers left behind, and a
// time limit on the whole exchange.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"

namespace base {
struct HttpServerRequest;
struct HttpServerResponse;
}  // namespace base

namespace tovik::editor {

inline constexpr const char* kWebPreviewProxyPrefix = "/__tovik_proxy/";

struct WebPreviewProxyPolicy {
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  // Tests only: a loopback server at this port may be reached.
  std::optional<std::uint16_t> admittedLoopbackPort;
};

// As a page's decodeURIComponent: "%XX" escapes only, "+" stays; none for a broken escape.
std::optional<std::string> decodeUriComponent(std::string_view text);

// Answers a request whose path starts with the proxy prefix.
base::Future<base::HttpServerResponse> forwardWebPreviewRequest(base::HttpServerRequest request,
                                                                WebPreviewProxyPolicy policy);

}  // namespace tovik::editor
