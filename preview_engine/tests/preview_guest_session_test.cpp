// The guest program's session on a headless host, spoken to through the channels the guest host
// plug-in uses: the studio's resizes lay the guest out at the size of its pane, also when one
// comes while a picture of the preview is being taken.
#include "preview_engine/client/preview_guest_session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/elements/tovik_root_element.h"
#include "preview_engine/client/preview_guest.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/rendering/render_view.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/screen_facts/render_element_tag.h"

namespace tovik::preview_engine {
namespace preview_guest_session_test {

using quillon::EncodableMap;

class PreviewGuestSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    pluginEnd = plugin;
    session = std::make_unique<PreviewGuestSession>(
        PreviewGuestSession::Setup{&host, toolkit, &loop, {}, [this](const quillon::Image& frame) {
                                     frameWidths.push_back(frame.width());
                                   }});
    bridge = std::make_unique<quillon::MethodChannel>(pluginEnd, "embedded_quillon_bridge");
    bridge->setMethodCallHandler(
        [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
          events.push_back(call.method);
          payloads[call.method] = call.arguments;
          respond(quillon::MethodResult::ok({}));
        });
    resizer = std::make_unique<quillon::MethodChannel>(pluginEnd, "guesthost/resize");
    session->start(std::nullopt);
    loop.runUntilIdle();
  }
  void TearDown() override {
    bridge->setMethodCallHandler(nullptr);
    session.reset();
    std::filesystem::remove_all(project);
  }

  // Sends a command; its call's answer is noted among the events as "answered <command>".
  void command(const std::string& method, EncodableMap args) {
    bridge->invokeMethod(method, std::move(args), [this, method](const quillon::MethodResult& result, bool) {
      events.push_back("answered " + method);
      answers[method] = result;
    });
  }
  size_t indexOf(const std::string& event) const {
    return size_t(std::find(events.begin(), events.end(), event) - events.begin());
  }
  std::string writeProjectFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = project / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path.string();
  }

  void resize(int width, int height, double ratio) {
    resizer->invokeMethod("resize", EncodableMap{{"widthPx", width}, {"heightPx", height}, {"dpr", ratio}});
  }
  quillon::Size shownPhysicalSize() { return host.binding().viewMetrics(host.viewId())->physicalSize; }
  double shownRatio() { return host.binding().viewMetrics(host.viewId())->devicePixelRatio; }

  base::EventLoop loop;
  quillon::HeadlessHost host{{800, 600}, 1.0};
  std::shared_ptr<quillon::BinaryMessenger> pluginEnd;
  std::unique_ptr<PreviewGuestSession> session;
  std::unique_ptr<quillon::MethodChannel> bridge;
  std::unique_ptr<quillon::MethodChannel> resizer;
  std::vector<std::string> events;
  std::map<std::string, quillon::EncodableValue> payloads;
  std::map<std::string, quillon::MethodResult> answers;
  std::vector<int> frameWidths;
  std::filesystem::path project =
      std::filesystem::temp_directory_path() / ("tovik-session-" + std::to_string(::getpid()));
};

TEST_F(PreviewGuestSessionTest, AResizeLaysTheGuestOutAtTheNewSizeAndRatio) {
  ASSERT_FALSE(frameWidths.empty()) << "the first view was never drawn";
  resize(520, 1398, 2.0);
  loop.runUntilIdle();
  EXPECT_EQ(shownPhysicalSize(), (quillon::Size{520, 1398}));
  EXPECT_EQ(shownRatio(), 2.0);
  EXPECT_EQ(frameWidths.back(), 520);
}

TEST_F(PreviewGuestSessionTest, AResizeThatComesWhileAPictureIsTakenHolds) {
  // A frame runs the loop: the studio's next message can arrive inside the picture's own frame.
  host.binding().scheduler().scheduleFrameCallback([this](quillon::FrameDuration) { resize(260, 699, 1.0); });
  bridge->invokeMethod("captureScreenshot", EncodableMap{{"requestId", 1}, {"pixelRatio", 2.0}});
  loop.runUntilIdle();
  ASSERT_NE(std::find(events.begin(), events.end(), "screenshot"), events.end());
  EXPECT_EQ(shownPhysicalSize(), (quillon::Size{260, 699})) << "the picture put the old size back";
  EXPECT_EQ(shownRatio(), 1.0);
  EXPECT_EQ(frameWidths.back(), 260);
}

TEST_F(PreviewGuestSessionTest, ACommandIsAnsweredOnceItIsDoneWithItsOutcome) {
  const std::string entry = writeProjectFile("tovik/main.tovik", "Container color: \"#FF00FF00\"\n");
  command("renderPreview", EncodableMap{{"entryPath", entry}});
  command("captureScreenshot", EncodableMap{{"requestId", 1}, {"pixelRatio", 1.0}});
  command("openDocument", EncodableMap{{"path", 5}});
  command("noSuchCommand", EncodableMap{});
  loop.runUntilIdle();
  ASSERT_LT(indexOf("answered renderPreview"), events.size());
  EXPECT_LT(indexOf("warning"), indexOf("answered renderPreview")) << "answered before the render was done";
  EXPECT_TRUE(answers["renderPreview"].success);
  EXPECT_LT(indexOf("screenshot"), indexOf("answered captureScreenshot"));
  ASSERT_TRUE(answers.count("openDocument"));
  EXPECT_FALSE(answers["openDocument"].success) << "a mistyped argument was answered as done";
  EXPECT_NE(answers["openDocument"].errorMessage.value_or("").find("path"), std::string::npos);
  EXPECT_TRUE(answers["noSuchCommand"].success);
}

