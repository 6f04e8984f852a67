#include "preview_engine/client/preview_guest_session.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "app/device/geo_plugin.h"
#include "app/http/http_mock_store.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "base/async/exception_text.h"
#include "base/http/curl_http_client.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/file_view_factory.h"
#include "preview_engine/client/guest_element_queries.h"
#include "preview_engine/client/preview_file_data_loader.h"
#include "preview_engine/client/preview_folders.h"
#include "preview_engine/client/preview_guest.h"
#include "preview_engine/client/preview_http_client.h"
#include "preview_engine/client/preview_run_folder.h"
#include "preview_engine/client/project_file_storage.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::preview_engine {
namespace {

constexpr const char* kLifecycleChannel = "quillon/lifecycle";

// Runs one command and completes its call once the command is done: with no result, or with
// the failure (also said on the error stream).
base::Future<void> previewSessionRunCommand(PreviewGuest& guest, quillon::MethodCall call,
                                            quillon::MethodChannel::Responder respond) {
  std::optional<std::string> failed;
  try {
    co_await guest.handleHostCommand(call);
  } catch (const std::exception& failure) {
    failed = failure.what();
    std::fprintf(stderr, "tovik_studio --preview: %s failed: %s\n", call.method.c_str(), failure.what());
  }
  respond(failed ? quillon::MethodResult::error("command_failed", *failed) : quillon::MethodResult::ok({}));
}

// A whole number of the studio's resize, which the message codec sends at 32 bits when it fits.
std::optional<int64_t> previewSessionInteger(const quillon::EncodableValue& arguments, const char* key) {
  const quillon::EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const auto* small = value->get<int32_t>()) return *small;
  if (const auto* large = value->get<int64_t>()) return *large;
  return std::nullopt;
}

// An answer the bridge refused (larger than it carries) still answers its request: the studio
// hears why at once instead of waiting out the request's time.
void previewSessionSendEvent(quillon::MethodChannel& bridge, const std::weak_ptr<PreviewGuestSession*>& alive,
                             const std::string& kind, quillon::EncodableMap data) {
  std::optional<quillon::EncodableValue> requestId;
  for (const auto& [key, value] : data)
    if (key == quillon::EncodableValue("requestId")) requestId = value;
  quillon::MethodChannel::ResultCallback refused;
  if (requestId) {
    refused = [&bridge, alive, kind, requestId](const quillon::MethodResult& result, bool) {
      if (result.success || !alive.lock()) return;
      bridge.invokeMethod(kind, quillon::EncodableMap{{"requestId", *requestId},
                                                      {"error", result.errorMessage.value_or(result.errorCode)}});
    };
  }
  bridge.invokeMethod(kind, std::move(data), std::move(refused));
}

}  // namespace

std::optional<std::string> previewDocumentArgument(const std::vector<std::string>& arguments) {
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    if (!it->empty() && it->front() != '-') return *it;
  }
  return std::nullopt;
}

