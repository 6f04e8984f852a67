// The panel against the real guest: the real plug-in library starts the real studio program as
// the guest process on a private X display, and its frames arrive in this process's texture
// registrar.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"

namespace tovik::editor {
namespace preview_panel_live_guest_test {

using namespace std::chrono_literals;

// The project's documents as the agent tool service lists them.
class LiveGuestProjectFiles : public EditorContentProvider {
 public:
  // SetUp fills this with the one document. The provider reports no open files and no content, so
  // it only tells which documents belong to the project.
  std::vector<std::string> files;
  std::vector<std::string> openFiles() const override { return {}; }
  std::optional<std::string> getFileContent(const std::string&) const override { return std::nullopt; }
  std::vector<std::string> projectFiles() const override { return files; }
};

// The tests share one pattern: set content, call show(), then wait with runUntil() until the
// guest's answer turns up in the texture, the diagnostics hub or the editor. The guest is a
// separate process, so nothing may be expected straight after show().
class PreviewPanelLiveGuestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The guest process inherits the display; without Xvfb it still renders headless.
    if (const char* display = getenv("DISPLAY")) savedDisplay = display;
    // This has to come before the guest is started, because a child process takes over the
    // environment as it is at that moment.
    if (!xvfb.display().empty()) setenv("DISPLAY", xvfb.display().c_str(), 1);
    // The two ends belong together: the toolkit end carries the embedding channel and the other
    // goes to the plug-in host, so calls from the panel reach the plug-in through the pair.
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    preview_engine::EmbeddedQuillonChannel::install(toolkit);
    // The plug-in host is given raw pointers to the texture registrar and the loop. Both are
    // declared before it and so are destroyed after it; keep that order.
    plugins = std::make_unique<preview_engine::NativePluginHost>(
        preview_engine::NativePluginHost::Setup{plugin, &textures, &loop, {}, true, TOVIK_STUDIO_PROGRAM});
    std::string error;
    // A failed load ends SetUp here and googletest skips the test body, but TearDown still runs.
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error))
        << error;
    base::makeDirectories(project.file("tovik"));
    // The disk holds red while the content member starts as green, so the colour of a frame tells
    // which of the two was rendered.
    base::writeFileAtomically(project.file("tovik/main.tovik"), "Container color: \"#FFFF0000\"\n");
    base::writeFileAtomically(project.file("project.json"), R"({"entry": "tovik/main.tovik"})");
    auto opened = state.setProjectRoot(project.path());
    // Opening the project finishes on the loop, so the loop has to be run before the result is
    // there.
    ASSERT_TRUE(runUntil([&] { return opened.isReady(); }));
    projectFiles->files = {file};
    parts.openTexts().setValue(projectFiles);
  }

  // The order matters. The host goes first, so the panel is taken down while everything it points
  // to still exists. The engines are shut down next, while the plug-in that runs them is still
  // loaded, and only then is the plug-in host released.
  void TearDown() override {
    host.reset();
    auto done = preview_engine::EmbeddedQuillonEngine::shutdownAll();
    // The result is not checked and the wait is short, so a guest that won't end costs five
    // seconds and does not hang the run. The host is already gone here, which is why runUntil
    // tests it before pumping.
    runUntil([&] { return done.isReady(); }, 5s);
    plugins.reset();
    if (editor) {
      editor.reset();
      // Closing the documents is asynchronous as well and needs the loop to turn before the
      // fixture's members are destroyed.
      auto closed = documents.disposeAll();
      runUntil([&] { return closed.isReady(); }, 5s);
    }
    if (savedDisplay) {
      setenv("DISPLAY", savedDisplay->c_str(), 1);
    } else {
      // DISPLAY was not set before the test, so it is removed and not left pointing at the private
      // server.
      unsetenv("DISPLAY");
    }
  }

  // A code editor over the project, driven by the agent tool service's navigation.
  void openCodeEditor() {
    // The context points at members of the fixture, so the editor must be gone before they are;
    // TearDown resets it explicitly.
    CodeEditorWidgetContext context;
    context.tabs = &tabs;
    context.registry = [this] { return registry; };
    context.openDocuments = &documents;
    context.fileSystem = files.get();
    context.diagnosticsHub = &hub;
    context.projectRoot = [this] { return std::optional<std::string>(project.path()); };
    // These hooks serve parts of the editor that the tests don't look at, so they do nothing.
    context.scheduleSweep = [] {};
    context.notifyEditorChanged = [] {};
    context.onSave = [](const std::string&) {};
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
    // The editor is enrolled in the same parts object that show() hands to the panel, and that is
    // how a pick in the preview finds its way to this editor.
    editorRegistration = parts.codeEditors().enroll(*editor);
  }

  // Each call builds a new panel widget with the same key and the present content. A test
  // therefore "types" by changing the content member and calling this again, without touching the
  // disk.
  void show() {
    auto panel = std::make_shared<PreviewPanelWidget>(key);
    // The text is copied, so a later change to the member does not reach the panel until the next
    // show().
    panel->content = std::make_shared<const std::string>(content);
    panel->debounceMs = 120ms;
    panel->fileSystem = files;
    panel->filePath = file;
    panel->projectService = &service;
    panel->projectState = &state;
    panel->parts = &parts;
    panel->inspectorBus = &bus;
    panel->diagnosticsHub = &hub;
    panel->textures = &textures;
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
    host->pump();
  }

  // The bound is for a guest that never comes: a sanitized guest on a loaded machine, started
  // beside the other tests' guests, takes more than 20 s to show its first frame.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // turning the loop. It is also called while the loop is stopped, which lets a condition call
    // runUntil itself, as the lens test does.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      base::EventLoop* running = &loop;
      // The timer hands control back after 5 ms. Without it run() would have no reason to return,
      // and neither the condition nor the deadline would be looked at again.
      loop.startTimer(5ms, [running] { running->stop(); });
      loop.run();
      // Work done on the loop may have marked views for rebuilding, and pumping brings them up to
      // date before the next check.
      if (host) host->pump();
    }
    return true;
  }

  // The state is looked up in the element tree on each call, so show() must have mounted a panel
  // first.
  PreviewPanelWidgetState& panel() {
    auto states =
        quillon::testing::elementsOf<PreviewPanelWidget>(*host->binding().rootElement(host->viewId()));
    return static_cast<PreviewPanelWidgetState&>(
        static_cast<quillon::StatefulElement*>(states.at(0))->state());
  }

  // Until the engine exists and has a texture the image is null, which callers have to read as
  // "not yet" and not as a failure.
  quillon::Image frame() {
    if (!panel().engine() || !panel().engine()->textureId) return {};
    return textures.frameOf(*panel().engine()->textureId, 0, 0);
  }

  // One pixel near the top left corner is enough, because each screen awaited this way has its
  // colour there, even the 40 pixel high box of the lens test. A new screen must keep to that.
  bool frameShows(quillon::Color colour) {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(5, 5) == colour;
  }

  quillon::testing::XvfbServer xvfb;
  std::optional<std::string> savedDisplay;
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<preview_engine::NativePluginHost> plugins;
  // The project history and the recovery files go to this temporary folder, so a run neither reads
  // nor changes those of the user.
  base::TempDir home{"preview-live-home"};
  base::TempDir project{"preview-live-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history, files, [](const std::string&) {}};
  ProjectService service{state, files, [](const std::string&) {}, [](const std::string&) { return nullptr; }};
  StudioParts parts;
  GuestInspectorBus bus;
  DiagnosticsHub hub;
  quillon::KeyRef key = std::make_shared<quillon::GlobalKey>("live-preview");
  std::unique_ptr<quillon::HeadlessHost> host =
      std::make_unique<quillon::HeadlessHost>(quillon::Size{640, 480});
  std::string file = project.file("tovik/main.tovik");
  std::string content = "Container color: \"#FF00FF00\"\n";
  std::shared_ptr<LiveGuestProjectFiles> projectFiles = std::make_shared<LiveGuestProjectFiles>();

  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(
          analysis::BuilderRegistry::fromTovik("Builder Container\n"));
  OpenDocuments documents{
      [this] {
        return EditorDocument::create(
            {files.get(), AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr},
             [this] { return std::optional<std::string>(project.path()); }});
      },
      OpenDocuments::Options{nullptr, home.file("recovery"), nullptr, [](const std::string&) {}}};
  EditorTabsController tabs;
  std::unique_ptr<CodeEditorWidgetState> editor;
  agent_tools::CodeEditorSessionRegistration editorRegistration;
};

