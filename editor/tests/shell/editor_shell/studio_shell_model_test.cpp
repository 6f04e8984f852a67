/*
 * Drives the studio shell's model without a window, over a real project state and project service
 * in temporary directories, with a fake clock and an event loop that the tests move by hand. A
 * test opens the project where it needs one, builds the model, acts on it and reads back the mode,
 * tabs, pane visibility, notifiers or state file. Opening a project and storing the mode go
 * through the loop, so checks on them come after the loop has run. The preview-busy and drag flags
 * are reached through free functions, not through the model, so they can still be read once it is
 * gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_pane_order.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "quillon/keys/key_event.h"
#include "quillon/panes/pane_controller.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace studio_shell_model_test {

using namespace std::chrono_literals;

// Gives the visible panes' ids in the controller's own order, so one comparison checks both the
// arrangement and which panes are hidden.
std::vector<std::string> shownPaneIds(const quillon::PaneController& panes) {
  std::vector<std::string> ids;
  for (const quillon::PaneEntry& e : panes.entries())
    if (e.visible) ids.push_back(e.id);
  return ids;
}

TEST(StudioPaneOrder, NamedPanesComeFirstAndTheRestKeepTheirOrder) {
  const std::vector<std::string> design = {"chat", "preview", "right"};
  const std::vector<std::string> dev = {"chat", "right", "preview"};
  // Each case holds the order text, the mode's default order and the expected result. Names are
  // trimmed and lower-cased, and repeats and unknown names are dropped: " PREVIEW , preview,
  // sidebar" leaves preview, after which chat and right follow in their default order. With no
  // usable name left, the defaults come back unchanged.
  const std::vector<std::tuple<std::optional<std::string>, std::vector<std::string>, std::vector<std::string>>> cases = {
      {" PREVIEW , preview, sidebar", design, {"preview", "chat", "right"}},
      {"preview", design, {"preview", "chat", "right"}},
      {"right,chat", dev, {"right", "chat", "preview"}},
      {" , ,, ", design, design},
      {"   ", dev, dev},
      {std::nullopt, design, design},
      {"nothing,known", design, design},
  };
  for (const auto& [text, defaults, expected] : cases)
    EXPECT_EQ(parseStudioPaneOrder(text, defaults), expected) << text.value_or("<none>");
}

// A shell model over a real project state on the fake clock.
class StudioShellModelTest : public ::testing::Test {
 protected:
  // Members are built from top to bottom and destroyed in reverse, and later ones are handed
  // earlier ones: the loop gets the clock, the state gets the history, the service and the shell
  // get the state. Keep that order when adding a member.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"studio-shell-home"};
  base::TempDir project{"studio-shell-project"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  ProjectService service{state};
  render::TovikSessionStorage preferences;
  EditorShellController shell{preferences, state};
  std::shared_ptr<EditSelectionController> selection = std::make_shared<EditSelectionController>();

  // The loop runs before get() so that work queued there can finish first; get() then collects the
  // outcome.
  void open(const std::string& root) {
    auto done = state.setProjectRoot(root);
    loop.runUntilIdle();
    done.get();
  }
  void writeManifest() {
    base::writeFileAtomically(project.file("project.json"), R"({"name":"p","version":"1.0.0"})");
  }
  // The model shares `selection` with the fixture, so a test can publish nodes and read the
  // requests from outside.
  std::unique_ptr<StudioShellModel> makeModel(std::optional<std::string> order = std::nullopt) {
    return std::make_unique<StudioShellModel>(shell, state, &service, selection, std::move(order));
  }
  // Returns the piece of the state file that starts at the editorMode key, or an empty string when
  // the file or the key is missing. It runs the loop until idle first, so a write queued there
  // reaches the disk before the read. A call is therefore a step in the test, not just a look.
  std::string storedMode() {
    loop.runUntilIdle();
    if (!base::pathExists(project.file(".tovik/state.json"))) return "";
    const std::string text = base::readFile(project.file(".tovik/state.json"));
    const auto at = text.find("\"editorMode\"");
    // 22 characters fit the design entry exactly: 12 for the quoted key, 2 for the colon and
    // space, 8 for the quoted value. The dev entry is 19 long, so three following characters may
    // come along, and callers search the result with find().
    return at == std::string::npos ? "" : text.substr(at, 22);
  }
};

TEST_F(StudioShellModelTest, WithoutAStoredModeTheManifestDecidesUntilTheUserChooses) {
  open(project.path());
  auto model = makeModel();
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(model->rightTab(), RightTab::code);
  EXPECT_EQ(shownPaneIds(*model->mainPanes()), (std::vector<std::string>{"chat", "right", "preview"}));
  EXPECT_TRUE(model->rightPanes()->isVisible("files"));
  // The manifest goes straight to the service's notifier, with no file written and no turn of the
  // loop. The mode, right tab, file tree and pane order must all have followed by the time
  // setValue() returns.
  service.manifest.setValue(project::ProjectManifest{});
  EXPECT_EQ(model->mode(), StudioMode::design);
  EXPECT_EQ(model->rightTab(), RightTab::properties);
  EXPECT_FALSE(model->rightPanes()->isVisible("files"));
  EXPECT_EQ(shownPaneIds(*model->mainPanes()), (std::vector<std::string>{"chat", "preview", "right"}));
  // Choosing the current mode stores nothing but pins it.
  model->setMode(StudioMode::design);
  EXPECT_TRUE(model->modeChosen());
  EXPECT_EQ(state.editorMode, std::nullopt);
  // Without the pinned choice, taking the manifest away would lead back to developer mode.
  service.manifest.setValue(std::nullopt);
  EXPECT_EQ(model->mode(), StudioMode::design);
}

TEST_F(StudioShellModelTest, AStoredModeWinsAndAChangeIsSavedAfterTheSwitch) {
  open(project.path());
  state.editorMode = "dev";
  auto model = makeModel(" PREVIEW ");
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(shownPaneIds(*model->mainPanes()), (std::vector<std::string>{"preview", "chat", "right"}));
  model->selectTab(RightTab::code);
  model->setMode(StudioMode::design);
  EXPECT_EQ(state.editorMode, "design");
  // storedMode() runs the loop, so a write the switch has queued is on disk when the file is read.
  EXPECT_NE(storedMode().find("\"design\""), std::string::npos);
  EXPECT_TRUE(previewLayoutBusyNotifier().value());
  // The flag is still up at 319 ms and down at 321 ms, so the preview counts as busy for about 320
  // ms after a switch.
  clock.advance(319ms);
  EXPECT_TRUE(previewLayoutBusyNotifier().value());
  clock.advance(2ms);
  EXPECT_FALSE(previewLayoutBusyNotifier().value());
  // Layers selected, then away and back: the default tab comes back.
  model->selectTab(RightTab::layers);
  model->setMode(StudioMode::dev);
  model->setMode(StudioMode::design);
  EXPECT_EQ(model->rightTab(), RightTab::properties);
}

TEST_F(StudioShellModelTest, AChangedModeIsWrittenAfterTheSwitchAndNeverLost) {
  open(project.path());
  state.editorMode = "dev";
  auto model = makeModel();
  std::vector<std::function<void()>> writes;
  // Only collects the writes, so the test decides when, or whether, each one runs.
  model->scheduleStateWrite = [&](std::function<void()> write) { writes.push_back(std::move(write)); };
  model->setMode(StudioMode::design);
  EXPECT_EQ(storedMode(), "") << "the switch itself does not wait for the disk";
  // A quick second switch joins the waiting write, which stores the last mode.
  model->setMode(StudioMode::dev);
  ASSERT_EQ(writes.size(), 1u);
  writes[0]();
  EXPECT_NE(storedMode().find("\"dev\""), std::string::npos);
  // Running the write by hand also settles the timed save, which has nothing left to store.
  EXPECT_FALSE(state.savePending());

  // No frame came to run the write: the timed save stays armed for the plug-in's exit to write.
  model->setMode(StudioMode::design);
  EXPECT_TRUE(state.savePending());
  // The write this switch queued is left unrun, so the file can change here only through the timed
  // save.
  clock.advance(EditorProjectState::kSaveDelay);
  EXPECT_NE(storedMode().find("\"design\""), std::string::npos);

  // The shell closing with a write still waiting writes it.
  model->setMode(StudioMode::dev);
  model.reset();
  EXPECT_NE(storedMode().find("\"dev\""), std::string::npos);
  // Still two: the last switch joined the write left waiting by the switch before it. That write
  // now runs with the model gone, so it must not reach into it.
  ASSERT_EQ(writes.size(), 2u);
  writes[1]();
  EXPECT_NE(storedMode().find("\"dev\""), std::string::npos) << "a write outliving the shell does nothing";
}

TEST_F(StudioShellModelTest, TheRouteHidesTheRightGroupUntilAFileOrProblemsOpenIt) {
  open(project.path());
  writeManifest();
  auto model = makeModel();
  // The value "0" closes the group, and the model's flag and the pane's visibility have to move
  // together.
  model->applyRouteParameters({{"inspector", "0"}});
  EXPECT_FALSE(model->rightGroupOpen());
  EXPECT_FALSE(model->mainPanes()->isVisible("right"));
  // Showing the problems overrides the route: it opens the group, switches to developer mode and
  // selects the code tab.
  model->showProblems();
  EXPECT_TRUE(model->rightGroupOpen());
  EXPECT_TRUE(model->mainPanes()->isVisible("right"));
  EXPECT_TRUE(model->problemsShown()->value());
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(model->rightTab(), RightTab::code);
}

TEST_F(StudioShellModelTest, WithoutAProjectTheFileTreeNeverShows) {
  auto model = makeModel();
  // Developer mode shows the file tree when a project is open, so this is the mode in which the
  // missing project has to win.
  model->setMode(StudioMode::dev);
  EXPECT_FALSE(model->rightPanes()->isVisible("files"));
  EXPECT_FALSE(model->hasProject());
}

TEST_F(StudioShellModelTest, LayersActionsSelectOrOpenTheirElement) {
  open(project.path());
  auto model = makeModel();
  model->setMode(StudioMode::design);
  // Nothing has been published yet, so e1 has no known source and the action changes nothing.
  model->onLayersAction("layers:open:e1");
  EXPECT_EQ(model->mode(), StudioMode::design);
  InspectorTreeNode node{.id = "e1"};
  node.source = InspectorNodeSource{.file = project.file("tovik/main.tovik")};
  selection->publish(project.file("tovik/main.tovik"), {node, InspectorTreeNode{.id = "bare"}}, std::nullopt);
  // The id is all that follows the second colon, so it may hold colons itself: here it is a:b:c.
  model->onLayersAction("layers:select:a:b:c");
  EXPECT_EQ(selection->requestElementId(), "a:b:c");
  EXPECT_EQ(selection->requestCount(), 1);
  // An empty verb and a node without a source both leave the mode alone.
  model->onLayersAction("layers::x");
  model->onLayersAction("layers:open:bare");
  EXPECT_EQ(model->mode(), StudioMode::design);
  // The same action as at the start now finds the source of e1, so it goes to the code page and
  // makes that file current.
  model->onLayersAction("layers:open:e1");
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(model->rightTab(), RightTab::code);
  EXPECT_EQ(shell.currentFile(), project.file("tovik/main.tovik"));
}

TEST_F(StudioShellModelTest, HotKeyCommandsRunAndQuickOpenKeepsItsQuery) {
  open(project.path());
  auto model = makeModel();
  const StudioMode before = model->mode();
  // onHotkey() is given a question, not a key: it asks by command name whether that command was
  // pressed. This makes an answer that is true for one command. The name is captured by copy
  // because the returned lambda outlives the argument.
  const auto pressed = [](const std::string& command) {
    return [command](const std::string& asked) { return asked == command; };
  };
  EXPECT_TRUE(model->onHotkey(pressed("toggleMode")));
  EXPECT_NE(model->mode(), before);
  EXPECT_FALSE(model->onHotkey(pressed("palette")));
  EXPECT_FALSE(model->quickOpenShown());
  EXPECT_TRUE(model->onHotkey(pressed("search")));
  EXPECT_TRUE(model->quickOpenShown());
  // Not a toggle: asking again while the panel is open still reports the key as used and leaves
  // the panel open.
  EXPECT_TRUE(model->onHotkey(pressed("search")));
  EXPECT_TRUE(model->quickOpenShown());
  model->closeQuickOpen(std::string(":3"));
  EXPECT_FALSE(model->quickOpenShown());
  EXPECT_EQ(model->lastQuery(), ":3");
  model->showQuickOpen();
  // Closing without a query keeps the one stored before.
  model->closeQuickOpen();
  EXPECT_EQ(model->lastQuery(), ":3");
}

TEST_F(StudioShellModelTest, ControlShiftFOpensFindInFilesInTheDevelopersCodePage) {
  // Written before the project is opened, so that the model starts in designer mode. The ASSERT
  // below guards this, since a start in developer mode would not show the switch.
  writeManifest();
  open(project.path());
  auto model = makeModel();
  ASSERT_EQ(model->mode(), StudioMode::design);
  EXPECT_TRUE(model->onHotkey([](const std::string& command) { return command == "findInFiles"; }));
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(model->rightTab(), RightTab::code);
  EXPECT_TRUE(model->rightGroupOpen());
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::findInFiles);
  EXPECT_FALSE(model->problemsShown()->value());
}

TEST_F(StudioShellModelTest, TheProblemsFlagAndTheBottomPaneAgree) {
  open(project.path());
  auto model = makeModel();
  // The problems flag is true just when the bottom pane is the problems pane, and either side can
  // lead: a toggle or showProblems() moves the flag, and raising the flag moves the pane.
  model->toggleBottomPane(StudioBottomPane::terminal);
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::terminal);
  // The status bar's counts and the preview's badge show the problems in its place.
  model->showProblems();
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::problems);
  EXPECT_TRUE(model->problemsShown()->value());
  // Toggling the pane that is already shown closes it.
  model->toggleBottomPane(StudioBottomPane::problems);
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::none);
  EXPECT_FALSE(model->problemsShown()->value());
  model->toggleBottomPane(StudioBottomPane::outline);
  model->problemsShown()->setValue(false);  // the problems list's close leaves another view alone
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::outline);
  model->problemsShown()->setValue(true);
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::problems);
}

TEST_F(StudioShellModelTest, ANoticeShowsForItsTimeAndANewOneStartsItAgain) {
  open(project.path());
  auto model = makeModel();
  int notified = 0;
  auto listening = model->addListener([&] { ++notified; });
  model->showNotice("Git — not built yet");
  EXPECT_EQ(model->notice(), "Git — not built yet");
  // With T for kNoticeTime, the second notice starts at T - 1000 ms, is still up at 2T - 2000 ms
  // and is gone at 2T - 1000 ms. If the first notice's timer were left running, it would clear the
  // second one at T.
  clock.advance(StudioShellModel::kNoticeTime - 1000ms);
  loop.runUntilIdle();
  model->showNotice("Share — not built yet");
  clock.advance(StudioShellModel::kNoticeTime - 1000ms);
  loop.runUntilIdle();
  EXPECT_EQ(model->notice(), "Share — not built yet");
  clock.advance(1000ms);
  loop.runUntilIdle();
  EXPECT_FALSE(model->notice());
  // Two notices shown and one running out; replacing the first adds no call of its own.
  EXPECT_EQ(notified, 3);
  // Version history asks the shell, which says it is not built; without a handler nothing breaks.
  model->onHeaderAction("studio:history");
}

TEST_F(StudioShellModelTest, TheTourWalksBothModesAndEndsClean) {
  open(project.path());
  state.editorMode = "dev";
  auto model = makeModel();
  std::vector<bool> measures;
  // Records for each step whether entering it changed the mode. The first step goes from developer
  // to designer and the third goes back; the second and fourth stay where they are.
  model->onTourMeasure = [&](bool modeChanged) { measures.push_back(modeChanged); };
  model->onHeaderAction("studio:tour");
  EXPECT_EQ(model->tourStep(), 0);
  EXPECT_EQ(model->mode(), StudioMode::design);
  model->setTourRect({10, 10, 100, 50});
  model->tourNext();
  // The last measured rectangle stays across a step until a new one is set.
  EXPECT_EQ(model->tourRect(), (quillon::Rect{10, 10, 100, 50}));
  model->tourNext();
  EXPECT_EQ(model->mode(), StudioMode::dev);
  model->tourNext();
  EXPECT_EQ(model->tourStep(), 3);
  EXPECT_EQ(measures, (std::vector<bool>{true, false, true, false}));
  model->tourNext();
  EXPECT_EQ(model->tourStep(), -1);
  EXPECT_FALSE(model->tourRect());
  // A measurement that arrives after the end is ignored, so a late one cannot bring the highlight
  // back.
  model->setTourRect({0, 0, 1, 1});
  EXPECT_FALSE(model->tourRect());
  EXPECT_TRUE(model->modeChosen());
}

TEST_F(StudioShellModelTest, DraggingTheMainRowRaisesTheDragFlagAndTheShellClearsBothFlags) {
  open(project.path());
  auto model = makeModel();
  (void)model->mainPanes()->layout(1440);
  // Neither a divider move without startDrag() nor a drag in the right panes raises the flag; it
  // takes a started drag in the main row.
  model->mainPanes()->dragDivider(0, 20);
  EXPECT_FALSE(panelResizeDragNotifier().value());
  model->rightPanes()->startDrag();
  model->rightPanes()->dragDivider(0, 20);
  EXPECT_FALSE(panelResizeDragNotifier().value());
  model->mainPanes()->startDrag();
  model->mainPanes()->dragDivider(0, 20);
  EXPECT_TRUE(panelResizeDragNotifier().value());
  // The flag falls about 100 ms after the last divider move.
  clock.advance(99ms);
  EXPECT_TRUE(panelResizeDragNotifier().value());
  clock.advance(2ms);
  EXPECT_FALSE(panelResizeDragNotifier().value());
  // The drag was not ended, so another move raises the flag without a second startDrag().
  model->mainPanes()->dragDivider(0, 20);
  model->setMode(otherStudioMode(model->mode()));
  EXPECT_TRUE(panelResizeDragNotifier().value());
  EXPECT_TRUE(previewLayoutBusyNotifier().value());
  // Both flags are up and no time passes from here on, so it is the model's destruction that has
  // to lower them. Otherwise they would stay up with no model left to clear them.
  model.reset();
  EXPECT_FALSE(panelResizeDragNotifier().value());
  EXPECT_FALSE(previewLayoutBusyNotifier().value());
}

}  // namespace studio_shell_model_test
}  // namespace tovik::editor
