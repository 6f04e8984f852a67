// The preview tools as an outside agent calls them on the studio: the preview panel with the real
// guest host library and the studio program as its guest, the studio's tool service with its
// tool server on a loopback socket, and a client session posting tools/call and reading the
// reply off the event stream (the protocol's own SDK client is a node package, so the bench
// speaks the protocol on the socket itself). Goals: a 1280 × 800 preview screenshot at most
// 150 ms; the runtime lens of 2,000 elements at most 30 ms. Peers: the panel's own capture, the
// lens through the service in process, without the socket, and the studio's writing of the
// lens of the same 2,000 elements straight to text beside building it as a value tree first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "base/text/base64.h"
#include "bench/agent_tools/mcp_socket_client.h"
#include "bench/editor/preview_bench_studio.h"
#include "editor/core/preview/runtime_lens_text.h"

namespace tovik::editor {
namespace live_preview_tools_bench {

using agent_tools::bench::McpSocketClient;
using preview_bench::PreviewBenchStudio;
using namespace std::chrono_literals;

// The studio with its tool service started before the panel binds its handlers, as at start-up.
class ServedPreview {
 public:
  explicit ServedPreview(const std::string& content, quillon::Size place = {1280, 900})
      : studio(place), window(place) {
    auto started = studio.mcp.start(0, studio.project.path(), "");
    studio.runUntil([&] { return started.isReady(); });
    studio.show(content);
    studio.runUntil([&] { return frameSize().first > 0; });
  }
  ~ServedPreview() {
    client.reset();
    auto stopped = studio.mcp.stop();
    studio.runUntil([&] { return stopped.isReady(); });
  }

  // The newest guest frame's size; zero before the first.
  std::pair<int, int> frameSize() {
    for (int64_t id = 0; id < 8; ++id) {
      const quillon::Image shown = studio.textures.frameOf(id, 0, 0);
      if (!shown.isNull()) return {shown.width(), shown.height()};
    }
    return {0, 0};
  }

  // Grows or shrinks the window until the guest is laid out at the size; false if it never is.
  bool layOutGuestAt(int width, int height) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      const auto [shownWidth, shownHeight] = frameSize();
      if (shownWidth == width && shownHeight == height) return true;
      window = {window.width + width - shownWidth, window.height + height - shownHeight};
      studio.host->resize(window, 1);
      studio.host->pump();
      studio.runUntil([&] { return frameSize() == std::pair<int, int>{width, height}; }, 3s);
    }
    return frameSize() == std::pair<int, int>{width, height};
  }

  // The lens's element count once the guest reports at least `elements`; 0 if it never does.
  int lensHolding(int elements) {
    int count = 0;
    studio.runUntil(
        [&] {
          auto lens = studio.mcp.callTool("tovik_runtime_lens", base::Json::object());
          studio.runUntil([&] { return lens.isReady(); });
          const std::optional<base::Json> result = lens.get();
          if (!result || (*result)["isError"] == true) return false;
          const base::Json parsed = base::parseJson((*result)["content"][0]["text"].get<std::string>());
          count = parsed.value("count", 0);
          return count >= elements;
        },
        30s);
    return count >= elements ? count : 0;
  }

  // Runs the blocking client step on a thread of its own while the studio's loop runs here.
  template <class Step>
  auto whileStudioRuns(Step step) {
    auto result = std::async(std::launch::async, step);
    studio.runUntil([&] { return result.wait_for(0s) == std::future_status::ready; });
    return result.get();
  }

  std::string callOverSocket(const std::string& tool, const base::Json& arguments) {
    if (!client) {
      const int port = *studio.mcp.port();
      const std::string token = studio.mcp.token();
      client = whileStudioRuns([port, token] { return std::make_unique<McpSocketClient>(port, token); });
    }
    const std::string body = base::Json{{"jsonrpc", "2.0"},
                                        {"id", ++requests},
                                        {"method", "tools/call"},
                                        {"params", {{"name", tool}, {"arguments", arguments}}}}
                                 .dump();
    return whileStudioRuns([this, &body] { return client->ask(body); });
  }

