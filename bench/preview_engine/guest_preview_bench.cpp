// The guest preview through the real guest host library and the real program as its guest:
// start to "ready" (goal: at most 1.5 s), and one 1280 × 800 frame from the guest's render to
// the studio's texture (goal: at most 8 ms). The frame memory holds two frames by design.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/painting/image.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/services/texture_registrar.h"

namespace tovik::preview_engine {
namespace guest_preview_bench {

using quillon::EncodableMap;

std::string benchStudioProgram() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  std::string folder(buffer, size_t(std::max<ssize_t>(length, 0)));
  folder = folder.substr(0, folder.rfind('/'));
  return folder.substr(0, folder.rfind('/')) + "/app/tovik_studio";
}

class BenchStudio {
 public:
  BenchStudio() {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    toolkit_ = toolkit;
    plugins_ = std::make_unique<NativePluginHost>(
        NativePluginHost::Setup{plugin, &textures, &loop, {}, true, benchStudioProgram()});
    std::string error;
    plugins_->load(nativePluginPath("libguesthost.so"), "EmbeddedQuillonPluginRegisterWithRegistrar", error);
    channel_ = std::make_unique<quillon::MethodChannel>(toolkit_, "embedded_quillon");
    channel_->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      if (call.method == "guestEvent" && *call.arguments.find("method") == quillon::EncodableValue("ready")) ++readies;
      respond(quillon::MethodResult::ok({}));
      loop.stop();
    });
  }
  ~BenchStudio() { channel_->invokeMethod("shutdownAll", {}); }

  int32_t create() {
    int32_t handle = 0;
    channel_->invokeMethod("createEngine", EncodableMap{}, [&](const quillon::MethodResult& result, bool) {
      if (result.success) {
        handle = *result.value.find("engineHandle")->get<int32_t>();
        textureId = *result.value.find("textureId")->get<int64_t>();
      }
    });
    return handle;
  }
  void call(const std::string& method, EncodableMap args) { channel_->invokeMethod(method, std::move(args)); }
  // The loop sleeps until a guest event or a frame stops it, as a studio waiting on its
  // bridge would; the timer only bounds a wait that nothing ends.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      base::EventLoop* running = &loop;
      const base::TimerId limit = loop.startTimer(std::chrono::milliseconds(100), [running] { running->stop(); });
      loop.run();
      loop.cancelTimer(limit);
    }
    return true;
  }

  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  bool frameAnnounced = false;
  quillon::ListenerHandle frames = textures.addFrameListener([this] {
    frameAnnounced = true;
    loop.stop();
  });
  int readies = 0;
  int64_t textureId = -1;

 private:
  std::shared_ptr<quillon::BinaryMessenger> toolkit_;
  std::unique_ptr<NativePluginHost> plugins_;
  std::unique_ptr<quillon::MethodChannel> channel_;
};

void BM_StartToReady(benchmark::State& state) {
  BenchStudio studio;
  for (auto _ : state) {
    const int before = studio.readies;
    const int32_t handle = studio.create();
    if (!studio.runUntil([&] { return studio.readies > before; })) state.SkipWithError("the guest never got ready");
    state.PauseTiming();
    studio.call("shutdownEngine", EncodableMap{{"engineHandle", handle}});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration is one frame: the studio asks for a render of a new colour and the time runs
// until the studio's texture shows it. p50 and p95 of the iterations are reported alongside.
void BM_FrameToTexture1280x800(benchmark::State& state) {
  BenchStudio studio;
  const int32_t handle = studio.create();
  studio.runUntil([&] { return studio.readies > 0; });
  studio.call("resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 1280}, {"heightPx", 800}, {"dpr", 1.0}});
  const std::string path = "/tmp/tovik-bench/main.tovik";
  const char* colours[] = {"#FF00FF00", "#FF0000FF"};
  const quillon::Color shown[] = {quillon::Color(0xFF00FF00), quillon::Color(0xFF0000FF)};
  int index = 0;
  auto oneFrame = [&] {
    index = 1 - index;
    const std::string text = std::string("Container color: \"") + colours[index] + "\"\n";
    studio.call("sendToGuest", EncodableMap{{"engineHandle", handle},
                                             {"method", "renderPreview"},
                                             {"args", EncodableMap{{"entryPath", path},
                                                                   {"overrides", EncodableMap{{path, text}}}}}});
    // The texture is read once per announced frame, as a view showing it would.
    return studio.runUntil([&] {
      if (!studio.frameAnnounced) return false;
      studio.frameAnnounced = false;
      const quillon::Image frame = studio.textures.frameOf(studio.textureId, 0, 0);
      return frame.width() == 1280 && frame.pixelAt(640, 400) == shown[index];
    });
  };
  // The first frames at the new size make the buffers that later ones reuse.
  for (int warm = 0; warm < 3; ++warm) oneFrame();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!oneFrame()) state.SkipWithError("the frame never reached the texture");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1000);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  if (!milliseconds.empty()) {
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 95 / 100)];
  }
}
BENCHMARK(BM_FrameToTexture1280x800)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

// The studio's share of a frame: a lent frame's rows into the texture's image, in the
// toolkit's own pixels (copied as they are) and in RGBA (converted).
void BM_FrameCopyIntoTexture1280x800(benchmark::State& state) {
  std::vector<uint8_t> pixels(size_t(1280) * 800 * 4, 0xFF);
  const auto format = state.range(0) ? quillon::PixelBufferFormat::premultipliedArgb : quillon::PixelBufferFormat::rgba;
  quillon::PixelBuffer buffer{pixels.data(), 1280, 800, format};
  quillon::TextureRegistrar textures;
  const int64_t id = textures.registerTexture(
      std::make_shared<quillon::PixelBufferTexture>([&](size_t, size_t) { return &buffer; }));
  for (auto _ : state) {
    textures.markTextureFrameAvailable(id);
    benchmark::DoNotOptimize(textures.frameOf(id, 0, 0));
  }
}
BENCHMARK(BM_FrameCopyIntoTexture1280x800)->Unit(benchmark::kMillisecond)->ArgName("toolkitPixels")->Arg(1)->Arg(0);

}  // namespace guest_preview_bench
}  // namespace tovik::preview_engine