// An answer the bridge refuses (larger than it carries) still answers its request, with the
// bridge's reason, so the studio does not wait out the request's time for it.
TEST_F(PreviewGuestSessionTest, AnAnswerTheBridgeRefusesStillAnswersItsRequestWithTheReason) {
  const std::string reason = "bridge: a message of 1100 MB is larger than the 1024 MB the bridge carries; it was not sent";
  std::vector<quillon::EncodableValue> states;
  bridge->setMethodCallHandler([&](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
    if (call.method != "state") return respond(quillon::MethodResult::ok({}));
    states.push_back(call.arguments);
    const bool small = call.arguments.find("error") != nullptr;
    respond(small ? quillon::MethodResult::ok({}) : quillon::MethodResult::error("NOT_SENT", reason));
  });
  bridge->invokeMethod("inspectState", EncodableMap{{"requestId", 9}});
  loop.runUntilIdle();
  ASSERT_EQ(states.size(), 2u) << "the refused answer was not followed by one the bridge carries";
  EXPECT_NE(states[0].find("variables"), nullptr);
  EXPECT_EQ(*states[1].find("requestId"), quillon::EncodableValue(9));
  EXPECT_EQ(*states[1].find("error"), quillon::EncodableValue(reason));
}

TEST_F(PreviewGuestSessionTest, InterfaceDocumentsInThePreviewReadTheProjectAndReloadAfterEachRender) {
  const std::string entry = writeProjectFile("tovik/main.tovik", "Container\n");
  const std::string card = writeProjectFile("tovik/card.tovik", "Text \"on disk\"\n");
  command("renderPreview",
          EncodableMap{{"entryPath", entry}, {"overrides", EncodableMap{{card, "Text \"unsaved\"\n"}}}});
  loop.runUntilIdle();
  ASSERT_TRUE(render::tovikRenderHost().content.devViewLoader);
  base::Future<std::optional<std::string>> loaded = render::tovikRenderHost().content.devViewLoader("card");
  ASSERT_TRUE(loaded.isReady());
  EXPECT_EQ(loaded.get(), std::optional<std::string>("Text \"unsaved\"\n"));
  EXPECT_FALSE(render::tovikRenderHost().content.devViewLoader("missing").get());

  ASSERT_TRUE(render::tovikRenderHost().content.markupChanged);
  int reloads = 0;
  auto subscription =
      render::tovikRenderHost().content.markupChanged->listen([&](const auto&) { ++reloads; });
  command("renderPreview", EncodableMap{{"entryPath", entry}});
  loop.runUntilIdle();
  EXPECT_EQ(reloads, 1);
  // A render that fails does not tell them to reload.
  command("updateContent", EncodableMap{{"tovik", "Text x: " + std::string(300, '[') + std::string(300, ']') + "\n"}});
  loop.runUntilIdle();
  EXPECT_EQ(reloads, 1);

  session.reset();
  EXPECT_FALSE(render::tovikRenderHost().content.devViewLoader) << "the hooks outlived the guest";
  EXPECT_FALSE(render::tovikRenderHost().content.markupChanged);
}

// What tells when the shown document's memory is gone: the arena its elements were made in, which
// lives as long as anything made there does.
std::weak_ptr<const void> shownDocumentMemory(const quillon::RenderObject& object) {
  if (const auto* tag = dynamic_cast<const render::RenderInspectorTag*>(&object))
    if (const std::shared_ptr<language::TovikElement> element = tag->element(); element && element->root)
      return element->root->arena->lifetime();
  std::weak_ptr<const void> found;
  object.visitChildren([&](quillon::RenderObject& child) {
    if (found.expired()) found = shownDocumentMemory(child);
  });
  return found;
}

// Each edit sends a new text: the documents it replaced, with their elements, their views and
// the arenas they were made in, go soon after, however many reloads come.
TEST_F(PreviewGuestSessionTest, ReloadedDocumentsGoSoonAfterTheyAreReplaced) {
  constexpr int kReloads = 300;
  // As the guest program does: its elements are tagged for the inspector.
  session->installHostHooks();
  const std::string entry = writeProjectFile("tovik/main.tovik", "Container\n");
  writeProjectFile("project.json", R"({"entry": "tovik/main.tovik"})");
  std::vector<std::weak_ptr<const void>> documents;
  long mostAlive = 0;
  for (int reload = 0; reload < kReloads; ++reload) {
    const std::string text = "Container color: \"#FF0000" + std::to_string(10 + reload % 80) +
                             "\"\n  Column\n    Text \"reload " + std::to_string(reload) +
                             "\"\n    Row\n      Text \"a\"\n      Text \"b\"\n";
    command("renderPreview", EncodableMap{{"entryPath", entry}, {"overrides", EncodableMap{{entry, text}}}});
    // The parse runs off the loop: the turn ends once the frame shows the new document.
    std::weak_ptr<const void> memory;
    const auto shownBefore = [&](const std::weak_ptr<const void>& shown) {
      return !documents.empty() && !documents.back().owner_before(shown) && !shown.owner_before(documents.back());
    };
    for (int turn = 0; turn < 20000 && (memory.expired() || shownBefore(memory)); ++turn) {
      loop.runUntilIdle();
      host.pump();
      memory = shownDocumentMemory(*host.binding().renderView(host.viewId()));
      if (memory.expired() || shownBefore(memory)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(memory.expired() || shownBefore(memory)) << reload;
    documents.push_back(memory);
    mostAlive = std::max<long>(mostAlive, std::count_if(documents.begin(), documents.end() - 1,
                                                        [](const auto& old) { return !old.expired(); }));
  }
  EXPECT_LE(mostAlive, 20) << "replaced documents still alive at once";
}

}  // namespace preview_guest_session_test
}  // namespace tovik::preview_engine