  PreviewBenchStudio studio;
  quillon::Size window;
  std::unique_ptr<McpSocketClient> client;
  int requests = 0;
};

// The tool result of an event's data line.
base::Json resultOf(const std::string& event) {
  const std::size_t at = event.find("data: ");
  if (at == std::string::npos) return base::Json();
  const base::Json message = base::parseJson(event.substr(at + 6));
  return message.contains("result") ? message["result"] : message;
}

// The width and height in a PNG's header.
std::pair<int, int> pngSize(const std::string& png) {
  if (png.size() < 24) return {0, 0};
  const auto word = [&](std::size_t at) {
    return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) |
           (std::uint8_t(png[at + 2]) << 8) | std::uint8_t(png[at + 3]);
  };
  return {int(word(16)), int(word(20))};
}

std::string screenOfCards() {
  std::string text = "Column crossAxisAlignment: stretch\n  Container height: 160 color: \"#FF3366FF\"\n";
  for (int row = 0; row < 24; ++row)
    text += "  Container height: 26 color: \"#FF" + std::string(row % 2 ? "F4F4F8" : "FFFFFF") +
            "\"\n    Text \"Row " + std::to_string(row) + " of the screen an agent looks at\"\n";
  return text;
}

// Each iteration timed; the median and the fastest beside the mean, which a loaded machine
// pulls up far more than the work does.
template <class Measured>
void timeEach(benchmark::State& state, Measured measured) {
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!measured()) return;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    millis.push_back(took.count() * 1000);
  }
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["fastest_ms"] = millis.front();
}

void BM_PreviewScreenshot1280x800OverSocket(benchmark::State& state) {
  ServedPreview served(screenOfCards());
  if (!served.layOutGuestAt(1280, 800)) {
    state.SkipWithError("the guest was never laid out at 1280 × 800");
    return;
  }
  const base::Json first = resultOf(served.callOverSocket("tovik_screenshot_preview", {{"pixelRatio", 1}}));
  const base::Json* image =
      first.contains("content") && !first["content"].empty() ? &first["content"][0] : nullptr;
  if (!image || image->value("type", "") != "image" ||
      pngSize(base::decodeBase64((*image)["data"].get<std::string>()).value_or("")) !=
          std::pair<int, int>{1280, 800}) {
    state.SkipWithError(("not a 1280 × 800 picture: " + first.dump().substr(0, 200)).c_str());
    return;
  }
  timeEach(state, [&] {
    return !served.callOverSocket("tovik_screenshot_preview", {{"pixelRatio", 1}}).empty();
  });
}
BENCHMARK(BM_PreviewScreenshot1280x800OverSocket)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

void BM_PreviewCapture1280x800InPanel(benchmark::State& state) {
  ServedPreview served(screenOfCards());
  if (!served.layOutGuestAt(1280, 800)) {
    state.SkipWithError("the guest was never laid out at 1280 × 800");
    return;
  }
  timeEach(state, [&] {
    auto picture = served.studio.mcp.capturePreview(1.0);
    served.studio.runUntil([&] { return picture.isReady(); });
    return picture.get().has_value();
  });
}
BENCHMARK(BM_PreviewCapture1280x800InPanel)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

std::string listOf(int elements) {
  std::string text = "SingleChildScrollView\n  Column\n";
  for (int row = 2; row < elements; ++row) text += "    Text \"Row " + std::to_string(row) + "\"\n";
  return text;
}