TEST_F(PreviewPanelLiveGuestTest, TypedTextShowsBeforeSaveAndAGuestErrorIsAnIssueUntilItClears) {
  show();
  ASSERT_TRUE(runUntil([&] { return frameShows(quillon::Color(0xFF00FF00)); }))
      << "the unsaved green, not the red on disk";

  content = "Column\n  Container height: 50 color: \"#FF0000FF\"\n  Text {(1)(2)}\n";
  show();
  const auto runtimeIssues = [&] {
    std::vector<analysis::TovikIssue> found;
    for (const analysis::TovikIssue& issue : hub.all())
      if (issue.origin == analysis::IssueOrigin::runtime) found.push_back(issue);
    return found;
  };
  ASSERT_TRUE(runUntil([&] { return !runtimeIssues().empty(); }));
  for (const analysis::TovikIssue& issue : runtimeIssues()) {
    EXPECT_EQ(issue.key, "tovik/main.tovik");
    // Lines count from 0, so 2 is the third line, the Text, and not the Column that contains it.
    EXPECT_EQ(issue.range.start.line, 2) << "on the failing element's own line: " << issue.message;
  }
  EXPECT_FALSE(panel().renderErrors().empty());

  content = "Container color: \"#FF0000FF\"\n";
  show();
  // The failing text used the same blue, so the colour alone could not show that the new text has
  // arrived; the hub has to be empty as well.
  ASSERT_TRUE(runUntil([&] { return hub.all().empty() && frameShows(quillon::Color(0xFF0000FF)); }));
  EXPECT_TRUE(panel().renderErrors().empty());
}

