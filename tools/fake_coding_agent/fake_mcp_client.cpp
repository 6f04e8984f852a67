/*
 * Calls one MCP tool over plain HTTP, using sockets directly. One GET connection stays open as the
 * event stream, while each message goes out by POST on a connection of its own; the replies come
 * back on the stream, matched by id. Bytes pass from Socket through EventStream, which strips the
 * chunk framing and cuts whole events, to awaitReply. One deadline covers the whole exchange, and
 * failures travel as exceptions. The server entry comes from the project's configuration with its
 * environment variables filled in.
 */
#include "tools/fake_coding_agent/fake_mcp_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fake_agent {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Covers the whole tool call, from opening the stream to the last reply, not each step.
constexpr auto kCallLimit = std::chrono::seconds(15);

// Walks objects and arrays to any depth and expands the string values. Object keys, numbers and
// booleans stay as they are.
json expandAll(const json& value, std::vector<std::string>& missing) {
  if (value.is_string()) return expandVariables(value.get<std::string>(), missing);
  if (value.is_object() || value.is_array()) {
    json copy = value;
    for (auto it = copy.begin(); it != copy.end(); ++it) *it = expandAll(*it, missing);
    return copy;
  }
  return value;
}

struct Address {
  std::string host;
  std::string port;
  std::string path;
};

Address parseUrl(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) throw std::runtime_error("not an http address: " + url);
  const std::size_t slash = url.find('/', scheme.size());
  // Without a slash the count becomes huge, and substr then takes everything up to the end.
  const std::string authority = url.substr(scheme.size(), slash - scheme.size());
  const std::size_t colon = authority.rfind(':');
  if (colon == std::string::npos) return {authority, "80", slash == std::string::npos ? "/" : url.substr(slash)};
  return {authority.substr(0, colon), authority.substr(colon + 1),
          slash == std::string::npos ? "/" : url.substr(slash)};
}

// Owns one connected descriptor. Copying is deleted because two owners would close the same
// descriptor twice.
class Socket {
 public:
  explicit Socket(const Address& address) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0 || !found)
      throw std::runtime_error("cannot resolve " + address.host);
    // A host can resolve to several addresses, for example IPv6 and IPv4; they are tried in order
    // until one connects.
    for (addrinfo* entry = found; entry && fd_ < 0; entry = entry->ai_next) {
      fd_ = ::socket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
      if (fd_ >= 0 && ::connect(fd_, entry->ai_addr, entry->ai_addrlen) != 0) {
        ::close(fd_);
        // Back to -1 so the loop tries the next address, and so a total failure is noticed below.
        fd_ = -1;
      }
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) throw std::runtime_error("cannot connect to " + address.host + ":" + address.port);
  }
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  void send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
      // into an error return, where SIGPIPE would end the process.
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("the server closed the connection while sending");
      sent += static_cast<std::size_t>(n);
    }
  }
  // Appends what arrives before the deadline; false once the peer has closed.
  bool receive(std::string& into, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) throw std::runtime_error("the server did not answer in time");
    pollfd descriptor{fd_, POLLIN, 0};
    // A timeout also answers true with nothing appended. Callers loop, and their next call finds
    // no time left and throws.
    if (::poll(&descriptor, 1, static_cast<int>(left)) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

 private:
  int fd_ = -1;
};

// Leaves out the blank line that ends a head, so each caller must add its own headers and then
// "\r\n\r\n". Header values that are not strings are skipped.
std::string requestHead(const std::string& method, const std::string& target, const Address& address,
                        const json& headers) {
  std::string head = method + " " + target + " HTTP/1.1\r\nHost: " + address.host + ":" + address.port + "\r\n";
  if (headers.is_object()) {
    for (auto it = headers.begin(); it != headers.end(); ++it) {
      if (it.value().is_string()) head += it.key() + ": " + it.value().get<std::string>() + "\r\n";
    }
  }
  return head;
}

struct ResponseHead {
  // Stays 0 when the status line cannot be read, which both callers treat as a refusal.
  int status = 0;
  bool chunked = false;
  std::string rest;  // body bytes read with the head
};

