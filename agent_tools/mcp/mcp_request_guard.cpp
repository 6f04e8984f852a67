/*
 * Decides from a request's headers alone whether it may reach the tool server, and makes the
 * random token and session ids. mcpRequestRefusal checks the Host, then the Origin, then the
 * bearer token, and the first failure sets the status. It needs the port actually bound, because
 * that port is part of the accepted names.
 */
#include "agent_tools/mcp/mcp_request_guard.h"

#include <openssl/crypto.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/crypto/crypto_primitives.h"
#include "base/net/http_server_request.h"

namespace tovik::agent_tools {

namespace {

bool sameSecret(std::string_view given, const std::string& expected) {
  // The lengths must match first, as the comparison reads expected.size() bytes from both sides.
  // An empty expected token matches nothing, not even empty credentials.
  if (given.size() != expected.size() || expected.empty()) return false;
  // Takes the same time wherever the first difference lies, unlike an ordinary string comparison.
  return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

bool isLoopbackHost(const std::string& host, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  return host == "localhost" + suffix || host == "127.0.0.1" + suffix || host == "[::1]" + suffix;
}

bool isOwnOrigin(const std::string& origin, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  return origin == "http://localhost" + suffix || origin == "http://127.0.0.1" + suffix ||
         origin == "http://[::1]" + suffix;
}

// The credentials of "Bearer <token>", the scheme in any case; none for another scheme.
std::optional<std::string_view> bearerCredentials(std::string_view authorization) {
  static constexpr std::string_view kScheme = "bearer";
  // Guarantees at least one character after the scheme, which the front() call below relies on.
  if (authorization.size() <= kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != kScheme[i]) return std::nullopt;
  // The result is a view into the header's text and must not outlive it. "BEARER  abc" gives
  // "abc", while "Bearerabc" gives none.
  std::string_view rest = authorization.substr(kScheme.size());
  if (rest.front() != ' ') return std::nullopt;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest;
}

}  // namespace

std::string makeMcpToken() { return base::crypto::randomHex(32); }

std::string makeMcpSessionId() { return base::crypto::randomHex(16); }

int mcpRequestRefusal(const base::HttpServerRequest& request, std::uint16_t port, const std::string& token) {
  const std::string* host = request.header("host");
  if (!host || !isLoopbackHost(*host, port)) return 403;
  // A request without an Origin passes, as clients other than browsers commonly send none; one
  // that is present must match exactly.
  if (const std::string* origin = request.header("origin"); origin && !isOwnOrigin(*origin, port)) return 403;
  const std::string* authorization = request.header("authorization");
  const std::optional<std::string_view> credentials =
      authorization ? bearerCredentials(*authorization) : std::nullopt;
  return credentials && sameSecret(*credentials, token) ? 0 : 401;
}

}  // namespace tovik::agent_tools
