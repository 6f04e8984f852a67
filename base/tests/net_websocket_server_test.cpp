/*
 * Checks the WebSocket side of HttpServer over real loopback TCP, with the event loop and the raw
 * client socket used from one thread. A test upgrades a connection, writes frames built by
 * encodeFrame to the descriptor and parses the answer with framesOf. Sending only hands bytes to
 * the kernel, so drain pumps the loop before it reads, and the lists in Peer are compared after
 * such a pump. The last test leaves sockets aside and asks for plain HTTP answers through curl.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/net/http_server.h"
#include "base/net/websocket_connection.h"
#include "base/net/websocket_frame.h"
#include "base/net/websocket_handshake.h"
#include "base/net/websocket_server_session.h"
#include "base/tests/support/curl_peer.h"

namespace base {
namespace net_websocket_server_test {

using namespace websocket;

// The protocol requires a client to mask its frames, and a fixed key makes the sent bytes the same
// in each run. The fault test passes std::nullopt instead to get an unmasked frame.
constexpr MaskKey kMask{1, 2, 3, 4};

// A server whose only route upgrades, keeping what each connection received.
struct Peer {
  // The handlers capture `this`, so a Peer has to stay at one address for as long as its server
  // lives.
  explicit Peer(EventLoop& loop)
      : server(loop, [this](HttpServerRequest request) {
          // The choice depends on the kind of request and not on its path, so a plain GET gets a
          // 400 even on /ws.
          if (!isWebSocketUpgrade(request))
            return makeReadyFuture(HttpServerResponse{400, "text/plain; charset=utf-8", "", nullptr});
          return makeReadyFuture(webSocketUpgradeResponse(request, [this](std::shared_ptr<WebSocketConnection> socket) {
            // Keeping the shared pointer lets a test call the connection after it has closed, as
            // the late sendText does.
            sockets.push_back(socket);
            // Only the data is kept, so a test comparing `received` cannot tell a text message
            // from a binary one.
            socket->onMessage([this](const WebSocketMessage& message) { received.push_back(message.data); });
            socket->onClosed([this](std::uint16_t code) { closedWith.push_back(code); });
          }));
        }) {
    // Port 0 lets the system pick a free port, which tests read back with server.port().
    server.listenOnLoopback(0);
  }
  std::vector<std::shared_ptr<WebSocketConnection>> sockets;
  std::vector<std::string> received;
  // One entry per call of the handler, so comparing with a one-element list also proves that the
  // close was reported exactly once.
  std::vector<std::uint16_t> closedWith;
  // Last, so it goes first: closing its connections still tells the lists above.
  HttpServer server;
};

// The kernel delivers loopback bytes in real time, so a single runUntilIdle may find nothing to do
// yet. Twenty turns with 5 ms pauses give it at least 100 ms. The pauses are real even when the
// loop runs on a FakeClock, and they do not move that clock.
void pump(EventLoop& loop) {
  for (int i = 0; i < 20; ++i) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Returns a blocking descriptor that the caller must close, or -1. The connect needs no turn of
// the loop, because the kernel completes the TCP handshake for a listening socket before the
// server accepts it.
int connectTo(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void sendAll(int fd, const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
  // the whole test program. A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// Everything the server sent so far; `closed` tells whether it has ended the connection.
std::string drain(EventLoop& loop, int fd, bool* closed = nullptr) {
  pump(loop);
  std::string out;
  char buffer[4096];
  for (;;) {
    // The read must not block: the loop is turned by this same thread, so a wait here would keep
    // it from producing what is waited for.
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    // Zero is the orderly end of the stream. A negative result, such as nothing left to read for
    // now, reports false, and each call overwrites the earlier answer.
    if (closed) *closed = got == 0;
    return out;
  }
}

// The accept value expected in openSocket belongs to this key, so the two change together.
// Connection carries a list, so the server has to find Upgrade among its tokens instead of
// comparing the whole value.
const char* kUpgrade =
    "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"
    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

// Opens a socket through the handshake and returns it with the head checked.
int openSocket(EventLoop& loop, Peer& peer) {
  const int fd = connectTo(peer.server.port());
  // EXPECT is used throughout because ASSERT works only in functions returning void.
  EXPECT_GE(fd, 0);
  sendAll(fd, kUpgrade);
  // This also consumes the head, so what a later drain returns starts with the first frame.
  const std::string head = drain(loop, fd);
  EXPECT_EQ(head.rfind("HTTP/1.1 101 Switching Protocols\r\n", 0), 0u) << head;
  EXPECT_NE(head.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos) << head;
  // What follows the head is frames and not a body, so no length may be announced.
  EXPECT_EQ(head.find("Content-Length"), std::string::npos);
  return fd;
}

// Each call starts a new reader, so `bytes` must begin at a frame boundary, and a frame split over
// two calls is not joined.
std::vector<Incoming> framesOf(const std::string& bytes) {
  FrameReader reader(Role::Client, 1 << 24);
  reader.append(bytes);
  std::vector<Incoming> out;
  for (Incoming next = reader.next(); next.kind != Incoming::Kind::None; next = reader.next()) {
    // Decided before the move below, which may empty `next`. Close and Failure end the list, since
    // no usable frame comes after them.
    const bool last = next.kind == Incoming::Kind::Close || next.kind == Incoming::Kind::Failure;
    out.push_back(std::move(next));
    if (last) break;
  }
  return out;
}

TEST(WebSocketServer, MessagesPingsFragmentsAndACloseGoBothWays) {
  EventLoop loop;
  Peer peer(loop);
  const int fd = openSocket(loop, peer);
  ASSERT_EQ(peer.sockets.size(), 1u);

  // Three sends in one write, so the server has to split them itself. The 14 characters cut at 5
  // travel as pieces of 5, 5 and 4 and must arrive as one message.
  sendAll(fd, encodeFrame(Opcode::Text, "hello", kMask) + encodeFrame(Opcode::Ping, "p", kMask) +
                  encodeFragmented(Opcode::Text, "in three parts", 5, kMask));
  // Called before the loop has turned on the frames just written, which is why the text comes
  // before the pong in `got`.
  peer.sockets[0]->sendText("from server");
  std::vector<Incoming> got = framesOf(drain(loop, fd));
  EXPECT_EQ(peer.received, (std::vector<std::string>{"hello", "in three parts"}));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, Incoming::Kind::Message);
  EXPECT_EQ(got[0].payload, "from server");
  EXPECT_EQ(got[1].kind, Incoming::Kind::Pong);
  EXPECT_EQ(got[1].payload, "p");

  sendAll(fd, encodeFrame(Opcode::Close, closePayload(close_code::kNormal, "bye"), kMask));
  bool closed = false;
  got = framesOf(drain(loop, fd, &closed));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Incoming::Kind::Close);
  EXPECT_EQ(got[0].closeCode, close_code::kNormal);
  EXPECT_TRUE(closed);
  // Sending on a closed connection reports false instead of throwing.
  EXPECT_FALSE(peer.sockets[0]->sendText("late"));
  // The server reads on until the peer has gone too.
  EXPECT_TRUE(peer.closedWith.empty());
  ::close(fd);
  // The server notices the end of our side only when the loop runs, and only then does the handler
  // get the code.
  pump(loop);
  EXPECT_EQ(peer.closedWith, (std::vector<std::uint16_t>{close_code::kNormal}));
}

// A close frame sent with the handshake: its answer leaves after the head, then the end.
TEST(WebSocketServer, ACloseSentWithTheHandshakeIsAnsweredAfterTheHead) {
  EventLoop loop;
  Peer peer(loop);
  const int fd = connectTo(peer.server.port());
  ASSERT_GE(fd, 0);
  // A single write puts the close frame right behind the request, so it can reach the server
  // before the upgrade is answered.
  sendAll(fd, kUpgrade + encodeFrame(Opcode::Close, closePayload(close_code::kNormal, "now"), kMask));
  bool closed = false;
  std::string bytes = drain(loop, fd, &closed);
  // The end may come later than the first pump. Each further turn takes at least 100 ms, so the
  // wait is bounded, and appending keeps head and frames in one string.
  for (int turn = 0; turn < 100 && !closed; ++turn) bytes += drain(loop, fd, &closed);
  ASSERT_EQ(bytes.rfind("HTTP/1.1 101 Switching Protocols\r\n", 0), 0u) << bytes;
  // The 4 skips the blank line that ends the head, leaving the first byte of the first frame.
  const std::vector<Incoming> got = framesOf(bytes.substr(bytes.find("\r\n\r\n") + 4));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Incoming::Kind::Close);
  EXPECT_EQ(got[0].closeCode, close_code::kNormal);
  EXPECT_TRUE(closed);
  ::close(fd);
}

TEST(WebSocketServer, ProtocolFaultsCloseWithTheirCode) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint16_t code;
  };
  // A 5 MiB frame is refused on its header, before its bytes arrive.
  std::string oversized = encodeFrame(Opcode::Text, std::string(5 * 1024 * 1024, 'x'), kMask).substr(0, 64);
  // The 64 bytes kept hold the complete header, 2 bytes plus 8 of length plus 4 of mask key, and
  // 50 bytes of text. The server can therefore judge the announced length but never gets the whole
  // message.
  const std::vector<Case> cases{
      {"unmasked", encodeFrame(Opcode::Text, "hi", std::nullopt), close_code::kProtocolError},
      {"too big", oversized, close_code::kMessageTooBig},
      {"not UTF-8", encodeFrame(Opcode::Text, "\xff\xfe", kMask), close_code::kInvalidPayload},
  };
  // A fault ends the connection, so each case gets its own loop and server.
  for (const Case& each : cases) {
    EventLoop loop;
    Peer peer(loop);
    const int fd = openSocket(loop, peer);
    sendAll(fd, each.bytes);
    bool closed = false;
    std::vector<Incoming> got = framesOf(drain(loop, fd, &closed));
    ASSERT_EQ(got.size(), 1u) << each.what;
    EXPECT_EQ(got[0].kind, Incoming::Kind::Close) << each.what;
    EXPECT_EQ(got[0].closeCode, each.code) << each.what;
    EXPECT_TRUE(closed) << each.what;
    // The faulty content must not reach the message handler.
    EXPECT_TRUE(peer.received.empty()) << each.what;
    ::close(fd);
    pump(loop);
    EXPECT_EQ(peer.closedWith, (std::vector<std::uint16_t>{each.code})) << each.what;
  }
}

TEST(WebSocketServer, AnIdleConnectionIsClosedAfterAMinuteAndTrafficKeepsItOpen) {
  FakeClock clock;
  EventLoop loop(clock);
  Peer peer(loop);
  const int fd = openSocket(loop, peer);
  clock.advance(std::chrono::seconds(50));
  // The ping arrives at 50 s and restarts the minute. At 100 s only 50 s have passed since then,
  // so the connection stays open; at 111 s it is 61 s and the server closes.
  sendAll(fd, encodeFrame(Opcode::Ping, "", kMask));
  // Needed for two reasons: the server has to read the ping before the clock moves on, and the
  // pong must be taken out so that the next read is empty.
  drain(loop, fd);
  clock.advance(std::chrono::seconds(50));
  bool closed = false;
  EXPECT_TRUE(framesOf(drain(loop, fd, &closed)).empty());
  EXPECT_FALSE(closed);
  clock.advance(std::chrono::seconds(11));
  std::vector<Incoming> got = framesOf(drain(loop, fd, &closed));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].closeCode, close_code::kGoingAway);
  EXPECT_TRUE(closed);
  ::close(fd);
}

TEST(WebSocketServer, ClosingTheServerEndsItsSockets) {
  EventLoop loop;
  Peer peer(loop);
  const int fd = openSocket(loop, peer);
  peer.server.close();
  bool closed = false;
  drain(loop, fd, &closed);
  EXPECT_TRUE(closed);
  // No close frame came from the client, so the handler is told kAbnormal and not kNormal.
  EXPECT_EQ(peer.closedWith, (std::vector<std::uint16_t>{close_code::kAbnormal}));
  ::close(fd);
}

TEST(HttpServerAnswers, NotModifiedHasNoBodyAndAGivenCacheControlReplacesTheDefault) {
  EventLoop loop;
  HttpServer server(loop, [](HttpServerRequest request) {
    // Both paths return the same body, so its absence from the 304 is the server's doing.
    HttpServerResponse response{request.path == "/same" ? 304 : 200, "text/plain; charset=utf-8", "body", nullptr};
    response.headers = {{"Cache-Control", "no-cache"}, {"ETag", "\"t\""}};
    return makeReadyFuture(std::move(response));
  });
  server.listenOnLoopback(0);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  auto same = tovik::curl_peer::runCurl(loop, {base + "/same"});
  EXPECT_EQ(same.status, 304);
  EXPECT_EQ(same.body, "");
  EXPECT_EQ(same.headers.find("Content-Length"), std::string::npos) << same.headers;
  EXPECT_NE(same.headers.find("ETag: \"t\""), std::string::npos);
  auto full = tovik::curl_peer::runCurl(loop, {base + "/full"});
  EXPECT_EQ(full.body, "body");
  EXPECT_NE(full.headers.find("Cache-Control: no-cache"), std::string::npos);
  // Finding no-cache alone would not show that the default is gone; it could have been sent beside
  // it.
  EXPECT_EQ(full.headers.find("no-store"), std::string::npos) << full.headers;
}

}  // namespace net_websocket_server_test
}  // namespace base
