/*
 * Drives a WebSocketClient over real loopback TCP against a peer that runs a per-test script on
 * its own thread. The peer's constructor listens, then its thread accepts one connection, reads
 * the upgrade request and hands over to the script, while the client runs on the test's event
 * loop. Scripts record what they saw in the test's locals. Those locals may be read only after
 * finish() has joined the thread, and must be declared before the peer so they outlive it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/async/stream_subscription.h"
#include "base/loop/event_loop.h"
#include "base/net/websocket_client.h"
#include "base/net/websocket_frame.h"

namespace base {
namespace net_websocket_client_test {

using namespace base::websocket;

// One connection on a thread, answered by a script that writes raw bytes, so each test can
// send exactly the frames (or the broken handshake) it is about.
class ScriptedPeer {
 public:
  // Reads in the server role, because a client's frames arrive masked and the reader takes
  // unmasked ones as a protocol error in that role.
  struct Connection {
    int fd;
    std::string request;
    std::string key;
    FrameReader reader{Role::Server, 1 << 20};

    // send() may take only part of the bytes, so this loops until all are gone. MSG_NOSIGNAL turns
    // a write to a closed socket into an error return instead of a SIGPIPE that would end the test
    // process. An empty string sends nothing.
    void write(const std::string& bytes) const {
      std::size_t at = 0;
      while (at < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return;
        at += static_cast<std::size_t>(sent);
      }
    }
    void acceptUpgrade() const {
      write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
            acceptKeyFor(key) + "\r\n\r\n");
    }
    // The next thing the client sent, read as a server reads it.
    Incoming read() {
      for (;;) {
        // Ask the reader first: one recv() can bring several frames, and blocking on the socket
        // while a whole frame is buffered could hang the script.
        Incoming in = reader.next();
        if (in.kind != Incoming::Kind::None) return in;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // On end of stream or an error the caller gets the last result, whose kind is None.
        if (got <= 0) return in;
        reader.append(std::string_view(buffer, static_cast<std::size_t>(got)));
      }
    }
  };

  // The socket is already listening when the constructor returns, so a client may connect before
  // the thread reaches accept(). The thread starts last because it uses listener_.
  explicit ScriptedPeer(std::function<void(Connection&)> script) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    // The port was left at zero, so the system picked a free one; getsockname() reports which, in
    // network byte order.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, script = std::move(script)] {
      Connection connection{::accept(listener_, nullptr, nullptr), {}, {}};
      char byte;
      // One byte at a time, so reading stops exactly at the blank line and any frame bytes behind
      // it stay in the socket for the reader.
      while (connection.request.find("\r\n\r\n") == std::string::npos &&
             ::recv(connection.fd, &byte, 1, 0) == 1) {
        connection.request.push_back(byte);
      }
      const std::size_t at = connection.request.find("Sec-WebSocket-Key: ");
      if (at != std::string::npos) {
        // 19 is the length of "Sec-WebSocket-Key: ". With the header at 100 and its line end at
        // 143, this takes 143 - 100 - 19 = 24 characters from 119.
        connection.key = connection.request.substr(at + 19, connection.request.find("\r\n", at) - at - 19);
      }
      script(connection);
      ::close(connection.fd);
    });
  }
  // Joins before closing the listener, which the thread may still be using in accept(). The join
  // can end only once a client has connected and the script has returned.
  ~ScriptedPeer() {
    finish();
    ::close(listener_);
  }
  // Waits for the script to end, so what it recorded can be read.
  void finish() {
    // The check lets a test call this itself and the destructor call it again.
    if (thread_.joinable()) thread_.join();
  }
  [[nodiscard]] std::string url(const std::string& path = "/devtools/browser/x") const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

struct Received {
  std::vector<WebSocketMessage> messages;
  bool done = false;
};

// The callbacks hold references to the record and the loop, so both must outlive the subscription.
StreamSubscription collect(const std::shared_ptr<WebSocketClient>& client, Received& into, EventLoop& loop) {
  return client->messages().listen([&into](const WebSocketMessage& message) { into.messages.push_back(message); },
                                   {}, [&into, &loop] {
                                     into.done = true;
                                     loop.stop();
                                   });
}

// The flag is tested before each run, so a stream that has already ended does not start a loop
// that nobody would stop.
void runUntilClosed(EventLoop& loop, const Received& received) {
  while (!received.done) loop.run();
}

TEST(WebSocketClient, TalksToAPeerThroughFragmentsPingsAndItsClose) {
  EventLoop loop;
  std::string request;
  std::vector<Incoming> fromClient;
  ScriptedPeer peer([&](ScriptedPeer::Connection& c) {
    request = c.request;
    c.acceptUpgrade();
    // The first frames travel in the same packet as the handshake answer.
    c.write(encodeFrame(Frame{false, Opcode::Text, "He"}, std::nullopt) + encodeFrame(Opcode::Ping, "hi", std::nullopt) +
            encodeFrame(Frame{false, Opcode::Continuation, "ll"}, std::nullopt) +
            encodeFrame(Frame{true, Opcode::Continuation, "o"}, std::nullopt));
    // Waiting for the pong here proves the ping was answered before the fragmented message's
    // successor was sent.
    fromClient.push_back(c.read());  // the pong
    // 70000 bytes is past 65535, so this frame uses the 64-bit length form.
    c.write(encodeFrame(Opcode::Binary, std::string(70000, '\x7f'), std::nullopt));
    fromClient.push_back(c.read());  // the client's text
    c.write(encodeFrame(Opcode::Close, closePayload(close_code::kGoingAway, "bye"), std::nullopt));
    fromClient.push_back(c.read());  // the echoed close
  });
  auto client = waitFor(WebSocketClient::connect(loop, peer.url()));
  Received received;
  auto subscription = client->messages().listen([&](const WebSocketMessage& message) {
    received.messages.push_back(message);
    // Sending from inside the message callback is what releases the script, which is blocked
    // reading this text before it sends its close.
    if (received.messages.size() == 2) client->sendText("abc");
  }, {}, [&] {
    received.done = true;
    loop.stop();
  });
  runUntilClosed(loop, received);
  peer.finish();

  EXPECT_EQ(request.find("Origin:"), std::string::npos);
  EXPECT_NE(request.find("GET /devtools/browser/x HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(request.find("Sec-WebSocket-Version: 13\r\n"), std::string::npos);
  ASSERT_EQ(received.messages.size(), 2u);
  EXPECT_FALSE(received.messages[0].binary);
  EXPECT_EQ(received.messages[0].data, "Hello");
  EXPECT_TRUE(received.messages[1].binary);
  EXPECT_EQ(received.messages[1].data.size(), 70000u);
  ASSERT_EQ(fromClient.size(), 3u);
  EXPECT_EQ(fromClient[0].kind, Incoming::Kind::Pong);
  EXPECT_EQ(fromClient[0].payload, "hi");
  EXPECT_EQ(fromClient[1].kind, Incoming::Kind::Message);
  EXPECT_EQ(fromClient[1].payload, "abc");
  EXPECT_EQ(fromClient[2].kind, Incoming::Kind::Close);
  EXPECT_EQ(fromClient[2].closeCode, close_code::kGoingAway);
  ASSERT_TRUE(client->closeStatus());
  EXPECT_EQ(client->closeStatus()->code, close_code::kGoingAway);
  EXPECT_EQ(client->closeStatus()->reason, "bye");
  EXPECT_TRUE(client->closeStatus()->byPeer);
  // Once the connection is closed, sending reports false rather than throwing.
  EXPECT_FALSE(client->sendText("late"));
}

TEST(WebSocketClient, RefusesAnswersThatAreNotAValidUpgrade) {
  struct Case {
    const char* name;
    // Receives the key the client really sent, so a case can answer correctly in every respect but
    // one.
    std::function<std::string(const std::string& key)> answer;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"wrong accept key",
       [](const std::string&) {
         return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Accept: " + acceptKeyFor("another key") + "\r\n\r\n";
       },
       "Sec-WebSocket-Accept"},
      {"no accept key",
       [](const std::string&) {
         return std::string("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
       },
       "Sec-WebSocket-Accept"},
      {"not switching",
       [](const std::string&) { return std::string("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"); },
       "did not switch protocols: HTTP/1.1 403 Forbidden"},
      {"no upgrade header",
       [](const std::string& key) {
         // The accept value is right here, leaving the absent Upgrade header as the sole reason to
         // refuse.
         return "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
                acceptKeyFor(key) + "\r\n\r\n";
       },
       "Upgrade: websocket"},
      {"closed without an answer", [](const std::string&) { return std::string(); }, "no handshake answer"},
  };
  for (const Case& c : cases) {
    EventLoop loop;
    // The script returns right after writing and the socket is closed, so the case with an empty
    // answer shows the client a bare end of stream.
    ScriptedPeer peer([&](ScriptedPeer::Connection& connection) { connection.write(c.answer(connection.key)); });
    try {
      waitFor(WebSocketClient::connect(loop, peer.url()));
      ADD_FAILURE() << c.name << ": connected";
    } catch (const WebSocketError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

TEST(WebSocketClient, RejectsAddressesItCannotUse) {
  EventLoop loop;
  // In order: a wrong scheme, TLS, no host, a port above 65535 and an IPv6 bracket that is not
  // closed.
  for (const char* url : {"http://127.0.0.1:9/", "wss://127.0.0.1:9/", "ws://", "ws://127.0.0.1:99999/", "ws://[::1/"}) {
    EXPECT_THROW(waitFor(WebSocketClient::connect(loop, url)), WebSocketError) << url;
  }
}

TEST(WebSocketClient, AMessageOverTheBoundClosesWith1009) {
  EventLoop loop;
  Incoming fromClient;
  ScriptedPeer peer([&](ScriptedPeer::Connection& c) {
    c.acceptUpgrade();
    c.write(encodeFrame(Opcode::Text, "fits", std::nullopt));
    // Pieces of 40, 40 and 21 bytes: each is within the bound of 100, and only the running total
    // of 101 breaks it.
    c.write(encodeFragmented(Opcode::Binary, std::string(101, 'x'), 40, std::nullopt));
    fromClient = c.read();
  });
  WebSocketClientOptions options;
  options.maxMessageBytes = 100;
  auto client = waitFor(WebSocketClient::connect(loop, peer.url(), options));
  Received received;
  auto subscription = collect(client, received, loop);
  runUntilClosed(loop, received);
  peer.finish();
  ASSERT_EQ(received.messages.size(), 1u);
  EXPECT_EQ(received.messages[0].data, "fits");
  EXPECT_EQ(fromClient.kind, Incoming::Kind::Close);
  EXPECT_EQ(fromClient.closeCode, close_code::kMessageTooBig);
  // The script hangs up without answering the close, yet the status keeps the code the client
  // sent.
  EXPECT_EQ(client->closeStatus()->code, close_code::kMessageTooBig);
  EXPECT_FALSE(client->closeStatus()->byPeer);
}

TEST(WebSocketClient, ClosingWaitsForThePeersAnswerAndABrokenConnectionIs1006) {
  {
    EventLoop loop;
    Incoming fromClient;
    ScriptedPeer peer([&](ScriptedPeer::Connection& c) {
      c.acceptUpgrade();
      fromClient = c.read();
      c.write(encodeFrame(Opcode::Close, closePayload(close_code::kNormal, ""), std::nullopt));
    });
    auto client = waitFor(WebSocketClient::connect(loop, peer.url()));
    Received received;
    auto subscription = collect(client, received, loop);
    client->close(close_code::kNormal, "done");
    // Checked before the loop runs again: close() ends the open state at once, while the stream
    // finishes only after the peer's answer.
    EXPECT_FALSE(client->isOpen());
    runUntilClosed(loop, received);
    peer.finish();
  peer.finish();
    EXPECT_EQ(fromClient.kind, Incoming::Kind::Close);
    EXPECT_EQ(fromClient.reason, "done");
    EXPECT_EQ(client->closeStatus()->code, close_code::kNormal);
  }
  {
    EventLoop loop;
    // Returning straight after the upgrade closes the socket with no close frame, which the client
    // reports as kAbnormal and not as a close by the peer.
    ScriptedPeer peer([&](ScriptedPeer::Connection& c) { c.acceptUpgrade(); });
    auto client = waitFor(WebSocketClient::connect(loop, peer.url()));
    Received received;
    auto subscription = collect(client, received, loop);
    runUntilClosed(loop, received);
    peer.finish();
  peer.finish();
    EXPECT_EQ(client->closeStatus()->code, close_code::kAbnormal);
    EXPECT_FALSE(client->closeStatus()->byPeer);
  }
}

}  // namespace net_websocket_client_test
}  // namespace base
