/*
 * Runs the code editor in a real SDL window on a virtual X display and follows typed keys from the
 * X server through completion, undo and replace-all to the file on disk. Commands go out through
 * xdotool in a child process, while the test's own thread handles events, runs the loop and draws
 * frames. Nothing in the editor moves between commands unless a wait helper pumps it, so each step
 * sends input and then polls for its result. The display variables must be set before the window
 * opens, and the window must go before SDL shuts down.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/window_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/rendering/render_box.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/theme/theme.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace code_editor_window_test {

// Of these two names only Card starts with the "Ca" typed below, which is why Enter on the
// completion list gives "Card".
constexpr const char* kWindowVocabulary =
    "Builder Row type: multiWidget\n"
    "  Param spacing orvoType: \"double\"\n"
    "Builder Card\n"
    "  Param title orvoType: \"String\"\n";

// True only when the shell ran the command and it exited with 0, so a missing program counts as
// failure. The call blocks this thread, so the editor handles no input until it returns.
bool windowTestRun(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The search waits for a window whose whole title matches, so the pattern must stay equal to the
// title given to WindowHost::open. The arguments pass through a shell and need their own quoting.
bool windowTestXdotool(const std::string& arguments) {
  return windowTestRun("xdotool search --sync --name '^Editor demo$' " + arguments);
}

// Handles events, runs the loop's due work and shows frames until `done` holds or five seconds pass.
bool windowTestUntil(quillon::WindowHost& host, base::EventLoop& loop, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the first pass, so one that already holds returns without
  // drawing a frame.
  while (!done() && std::chrono::steady_clock::now() < until) {
    // Events come first, so that work they post runs in the same pass and the frame shows its
    // outcome.
    host.processEvents();
    loop.runUntilIdle();
    host.pumpFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
  }
  // Asked once more, so a condition met by the last pass before the deadline still counts.
  return done();
}

// Pumps for a fixed time where no condition is polled. The wait is capped by the five seconds of
// windowTestUntil, so a longer `ms` would be cut short.
void windowTestSettle(quillon::WindowHost& host, base::EventLoop& loop, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  (void)windowTestUntil(host, loop, [until] { return std::chrono::steady_clock::now() >= until; });
}

// The window position of the middle of the text `label` shows, if it is on the screen.
std::optional<quillon::Offset> windowTestCentreOfText(quillon::Element& root, const std::string& label) {
  std::optional<quillon::Offset> found;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    // The first match in depth-first order wins; later siblings are still visited but return here.
    if (found) return;
    const auto* text = dynamic_cast<const quillon::Text*>(&element.view());
    if (text && text->data == label) {
      if (auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject())) {
        const quillon::Offset topLeft = box->localToGlobal({});
        // A box at (500, 40) sized 20 by 16 gives (510, 48).
        found = quillon::Offset{topLeft.dx + box->size().width / 2, topLeft.dy + box->size().height / 2};
        return;
      }
    }
    element.visitChildren(walk);
  };
  walk(root);
  return found;
}

}  // namespace code_editor_window_test

// Real X input: xdotool types into the editor's window through the X server, and the file the
// autosave wrote is read back from the disk.
TEST(CodeEditorWindow, TypingCompletionUndoAndReplaceAllReachTheFileOnDisk) {
  namespace t = code_editor_window_test;
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  // SDL reads both variables when its video part starts, and the xdotool processes inherit
  // DISPLAY, so both sides meet on the same server.
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!t::windowTestRun("command -v xdotool")) GTEST_SKIP() << "xdotool is not installed";

  base::TempDir project{"code-editor-window"};
  const std::string path = project.file("main.tovik");
  base::writeFileAtomically(path, "");
  auto registry = std::make_shared<const analysis::BuilderRegistry>(
      analysis::BuilderRegistry::fromTovik(t::kWindowVocabulary));

  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding(&loop);
  binding.scheduler().onScheduleFrame = [] {};
  std::string error;
  auto host = quillon::WindowHost::open({"Editor demo", {600, 400}, 1, false}, &error);
  ASSERT_TRUE(host) << error;

  auto files = std::make_shared<LocalEditorFileSystem>();
  CodeEditorWidgetConfig config;
  config.fileSystem = files;
  // The context gets a bare pointer, so `files` has to outlive the editor.
  config.context.fileSystem = files.get();
  config.context.registry = [registry] { return registry; };
  config.analysis = AnalysisProviders{[registry] { return registry; }, nullptr, nullptr, nullptr};
  config.filePath = path;
  CodeEditorView* view = nullptr;
  config.onViewCreated = [&view](CodeEditorView& created) { view = &created; };
  ASSERT_TRUE(t::windowTestXdotool("mousemove 0 0"));
  host->setRootView(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
          quillon::makeView<CodeEditorWidget>(std::move(config)))));
  // `view` stays null until the widget is built and the file may open later still, so the order of
  // these checks matters.
  ASSERT_TRUE(t::windowTestUntil(
      *host, loop, [&] { return view && view->activeFile() && view->activeFile()->document->path() == path; }));
  const std::shared_ptr<EditorDocument> document = view->activeFile()->document;
  ASSERT_TRUE(t::windowTestXdotool("windowfocus --sync"));
  view->focusNode().requestFocus();
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return view->focusNode().hasPrimaryFocus(); }));

  // A typed prefix opens completion; Enter takes the element name and Control+Z takes it back.
  ASSERT_TRUE(t::windowTestXdotool("type --delay 40 'Ca'"));
  // Return must wait for the list; sent earlier it would reach the text instead of choosing an
  // entry.
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return view->editor().autocomplete().visible(); }))
      << document->text();
  EXPECT_EQ(document->text(), "Ca");
  ASSERT_TRUE(t::windowTestXdotool("key Return"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return document->text() == "Card"; })) << document->text();
  ASSERT_TRUE(t::windowTestXdotool("key ctrl+z"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return document->text() == "Ca"; })) << document->text();
  // The undo selects what it restored: End leaves it before typing on.
  ASSERT_TRUE(t::windowTestXdotool("key End"));
  ASSERT_TRUE(t::windowTestXdotool("type --delay 40 ' Ca Cab'"));
  ASSERT_TRUE(t::windowTestXdotool("key Escape"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return document->text() == "Ca Ca Cab"; })) << document->text();

  // Control+H opens the bar with its replace row; the query field has the keyboard, Tab moves to
  // the replacement and the replace-all button replaces every hit as one edit.
  ASSERT_TRUE(t::windowTestXdotool("key ctrl+h"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return view->editor().searchBar() != nullptr; }));
  t::windowTestSettle(*host, loop, 100);
  ASSERT_TRUE(t::windowTestXdotool("type --delay 40 'Ca'"));
  // Three hits in "Ca Ca Cab": the third is the start of "Cab", which later becomes "Rob".
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return view->editor().searchMatches().size() == 3; }));
  ASSERT_TRUE(t::windowTestXdotool("key Tab"));
  t::windowTestSettle(*host, loop, 50);
  ASSERT_TRUE(t::windowTestXdotool("type --delay 40 'Ro'"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return view->editor().searchBar()->replacement() == "Ro"; }))
      << "query " << view->editor().searchBar()->query();
  quillon::Element* root = host->binding().rootElement(host->viewId());
  ASSERT_NE(root, nullptr);
  const std::optional<quillon::Offset> replaceAll = t::windowTestCentreOfText(*root, "⇶");
  ASSERT_TRUE(replaceAll);
  ASSERT_TRUE(t::windowTestXdotool("mousemove --window %1 " + std::to_string(int(replaceAll->dx)) + " " +
                                   std::to_string(int(replaceAll->dy)) + " click 1"));
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return document->text() == "Ro Ro Rob"; })) << document->text();

  // The autosave writes the text a moment after the last edit.
  const auto onDisk = [&path] {
    // A failed read becomes a text that can't equal the expected one, so polling goes on instead
    // of the exception ending the test.
    try {
      return base::readFile(path);
    } catch (...) {
      return std::string("(unreadable)");
    }
  };
  ASSERT_TRUE(t::windowTestUntil(*host, loop, [&] { return onDisk() == "Ro Ro Rob"; }))
      << onDisk();
  EXPECT_TRUE(view->editor().searchOpen());

  // Left to the end of the scope, the window would be destroyed after SDL_Quit.
  host.reset();
  SDL_Quit();
}

}  // namespace tovik::editor
