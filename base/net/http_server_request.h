#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/net/outgoing_bytes.h"

namespace base {

class WebSocketConnection;

// One request as the server read it: the request line, the headers (names lower-cased), the
// query string decoded and, on a server that takes bodies, the body.
struct HttpServerRequest {
  std::string method;
  std::string target;
  std::string path;
  // "HTTP/1.1" or "HTTP/1.0".
  std::string version;
  std::vector<std::pair<std::string, std::string>> query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The connection's two ports, so the server can tell which socket of this machine is the peer
  // (0 when unknown).
  std::uint16_t localPort = 0;
  std::uint16_t peerPort = 0;

  // The first header of that (lower-case) name.
  [[nodiscard]] const std::string* header(std::string_view name) const;
  // The last query parameter of that name, as a decoded form reads it.
  [[nodiscard]] const std::string* param(std::string_view name) const;
};

// An answer written as it is made (chunked), for as long as both ends keep it open.
class HttpResponseStream {
 public:
  virtual ~HttpResponseStream() = default;
  // Sends one piece at once; false (and nothing sent) once the stream is closed.
  virtual bool write(std::string piece) = 0;
  // The same for a piece made of parts, sent as they are, in one write.
  virtual bool writeParts(OutgoingBytes piece) { return write(piece.joined()); }
  // Ends the answer and the connection; the closed callback runs.
  virtual void close() = 0;
  // Drops the connection without ending the answer, so the peer sees it broken, not complete.
  virtual void abandon() = 0;
  // What was written and has not yet gone out to the peer.
  [[nodiscard]] virtual std::size_t queuedBytes() const = 0;
  // Runs once, when nothing written is left waiting or the stream has ended; at once when
  // that holds already.
  virtual void whenWritten(std::function<void()> callback) = 0;
  [[nodiscard]] virtual bool isOpen() const = 0;
  // Runs once, when the stream ends for any reason (the peer left, close, the server closed);
  // at once when it has already ended.
  virtual void onClosed(std::function<void()> callback) = 0;
};

struct HttpServerResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  // Runs once the answer is written and the connection closed (or, when kept, ready for the next).
  std::function<void()> afterSent;
  // Further headers, written after the fixed ones.
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, the body is not sent: the head goes out with chunked transfer and the stream is
  // handed over.
  std::function<void(std::shared_ptr<HttpResponseStream>)> stream;
  // When set (a 101 answer), the connection becomes a WebSocket after the head and is handed over.
  std::function<void(std::shared_ptr<WebSocketConnection>)> upgrade;
};

// Parses the head of a request (everything before the blank line). None when it is malformed,
// not HTTP/1.x, or announces a body that is not allowed (a transfer coding is never allowed; a
// Content-Length must then be plain digits).
[[nodiscard]] std::optional<HttpServerRequest> parseHttpRequestHead(std::string_view head,
                                                                    bool allowBody = false);
// The body length the head announces: 0 without Content-Length.
[[nodiscard]] std::size_t announcedBodyLength(const HttpServerRequest& request);
// "%41" and "+" decoded; none for a malformed escape.
[[nodiscard]] std::optional<std::string> decodeQueryComponent(std::string_view text);

}  // namespace base