ResponseHead readHead(Socket& socket, Clock::time_point deadline) {
  std::string raw;
  std::size_t end = std::string::npos;
  // The head can arrive in several reads, so the search runs again over all the bytes so far.
  while ((end = raw.find("\r\n\r\n")) == std::string::npos) {
    if (!socket.receive(raw, deadline)) throw std::runtime_error("the server closed the connection before answering");
  }
  ResponseHead head;
  const std::string text = raw.substr(0, end);
  std::istringstream line(text.substr(0, text.find("\r\n")));
  std::string version;
  line >> version >> head.status;
  // Header names ignore case, so the search for the chunked marker runs on a lower-case copy.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  head.chunked = lower.find("transfer-encoding: chunked") != std::string::npos;
  // One read can bring body bytes along with the head; dropping them would lose the first event or
  // shift the chunk framing.
  head.rest = raw.substr(end + 4);
  return head;
}

// The event stream: chunked bytes in, whole events out.
class EventStream {
 public:
  EventStream(const Address& address, const json& headers, Clock::time_point deadline) : socket_(address) {
    socket_.send(requestHead("GET", address.path, address, headers) + "Accept: text/event-stream\r\n\r\n");
    ResponseHead head = readHead(socket_, deadline);
    if (head.status != 200) {
      std::string body = head.rest;
      // Collects some of the refusal's body for the error message, stopping once it holds 512
      // bytes or the peer closes.
      while (socket_.receive(body, deadline) && body.size() < 512) {
      }
      throw std::runtime_error("the stream was refused with HTTP " + std::to_string(head.status) + ": " + body);
    }
    chunked_ = head.chunked;
    raw_ = head.rest;
  }

  // The next event's name and data.
  std::pair<std::string, std::string> next(Clock::time_point deadline) {
    while (true) {
      // Decoding comes before receiving because raw_ may already hold a whole event, left by the
      // head or by an earlier read.
      decode();
      const std::size_t end = text_.find("\n\n");
      if (end != std::string::npos) {
        const std::string event = text_.substr(0, end);
        text_.erase(0, end + 2);
        return parse(event);
      }
      if (!socket_.receive(raw_, deadline)) throw std::runtime_error("the server closed the event stream");
    }
  }

 private:
  // Moves whole chunks from raw_ to text_ and leaves an incomplete one for the next read. A chunk
  // can end in the middle of an event, so events are cut from text_ alone.
  void decode() {
    if (!chunked_) {
      text_ += raw_;
      raw_.clear();
      return;
    }
    while (true) {
      const std::size_t line = raw_.find("\r\n");
      if (line == std::string::npos) return;
      const std::size_t size = std::strtoul(raw_.substr(0, line).c_str(), nullptr, 16);
      // Size line, data and two line ends must all be there: "5\r\nhello\r\n" needs 1 + 2 + 5 + 2
      // = 10 bytes.
      if (raw_.size() < line + 2 + size + 2) return;
      text_ += raw_.substr(line + 2, size);
      raw_.erase(0, line + 2 + size + 2);
    }
  }

  static std::pair<std::string, std::string> parse(const std::string& event) {
    // The event stream format names an event "message" when it has no event line.
    std::string name = "message";
    std::string data;
    std::istringstream lines(event);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("event:", 0) == 0) name = line.substr(line.find_first_not_of(' ', 6));
      if (line.rfind("data:", 0) == 0) {
        // Several data lines make up one text, joined by line breaks.
        if (!data.empty()) data += '\n';
        const std::size_t from = line.find_first_not_of(' ', 5);
        data += from == std::string::npos ? "" : line.substr(from);
      }
    }
    return {name, data};
  }

  Socket socket_;
  bool chunked_ = false;
  // Bytes as received, chunk framing included.
  std::string raw_;
  // Decoded stream text that has not yet been handed out as events.
  std::string text_;
};