TEST_F(PreviewPanelLiveGuestTest, AScreenshotAtRatioTwoIsTwiceTheFrame) {
  show();
  ASSERT_TRUE(runUntil([&] { return frameShows(quillon::Color(0xFF00FF00)); }));
  ASSERT_TRUE(parts.previews().connected());
  auto shot = parts.previews().connected()->screenshot(2);
  ASSERT_TRUE(runUntil([&] { return shot.isReady(); }));
  const std::optional<std::vector<uint8_t>> png = shot.get();
  // The reads below reach up to byte 23, so a shorter answer must stop the test here.
  ASSERT_TRUE(png && png->size() > 24);
  // PNG stores its numbers with the highest byte first: bytes 0, 0, 5, 0 give 5 * 256 = 1280. The
  // casts come before the shifts, because a byte of 128 or more would otherwise be shifted into
  // the sign bit of an int.
  const auto be32 = [&](size_t at) {
    return uint32_t((*png)[at]) << 24 | uint32_t((*png)[at + 1]) << 16 | uint32_t((*png)[at + 2]) << 8 |
           (*png)[at + 3];
  };
  const quillon::Image shown = frame();
  // After the 8 byte signature and the length and type of the first chunk, the width lies at byte
  // 16 and the height at byte 20. A frame 640 wide must give 1280.
  EXPECT_EQ(be32(16), 2u * shown.width());
  EXPECT_EQ(be32(20), 2u * shown.height());
}

TEST_F(PreviewPanelLiveGuestTest, APickInSelectModePutsTheEditorsCaretAtTheElement) {
  content =
      "Align alignment: topLeft\n"
      "  Container width: 300 height: 200 color: \"#FF0000FF\"\n"
      "    Align alignment: topLeft\n"
      "      Container width: 100 height: 100 color: \"#FF00FF00\"\n";
  // Here the disk gets the same text as the panel, so that a line picked in the preview is the
  // same line in the file the editor opens.
  base::writeFileAtomically(file, content);
  openCodeEditor();
  show();
  ASSERT_TRUE(runUntil([&] { return frameShows(quillon::Color(0xFF00FF00)); }));
  panel().onPreviewToolbarAction("preview:select");
  ASSERT_TRUE(runUntil([&] { return panel().selectMode(); }));
  // Below the 44-pixel toolbar and its divider the guest fills the panel; the green box is its
  // top-left 100 x 100. A tap may reach the guest before its select mode does, so it is repeated,
  // each time at a point more than 6 pixels from the last: a repeated pick at one point would
  // drill out to the parent.
  const std::array<quillon::Offset, 4> pickPoints{{{50, 95}, {20, 70}, {80, 120}, {30, 130}}};
  std::size_t taps = 0;
  // Starting an hour back makes the first tap due at once.
  auto lastTap = std::chrono::steady_clock::now() - 1h;
  // The condition does work of its own: it taps again until the caret arrives, and the tap needs
  // the loop turns between two checks to get to the guest and back.
  ASSERT_TRUE(runUntil(
      [&] {
        const std::shared_ptr<EditorDocument> shown =
            documents.active() ? documents.active()->document : nullptr;
        if (shown && shown->path() == file && shown->selection().anchor.line == 3) return true;
        // The pause gives a pick time to come back before the next point is tried.
        if (std::chrono::steady_clock::now() - lastTap > 700ms) {
          // The remainder wraps the fifth tap round to the first point, which is also well over 6
          // pixels from the fourth.
          host->tap(pickPoints[taps++ % pickPoints.size()]);
          lastTap = std::chrono::steady_clock::now();
        }
        return false;
      },
      10s));
  // Six spaces of indentation put the name at column 6, and equal ends mean a bare caret with
  // nothing selected.
  EXPECT_EQ(documents.active()->document->selection(), (DocSelection{{3, 6}, {3, 6}}))
      << "the inner Container's name";
  EXPECT_EQ(bus.selectedId(), "e3");
}