void BM_RuntimeLens2000OverSocket(benchmark::State& state) {
  ServedPreview served(listOf(2000));
  const int elements = served.lensHolding(2000);
  if (elements == 0) {
    state.SkipWithError("the lens never held 2,000 elements");
    return;
  }
  state.counters["elements"] = elements;
  timeEach(state, [&] { return !served.callOverSocket("tovik_runtime_lens", base::Json::object()).empty(); });
}
BENCHMARK(BM_RuntimeLens2000OverSocket)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_RuntimeLens2000InProcess(benchmark::State& state) {
  ServedPreview served(listOf(2000));
  const int elements = served.lensHolding(2000);
  if (elements == 0) {
    state.SkipWithError("the lens never held 2,000 elements");
    return;
  }
  state.counters["elements"] = elements;
  timeEach(state, [&] {
    auto lens = served.studio.mcp.callTool("tovik_runtime_lens", base::Json::object());
    served.studio.runUntil([&] { return lens.isReady(); });
    return lens.get().has_value();
  });
}
BENCHMARK(BM_RuntimeLens2000InProcess)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The elements of the lens's own answer, as the panel holds them before writing them out.
PreviewTree treeOfLens(const std::string& text) {
  PreviewTree tree;
  const base::Json lens = base::parseJson(text);
  for (const base::Json& item : lens["nodes"]) {
    InspectorTreeNode node;
    node.id = item["id"].get<std::string>();
    node.name = item["name"].get<std::string>();
    node.depth = item["depth"].get<std::int64_t>();
    if (item.contains("resolvedText")) node.resolvedText = item["resolvedText"].get<std::string>();
    if (item.contains("file"))
      node.source = InspectorNodeSource{item["file"].get<std::string>(), item["line"].get<std::int64_t>(),
                                        item["column"].get<std::int64_t>(), std::nullopt, std::nullopt};
    if (item["x"].is_number()) node.left = item["x"].get<double>();
    if (item["y"].is_number()) node.top = item["y"].get<double>();
    node.width = item["w"].get<double>();
    node.height = item["h"].get<double>();
    tree.nodes.push_back(std::move(node));
  }
  return tree;
}

// The way the lens was written before: a value tree of every element, then its text.
std::string lensThroughValueTree(const PreviewTree& tree) {
  base::Json nodes = base::Json::array();
  for (const InspectorTreeNode& node : tree.nodes) {
    base::Json item{{"id", node.id}, {"name", node.name}, {"depth", node.depth}};
    if (node.resolvedText) item["resolvedText"] = *node.resolvedText;
    if (node.source) {
      item["file"] = node.source->file;
      item["line"] = node.source->line;
      item["column"] = node.source->column;
    }
    item["x"] = node.left ? base::Json(*node.left) : base::Json();
    item["y"] = node.top ? base::Json(*node.top) : base::Json();
    item["w"] = node.width;
    item["h"] = node.height;
    nodes.push_back(std::move(item));
  }
  return base::Json{{"count", tree.nodes.size()}, {"nodes", std::move(nodes)}}.dump();
}

// Arg 0 writes straight to text, as the panel does; arg 1 builds the value tree first.
void BM_RuntimeLens2000Writing(benchmark::State& state) {
  ServedPreview served(listOf(2000));
  if (served.lensHolding(2000) == 0) {
    state.SkipWithError("the lens never held 2,000 elements");
    return;
  }
  auto lens = served.studio.mcp.callTool("tovik_runtime_lens", base::Json::object());
  served.studio.runUntil([&] { return lens.isReady(); });
  const PreviewTree tree = treeOfLens((*lens.get())["content"][0]["text"].get<std::string>());
  const bool direct = state.range(0) == 0;
  if (runtimeLensText(tree) != lensThroughValueTree(tree)) {
    state.SkipWithError("the two ways wrote different texts");
    return;
  }
  state.counters["elements"] = double(tree.nodes.size());
  timeEach(state, [&] {
    const std::string text = direct ? runtimeLensText(tree) : lensThroughValueTree(tree);
    benchmark::DoNotOptimize(text.data());
    return !text.empty();
  });
}
BENCHMARK(BM_RuntimeLens2000Writing)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace live_preview_tools_bench
}  // namespace tovik::editor