PreviewGuestSession::PreviewGuestSession(Setup setup)
    : setup_(std::move(setup)), alive_(std::make_shared<PreviewGuestSession*>(this)) {
  if (!setup_.enter) setup_.enter = [](const std::function<void()>& work) { work(); };
  bridge_ = std::make_unique<quillon::MethodChannel>(setup_.messenger, "embedded_quillon_bridge");
  if (!setup_.toStudio) setup_.toStudio = [](std::function<void()> deliver) { deliver(); };
  guest_ = std::make_unique<PreviewGuest>(
      *setup_.host, [this](const std::string& kind, quillon::EncodableMap data) {
        setup_.toStudio([bridge = bridge_.get(), alive = std::weak_ptr<PreviewGuestSession*>(alive_), kind,
                         data = std::move(data)]() mutable {
          if (alive.lock()) previewSessionSendEvent(*bridge, alive, kind, std::move(data));
        });
      });
  setup_.host->binding().scheduler().onScheduleFrame = [this] { requestFrame(); };
  guest_->forceGuestFrame = [this] { requestFrame(); };

  bridge_->setMethodCallHandler(
      [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
        // Replies travel as events; the call itself only ends, when the command is done. A
        // command that fails (an argument of the wrong kind) sends no event, and the studio's
        // wait for one times out.
        auto answer = [respond = std::move(respond),
                       alive = std::weak_ptr<PreviewGuestSession*>(alive_)](std::optional<quillon::MethodResult> result) {
          if (alive.lock()) respond(std::move(result));
        };
        setup_.enter([&] {
          base::Future<void> done = previewSessionRunCommand(*guest_, call, std::move(answer));
          (void)done;
        });
      });
  resize_ = std::make_unique<quillon::MethodChannel>(setup_.messenger, "guesthost/resize");
  resize_->setMethodCallHandler(
      [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
        const std::optional<int64_t> width = previewSessionInteger(call.arguments, "widthPx");
        const std::optional<int64_t> height = previewSessionInteger(call.arguments, "heightPx");
        const auto* dpr = call.arguments.find("dpr");
        const double ratio = dpr && dpr->get<double>() && *dpr->get<double>() > 0 ? *dpr->get<double>() : 1.0;
        if (width && height && *width > 0 && *height > 0) {
          setup_.enter([&] { guest_->resize({double(*width) / ratio, double(*height) / ratio}, ratio); });
          requestFrame();
        }
        respond(quillon::MethodResult::ok({}));
      });
  // The lifecycle states the guest host sends ("AppLifecycleState.paused"), as bytes.
  setup_.messenger->setMessageHandler(
      kLifecycleChannel, [this](const quillon::MessageBytes& message, quillon::BinaryReply reply) {
        const std::optional<quillon::AppLifecycleState> state =
            quillon::AppLifecycle::stateFromMessage(std::string(message.begin(), message.end()));
        if (state) setup_.enter([&] { quillon::AppLifecycle::handleAppLifecycleState(*state); });
        if (reply) reply(std::nullopt);
      });
  input_ = std::make_unique<quillon::MethodChannel>(setup_.messenger, "guesthost/input");
  input_->setMethodCallHandler(
      [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
        if (const auto* events = call.arguments.find("events")) {
          if (const auto* list = events->get<quillon::EncodableList>()) {
            for (const quillon::EncodableValue& event : *list) deliverInput(event);
          }
        }
        respond(quillon::MethodResult::ok({}));
      });
}

PreviewGuestSession::~PreviewGuestSession() {
  stop();
  bridge_->setMethodCallHandler(nullptr);
  resize_->setMethodCallHandler(nullptr);
  input_->setMethodCallHandler(nullptr);
  setup_.messenger->setMessageHandler(kLifecycleChannel, nullptr);
  // The handler reports to the guest, which goes now.
  setup_.host->binding().onError = nullptr;
  setup_.enter([this] { guest_.reset(); });
}

