/*
 * Recognises an HTTP request that asks for a WebSocket and builds the 101 answer to it. The check
 * has to come first, since building the answer dereferences the key header that the check has
 * found. The answer carries the caller's callback along in its upgrade field.
 */
#include "base/net/websocket_handshake.h"

#include "base/text/ascii.h"
#include "base/net/websocket_frame.h"
#include "base/text/base64.h"

namespace base {

namespace {

// Splits the value at commas, trims spaces and tabs and lowercases each part, so `token` must be
// given in lower case: "keep-alive, Upgrade" matches "upgrade" at its second part.
bool headerHasToken(const HttpServerRequest& request, const std::string& name, const std::string& token) {
  const std::string* value = request.header(name);
  if (!value) return false;
  std::size_t start = 0;
  while (start <= value->size()) {
    std::size_t comma = value->find(',', start);
    // Without a further comma the part runs to the end, and start then becomes size + 1, which
    // ends the loop.
    if (comma == std::string::npos) comma = value->size();
    std::string part = value->substr(start, comma - start);
    const auto first = part.find_first_not_of(" \t");
    const auto last = part.find_last_not_of(" \t");
    if (first != std::string::npos) part = part.substr(first, last - first + 1);
    else part.clear();
    if (asciiLowercase(part) == token) return true;
    start = comma + 1;
  }
  return false;
}

}  // namespace

bool isWebSocketUpgrade(const HttpServerRequest& request) {
  if (request.method != "GET") return false;
  if (!headerHasToken(request, "upgrade", "websocket") || !headerHasToken(request, "connection", "upgrade"))
    return false;
  const std::string* version = request.header("sec-websocket-version");
  if (!version || *version != "13") return false;
  const std::string* key = request.header("sec-websocket-key");
  if (!key) return false;
  const std::optional<std::string> nonce = decodeBase64(*key);
  return nonce && nonce->size() == 16;
}

std::string webSocketAcceptKey(const std::string& clientKey) { return websocket::acceptKeyFor(clientKey); }

HttpServerResponse webSocketUpgradeResponse(const HttpServerRequest& request,
                                            std::function<void(std::shared_ptr<WebSocketConnection>)> onOpen) {
  HttpServerResponse response;
  response.status = 101;
  response.headers = {{"Upgrade", "websocket"},
                      {"Connection", "Upgrade"},
                      {"Sec-WebSocket-Accept", webSocketAcceptKey(*request.header("sec-websocket-key"))}};
  response.upgrade = std::move(onOpen);
  return response;
}

}  // namespace base
