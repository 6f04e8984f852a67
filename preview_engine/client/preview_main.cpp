#include "preview_engine/client/preview_main.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "app/http/http_mock_store.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "base/async/exception_text.h"
#include "base/http/curl_http_client.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/guest_element_queries.h"
#include "preview_engine/client/preview_file_data_loader.h"
#include "preview_engine/client/preview_http_client.h"
#include "preview_engine/client/preview_folders.h"
#include "preview_engine/client/preview_guest.h"
#include "preview_engine/client/preview_input.h"
#include "preview_engine/client/project_file_storage.h"
#include "render/register/tovik_register.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/services/texture_registrar.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::preview_engine {
namespace {

using PresentFrame = int32_t (*)(const uint8_t* rgba, uint32_t width, uint32_t height, size_t stride);

// The last argument that does not begin with "-".
std::optional<std::string> previewDocumentArgument(const std::vector<std::string>& arguments) {
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    if (!it->empty() && it->front() != '-') return *it;
  }
  return std::nullopt;
}

// The toolkit's frames are premultiplied native-endian ARGB; the studio's texture takes
// unpremultiplied RGBA.
void previewFrameToRgba(const quillon::Image& frame, std::vector<uint8_t>& out) {
  const size_t count = size_t(frame.width()) * size_t(frame.height());
  out.resize(count * 4);
  const uint32_t* in = frame.pixels();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = in[i];
    const uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (a != 0 && a != 255) {
      r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
      g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
      b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
    }
    uint8_t* o = out.data() + i * 4;
    o[0] = uint8_t(r);
    o[1] = uint8_t(g);
    o[2] = uint8_t(b);
    o[3] = uint8_t(a);
  }
}

// Runs one command and says on the error stream when it failed.
base::Future<void> previewRunCommand(PreviewGuest& guest, quillon::MethodCall call) {
  try {
    co_await guest.handleHostCommand(call);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_studio --preview: %s failed: %s\n", call.method.c_str(), failure.what());
  }
}

// The renderer reaches the previewed project, not the studio's, through these.
void installPreviewHostHooks(PreviewGuest& guest) {
  auto storage = std::make_shared<ProjectFileStorage>([&guest] { return previewStoragePath(guest.projectDir()); });
  auto records = std::make_shared<app::HiveTovikRecordStore>(
      [&guest] { return base::makeReadyFuture(previewRecordsDir(guest.projectDir())); });
  render::TovikRegister::defaultStorage = storage;
  render::TovikRegister::defaultRecordStore = records;
  render::TovikRegister::defaultCache =
      std::make_shared<app::HiveTovikCache>([] { return base::makeReadyFuture(previewCacheDir()); });
  render::TovikRegister::inspectorRegistry = GuestInspector::instance();
  auto mocks = std::make_shared<app::HttpMockStore>(
      [&guest] { return base::makeReadyFuture(std::optional<std::string>(guest.projectDir())); });
  render::TovikRegister::defaultHttpClient = std::make_shared<RecordingTovikHttpClient>(
      std::make_shared<PreviewHttpClient>(std::make_shared<base::CurlHttpClient>()), mocks);
  render::TovikRegister::defaultHttpHeaders = std::make_shared<PreviewStubHttpHeaders>();
  render::TovikRegister::defaultDataLoader = std::make_shared<PreviewFileDataLoader>(PreviewFileDataLoader::Sources{
      [&guest] { return guest.baseFolder(); },
      [&guest]() -> const std::map<std::string, std::string>& { return guest.overrides(); }});
  guest.diagnostics().installHooks();
  guest.projectHooks.resetStorage = [storage] { storage->reset(); };
  guest.projectHooks.resetRecords = [records] { (void)records->reset(); };
}

// Waits for the program's plug-ins to initialise, then lets them add their builders.
void initializePreviewPlugins(base::EventLoop& loop) {
  base::Future<void> plugins = app::PluginManager::instance().initializeAll();
  while (!plugins.isReady()) {
    base::EventLoop* running = &loop;
    loop.startTimer(std::chrono::milliseconds(5), [running] { running->stop(); });
    loop.run();
  }
  try {
    plugins.get();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_studio --preview: plug-ins: %s\n", failure.what());
  }
  app::PluginManager::instance().registerTovikBuilders();
}

}  // namespace

