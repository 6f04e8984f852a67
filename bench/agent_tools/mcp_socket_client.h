#pragma once

// One session of the tool server on blocking loopback sockets, as an outside agent holds it: the
// event stream opened with the token, each request posted to the message address and its reply
// read off the stream. Blocking: the server's loop must run on another thread meanwhile.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tovik::agent_tools::bench {

inline int connectToLoopback(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  return socket;
}

inline void sendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t step = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (step <= 0) std::abort();
    sent += static_cast<std::size_t>(step);
  }
}

// Reads an answer to its end: the server closes a connection that asked to close after answering.
inline void drainAndClose(int socket) {
  char buffer[512];
  while (::recv(socket, buffer, sizeof buffer, 0) > 0) {
  }
  ::close(socket);
}

// Sends one request to a session's message address; the connection is still to be drained.
inline int postTo(int port, const std::string& token, const std::string& path, const std::string& body) {
  const int post = connectToLoopback(port);
  sendAll(post, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                    "\r\nAuthorization: Bearer " + token +
                    "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
  return post;
}

// One client's event stream and the events read off it.
class McpEventStream {
 public:
  McpEventStream(int port, const std::string& token) : socket_(connectToLoopback(port)) {
    sendAll(socket_, "GET /tovik-mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                         "\r\nAuthorization: Bearer " + token + "\r\n\r\n");
    const std::string endpoint = readEvent("endpoint");
    path_ = endpoint.substr(endpoint.find("data: ") + 6);
    path_ = path_.substr(0, path_.find('\n'));
  }
  ~McpEventStream() { ::close(socket_); }
  McpEventStream(const McpEventStream&) = delete;
  McpEventStream& operator=(const McpEventStream&) = delete;

  const std::string& messagePath() const { return path_; }

  // The next event of this kind, with its "data: " line.
  std::string readEvent(const std::string& kind) {
    while (true) {
      const std::size_t at = pending_.find("event: " + kind);
      if (at != std::string::npos) {
        const std::size_t end = pending_.find("\n\n", at);
        if (end != std::string::npos) {
          std::string event = pending_.substr(at, end - at);
          pending_.erase(0, end + 2);
          return event;
        }
      }
      char buffer[65536];
      const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
      if (got <= 0) std::abort();
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

 private:
  int socket_;
  std::string path_;
  std::string pending_;
};

class McpSocketClient {
 public:
  McpSocketClient(int port, std::string token)
      : port_(port), token_(std::move(token)), stream_(port_, token_) {}

  // Posts one request and waits for its reply on the stream: the event with its "data: " line.
  std::string ask(const std::string& body) {
    drainAndClose(postTo(port_, token_, stream_.messagePath(), body));
    return stream_.readEvent("message");
  }

 private:
  int port_;
  std::string token_;
  McpEventStream stream_;
};

}  // namespace tovik::agent_tools::bench