void PreviewGuestSession::installHostHooks() {
  PreviewGuest& guest = *guest_;
  auto storage =
      std::make_shared<ProjectFileStorage>([&guest] { return previewStoragePath(guest.projectDir()); });
  // Held by the store, so the folder of this run lasts as long as its records are reachable.
  auto runFolder = std::make_shared<PreviewRunFolder>();
  auto records = std::make_shared<app::HiveTovikRecordStore>([&guest, runFolder] {
    return base::makeReadyFuture(previewRecordsDir(guest.projectDir(), *runFolder));
  });
  render::tovikRenderHost().services.defaultStorage = storage;
  render::tovikRenderHost().services.defaultRecordStore = records;
  render::tovikRenderHost().services.defaultCache =
      std::make_shared<app::HiveTovikCache>([] { return base::makeReadyFuture(previewCacheDir()); });
  render::tovikRenderHost().build.inspectorRegistry = GuestInspector::instance();
  auto mocks = std::make_shared<app::HttpMockStore>(
      [&guest] { return base::makeReadyFuture(std::optional<std::string>(guest.projectDir())); });
  render::tovikRenderHost().services.defaultHttpClient = std::make_shared<RecordingTovikHttpClient>(
      std::make_shared<PreviewHttpClient>(std::make_shared<base::CurlHttpClient>()), mocks);
  render::tovikRenderHost().services.defaultHttpHeaders = std::make_shared<PreviewStubHttpHeaders>();
  // The app asks the system's location service as the studio would, in a guest of its own
  // process too, whose slots start empty.
  render::tovikRenderHost().services.defaultGeolocation = app::GeoPlugin::instance();
  const std::shared_ptr<FileViewFactory>& views = guest.viewFactory();
  render::tovikRenderHost().services.defaultViewFactory = views;
  render::tovikRenderHost().services.defaultDataLoader =
      std::make_shared<PreviewFileDataLoader>(PreviewFileDataLoader::Sources{
          [views] { return views->baseFolder(); },
          [views]() -> const std::map<std::string, std::string>& { return views->unsavedTexts(); }});
  guest.diagnostics().installHooks();
  // Layout, paint and input failures of the toolkit reach the studio as problems of the preview.
  quillon::WidgetsQuillonBinding& binding = setup_.host->binding();
  binding.onError = [&guest, before = binding.onError](const std::string& context, std::exception_ptr error) {
    const std::string text = base::exceptionText(error);
    guest.diagnostics().onToolkitError(text);
    if (before) {
      before(context, error);
    } else {
      std::fprintf(stderr, "quillon: %s: %s\n", context.c_str(), text.c_str());
    }
  };
  guest.projectHooks.resetStorage = [storage] { storage->reset(); };
  guest.projectHooks.resetRecords = [records] { (void)records->reset(); };
}

void PreviewGuestSession::deliverInput(const quillon::EncodableValue& event) {
  setup_.enter([&] { deliverPreviewInput(*setup_.host, inputState_, event); });
}

void PreviewGuestSession::start(const std::optional<std::string>& initialDocument) {
  setup_.enter([&] { guest_->start(initialDocument); });
}

void PreviewGuestSession::stop() {
  setup_.host->binding().scheduler().onScheduleFrame = [] {};
  if (guest_) guest_->forceGuestFrame = [] {};
  stopped_ = true;
}

// Frames are drawn when something asked for one, coalesced into one per loop turn.
void PreviewGuestSession::requestFrame() {
  if (stopped_) return;
  if (drawing_) {
    frameAskedWhileDrawing_ = true;
    return;
  }
  if (framePending_) return;
  framePending_ = true;
  setup_.loop->post([alive = std::weak_ptr<PreviewGuestSession*>(alive_)] {
    if (const auto session = alive.lock()) (*session)->drawAndPresent();
  });
}

void PreviewGuestSession::drawAndPresent() {
  framePending_ = false;
  if (stopped_) return;
  // Reached again from inside a frame, an animation would draw frame within frame until the
  // stack ran out; its next frame follows this one instead, at about the pace of a display.
  if (drawing_) {
    frameAskedWhileDrawing_ = true;
    return;
  }
  drawing_ = true;
  struct DrawingEnds {
    bool& flag;
    ~DrawingEnds() { flag = false; }
  } drawingEnds{drawing_};
  setup_.enter([this] {
    setup_.host->pump();
    const quillon::Image& frame = setup_.host->frame();
    if (!frame.isNull() && setup_.present) setup_.present(frame);
  });
  if (!std::exchange(frameAskedWhileDrawing_, false)) return;
  setup_.loop->startTimer(std::chrono::milliseconds(16),
                          [alive = std::weak_ptr<PreviewGuestSession*>(alive_)] {
                            if (const auto session = alive.lock()) (*session)->requestFrame();
                          });
}

}  // namespace tovik::preview_engine
