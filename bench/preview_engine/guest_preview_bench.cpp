// The guest preview through the real guest host library and the real program as its guest:
// start to "ready" (goal: at most 1.5 s), and one 1280 × 800 frame from the guest's render to
// the studio's texture (goal: at most 8 ms). The frame memory holds two frames by design.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      loop.runUntilIdle();
      base::EventLoop* running = &loop;
      loop.startTimer(std::chrono::microseconds(200), [running] { running->stop(); });
      loop.run();
    }
    return true;
  }

  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  bool frameAnnounced = false;
  quillon::ListenerHandle frames = textures.addFrameListener([this] { frameAnnounced = true; });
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

void BM_FrameToTexture1280x800(benchmark::State& state) {
  BenchStudio studio;
  const int32_t handle = studio.create();
  studio.runUntil([&] { return studio.readies > 0; });
  studio.call("resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 1280}, {"heightPx", 800}, {"dpr", 1.0}});
  const std::string path = "/tmp/tovik-bench/main.tovik";
  const char* colours[] = {"#FF00FF00", "#FF0000FF"};
  const quillon::Color shown[] = {quillon::Color(0xFF00FF00), quillon::Color(0xFF0000FF)};
  int index = 0;
  for (auto _ : state) {
    index = 1 - index;
    const std::string text = std::string("Container color: \"") + colours[index] + "\"\n";
    studio.call("sendToGuest", EncodableMap{{"engineHandle", handle},
                                             {"method", "renderPreview"},
                                             {"args", EncodableMap{{"entryPath", path},
                                                                   {"overrides", EncodableMap{{path, text}}}}}});
    // The texture is read once per announced frame, as a view showing it would.
    const bool arrived = studio.runUntil([&] {
      if (!studio.frameAnnounced) return false;
      studio.frameAnnounced = false;
      const quillon::Image frame = studio.textures.frameOf(studio.textureId, 0, 0);
      return frame.width() == 1280 && frame.pixelAt(640, 400) == shown[index];
    });
    if (!arrived) state.SkipWithError("the frame never reached the texture");
  }
}
BENCHMARK(BM_FrameToTexture1280x800)->Unit(benchmark::kMillisecond)->Iterations(20);

// The studio's share of a frame: the shared memory's RGBA rows into the texture's image.
void BM_FrameCopyIntoTexture1280x800(benchmark::State& state) {
  std::vector<uint8_t> rgba(size_t(1280) * 800 * 4, 0xFF);
  quillon::PixelBuffer buffer{rgba.data(), 1280, 800};
  quillon::TextureRegistrar textures;
  const int64_t id = textures.registerTexture(
      std::make_shared<quillon::PixelBufferTexture>([&](size_t, size_t) { return &buffer; }));
  for (auto _ : state) benchmark::DoNotOptimize(textures.frameOf(id, 0, 0));
}
BENCHMARK(BM_FrameCopyIntoTexture1280x800)->Unit(benchmark::kMillisecond);

}  // namespace guest_preview_bench
}  // namespace tovik::preview_engine