TEST_F(PreviewPanelLiveGuestTest, ScreenFindingsLandUnderTheirFileAndLine) {
  content = "Column @empty: \"\"\n  Text \"shown\"\n  Text {empty}\n";
  show();
  ASSERT_TRUE(runUntil([&] { return !hub.forFile("tovik/main.tovik").empty(); }));
  const std::vector<analysis::TovikIssue> issues = hub.forFile("tovik/main.tovik");
  // Exactly one finding is expected: the other Text must raise none, and the index below needs the
  // element.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].origin, analysis::IssueOrigin::screen);
  EXPECT_EQ(analysis::wireCode(issues[0].code), "empty_text");
  EXPECT_EQ(issues[0].range.start.line, 2);
}

// The lens answer of a fixed screen, word for word as the tool sends it. The reviewed answer was
// taken from the guest before its reply path was made lighter; the columns after the line with
// "✓" are the ones in the text (they were counted in bytes then, not in the parser's code points).
TEST_F(PreviewPanelLiveGuestTest, TheRuntimeLensOfAFixedScreenIsTheReviewedAnswer) {
  content =
      "Column crossAxisAlignment: start @count: 3\n"
      "  Container height: 40 color: \"#FF3366FF\"\n"
      "    Text \"Hello \\\"lens\\\" ✓\"\n"
      "  Row\n"
      "    Container width: 30.5 height: 20 color: \"#FF00FF00\"\n"
      "    Text {count}\n"
      "  SizedBox height: 12\n"
      "  Text \"last\"\n";
  base::writeFileAtomically(file, content);
  show();
  ASSERT_TRUE(runUntil([&] { return frameShows(quillon::Color(0xFF3366FF)); }));
  ASSERT_TRUE(parts.previews().connected());
  std::string answer;
  // Each round asks for a fresh lens, since an early answer may come before the screen is
  // complete. Eight is the number of elements written above, from the Column to the last Text, and
  // a smaller count means asking again.
  ASSERT_TRUE(runUntil([&] {
    auto lens = parts.previews().connected()->runtimeLens();
    // The inner wait runs between two turns of the outer one, so the loop is not entered twice.
    if (!runUntil([&] { return lens.isReady(); })) return false;
    const std::optional<base::Json> reply = lens.get();
    if (!reply || !reply->is_string() || base::parseJson(reply->get<std::string>()).value("count", 0) < 8)
      return false;
    // The text as the panel wrote it, to the character: the tool passes it on unchanged.
    answer = reply->get<std::string>();
    // The project lies in a fresh temporary folder each run.
    for (std::size_t at; (at = answer.find(project.path())) != std::string::npos;)
      answer.replace(at, project.path().size(), "<project>");
    // The replacement above ends because "<project>" does not contain the path it stands in for.
    return true;
  }));
  const std::string reviewed = base::readTextFile(std::string(TOVIK_SOURCE_DIR) +
                                                  "/editor/tests/data/preview_panel/runtime_lens.json");
  // Parsing and dumping removes the layout of the stored file, so it may be indented for reading.
  // The answer itself is compared as plain text, so its compact form and the order of its keys
  // count too.
  EXPECT_EQ(answer, base::Json::parse(reviewed).dump()) << answer;
}

}  // namespace preview_panel_live_guest_test
}  // namespace tovik::editor
