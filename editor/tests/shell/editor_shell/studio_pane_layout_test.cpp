/*
 * Checks the default pane widths of the studio's modes, and that dragged dividers are stored with
 * the project and restored at the next start. The width checks lay out the default entries
 * directly in pane controllers, nesting the right group inside the main row's "right" pane. The
 * memory checks start a whole studio model over a temporary project, whose .tovik/state.json
 * carries the sizes from one start to the next. Saving is delayed, so the fake clock must pass the
 * save delay before the file is read or a second studio is started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_pane_layout.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "quillon/panes/pane_controller.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace studio_pane_layout_test {

// Gives -1 for an unknown id, a value that no laid-out pane has.
double spanOf(const std::vector<quillon::PaneSpan>& spans, const std::string& id) {
  for (const quillon::PaneSpan& span : spans)
    if (span.id == id) return span.extent;
  return -1;
}

// The widths of every pane of a mode's default layout in a window `width` wide.
std::map<std::string, double> defaultPaneWidths(StudioMode mode, double width) {
  quillon::PaneController main(studioMainRowEntries(mode, true), StudioPaneLayout::kDividerThickness);
  const std::vector<quillon::PaneSpan> row = main.layout(width);
  quillon::PaneController right(studioRightGroupEntries(mode == StudioMode::dev),
                                StudioPaneLayout::kDividerThickness);
  // The right group is laid out within the width the main row gave to "right", so its panes share
  // that space and not the whole window.
  const std::vector<quillon::PaneSpan> group = right.layout(spanOf(row, "right"));
  std::map<std::string, double> widths;
  for (const quillon::PaneSpan& span : row) widths[span.id] = span.extent;
  // Both levels go into one map keyed by id, so callers need not know which row a pane belongs to.
  // "right" itself stays in the map beside the panes inside it.
  for (const quillon::PaneSpan& span : group) widths[span.id] = span.extent;
  double total = 0;
  for (const quillon::PaneSpan& span : row) total += span.extent;
  // A row of n panes has n - 1 dividers between them, so the panes and those dividers together
  // must make up the window width. Half a pixel is allowed for rounding.
  EXPECT_NEAR(total + StudioPaneLayout::kDividerThickness * double(row.size() - 1), width, 0.5)
      << "the row fills the window and no more";
  return widths;
}

TEST(StudioPaneLayout, TheCodeEditorStartsWithEightyColumnsAndEveryPaneKeepsRoom) {
  // The code editor's own text metrics, with the gutter of a document of up to 99 lines.
  EditorMeasurer measurer(codeEditorTextStyle());
  // The x position of column 80 in a line of 80 characters is the width of eighty columns.
  const double eightyColumns = measurer.xFromCol(std::string(80, 'x'), 80);
  // Guards the checks below: a measurer that returned zero or a tiny width would let any pane
  // pass. The bound is 560 pixels.
  ASSERT_GT(eightyColumns, 80 * 7.0);
  const double gutter = measurer.gutterWidth(99) + CodeEditorView::kSeparatorWidth;
  for (const double window : {1280.0, 1920.0}) {
    SCOPED_TRACE(window);
    std::map<std::string, double> dev = defaultPaneWidths(StudioMode::dev, window);
    // The gutter is taken off first, because the eighty columns must fit in what is left for text.
    // An id missing from the map reads as 0, so an absent pane fails its lower bound.
    EXPECT_GE(dev["inspector"] - gutter, eightyColumns);
    EXPECT_GE(dev["chat"], 190) << "the mode bar and the composer's controls fit";
    EXPECT_GE(dev["preview"], 160) << "a phone-wide page keeps its width";
    EXPECT_GE(dev["files"], 150) << "the example's file names show whole";
    std::map<std::string, double> design = defaultPaneWidths(StudioMode::design, window);
    EXPECT_GE(design["chat"], 300);
    EXPECT_GE(design["preview"], 400);
    EXPECT_GE(design["inspector"], 240);
  }
  // A wider window gives every developer pane more room, not only one.
  std::map<std::string, double> small = defaultPaneWidths(StudioMode::dev, 1280);
  std::map<std::string, double> large = defaultPaneWidths(StudioMode::dev, 1920);
  // The window grows by 640 pixels, and each of these three panes must take more than 60 of them.
  for (const char* id : {"chat", "inspector", "preview"}) EXPECT_GT(large[id], small[id] + 60) << id;
}

// Two starts of the studio on one project: the first drags, the second finds the places again.
class StudioPaneMemoryTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"studio-panes-home"};
  base::TempDir project{"studio-panes-project"};
  // Shared by both starts of a test, like the two directories, so the second studio finds what the
  // first one left behind.
  render::TovikSessionStorage preferences;

  // The members are ordered by dependence: the state uses the history, and the service and shell
  // use the state. The model is given all but the history, so it comes last and is destroyed
  // first.
  struct Studio {
    ProjectHistory history;
    EditorProjectState state;
    ProjectService service{state};
    EditorShellController shell;
    std::unique_ptr<StudioShellModel> model;
    Studio(const std::string& historyFile, render::TovikSessionStorage& preferences)
        : history(historyFile), state(history, std::make_shared<LocalEditorFileSystem>()), shell(preferences, state) {}
  };

  std::unique_ptr<Studio> start() {
    auto studio = std::make_unique<Studio>(home.file(".tovik/projects.json"), preferences);
    auto opened = studio->state.setProjectRoot(project.path());
    // The loop has to run before the result is taken, since opening the project does its work
    // there. The model is created only after that, over a project that is already open.
    loop.runUntilIdle();
    opened.get();
    studio->model = std::make_unique<StudioShellModel>(studio->shell, studio->state, &studio->service,
                                                       std::make_shared<EditSelectionController>());
    return studio;
  }

  // The layout call gives the controller its current extent, so the pixel deltas are applied at a
  // known width. The move is sent in two halves, -60 as -30 and -30, to show that steps within one
  // drag add up.
  static void drag(quillon::PaneController& panes, double extent, int divider, double delta) {
    (void)panes.layout(extent);
    panes.startDrag();
    panes.dragDivider(divider, delta / 2);
    panes.dragDivider(divider, delta / 2);
    panes.endDrag();
  }
};

TEST_F(StudioPaneMemoryTest, DraggedDividersComeBackAtTheNextStartAndPerMode) {
  base::makeDirectories(project.file(".tovik"));
  // Written before the first start, so the studio opens in developer mode, and with a tab that the
  // later save must not lose.
  base::writeFileAtomically(project.file(".tovik/state.json"), R"({"editorMode": "dev", "openTabs": ["a.tovik"]})");
  std::vector<quillon::PaneSpan> devRow, groupRow, designRow;
  {
    std::unique_ptr<Studio> first = start();
    StudioShellModel& model = *first->model;
    ASSERT_EQ(model.mode(), StudioMode::dev);
    drag(*model.mainPanes(), 1920, 0, -60);
    drag(*model.mainPanes(), 1920, 1, 90);
    drag(*model.rightPanes(), 1100, 0, 70);
    // Read before the mode changes, because mainPanes() gives the places of the current mode. The
    // extents match those used for dragging and for the comparison after the restart.
    devRow = model.mainPanes()->layout(1920);
    groupRow = model.rightPanes()->layout(1100);
    model.setMode(StudioMode::design);
    drag(*model.mainPanes(), 1920, 0, 45);
    designRow = model.mainPanes()->layout(1920);
    loop.runUntilIdle();
    // Moves past the save delay while the first studio is still alive. The run before it lets the
    // changes schedule their save, and the run after it lets the write finish.
    clock.advance(EditorProjectState::kSaveDelay);
    loop.runUntilIdle();
  }
  const std::string stored = base::readFile(project.file(".tovik/state.json"));
  EXPECT_NE(stored.find("\"paneSizes\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("a.tovik"), std::string::npos) << "the rest of the state is kept";

  std::unique_ptr<Studio> second = start();
  StudioShellModel& model = *second->model;
  // The first studio ended in design mode, so the mode was restored too. The design row is
  // compared first, and the switch back to dev shows that one mode's places did not overwrite the
  // other's.
  ASSERT_EQ(model.mode(), StudioMode::design);
  EXPECT_EQ(model.mainPanes()->layout(1920), designRow);
  model.setMode(StudioMode::dev);
  EXPECT_EQ(model.mainPanes()->layout(1920), devRow);
  EXPECT_EQ(model.rightPanes()->layout(1100), groupRow);
  // Compares with an untouched default row. Without this, the equalities above would also hold if
  // the drags had done nothing and nothing had been stored.
  EXPECT_NE(devRow, (quillon::PaneController(studioMainRowEntries(StudioMode::dev, true), 8).layout(1920)))
      << "the drags moved something";
}

TEST_F(StudioPaneMemoryTest, MalformedSizesAreLeftOutAndAnotherProjectStartsAtItsOwn) {
  base::makeDirectories(project.file(".tovik"));
  // The adjacent raw strings join into one JSON text. It mixes bad sizes with one good one, 222
  // pixels for "files", and gives "design" a number where an object belongs.
  base::writeFileAtomically(
      project.file(".tovik/state.json"),
      R"({"editorMode": "dev", "openTabs": ["a.tovik"], "paneSizes": {"dev": {"chat": {"fraction": -2},)"
      R"( "preview": {"pixels": 300}, "right": {"fraction": 5, "extra": 1}}, "right": {"files": {"pixels": 222}},)"
      R"( "design": 7}})");
  std::unique_ptr<Studio> studio = start();
  EXPECT_EQ(studio->state.openTabs.size(), 1u) << "a bad size does not cost the tabs";
  StudioShellModel& model = *studio->model;
  // A negative share, a pixel size for a shared pane and a two-key size are all dropped.
  EXPECT_EQ(model.mainPanes()->layout(1280),
            (quillon::PaneController(studioMainRowEntries(StudioMode::dev, true), 8).layout(1280)));
  // The good size is kept although its neighbours were dropped, so sizes are judged one by one.
  EXPECT_EQ(model.rightPanes()->entry("files")->size, quillon::PaneSize::pixels(222));

  // Opening a project without stored places puts the defaults back.
  base::TempDir other{"studio-panes-other"};
  // The same model stays in use while the project changes beneath it, so "files" must go from 222
  // back to its default width without a restart.
  auto opened = studio->state.setProjectRoot(other.path());
  loop.runUntilIdle();
  opened.get();
  EXPECT_EQ(model.rightPanes()->entry("files")->size, quillon::PaneSize::pixels(StudioPaneLayout::kFilesWidth));
}

}  // namespace studio_pane_layout_test
}  // namespace tovik::editor
