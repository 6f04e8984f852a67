#pragma once

// Who may talk to the tool server: only a caller on this machine that holds the run's token,
// reaching the server by a loopback name (so a web page that re-points a host name at
// 127.0.0.1 is turned away), from no page or a page of the server's own origin.

#include <cstdint>
#include <string>

namespace base {
struct HttpServerRequest;
}

namespace tovik::agent_tools {

// 256 random bits as 64 lower-case hex digits.
std::string makeMcpToken();
// 128 random bits as 32 lower-case hex digits.
std::string makeMcpSessionId();

// The status to refuse the request with (403 for a foreign Host or Origin, 401 without the
// token), or 0 when it may go on.
int mcpRequestRefusal(const base::HttpServerRequest& request, std::uint16_t port, const std::string& token);

}  // namespace tovik::agent_tools
