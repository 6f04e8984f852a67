// The tool server over a real socket, as the studio runs it: its agent tool service (the tool
// registry and the documentation questions behind the event-stream server), each request posted
// to the message address and its reply read off the stream. Goals: tools/list at most 5 ms; tovik_read_file
// of 100 KB at most 10 ms; at least 1,000 calls a second on one session; tovik_assets over 2,000 pictures of
// 500 KB at most 300 ms; an idle session at most 64 KB of the studio's memory.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "bench/agent_tools/mcp_socket_client.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"

namespace {

using tovik::agent_tools::bench::drainAndClose;
using tovik::agent_tools::bench::McpEventStream;
using tovik::agent_tools::bench::postTo;

// The studio's tool service over `root` on a loop of its own thread, and one client session on
// blocking sockets.
class ServedProject {
 public:
  explicit ServedProject(const std::string& root) {
    std::promise<std::pair<int, std::string>> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready, root] {
      base::EventLoop loop;
      loop_ = &loop;
      tovik::editor::StudioParts parts;
      tovik::editor::EmbeddedMcpService service{parts};
      base::waitFor(service.start(0, root, ""));
      ready.set_value({*service.port(), service.token()});
      loop.run();
      base::waitFor(service.stop());
    });
    std::tie(port_, token_) = started.get();
    stream_ = std::make_unique<McpEventStream>(port_, token_);
  }
  ~ServedProject() {
    stream_.reset();
    loop_->postFromAnyThread([loop = loop_] { loop->stop(); });
    thread_.join();
  }

  // Sends one request to the session's message address; the connection is still to be drained.
  int post(const std::string& body) { return postTo(port_, token_, stream_->messagePath(), body); }
  // Posts one request and waits for its reply on the stream.
  std::string ask(const std::string& body) {
    drainAndClose(post(body));
    return stream_->readEvent("message");
  }
  std::string readReply() { return stream_->readEvent("message"); }

  std::unique_ptr<McpEventStream> openStream() const {
    return std::make_unique<McpEventStream>(port_, token_);
  }

 private:
  std::thread thread_;
  base::EventLoop* loop_ = nullptr;
  int port_ = 0;
  std::string token_;
  std::unique_ptr<McpEventStream> stream_;
};

std::string callOf(const std::string& tool, const std::string& arguments) {
  return R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":")" + tool + R"(","arguments":)" +
         arguments + "}}";
}

// A project with a document of 100 KB and a small one.
const std::string& documentProject() {
  static base::TempDir project("mcp-bench-documents");
  static const bool written = [] {
    std::string document = "App\n";
    while (document.size() < 100 * 1024) document += "  Text \"a line of the document to read back\"\n";
    base::writeFileAtomically(project.path() + "/main.tovik", document);
    base::writeFileAtomically(project.path() + "/small.tovik",
                              "App\n  Column\n    Text \"Hello\"\n    Button \"Go\"\n");
    return true;
  }();
  (void)written;
  return project.path();
}

void BM_ToolsListOverSocket(benchmark::State& state) {
  ServedProject served(documentProject());
  for (auto _ : state)
    benchmark::DoNotOptimize(served.ask(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"));
}
BENCHMARK(BM_ToolsListOverSocket)->Unit(benchmark::kMillisecond);

void BM_ReadFile100KbOverSocket(benchmark::State& state) {
  ServedProject served(documentProject());
  const std::string call = callOf("tovik_read_file", R"({"path":"main.tovik"})");
  for (auto _ : state) benchmark::DoNotOptimize(served.ask(call));
}
BENCHMARK(BM_ReadFile100KbOverSocket)->Unit(benchmark::kMillisecond);

// Calls on one session, each waiting for the one before (items_per_second: calls a second of wall time).
void BM_CallsOneAfterAnotherOnASession(benchmark::State& state) {
  ServedProject served(documentProject());
  const std::string call = callOf("tovik_read_file", R"({"path":"small.tovik"})");
  for (auto _ : state) benchmark::DoNotOptimize(served.ask(call));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallsOneAfterAnotherOnASession)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 32 calls posted at once on one session, then their 32 replies.
void BM_CallsInFlightOnASession(benchmark::State& state) {
  constexpr int kInFlight = 32;
  ServedProject served(documentProject());
  const std::string call = callOf("tovik_read_file", R"({"path":"small.tovik"})");
  std::vector<int> posts(kInFlight);
  for (auto _ : state) {
    for (int& post : posts) post = served.post(call);
    for (int post : posts) drainAndClose(post);
    for (int i = 0; i < kInFlight; ++i) benchmark::DoNotOptimize(served.readReply());
  }
  state.SetItemsProcessed(state.iterations() * kInFlight);
}
BENCHMARK(BM_CallsInFlightOnASession)->UseRealTime()->Unit(benchmark::kMillisecond);

// 2,000 pictures of 500 KB in two folders, half PNG and half JPEG, with a description file.
// The files are sparse: their heads are real, the rest is a hole the disk does not hold.
const std::string& pictureProject() {
  static base::TempDir project("mcp-bench-pictures");
  static const bool written = [] {
    const std::string png(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x05\x00\x00\x00\x02\xd0\x08\x06\x00\x00\x00", 29);
    const std::string jpeg =
        std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20) +
        std::string("\xFF\xC0\x00\x11\x08\x03\x20\x04\xB0\x03", 10) + std::string(9, '\x11');
    base::makeDirectories(project.path() + "/data/images/screens");
    base::makeDirectories(project.path() + "/data/images/photos");
    std::string index;
    for (int i = 0; i < 1000; ++i) {
      const std::string number = std::to_string(i);
      const std::string shot = project.path() + "/data/images/screens/shot-" + number + ".png";
      const std::string photo = project.path() + "/data/images/photos/photo-" + number + ".jpg";
      base::writeFileAtomically(shot, png);
      base::writeFileAtomically(photo, jpeg);
      if (::truncate(shot.c_str(), 500 * 1024) != 0 || ::truncate(photo.c_str(), 500 * 1024) != 0)
        std::abort();
      index += "- shot-" + number + ".png — screen number " + number + "\n";
    }
    base::writeFileAtomically(project.path() + "/data/images/INDEX.md", index);
    return true;
  }();
  (void)written;
  return project.path();
}

void BM_Assets2000PicturesOf500KbOverSocket(benchmark::State& state) {
  ServedProject served(pictureProject());
  const std::string call = callOf("tovik_assets", "{}");
  for (auto _ : state) benchmark::DoNotOptimize(served.ask(call));
}
BENCHMARK(BM_Assets2000PicturesOf500KbOverSocket)->Unit(benchmark::kMillisecond);

std::size_t heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The heap that open but idle sessions hold in the process serving them, as bytes_per_session.
// The client's side here shares the process; its stream objects (under 1 KB each) count too.
void BM_IdleSessionMemory(benchmark::State& state) {
  constexpr int kSessions = 24;
  ServedProject served(documentProject());
  // One more session opened first, so that what the server allocates only once is not counted.
  const std::unique_ptr<McpEventStream> warm = served.openStream();
  double perSession = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<McpEventStream>> streams;
    streams.reserve(kSessions);
    const std::size_t before = heapInUse();
    for (int i = 0; i < kSessions; ++i) streams.push_back(served.openStream());
    const std::size_t after = heapInUse();
    perSession = (static_cast<double>(after) - static_cast<double>(before)) / kSessions;
  }
  state.counters["bytes_per_session"] = perSession;
}
BENCHMARK(BM_IdleSessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
