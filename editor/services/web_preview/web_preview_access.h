#pragma once

// Who may use the preview server: a caller that reaches it by a loopback name at its port (so a
// page that re-points a host name at 127.0.0.1 is turned away), from no page or a page of the
// server's own origin, holding the run's token as the server's cookie or as the query parameter
// that the server trades for the cookie.

#include <cstdint>
#include <optional>
#include <string>

namespace base {
struct HttpServerRequest;
struct HttpServerResponse;
}  // namespace base

namespace tovik::editor {

inline constexpr const char* kWebPreviewTokenParameter = "tovik_token";

// 128 random bits as 32 lower-case hex digits.
std::string makeWebPreviewToken();
// "tovik_preview_" and the port.
std::string webPreviewCookieName(std::uint16_t port);
// The address with the token added as a query parameter.
std::string withWebPreviewToken(const std::string& address, const std::string& token);

enum class WebPreviewAccess { allowed, foreign, unauthorised, trade };

struct WebPreviewAccessCheck {
  std::uint16_t port = 0;
  std::string token;
  // The bridge also needs the server's own Origin: browsers always send one with a socket.
  bool requireOwnOrigin = false;
};

WebPreviewAccess webPreviewAccess(const base::HttpServerRequest& request, const WebPreviewAccessCheck& check);

// The answer that refuses a request, or for `trade` the 303 that sets the cookie and leads to
// the same address without the token. None for an allowed request.
std::optional<base::HttpServerResponse> webPreviewAccessAnswer(const base::HttpServerRequest& request,
                                                               const WebPreviewAccessCheck& check);

}  // namespace tovik::editor
