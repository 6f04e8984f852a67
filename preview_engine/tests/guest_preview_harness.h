/*
 * Loads the guest host into a plugin host inside the test process, creates an 800 by 600 engine
 * and keeps its handle and texture id for later calls. Commands go out through sendToGuest, and
 * what the guest says is appended to one list of events in order of arrival. Waiting means running
 * the event loop until a condition on that list or on the shown frame holds. The project fixture
 * also waits for the guest's ready event, while a test on the plain one must do so itself.
 */
#pragma once

// Plays the studio's end: the real guest host library starts the real program as a guest,
// and a test speaks to it through the engine channel as the studio's client will.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/painting/image.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/services/texture_registrar.h"

namespace tovik::preview_engine::guest_preview_harness {

using namespace std::chrono_literals;

// One message from the guest: its method name and its arguments, already decoded. The data is null
// when the call brought neither a map nor encoded bytes.
struct GuestEvent {
  std::string method;
  quillon::EncodableValue data;
};

class GuestPreviewHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two ends of one channel: the test keeps the toolkit's end and the plugin host gets the
    // other.
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    toolkitEnd = toolkit;
    plugins = std::make_unique<NativePluginHost>(
        NativePluginHost::Setup{plugin, &textures, &loop, {}, true, TOVIK_STUDIO_PROGRAM});
    std::string error;
    // A failed assertion here leaves engine null; TearDown still runs, which is why it tests
    // engine first.
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error))
        << error;
    engine = std::make_unique<quillon::MethodChannel>(toolkitEnd, "embedded_quillon");
    engine->setMethodCallHandler(
        [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
          if (call.method == "guestEvent") {
            // The guest host passes the guest's own call on still encoded.
            const quillon::EncodableValue* data = call.arguments.find("data");
            const quillon::EncodableValue* encoded = call.arguments.find("call");
            const auto* bytes = encoded ? encoded->get<std::vector<uint8_t>>() : nullptr;
            events.push_back({*call.arguments.find("method")->get<std::string>(),
                              data    ? *data
                              : bytes ? quillon::StandardMethodCodec::decodeMethodCall(*bytes).arguments
                                      : quillon::EncodableValue()});
          }
          // Every call is answered, also those that are not guest events and are otherwise
          // ignored.
          respond(quillon::MethodResult::ok({}));
        });
    quillon::MethodResult created;
    // The result is checked right after this call, so the reply has to arrive before invokeMethod
    // returns. The callback writes to a local variable and must not run later.
    engine->invokeMethod("createEngine",
                         quillon::EncodableMap{{"width", 800.0}, {"height", 600.0}, {"dpr", 1.0}},
                         [&](const quillon::MethodResult& result, bool) { created = result; });
    ASSERT_TRUE(created.success) << created.errorCode;
    handle = *created.value.find("engineHandle")->get<int32_t>();
    textureId = *created.value.find("textureId")->get<int64_t>();
  }

  void TearDown() override {
    // The engines are shut down while the plugin host still exists to carry out the call.
    if (engine) engine->invokeMethod("shutdownAll", {});
    plugins.reset();
  }

  // Generous: the guest is a process of its own, and a loaded machine can hold it back for seconds.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition comes before the deadline, so one that already holds returns true without
    // running the loop.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      base::EventLoop* running = &loop;
      // The timer stops the loop after 5 ms so that the condition is looked at again, even when no
      // event comes.
      loop.startTimer(5ms, [running] { running->stop(); });
      loop.run();
    }
    return true;
  }

  // The pointer leads into events and may dangle once another event is appended, so look it up
  // again after running the loop. Pass the size of events taken before a command to skip older
  // ones.
  const GuestEvent* eventAfter(size_t from, const std::string& method) const {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].method == method) return &events[i];
    return nullptr;
  }

  void send(const std::string& method, quillon::EncodableValue args = quillon::EncodableMap{}) {
    engine->invokeMethod("sendToGuest",
                         quillon::EncodableMap{{"engineHandle", handle}, {"method", method}, {"args", args}});
  }

  // The text travels in overrides under the entry's own path; nothing is written to that path
  // here.
  void renderPreview(const std::string& text) {
    const std::string path = "/tmp/tovik-harness/main.tovik";
    send("renderPreview",
         quillon::EncodableMap{{"entryPath", path}, {"overrides", quillon::EncodableMap{{path, text}}}});
  }

  void renderPreviewAt(const std::string& path, const std::string& text) {
    send("renderPreview",
         quillon::EncodableMap{{"entryPath", path}, {"overrides", quillon::EncodableMap{{path, text}}}});
  }

  // Renders a document and waits until its frame is shown.
  bool showDocument(const std::string& path, const std::string& text) {
    const size_t before = events.size();
    renderPreviewAt(path, text);
    return runUntil([&] {
      // Only the first error event after the request is looked at. If that one has no clear key,
      // as when the document has a fault, the wait runs to its limit and gives false.
      const GuestEvent* cleared = eventAfter(before, "error");
      return cleared && cleared->data.find("clear") && !frame().isNull();
    });
  }

  // Sends a command with a new request id and waits for the reply of that kind with that id.
  std::optional<GuestEvent> ask(const std::string& method, quillon::EncodableMap args,
                                const std::string& reply) {
    // The ids rise from 1 within a test, so a late reply to an earlier ask is never taken for this
    // one.
    const int64_t id = ++lastRequestId;
    args.emplace_back("requestId", id);
    send(method, std::move(args));
    std::optional<GuestEvent> found;
    runUntil([&] {
      for (const GuestEvent& event : events) {
        const quillon::EncodableValue* given = event.data.find("requestId");
        // The event is copied, so the result stays valid while events grows. If no reply matches
        // in time the result is empty.
        if (event.method == reply && given && *given == quillon::EncodableValue(id)) found = event;
      }
      return found.has_value();
    });
    return found;
  }

  quillon::Image frame() const { return textures.frameOf(textureId, 0, 0); }

  // The plugin host holds pointers to the loop and the textures, so both are declared before it
  // and are destroyed after it.
  base::EventLoop loop;
  std::shared_ptr<quillon::BinaryMessenger> toolkitEnd;
  quillon::TextureRegistrar textures;
  std::unique_ptr<NativePluginHost> plugins;
  std::unique_ptr<quillon::MethodChannel> engine;
  std::vector<GuestEvent> events;
  int32_t handle = 0;
  int64_t lastRequestId = 0;
  int64_t textureId = -1;
};

// A guest that has said it is ready, beside a project folder of the test's own (removed after it):
// `entry` is the folder's tovik/main.tovik.
class GuestProjectHarness : public GuestPreviewHarness {
 protected:
  explicit GuestProjectHarness(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

  void SetUp() override {
    GuestPreviewHarness::SetUp();
    // The process id keeps test programs running at the same time out of each other's folders.
    project = std::filesystem::temp_directory_path() / (folderPrefix_ + std::to_string(::getpid()));
    std::filesystem::create_directories(project / "tovik");
    entry = (project / "tovik" / "main.tovik").string();
    // The search starts at 0 because the guest may have said it is ready before this line.
    ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  }
  void TearDown() override {
    // The guest host goes first, so that the folder is not removed while it is in use.
    GuestPreviewHarness::TearDown();
    std::filesystem::remove_all(project);
  }

  std::filesystem::path project;
  // Only the folder is created, not this file: a document's text reaches the guest through
  // overrides.
  std::string entry;

 private:
  std::string folderPrefix_;
};

}  // namespace tovik::preview_engine::guest_preview_harness
