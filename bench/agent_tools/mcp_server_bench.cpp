// The tool server over a real socket: listing the tools and reading a 100 KB document, each a
// request posted to the message address and its reply read off the event stream. Goals:
// tools/list at most 5 ms, tovik_read_file of 100 KB at most 10 ms.
#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "agent_tools/src/mcp/embedded_mcp_server.h"
#include "agent_tools/src/mcp/tool_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "bench/agent_tools/mcp_socket_client.h"

namespace {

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
    const auto [port, token] = started.get();
    client_ = std::make_unique<tovik::agent_tools::bench::McpSocketClient>(port, token);
  }
  ~ServedProject() {
    client_.reset();
    loop_->postFromAnyThread([loop = loop_] { loop->stop(); });
    thread_.join();
  }

  // Posts one request and waits for its reply on the stream.
  std::string ask(const std::string& body) { return client_->ask(body); }

 private:
  base::TempDir project_;
  std::thread thread_;
  base::EventLoop* loop_ = nullptr;
  std::unique_ptr<tovik::agent_tools::bench::McpSocketClient> client_;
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