int previewMain(const std::vector<std::string>& arguments) {
  app::initializeAppLogger();
  base::EventLoop loop;
  render::ScaledWidgetsQuillonBinding::ensureInitialized(&loop);
  quillon::HeadlessHost host({800, 600}, 1.0);
  auto [toolkitEnd, pluginEnd] = quillon::BinaryMessenger::createPair();
  quillon::TextureRegistrar textures;
  quillon::MethodChannel bridge(toolkitEnd, "embedded_quillon_bridge");
  PreviewGuest guest(host, [&bridge](const std::string& kind, quillon::EncodableMap data) {
    bridge.invokeMethod(kind, std::move(data));
  });
  installPreviewHostHooks(guest);
  loop.setUncaughtErrorHandler([&guest](std::exception_ptr error) {
    const std::string text = base::exceptionText(error);
    guest.diagnostics().onToolkitError(text);
    std::fprintf(stderr, "tovik_studio --preview: %s\n", text.c_str());
  });
  // Agent back ends, builder registry, updates and window titles stay off in a guest.
  app::PluginManager::previewMode = true;
  initializePreviewPlugins(loop);

  NativePluginHost plugins(NativePluginHost::Setup{pluginEnd, &textures, &loop, arguments, true, {}});
  std::string error;
  if (!plugins.load(nativePluginPath("libguesthost.so"), "EmbeddedQuillonPluginRegisterWithRegistrar", error)) {
    std::fprintf(stderr, "tovik_studio --preview: %s\n", error.c_str());
    return 1;
  }
  const auto present = reinterpret_cast<PresentFrame>(plugins.symbol("EmbeddedQuillonPresentFrame"));

  // Frames are drawn when something asked for one, coalesced into one per loop turn.
  bool framePending = false;
  std::vector<uint8_t> rgba;
  auto drawAndPresent = [&] {
    framePending = false;
    host.pump();
    const quillon::Image& frame = host.frame();
    if (frame.isNull() || !present) return;
    previewFrameToRgba(frame, rgba);
    present(rgba.data(), uint32_t(frame.width()), uint32_t(frame.height()), size_t(frame.width()) * 4);
  };
  auto requestFrame = [&] {
    if (framePending) return;
    framePending = true;
    loop.post(drawAndPresent);
  };
  host.binding().scheduler().onScheduleFrame = requestFrame;
  guest.forceGuestFrame = requestFrame;

  bridge.setMethodCallHandler([&guest](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
    // Replies travel as events; the call itself only ends. A command that fails (an argument
    // of the wrong kind) sends nothing, and the studio's wait for it times out.
    base::Future<void> done = previewRunCommand(guest, call);
    (void)done;
    respond(quillon::MethodResult::ok({}));
  });
  quillon::MethodChannel resize(toolkitEnd, "guesthost/resize");
  resize.setMethodCallHandler([&](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
    const auto* width = call.arguments.find("widthPx");
    const auto* height = call.arguments.find("heightPx");
    const auto* dpr = call.arguments.find("dpr");
    const double ratio = dpr && dpr->get<double>() && *dpr->get<double>() > 0 ? *dpr->get<double>() : 1.0;
    if (width && height && width->get<int64_t>() && height->get<int64_t>()) {
      host.resize({double(*width->get<int64_t>()) / ratio, double(*height->get<int64_t>()) / ratio}, ratio);
      requestFrame();
    }
    respond(quillon::MethodResult::ok({}));
  });
  quillon::MethodChannel input(toolkitEnd, "guesthost/input");
  PreviewInputState inputState;
  input.setMethodCallHandler([&](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
    if (const auto* events = call.arguments.find("events")) {
      if (const auto* list = events->get<quillon::EncodableList>()) {
        for (const quillon::EncodableValue& event : *list) deliverPreviewInput(host, inputState, event);
      }
    }
    respond(quillon::MethodResult::ok({}));
  });

  guest.start(previewDocumentArgument(arguments));
  loop.run();
  return 0;
}

}  // namespace tovik::preview_engine
