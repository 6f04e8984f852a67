#pragma once

// Who may use the preview server: a caller that reaches it by a loopback name at its port (so a
// page that re-points a host name at 127.0.0.1 is turned away), from no page or a page of the
// server's own origin, holding the run's token as the server's cookie, or a one-use ticket as
// the query parameter that the server trades for the cookie.

#include <cstdint>
#include <optional>
#include <string>

namespace base {
struct HttpServerRequest;
struct HttpServerResponse;
}  // namespace base

namespace tovik::editor {

class WebPreviewSessions;
class WebPreviewTickets;

inline constexpr const char* kWebPreviewTicketParameter = "tovik_ticket";

// 128 random bits as 32 lower-case hex digits.
std::string makeWebPreviewToken();
// "tovik_preview_" and the port.
std::string webPreviewCookieName(std::uint16_t port);
// The address with a one-use ticket added as a query parameter.
std::string withWebPreviewTicket(const std::string& address, const std::string& ticket);

// `trade`: a ticket traded for the cookie by a redirect. `tradeByPage`: the same for a browser
// that came from another site (a local page that handed the address on), which would send no
// SameSite cookie along a redirect of that navigation: a page of this server leads it on instead.
enum class WebPreviewAccess { allowed, foreign, unauthorised, trade, tradeByPage };

struct WebPreviewAccessCheck {
  std::uint16_t port = 0;
  // The values the cookie may hold, each for its own browser; a traded ticket adds one.
  WebPreviewSessions* sessions = nullptr;
  // The bridge also needs the server's own Origin: browsers always send one with a socket.
  bool requireOwnOrigin = false;
  // The server's tickets; the check that finds a good one uses it up.
  WebPreviewTickets* tickets = nullptr;
};

WebPreviewAccess webPreviewAccess(const base::HttpServerRequest& request, const WebPreviewAccessCheck& check);

// The answer that refuses a request, or for `trade` the 303 that sets the cookie and leads to
// the same path of this server without the ticket (to "/" when the path could lead a browser
// elsewhere). None for an allowed request.
std::optional<base::HttpServerResponse> webPreviewAccessAnswer(const base::HttpServerRequest& request,
                                                               const WebPreviewAccessCheck& check);

}  // namespace tovik::editor
