/*
 * Exercises the ways a file path reaches the editor: parsing of portal addresses, the desktop
 * portal's chooser with its fallback, and the editor's own path dialog. The portal tests aim the
 * session bus at a socket that does not exist, so the choice goes to the callback passed in, and
 * the answer is awaited by pumping an event loop. The dialog tests mount a one-page navigator in a
 * headless host, open the dialog from that page's context and drive it by setting text and tapping
 * buttons. Their time is a fake clock, so a dialog must be settled before its field or buttons are
 * looked up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor_ui/controls/tovik_button.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace studio_templates_file_dialogs_test {

using namespace std::chrono_literals;
namespace qt = quillon::testing;

TEST(PortalFileUris, OnlyLocalFileAddressesGivePathsWithTheirEscapesDecoded) {
  EXPECT_EQ(pathOfFileUri("file:///home/u/My%20Docs"), "/home/u/My Docs");
  // The host may be empty or "localhost". An escaped slash decodes to a real one, so "a%2Fb" ends
  // up as two path segments.
  EXPECT_EQ(pathOfFileUri("file://localhost/tmp/a%2Fb"), "/tmp/a/b");
  // A percent sign with no two hex digits after it stays as it is and does not spoil the whole
  // address.
  EXPECT_EQ(pathOfFileUri("file:///tmp/100%"), "/tmp/100%");
  // Refused in turn: another scheme, a remote host, an escaped NUL, which would cut the path short
  // in C calls, and a plain path with no scheme.
  for (const char* other :
       {"https://example.com/x", "file://server/share", "file:///tmp/a%00b", "/tmp/plain"})
    EXPECT_FALSE(pathOfFileUri(other)) << other;
}

// Points the session bus at nothing for the life of the test, so no portal can answer.
struct NoSessionBus {
  // Stays empty when the variable was not set, so the destructor can tell "unset" from "set to an
  // empty string" and put back exactly what was there.
  std::optional<std::string> saved;
  NoSessionBus() {
    // The value is copied into a string before setenv runs, because the pointer from getenv may
    // not survive a change to the variable.
    if (const char* v = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved = v;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovik-test-bus", 1);
  }
  ~NoSessionBus() {
    if (saved)
      setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
};

TEST(PortalFileChooser, WithoutAPortalTheStudiosOwnDialogIsAsked) {
  NoSessionBus noBus;
  base::EventLoop loop;
  FileChooserRequest request{FileChooserRequest::Kind::save, "Save screenshot", "shot.png", "/tmp"};
  // A missing portal is reported as unavailable, an answer of its own and not the same as a user's
  // cancel.
  EXPECT_EQ(askFileChooserPortal(request).answer, PortalChoice::Answer::unavailable);

  std::vector<std::string> asked;
  auto chosen = chooseFileWithPortal(request, [&](const FileChooserRequest& r) {
    asked.push_back(r.suggestedName);
    return base::makeReadyFuture(std::optional<std::string>("/tmp/elsewhere.png"));
  });
  // The deadline is in real time, so an answer that never comes fails the assertion below after
  // ten seconds instead of hanging the run. The short sleep keeps the wait from spinning at full
  // speed.
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       !chosen.isReady() && std::chrono::steady_clock::now() < deadline;) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(chosen.isReady());
  EXPECT_EQ(chosen.get(), "/tmp/elsewhere.png");
  // One entry means the callback ran once, and its text shows that the request reached it with the
  // suggested name intact.
  EXPECT_EQ(asked, (std::vector<std::string>{"shot.png"}));
}

TEST(PortalFileChooser, SavedPicturesAskThePortalsSaveDialogAndFallBackToTheStudios) {
  NoSessionBus noBus;
  base::EventLoop loop;
  base::TempDir folder{"portal-save"};
  std::vector<FileChooserRequest> asked;
  // The callback answers "board" with no extension on purpose; the check on the saved path below
  // depends on that.
  SaveDialog dialog = portalSaveDialog("Save picture", [&](const FileChooserRequest& r) {
    asked.push_back(r);
    return base::makeReadyFuture(std::optional<std::string>(folder.file("board")));
  });
  // Four signature bytes are enough here, as the test only compares bytes and never decodes a
  // picture.
  auto saved = savePngToDisk({0x89, 'P', 'N', 'G'}, "screen.png", dialog);
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       !saved.isReady() && std::chrono::steady_clock::now() < deadline;) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(saved.isReady());
  // The extension is added after the dialog has answered: "board" is saved as "board.png", and the
  // future gives the path really written.
  EXPECT_EQ(saved.get(), folder.file("board.png"));
  // The hex escape stops at P, which is no hex digit, so the literal holds the same four bytes
  // that were saved.
  EXPECT_EQ(base::readFile(folder.file("board.png")), std::string("\x89PNG"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, FileChooserRequest::Kind::save);
  EXPECT_EQ(asked[0].title, "Save picture");
  EXPECT_EQ(asked[0].suggestedName, "screen.png");
}

// A page with a navigator in a 700×400 window, whose context opens the dialog.
struct DialogWindow {
  // The loop is built on this clock and the binding on the loop, so the order of declaration
  // matters: members are built from the top down and destroyed from the bottom up.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{700, 400}};
  // Not owned. The innermost builder fills it in, and the constructor settles the tree so that
  // tests can dereference it straight away.
  quillon::Element* page = nullptr;
  DialogWindow() {
    // The nested builders capture this, so the window must stay at one address for as long as the
    // tree can rebuild.
    auto navigator = std::make_shared<quillon::Navigator>([this](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([this](quillon::BuildContext&) {
        return std::make_shared<quillon::Builder>([this](quillon::BuildContext& inner) {
          page = &inner;
          return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF101010));
        });
      });
    });
    host.setRootView(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(), navigator));
    settle();
  }
  // Moves the fake clock on in frame-sized steps, not one jump, so work scheduled by one frame can
  // run in the next. The steps start at 0, 16, 32 and so on up to 496 ms, which makes 32 steps and
  // 512 ms in all.
  void settle() {
    for (auto t = 0ms; t < 500ms; t += 16ms) clock.advance(16ms);
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  // Takes the first text field in the tree, so a dialog must be open and settled, and a second
  // field on screen would make the result ambiguous. The cast relies on elementsOf having picked
  // elements by that view type.
  std::shared_ptr<quillon::TextEditingController> field() {
    return static_cast<const quillon::TextField&>(qt::elementsOf<quillon::TextField>(root()).at(0)->view())
        .controller;
  }
  void tapButton(const std::string& label) {
    for (auto* e : qt::elementsOf<editor_ui::TovikButton>(root()))
      if (static_cast<const editor_ui::TovikButton&>(e->view()).label == label) {
        // Taps the middle of the button's rectangle in window coordinates, then settles so the
        // dialog's reaction is done on return. The loop is left at once because the tap may have
        // rebuilt the tree the element list came from.
        host.tap(qt::globalRect(*e).center());
        settle();
        return;
      }
    // Marks the test as failed but does not stop it, so the caller's next checks still run.
    ADD_FAILURE() << "no button " << label;
  }
  // Compares the whole string of a text view, so part of a longer message does not count.
  bool shows(const std::string& text) {
    for (auto* e : qt::elementsOf<quillon::Text>(root()))
      if (static_cast<const quillon::Text&>(e->view()).data == text) return true;
    return false;
  }
};

TEST(FilePathDialog, OffersTheStartFolderWithTheSuggestedNameAndAnswersTheTrimmedPath) {
  DialogWindow window;
  auto saved =
      showFilePathDialog(*window.page, {FileChooserRequest::Kind::save, "Save", "shot.png", "/tmp/shots"});
  window.settle();
  // The start folder and the suggested name are joined with a slash.
  EXPECT_EQ(window.field()->text(), "/tmp/shots/shot.png");
  window.field()->setText("  /tmp/other.png ");
  window.tapButton("OK");
  ASSERT_TRUE(saved.isReady());
  EXPECT_EQ(saved.get(), "/tmp/other.png");

  auto folder =
      showFilePathDialog(*window.page, {FileChooserRequest::Kind::folder, "Open folder", "x", "/work"});
  window.settle();
  // A folder dialog offers the start folder alone; the suggested name "x" is left out.
  EXPECT_EQ(window.field()->text(), "/work");
  window.tapButton("Cancel");
  ASSERT_TRUE(folder.isReady());
  // Cancel completes the future with an empty optional, so a caller waiting on it is always
  // released.
  EXPECT_FALSE(folder.get());

  auto blank =
      showFilePathDialog(*window.page, {FileChooserRequest::Kind::folder, "Open folder", "", std::nullopt});
  window.settle();
  window.tapButton("OK");
  ASSERT_TRUE(blank.isReady());
  // Confirming with no path entered gives the same empty answer as Cancel, not an empty string.
  EXPECT_FALSE(blank.get());
}

TEST(FilePathDialog, AFolderDialogRefusesAFileAndStaysOpenUntilAFolderIsNamed) {
  base::TempDir disk{"path-dialog"};
  // A real file on disk is needed, since the dialog has to tell a file from a folder.
  base::writeFileAtomically(disk.file("notes.txt"), "text");
  DialogWindow window;
  auto folder =
      showFilePathDialog(*window.page, {FileChooserRequest::Kind::folder, "Open folder", "", std::nullopt});
  window.settle();
  // Checked before the first OK, so that finding the message later proves the refusal brought it
  // up.
  EXPECT_FALSE(window.shows("not a folder"));
  // The leading space means the path has to be trimmed before it can be found on disk.
  window.field()->setText(" " + disk.file("notes.txt"));
  window.tapButton("OK");
  // A refusal leaves the future pending; the same dialog is then corrected and completes this very
  // future.
  EXPECT_FALSE(folder.isReady());
  EXPECT_TRUE(window.shows("not a folder"));

  window.field()->setText(disk.path());
  window.tapButton("OK");
  ASSERT_TRUE(folder.isReady());
  EXPECT_EQ(folder.get(), disk.path());

  // A save dialog names a file by design.
  auto saved = showFilePathDialog(*window.page, {FileChooserRequest::Kind::save, "Save", "", std::nullopt});
  window.settle();
  window.field()->setText(disk.file("notes.txt"));
  window.tapButton("OK");
  ASSERT_TRUE(saved.isReady());
  EXPECT_EQ(saved.get(), disk.file("notes.txt"));
}

}  // namespace studio_templates_file_dialogs_test
}  // namespace tovik::editor