// Checks just the HTTP status. The JSON-RPC reply arrives on the event stream, so a request must
// be followed by awaitReply.
void post(const Address& address, const std::string& target, const json& headers, const json& message,
          Clock::time_point deadline) {
  Socket socket(address);
  const std::string body = message.dump();
  socket.send(requestHead("POST", target, address, headers) + "Content-Type: application/json\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  const ResponseHead head = readHead(socket, deadline);
  if (head.status < 200 || head.status >= 300)
    throw std::runtime_error("a message was refused with HTTP " + std::to_string(head.status) + ": " + head.rest);
}

json awaitReply(EventStream& stream, int id, Clock::time_point deadline) {
  while (true) {
    const auto [name, data] = stream.next(deadline);
    if (name != "message") continue;
    // Parsing without exceptions gives a discarded value for bad JSON; that is no object, so the
    // next line skips it.
    const json reply = json::parse(data, nullptr, false);
    // Notifications carry no id and read as -1, so they are passed over, as are replies to other
    // requests.
    if (!reply.is_object() || reply.value("id", -1) != id) continue;
    if (reply.contains("error")) throw std::runtime_error("the server answered with an error: " + reply["error"].dump());
    return reply.value("result", json::object());
  }
}

}  // namespace

std::string expandVariables(const std::string& text, std::vector<std::string>& missing) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("${", at);
    // An unclosed "${" leaves `close` at npos too, and the rest of the text is copied unchanged.
    const std::size_t close = open == std::string::npos ? open : text.find('}', open + 2);
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string inner = text.substr(open + 2, close - open - 2);
    // For "${TOKEN:-none}" the inner text is "TOKEN:-none" and the mark sits at 5, giving the name
    // "TOKEN" and the fallback "none".
    const std::size_t fallbackAt = inner.find(":-");
    const std::string name = inner.substr(0, fallbackAt);
    const char* value = std::getenv(name.c_str());
    if (value && *value) {
      out += value;
    } else if (fallbackAt != std::string::npos) {
      out += inner.substr(fallbackAt + 2);
    } else if (value) {
      out += "";
    } else {
      missing.push_back(name);
      out += text.substr(open, close - open + 1);
    }
    // Goes on behind the closing brace, so an inserted value is not expanded again.
    at = close + 1;
  }
  return out;
}

// Names are added to `missing` without clearing it, so the caller passes in an empty list.
json projectMcpServer(const std::string& name, std::vector<std::string>& missing) {
  std::ifstream in(".mcp.json");
  if (!in) throw std::runtime_error("the folder has no .mcp.json");
  std::stringstream text;
  text << in.rdbuf();
  const json config = json::parse(text.str(), nullptr, false);
  if (!config.is_object() || !config.contains("mcpServers") || !config["mcpServers"].contains(name))
    throw std::runtime_error(".mcp.json has no server " + name);
  return expandAll(config["mcpServers"][name], missing);
}

json callMcpTool(const json& server, const std::string& tool, const json& arguments) {
  const Clock::time_point deadline = Clock::now() + kCallLimit;
  const Address address = parseUrl(server.value("url", std::string()));
  const json headers = server.value("headers", json::object());
  // The stream must open before anything is posted: its "endpoint" event names the target for the
  // messages, and the replies arrive on it.
  EventStream stream(address, headers, deadline);
  std::string endpoint;
  while (endpoint.empty()) {
    const auto [name, data] = stream.next(deadline);
    if (name == "endpoint") endpoint = data;
  }
  post(address, endpoint, headers,
       {{"jsonrpc", "2.0"},
        {"id", 1},
        {"method", "initialize"},
        {"params",
         {{"protocolVersion", "2024-11-05"},
          {"capabilities", json::object()},
          {"clientInfo", {{"name", "fake-coding-agent"}, {"version", "1"}}}}}},
       deadline);
  (void)awaitReply(stream, 1, deadline);
  // The protocol wants this notification after the initialize reply and before other requests. It
  // has no id, so no reply is awaited.
  post(address, endpoint, headers, {{"jsonrpc", "2.0"}, {"method", "notifications/initialized"}}, deadline);
  post(address, endpoint, headers,
       {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "tools/call"}, {"params", {{"name", tool}, {"arguments", arguments}}}},
       deadline);
  return awaitReply(stream, 2, deadline);
}

}  // namespace fake_agent
