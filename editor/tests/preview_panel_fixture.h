/*
 * Calls from the panel's side of a paired messenger land in the handler installed by SetUp, which
 * sorts them into `sent`, `shutDown` and `engineCalls` and replies. Events travel back over the
 * same channel through guestEvent, which then drains the loop and pumps the host so a test can
 * check the outcome at once. Time moves when a test calls wait. Tests set the flags, texts and
 * hooks first, open a project if they need one, and then call show or showReady.
 */
#pragma once

// A preview panel on a fake clock with the guest host played by the test: engines are created
// on request, every command sent to a guest is recorded, and the test delivers guest events.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent_tools/studio/preview_session.h"
#include "agent_tools/tools/preview_session_json.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/backends/encodable_json.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"

namespace tovik::editor::preview_panel_fixture {

using namespace std::chrono_literals;

// One command the studio sent to a guest.
struct SentToGuest {
  // Handle that createEngine replied with, or 0 for a recorded engine call that carried none.
  int32_t engine = 0;
  std::string method;
  // In `sent` this is the nested payload of the guest command; in `engineCalls` it is the whole
  // argument map, handle included.
  base::Json args;
};

// The active document of a pretend code editor.
class FixtureContentProvider : public EditorContentProvider {
 public:
  std::vector<std::string> tabs;
  // Decides which path has text at all: a path listed in `tabs` but not active gets nullopt or a
  // null pointer from the two content getters.
  std::optional<std::string> activePath;
  // The active document's own storage, shared as the code editor shares it.
  std::shared_ptr<const std::string> activeText = std::make_shared<const std::string>();
  std::vector<std::string> files;
  std::vector<std::string> openFiles() const override { return tabs; }
  // Hands out a copy, whereas sharedFileContent returns the very pointer held in `activeText`, so
  // a test can compare identity as well as text.
  std::optional<std::string> getFileContent(const std::string& path) const override {
    if (activePath && *activePath == path) return *activeText;
    return std::nullopt;
  }
  std::shared_ptr<const std::string> sharedFileContent(const std::string& path) const override {
    return activePath && *activePath == path ? activeText : nullptr;
  }
  std::vector<std::string> projectFiles() const override { return files; }
};

class PreviewPanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // One end goes to the channel the panel talks through, the other stays with the test as
    // `native`, so a call made on either end is handled by its counterpart.
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    preview_engine::EmbeddedQuillonChannel::install(toolkit);
    native = std::make_unique<quillon::MethodChannel>(plugin, "embedded_quillon");
    native->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      const base::Json args = encodableToJson(call.arguments);
      if (call.method == "createEngine") {
        // A refused creation leaves `created` as it was, so currentEngine still names the last
        // engine that was really made.
        if (failCreate) {
          respond(quillon::MethodResult::error("ENGINE_FAILED", "no guest"));
          return;
        }
        // Raised before the reply is built, which keeps the handle in step with currentEngine: the
        // first engine gets handle 101 and texture 1, the second 102 and 2.
        ++created;
        quillon::EncodableMap engine{{"engineHandle", int32_t(100 + created)}, {"textureId", int64_t(created)}};
        if (nativeChildEngines) engine.emplace_back("nativeChild", true);
        respond(quillon::MethodResult::ok(std::move(engine)));
        return;
      }
      if (call.method == "sendToGuest") {
        sent.push_back({args["engineHandle"].get<int32_t>(), args["method"].get<std::string>(), args["args"]});
        // The picture event is sent from inside the handler, ahead of both `onSend` and the reply
        // to sendToGuest itself.
        if (screenshotPng && sent.back().method == "captureScreenshot") answerScreenshot(sent.back());
        // The hook gets a reference into `sent`, which stays valid only until that vector grows; a
        // hook that keeps the command should copy it.
        if (onSend) onSend(sent.back());
      } else if (call.method == "shutdownEngine") {
        shutDown.push_back(args["engineHandle"].get<int32_t>());
      } else {
        engineCalls.push_back({args.value("engineHandle", 0), call.method, args});
        // Only a setVisible with visible true is held back; hiding is answered at once. The early
        // return is needed because the responder has been moved away and must not be used by the
        // common reply below.
        if (holdShowing && call.method == "setVisible" && args.value("visible", false)) {
          heldShowing.push_back(std::move(respond));
          return;
        }
      }
      respond(quillon::MethodResult::ok({}));
    });
    base::makeDirectories(project.file("tovik"));
    // The text on disk differs from the default `content`, so a test can tell which of the two was
    // rendered.
    base::writeFileAtomically(project.file("tovik/main.tovik"), "Text \"on disk\"\n");
  }

  void TearDown() override {
    // The host goes first, while the loop, the services and the channel are still alive. Draining
    // the loop afterwards lets work queued by that teardown run before the members it may use are
    // destroyed.
    host.reset();
    loop.runUntilIdle();
  }

  // The project folder opened in the editor state, with a project service over it.
  void openProject(const std::string& manifest = R"({"entry": "tovik/main.tovik"})") {
    // The manifest has to be on disk before the root is set. The loop is drained before get()
    // because nothing else turns it on this thread, and again for work queued by then.
    base::writeFileAtomically(project.file("project.json"), manifest);
    auto opened = state.setProjectRoot(project.path());
    loop.runUntilIdle();
    opened.get();
    loop.runUntilIdle();
  }

  // Builds a new panel object under the same `panelKey` on each call. A test changes `content`,
  // `filePath` or `inspectorOpen` and calls this again to hand the panel the new values.
  void show() {
    std::shared_ptr<PreviewPanelWidget> panel = makePanel(panelKey);
    host->setRootView(
        quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), wrapPanel ? wrapPanel(panel) : panel));
    host->pump();
    loop.runUntilIdle();
  }

  // A panel on the fixture's project, services and document.
  std::shared_ptr<PreviewPanelWidget> makePanel(quillon::KeyRef key) {
    auto panel = std::make_shared<PreviewPanelWidget>(std::move(key));
    // Copies the text into a fresh shared string, so later edits to the `content` member do not
    // reach a panel that is already built.
    panel->content = std::make_shared<const std::string>(content);
    // Waits in the tests are measured against this delay; showReady passes it with 130 ms.
    panel->debounceMs = 120ms;
    panel->fileSystem = files;
    panel->filePath = filePath;
    // From here on the panel gets plain addresses of fixture members, so it must not outlive the
    // fixture; TearDown drops the host first for that reason.
    panel->projectService = &service;
    panel->projectState = &state;
    panel->parts = &parts;
    panel->inspectorBus = &bus;
    panel->diagnosticsHub = &hub;
    panel->editSelection = &selection;
    panel->inspectorOpen = inspectorOpen;
    panel->studioChrome = true;
    // Runs last, so a test can override any field set above.
    if (configurePanel) configurePanel(*panel);
    return panel;
  }

  // The order matters: the clock moves first so that timers fall due, the loop then runs them, and
  // the pump comes last to show what they changed.
  void wait(std::chrono::milliseconds delay) {
    clock.advance(delay);
    loop.runUntilIdle();
    host->pump();
  }

  // Finds the state afresh in the element tree and takes the first panel there. at(0) throws when
  // no panel is mounted, so show must come first.
  PreviewPanelWidgetState& panel() {
    auto states = quillon::testing::elementsOf<PreviewPanelWidget>(*host->binding().rootElement(host->viewId()));
    return static_cast<PreviewPanelWidgetState&>(static_cast<quillon::StatefulElement*>(states.at(0))->state());
  }

  // Before any engine exists this gives 100, a handle that was never issued, since numbering
  // starts at 101.
  int32_t currentEngine() const { return 100 + created; }

  // Passing `engine` lets a test speak for an older guest, for instance a late event from engine
  // 101 when 102 is current.
  void guestEvent(const std::string& method, const base::Json& data, std::optional<int32_t> engine = std::nullopt) {
    native->invokeMethod("guestEvent", quillon::EncodableMap{{"engineHandle", engine.value_or(currentEngine())},
                                                             {"method", method},
                                                             {"data", jsonToEncodable(data)}});
    loop.runUntilIdle();
    host->pump();
  }

  std::vector<SentToGuest> engineCallsNamed(const std::string& method) const {
    std::vector<SentToGuest> found;
    for (const SentToGuest& each : engineCalls)
      if (each.method == method) found.push_back(each);
    return found;
  }

  std::vector<SentToGuest> sentNamed(const std::string& method) const {
    std::vector<SentToGuest> found;
    for (const SentToGuest& each : sent)
      if (each.method == method) found.push_back(each);
    return found;
  }

  // A shown panel whose guest has reported ready and whose first render went out.
  void showReady() {
    show();
    guestEvent("ready", base::Json::object());
    // 130 ms is just over the panel's 120 ms debounce, so the render it delays has gone out on
    // return.
    wait(130ms);
  }

  // The guest's answer to a screenshot request: `screenshotPng` when it holds bytes, no picture when empty.
  void answerScreenshot(const SentToGuest& request) {
    // Echoes the request's id so that the answer can be matched to it. `screenshotPng` must be set
    // here, as it is dereferenced below. The loop is not run, because this is also called from
    // within the channel handler.
    base::Json data{{"requestId", request.args["requestId"]}};
    if (!screenshotPng->empty()) data["png"] = fixtureBase64(*screenshotPng);
    native->invokeMethod("guestEvent", quillon::EncodableMap{{"engineHandle", request.engine},
                                                             {"method", "screenshot"},
                                                             {"data", jsonToEncodable(data)}});
  }

  // Standard Base64 with padding. Three bytes form a 24-bit chunk that is cut into four 6-bit
  // digits; bytes past the end count as zero and their digits become '='. The bytes 4D 61 give the
  // chunk 4D6100, digits 19, 22 and 4, and so "TWE=".
  static std::string fixtureBase64(const std::vector<uint8_t>& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
      const uint32_t chunk = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                             (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
      out += digits[chunk >> 18 & 63];
      out += digits[chunk >> 12 & 63];
      out += i + 1 < bytes.size() ? digits[chunk >> 6 & 63] : '=';
      out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
  }

  // The panel's session, as the preview tools reach it.
  agent_tools::PreviewSession& session() {
    agent_tools::PreviewSession* current = parts.previews().current();
    // The expectation records the failure, and the throw then ends the test: a function that
    // returns a reference cannot use ASSERT, which needs a void return.
    EXPECT_TRUE(current);
    if (!current) throw std::logic_error("no preview session");
    return *current;
  }
  // The preview tools' answers, as the tool server writes them.
  base::Json previewState() { return agent_tools::previewStateJson(session().state()); }
  base::Json setSource(const base::Json& args) { return agent_tools::setPreviewSourceFromTool(session(), args); }
  base::Json setDevice(const base::Json& args) { return agent_tools::setPreviewDeviceFromTool(session(), args); }

  // Declaration order is construction order here: the loop takes the clock, `history` needs
  // `home`, `state` needs `history` and `files`, `service` needs `state`, and `filePath` further
  // down needs `project`. Moving one above what it uses would read an unbuilt member.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"preview-panel-home"};
  base::TempDir project{"preview-panel-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history, files, [](const std::string&) {}};
  ProjectService service{state, files, [](const std::string&) {}, [](const std::string&) { return nullptr; }};
  StudioParts parts;
  GuestInspectorBus bus;
  DiagnosticsHub hub;
  EditSelectionController selection;
  std::shared_ptr<FixtureContentProvider> provider = std::make_shared<FixtureContentProvider>();
  quillon::KeyRef panelKey = std::make_shared<quillon::GlobalKey>("preview-panel");
  std::unique_ptr<quillon::HeadlessHost> host = std::make_unique<quillon::HeadlessHost>(quillon::Size{800, 600});

  std::string content = "Text \"typed\"\n";
  std::optional<std::string> filePath = project.file("tovik/main.tovik");
  bool inspectorOpen = false;

  std::unique_ptr<quillon::MethodChannel> native;
  int created = 0;
  bool failCreate = false;
  // Engines shown as native windows over the studio instead of textures.
  bool nativeChildEngines = false;
  // When set, a native window's showing is answered only when the test answers `heldShowing`.
  bool holdShowing = false;
  // Replies kept back while `holdShowing` is on, in order of arrival; a window's showing stays
  // unanswered until the test calls its entry.
  std::vector<quillon::MethodChannel::Responder> heldShowing;
  std::vector<SentToGuest> sent;
  std::vector<int32_t> shutDown;
  // Every other call to the guest host: resizes, input, lifecycle.
  std::vector<SentToGuest> engineCalls;
  std::function<void(const SentToGuest&)> onSend;
  // When set, screenshot requests are answered at once with these bytes.
  std::optional<std::vector<uint8_t>> screenshotPng;
  // Applied to the panel in makePanel, before `wrapPanel` gets it in show.
  std::function<void(PreviewPanelWidget&)> configurePanel;
  // Puts the panel somewhere other than straight under the theme.
  std::function<quillon::ViewRef(quillon::ViewRef)> wrapPanel;
};

}  // namespace tovik::editor::preview_panel_fixture
