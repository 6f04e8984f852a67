// The tool server over a real socket: listing the tools and reading a 100 KB document, each a
// request posted to the message address and its reply read off the event stream. Goals:
// tools/list at most 5 ms, tovik_read_file of 100 KB at most 10 ms.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include "agent_tools/src/mcp/embedded_mcp_server.h"
#include "agent_tools/src/mcp/tool_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace {

int connectTo(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  return socket;
}

void sendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t step = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (step <= 0) std::abort();
    sent += static_cast<std::size_t>(step);
  }
}

// The server on a loop of its own thread, and one client session on blocking sockets.
class ServedProject {
 public:
  ServedProject() {
    std::string document = "App\n";
    while (document.size() < 100 * 1024) document += "  Text \"a line of the document to read back\"\n";
    base::writeFileAtomically(project_.path() + "/main.tovik", document);
    std::promise<std::pair<int, std::string>> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] {
      base::EventLoop loop;
      loop_ = &loop;
      auto registry = std::make_shared<tovik::agent_tools::ToolRegistry>(project_.path());
      tovik::agent_tools::EmbeddedMcpServer server;
      base::waitFor(server.start(registry, 0));
      ready.set_value({*server.port(), server.token()});
      loop.run();
      (void)server.stop();
    });
    std::tie(port_, token_) = started.get();
    stream_ = connectTo(port_);
    sendAll(stream_, "GET /tovik-mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                         "\r\nAuthorization: Bearer " + token_ + "\r\n\r\n");
    const std::string endpoint = readEvent("endpoint");
    path_ = endpoint.substr(endpoint.find("data: ") + 6);
    path_ = path_.substr(0, path_.find('\n'));
  }
  ~ServedProject() {
    ::close(stream_);
    loop_->postFromAnyThread([loop = loop_] { loop->stop(); });
    thread_.join();
  }

  // Posts one request and waits for its reply on the stream.
  std::string ask(const std::string& body) {
    const int post = connectTo(port_);
    sendAll(post, "POST " + path_ + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                      "\r\nAuthorization: Bearer " + token_ + "\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\n\r\n" + body);
    char buffer[512];
    while (::recv(post, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(post);
    return readEvent("message");
  }

 private:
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
      const ssize_t got = ::recv(stream_, buffer, sizeof buffer, 0);
      if (got <= 0) std::abort();
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  base::TempDir project_;
  std::thread thread_;
  base::EventLoop* loop_ = nullptr;
  int port_ = 0;
  std::string token_;
  int stream_ = -1;
  std::string path_;
  std::string pending_;
};

void BM_ToolsListOverSocket(benchmark::State& state) {
  ServedProject served;
  for (auto _ : state) benchmark::DoNotOptimize(served.ask(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"));
}
BENCHMARK(BM_ToolsListOverSocket)->Unit(benchmark::kMillisecond);

void BM_ReadFile100KbOverSocket(benchmark::State& state) {
  ServedProject served;
  const std::string call =
      R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"tovik_read_file","arguments":{"path":"main.tovik"}}})";
  for (auto _ : state) benchmark::DoNotOptimize(served.ask(call));
}
BENCHMARK(BM_ReadFile100KbOverSocket)->Unit(benchmark::kMillisecond);

}  // namespace
