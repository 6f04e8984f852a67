/*
 * Runs the studio shell as a mounted widget in a headless window: keys, taps and text go in as
 * from a user, and results are read from the model, pixels, element positions and the state file.
 * The first few tests check plain layout and label functions without a window. With the fixture, a
 * test calls open(), sets the stored mode and any extra panes, then calls show(), which mounts the
 * shell and hands out its model. settle() then lets timers and frames run before results are read;
 * where a test leaves it out, the moment before the frame is what matters.
 */
#include "editor/shell/editor_shell/studio_shell_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/debug/debug_view_finder.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/onboarding_tour.h"
#include "editor/shell/editor_shell/studio_right_panel.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/shell/editor_shell/studio_topbar.h"
#include "editor/widgets/search_everywhere/search_panel_data_builder.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace studio_shell_widget_test {

using namespace std::chrono_literals;

TEST(StudioShellViews, TabStripsShowTheModesTabsAndAStraySelection) {
  // Developer mode has the code tab alone, and one tab gets no strip. A selected tab from outside
  // the mode's own set is added at the end, so the strip still shows what is selected.
  EXPECT_TRUE(rightTabStripTabs(StudioMode::dev, RightTab::code).empty());
  EXPECT_EQ(rightTabStripTabs(StudioMode::dev, RightTab::designSystem),
            (std::vector<RightTab>{RightTab::code, RightTab::designSystem}));
  EXPECT_EQ(rightTabStripTabs(StudioMode::design, RightTab::code),
            (std::vector<RightTab>{RightTab::layers, RightTab::properties, RightTab::designSystem,
                                   RightTab::code}));
  EXPECT_EQ(rightTabStripTabs(StudioMode::design, RightTab::layers).size(), 3u);
}

TEST(StudioShellViews, TheProblemsPaneStaysBetweenItsBounds) {
  // The first argument is the wanted height, the second the space available: 220 fits into 600,
  // 900 is cut to 400 and 10 is raised to 120.
  EXPECT_EQ(problemsPaneHeight(220, 600), 220);
  EXPECT_EQ(problemsPaneHeight(900, 600), 400);
  EXPECT_EQ(problemsPaneHeight(10, 600), 120);
  // When the space is too small for both bounds the minimum wins: 120 is kept even in a space of
  // 90.
  EXPECT_EQ(problemsPaneHeight(220, 150), 120);
  EXPECT_EQ(problemsPaneHeight(220, 90), 120);
}

TEST(StudioShellViews, TourCardsAvoidTheWindowEdges) {
  const quillon::Size window{1440, 900};
  // Rectangles are left, top, right, bottom. Where there is room, the card sits 14 below the
  // target and level with its left edge: 100 + 14 = 114.
  EXPECT_EQ(tourCardPosition({20, 56, 420, 100}, window), (quillon::Offset{20, 114}));
  // Near the bottom: above the target.
  EXPECT_EQ(tourCardPosition({20, 700, 420, 800}, window), (quillon::Offset{20, 700 - 224}));
  // Near the right edge: to its left, level with its top.
  EXPECT_EQ(tourCardPosition({1100, 56, 1440, 900}, window), (quillon::Offset{1100 - 314, 56}));
  // A narrow window keeps the card's left edge at the margin.
  EXPECT_EQ(tourCardPosition({5, 10, 40, 20}, {320, 600}).dx, 12);
}

TEST(StudioShellViews, BadgesAndTitlesReadTheProject) {
  EXPECT_EQ(studioKindBadgeText("app"), "UI");
  EXPECT_EQ(studioKindBadgeText("website", "r12"), "Web · r12");
  // A kind without a label of its own shows its name in capitals.
  EXPECT_EQ(studioKindBadgeText("desktop"), "DESKTOP");
  // The title is the last folder of the path, with the trailing slash ignored; without a project
  // there is none.
  EXPECT_EQ(studioProjectTitle(std::string("/home/u/projects/shop/")), "shop");
  EXPECT_FALSE(studioProjectTitle(std::nullopt));
}

// A pane that counts how often it is made, built and dropped.
struct StudioPaneProbeCounts {
  int inits = 0;
  int builds = 0;
  int disposals = 0;
};

class StudioPaneProbe : public quillon::StatefulView {
 public:
  explicit StudioPaneProbe(std::shared_ptr<StudioPaneProbeCounts> counts) : counts(std::move(counts)) {}
  // Shared with the test, so the totals outlive the views. A parent that rebuilds may make a new
  // view with the same counts, while the state that does the counting lives as long as its element
  // is kept.
  std::shared_ptr<StudioPaneProbeCounts> counts;
  std::unique_ptr<quillon::State> createState() const override;
};

class StudioPaneProbeState : public quillon::StateOf<StudioPaneProbe> {
 public:
  void initState() override { ++view().counts->inits; }
  void dispose() override { ++view().counts->disposals; }
  quillon::ViewRef build(quillon::BuildContext&) override {
    ++view().counts->builds;
    return quillon::SizedBox::shrink();
  }
};

// Defined outside the class because make_unique needs the state type to be complete.
std::unique_ptr<quillon::State> StudioPaneProbe::createState() const {
  return std::make_unique<StudioPaneProbeState>();
}

// The shell in a 1440×900 headless window over a real project state.
class StudioShellWidgetTest : public ::testing::Test {
 protected:
  // The clock drives the loop and the binding works on that loop, so nothing here depends on real
  // time. As each member is handed the one before it, the order of these three matters.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{1440, 900}};
  base::TempDir home{"studio-widget-home"};
  base::TempDir project{"studio-widget-project"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  render::TovikSessionStorage preferences;
  std::shared_ptr<EditorShellController> shell = std::make_shared<EditorShellController>(preferences, state);
  // Borrowed from the mounted shell: null until show() has led to onModelReady, and not to be used
  // once the shell is unmounted.
  StudioShellModel* model = nullptr;

  void open() {
    auto done = state.setProjectRoot(project.path());
    loop.runUntilIdle();
    done.get();
  }
  // Lines the quick-open jumps asked the code editor for, and the commands it ran there.
  std::vector<int> lineJumps;
  std::vector<std::string> editorCommands;

  // Fills in more panes before the shell is shown.
  std::function<void(StudioShellWidget&)> configure;

  // Mounts the shell under a theme and a language. configure runs before onModelReady and the
  // files pane are set, so it cannot replace those two. A second call renders into the same host
  // and acts as a rebuild of the shell's parent, not as a fresh start.
  void show(const project::TovikEditorTheme& theme, const char* language = "en") {
    auto widget = std::make_shared<StudioShellWidget>(shell, state, nullptr,
                                                      std::make_shared<AnalysisNotifier>(nullptr));
    if (configure) configure(*widget);
    widget->onModelReady = [this](StudioShellModel& m) { model = &m; };
    // Stands in for a mounted code editor: the files pane sits under the same provider.
    widget->panes.fileTree = [this](quillon::BuildContext& context, StudioShellModel&) -> quillon::ViewRef {
      // The handlers are put on the controller whenever the files pane builds. With no provider
      // above the pane there is no controller, and the step is skipped.
      if (EditorStateController* editor = EditorStateProvider::of(context)) {
        editor->goToLine = [this](int line) { lineJumps.push_back(line); };
        editor->executeCommand = [this](const std::string& name) {
          // Focus requests are left out, so the list holds just the commands a test compares.
          if (name != "requestFocus") editorCommands.push_back(name);
        };
      }
      return quillon::SizedBox::shrink();
    };
    host.render(quillon::makeView<quillon::Theme>(
        theme.toThemeData(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                 editor_ui::lookupEditorLocalizations({language, ""}), widget)));
  }
  // Moves in steps of 10 ms, not in one jump, so that a timer or frame started in one step can
  // still run within the total. A total that is no multiple of 10 is rounded up: 15 ms takes two
  // steps.
  void settle(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  }
  quillon::Color at(int x, int y) const { return host.frame().pixelAt(x, y); }
  // Control goes down first and up last, because it has to be held when E is pressed.
  void controlE() {
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('e'), std::string("e"));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('e'));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  }
  // Looks at the disk as it is, without running the loop, so a test can tell a queued write from a
  // finished one. The search text needs exactly one space after the colon to match the file.
  bool stateFileHolds(const std::string& mode) const {
    const std::string file = project.file(".tovik/state.json");
    return base::pathExists(file) &&
           base::readFile(file).find("\"editorMode\": \"" + mode + "\"") != std::string::npos;
  }
  // Finds the first text element with exactly this text and gives its bounds in the window, or
  // nothing when there is none. It does not check that the text is visible.
  std::optional<quillon::Rect> textRect(const std::string& text) {
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    for (quillon::Element* element : quillon::testing::elementsOf<quillon::Text>(root)) {
      if (static_cast<const quillon::Text&>(element->view()).data == text)
        return quillon::testing::globalRect(*element);
    }
    return std::nullopt;
  }
  // The chat pane comes first in either mode, under its mode bar, and says in the studio's
  // language that the chat is not built.
  void expectChatPlaceholder(const char* mode, const char* language, const std::string& title,
                             const std::string& notice) {
    open();
    state.editorMode = mode;
    show(project::TovikEditorTheme::dark(), language);
    ASSERT_NE(model, nullptr);
    // Laid out at the window's own width, so the spans match what is drawn.
    const auto spans = model->mainPanes()->layout(1440);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans[0].id, "chat");
    for (const std::string& text : {title, notice}) {
      const std::optional<quillon::Rect> rect = textRect(text);
      ASSERT_TRUE(rect) << text;
      EXPECT_GE(rect->left, spans[0].offset) << text;
      EXPECT_LE(rect->right, spans[0].offset + spans[0].extent) << text;
      // The top bar is 56 high and the mode bar below it 44, so the text has to start lower than
      // 100.
      EXPECT_GT(rect->top, 56 + 44) << text;
    }
    // The English title is itself "Chat", so leftover English can be looked for only when the
    // title differs.
    if (title != "Chat") {
      EXPECT_FALSE(textRect("Chat")) << "the English title shows in " << language;
    }
  }
};

TEST_F(StudioShellWidgetTest, TheChatPaneKeepsItsPlaceAndSaysItIsNotBuilt) {
  expectChatPlaceholder("design", "en", "Chat", "Not built yet");
}

TEST_F(StudioShellWidgetTest, TheChatPanePlaceholderSpeaksRussianInDeveloperMode) {
  expectChatPlaceholder("dev", "ru", "Чат", "Пока не сделано");
}

TEST_F(StudioShellWidgetTest, DesignerModePutsThePreviewInTheMiddle) {
  open();
  state.editorMode = "design";
  show(project::TovikEditorTheme::dark());
  ASSERT_NE(model, nullptr);
  const auto& colors = project::TovikEditorTheme::dark().colors;
  EXPECT_EQ(at(700, 20), quillon::Color(colors.backgroundSurface));  // the top bar
  // The designer segment is lit in the chat pane's mode bar.
  EXPECT_EQ(at(60, 56 + 22), quillon::Color(colors.primaryPressed));
  const auto spans = model->mainPanes()->layout(1440);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[1].id, "preview");
  EXPECT_EQ(spans[2].extent, 300);
  // The picture is for looking at; no check reads it.
  host.frame().writePng(std::string(::testing::TempDir()) + "/studio_shell_designer.png");
}

TEST_F(StudioShellWidgetTest, ControlEFlipsToDeveloperModeAndTheTourLightsItsTarget) {
  open();
  state.editorMode = "design";
  show(project::TovikEditorTheme::light());
  const auto& colors = project::TovikEditorTheme::light().colors;
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('e'), std::string("e"));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('e'));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  // Longer than the roughly 320 ms for which a mode switch marks the preview as busy, so the
  // layout is at rest when the spans and pixels are read.
  settle(400ms);
  EXPECT_EQ(model->mode(), StudioMode::dev);
  EXPECT_EQ(state.editorMode, "dev");
  EXPECT_EQ(model->mainPanes()->layout(1440)[1].id, "right");
  // The developer segment is lit around its label, wherever the chat's width puts it.
  const std::optional<quillon::Rect> segment = textRect("Developer");
  ASSERT_TRUE(segment);
  // Sampled at the label's middle, one pixel inside its top edge, to read the segment's fill.
  EXPECT_EQ(at(int(segment->center().dx), int(segment->top) + 1), quillon::Color(0xFFB85C00));
  // The tour's second step lights the right-hand group, in designer mode.
  model->startTour();
  // Starting the tour switches back to designer mode, so this wait covers that change of layout
  // before the next step measures its target.
  settle(400ms);
  model->tourNext();
  settle(400ms);
  ASSERT_TRUE(model->tourRect());
  EXPECT_EQ(model->mode(), StudioMode::design);
  EXPECT_GT(model->tourRect()->left, 1000);
  // A point far from the lit target must have lost the plain page colour, as the tour dims what it
  // does not light.
  EXPECT_NE(at(100, 600), quillon::Color(colors.backgroundPage));
  host.frame().writePng(std::string(::testing::TempDir()) + "/studio_shell_tour_step2.png");
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::escape);
  settle(50ms);
  EXPECT_EQ(model->tourStep(), -1);
}

// Taps the centre of the control `ui.find` reports for `key`; false when it is not on screen.
bool tapFound(quillon::HeadlessHost& host, const std::string& key) {
  // An answer that cannot be parsed counts as not found, the same as a control that is off screen.
  const std::optional<base::Json> found =
      base::tryParseJson(debugFindView(*host.binding().rootElement(host.viewId()), key, std::nullopt));
  if (!found || !(*found)["found"].get<bool>()) return false;
  // x and y are the top left corner, so half the size is added to each: a control at x 10 with
  // width 40 is tapped at 30.
  host.tap({(*found)["x"].get<double>() + (*found)["w"].get<double>() / 2,
            (*found)["y"].get<double>() + (*found)["h"].get<double>() / 2});
  return true;
}

TEST_F(StudioShellWidgetTest, TheStripUnderTheCodeEditorOpensEachViewAndTheFinderSeesOnlyWhatShows) {
  open();
  state.editorMode = "dev";
  std::vector<std::string> built;
  configure = [&](StudioShellWidget& widget) {
    // Each builder notes its name whenever it runs, so the list shows which views were built, in
    // what order and how often.
    auto named = [&built](std::string name) {
      return [&built, name](quillon::BuildContext&, std::function<void()>) {
        built.push_back(name);
        return quillon::makeView<quillon::Text>(name + " view");
      };
    };
    widget.panes.rightPanel.findInFiles = named("find");
    widget.panes.rightPanel.terminal = named("terminal");
    widget.panes.rightPanel.outline = named("outline");
  };
  show(project::TovikEditorTheme::dark());
  settle(50ms);
  ASSERT_NE(model, nullptr);
  // The layers page is built but hidden behind the code page: not on screen.
  const std::optional<base::Json> layers =
      base::tryParseJson(debugFindView(*host.binding().rootElement(host.viewId()), std::nullopt, "Layers"));
  ASSERT_TRUE(layers);
  EXPECT_FALSE((*layers)["found"].get<bool>());
  // Matches that are built but covered are counted apart from the ones on screen, which lets a
  // test tell "not there" from "there but hidden".
  EXPECT_GE((*layers)["hidden"].get<int>(), 1);
  for (const auto& [key, pane] : {std::pair{"tool-findInFiles", StudioBottomPane::findInFiles},
                                  {"tool-terminal", StudioBottomPane::terminal},
                                  {"tool-outline", StudioBottomPane::outline},
                                  {"tool-problems", StudioBottomPane::problems}}) {
    // Each tap replaces the view opened before it. The problems come last, so the flag and the
    // closing tap below apply to them.
    ASSERT_TRUE(tapFound(host, key)) << key;
    settle(50ms);
    EXPECT_EQ(model->bottomPane()->value(), pane) << key;
  }
  EXPECT_TRUE(model->problemsShown()->value());
  // One entry for each view: neither the frames after a tap nor the change to the next view runs a
  // builder again. The problems pane has no named builder here and so adds no entry.
  EXPECT_EQ(built, (std::vector<std::string>{"find", "terminal", "outline"}));
  // A second tap on the open view's own tool closes the pane.
  ASSERT_TRUE(tapFound(host, "tool-problems"));
  settle(50ms);
  EXPECT_EQ(model->bottomPane()->value(), StudioBottomPane::none);
  EXPECT_FALSE(textRect("outline view"));
}

TEST_F(StudioShellWidgetTest, TheTopBarsUnbuiltButtonsSaySoInASnackBar) {
  open();
  state.editorMode = "design";
  show(project::TovikEditorTheme::light(), "ru");
  settle(50ms);
  ASSERT_NE(model, nullptr);
  // Each button is tapped 50 ms after the one before, so its notice has to replace one that is
  // still showing.
  for (const auto& [key, notice] : {std::pair{"topbar-git", "Git — пока не сделано"},
                                    {"topbar-share", "Поделиться — пока не сделано"},
                                    {"topbar-history", "История версий — пока не сделано"}}) {
    ASSERT_TRUE(tapFound(host, key)) << key;
    settle(50ms);
    EXPECT_EQ(model->notice(), notice);
    const std::optional<base::Json> shown =
        base::tryParseJson(debugFindView(*host.binding().rootElement(host.viewId()), std::nullopt, notice));
    ASSERT_TRUE(shown);
    EXPECT_TRUE((*shown)["found"].get<bool>()) << notice;
    EXPECT_GT((*shown)["y"].get<double>(), 700) << "at the bottom of the window";
  }
  // The last notice has already had its 50 ms, so a full notice time more is enough for it to run
  // out.
  settle(StudioShellModel::kNoticeTime);
  EXPECT_FALSE(model->notice());
}

TEST_F(StudioShellWidgetTest, AModeSwitchKeepsThePanesAndWritesTheModeAfterItsFrame) {
  open();
  state.editorMode = "design";
  auto chat = std::make_shared<StudioPaneProbeCounts>();
  auto code = std::make_shared<StudioPaneProbeCounts>();
  auto problems = std::make_shared<StudioPaneProbeCounts>();
  configure = [&](StudioShellWidget& widget) {
    widget.panes.chat = [chat](quillon::BuildContext&) { return quillon::makeView<StudioPaneProbe>(chat); };
    widget.panes.rightPanel.codeEditor = [code](quillon::BuildContext&) {
      return quillon::makeView<StudioPaneProbe>(code);
    };
    widget.panes.rightPanel.problems = [problems](quillon::BuildContext&, std::function<void()>) {
      return quillon::makeView<StudioPaneProbe>(problems);
    };
  };
  show(project::TovikEditorTheme::dark());
  // Shown before the switches, so the problems pane is already built and its counts cover them
  // too.
  model->problemsShown()->setValue(true);
  settle(50ms);
  // Each round switches to a mode the file does not hold yet. After the first round it holds dev
  // and the second waits for design, so finding the mode missing before the write proves something
  // every time.
  for (const char* mode : {"dev", "design", "dev"}) {
    controlE();
    EXPECT_FALSE(stateFileHolds(mode)) << "the switch waits for no disk";
    // Starts empty, not false: if the callback never ran, the comparison with false would fail.
    std::optional<bool> heldWhenTheFrameEnded;
    // Registered before the pump, so it runs at the end of the frame which that pump draws and
    // sees the disk at that very moment.
    binding.scheduler().addPostFrameCallback(
        [&](quillon::FrameDuration) { heldWhenTheFrameEnded = stateFileHolds(mode); });
    host.pump();
    EXPECT_EQ(heldWhenTheFrameEnded, false) << "nor does its frame";
    // Written at the loop's next turn after the frame.
    loop.runUntilIdle();
    EXPECT_TRUE(stateFileHolds(mode));
    settle(400ms);
  }
  EXPECT_EQ(model->mode(), StudioMode::dev);
  // Both modes show the chat; the code page stays built under the designer's tabs.
  for (const auto& [name, counts] : {std::pair{"chat", chat}, {"code", code}, {"problems", problems}}) {
    // One init and no disposal mean that the panes were carried through three switches without
    // being made anew; one build means that the switches did not rebuild them either.
    EXPECT_EQ(counts->inits, 1) << name;
    EXPECT_EQ(counts->builds, 1) << name;
    EXPECT_EQ(counts->disposals, 0) << name;
  }
}

TEST_F(StudioShellWidgetTest, QuickOpenJumpsToATypedLineAndKeepsItsQueryForTheNextOpening) {
  open();
  state.editorMode = "dev";
  show(project::TovikEditorTheme::dark());
  const auto controlP = [this] {
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('p'), std::string("p"));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('p'));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    settle(50ms);
  };
  controlP();
  ASSERT_TRUE(model->quickOpenShown());
  // A second Control+P keeps the panel and its controller.
  controlP();
  EXPECT_TRUE(model->quickOpenShown());
  ASSERT_TRUE(host.sendText(":3"));
  settle(50ms);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::enter);
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::enter);
  settle(50ms);
  EXPECT_FALSE(model->quickOpenShown());
  // A colon and a number make Enter jump to that line in the code editor, and no file row has to
  // be chosen.
  EXPECT_EQ(lineJumps, std::vector<int>{3});
  EXPECT_EQ(model->lastQuery(), ":3");

  // Escape closes without choosing; a tap outside the panel closes too, keeping the query.
  controlP();
  ASSERT_TRUE(model->quickOpenShown());
  // The field opens with the kept ":3" and the typed 9 is added behind it, which gives the ":39"
  // expected below.
  ASSERT_TRUE(host.sendText("9"));
  settle(50ms);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::escape);
  settle(50ms);
  EXPECT_FALSE(model->quickOpenShown());
  EXPECT_EQ(model->lastQuery(), ":39");
  controlP();
  // Near the bottom right corner of the 1440×900 window, well away from the panel.
  host.tap({1400, 880});
  settle(50ms);
  EXPECT_FALSE(model->quickOpenShown());
  EXPECT_EQ(model->lastQuery(), ":39");
  // Neither Escape nor the tap outside chose anything, so the jump from the first opening is still
  // the only one.
  EXPECT_EQ(lineJumps, std::vector<int>{3});
}

TEST_F(StudioShellWidgetTest, EnterOnAnEmptyQuickOpenListKeepsTheFieldAndEscapeStillCloses) {
  open();
  state.editorMode = "dev";
  show(project::TovikEditorTheme::dark());
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('p'), std::string("p"));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('p'));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  settle(50ms);
  ASSERT_TRUE(model->quickOpenShown());
  ASSERT_TRUE(host.sendText("zqxwv"));
  settle(50ms);
  // Remembered before Enter, so the later check shows that the very same node has the focus and
  // not just some field.
  quillon::FocusNode* field = binding.focusManager().primaryFocus();
  ASSERT_NE(field, nullptr);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::enter);
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::enter);
  settle(50ms);
  EXPECT_TRUE(model->quickOpenShown()) << "nothing to choose: the panel stays";
  EXPECT_EQ(binding.focusManager().primaryFocus(), field) << "and its field keeps the keys";
  // Sent without a tap or a new opening in between, so it can arrive only if the field still takes
  // the keys. It is the final z of the last query checked below.
  ASSERT_TRUE(host.sendText("z"));
  settle(50ms);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::escape);
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::escape);
  settle(50ms);
  EXPECT_FALSE(model->quickOpenShown());
  EXPECT_EQ(model->lastQuery(), "zqxwvz");
}

// Reads an interface document from the source tree, whose root the build passes in as
// TOVIK_SOURCE_DIR. A file that cannot be opened gives an empty string, not an exception.
std::string readInterfaceDocument(const std::string& name) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped quick-open document runs a query once its frame is drawn. Enter that comes with the
// typed keys, before that frame, still chooses the first row of the query as typed: not the first
// row of what the panel showed a moment before ("/find" shows Find first).
TEST_F(StudioShellWidgetTest, EnterInTheQuickOpenDocumentChoosesFromTheQueryAsTyped) {
  // These two are set up before the shell is shown, so that the document finds the search panel's
  // data builder when it is drawn.
  render::testing::DocumentAmbient ambient;
  render::testing::ScopedBuilders builders({std::make_shared<SearchPanelDataBuilder>()});
  configure = [](StudioShellWidget& widget) {
    widget.loadMarkup = [](const std::string& name) {
      // The future is ready from the start, so no wait for loading gets into the timing this test
      // is about.
      return base::makeReadyFuture(std::optional<std::string>(readInterfaceDocument(name)));
    };
  };
  // The files are there before the project is opened. Both names start with m, so "m" alone fits
  // two files and "menu" singles one out.
  base::makeDirectories(project.file("tovik"));
  for (const char* name : {"main", "menu"})
    base::writeFileAtomically(project.file(std::string("tovik/") + name + ".tovik"), "Column\n");
  open();
  state.editorMode = "dev";
  show(project::TovikEditorTheme::dark());
  // `shown` is typed first and given time to draw; `typed` follows directly before Enter. The
  // other fields are what must come of it: commands run, lines jumped to and the file opened.
  struct Case {
    std::string shown;
    std::string typed;
    std::vector<std::string> ran;
    std::vector<int> jumps;
    std::string opened;
  };
  // In the first row the panel still shows the results for "/find" when the query becomes "/find
  // in". Enter has to run findInFiles, not openSearch, which is what "/find" alone gives in the
  // second row.
  for (const Case& c : std::vector<Case>{{"/find", " in", {"findInFiles"}, {}, ""},
                                         {"/", "find", {"openSearch"}, {}, ""},
                                         {"", ":3", {}, {3}, ""},
                                         {"m", "enu", {}, {}, "/tovik/menu.tovik"}}) {
    // The same shell serves all the cases, so what the last one left behind is cleared first.
    shell->setCurrentFile("");
    editorCommands.clear();
    lineJumps.clear();
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('p'), std::string("p"));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('p'));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    settle(50ms);
    ASSERT_TRUE(model->quickOpenShown()) << c.typed;
    // Makes sure that the panel on screen was drawn from the document; with another panel the case
    // would say nothing about the document.
    const auto surfaces = chromeSurfacesUnder(*host.binding().rootElement(host.viewId()));
    ASSERT_TRUE(std::any_of(surfaces.begin(), surfaces.end(), [](const ChromeSurfaceFacts* surface) {
      return surface->shownKind() == "markup" && surface->shownDocumentPath().ends_with("search_panel.tovik");
    }));
    // The last query is kept in the field: a fresh one replaces it.
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::backspace);
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::backspace);
    // With nothing to show first, the panel is left with its cleared field and only `typed` is
    // sent.
    if (!c.shown.empty()) {
      ASSERT_TRUE(host.sendText(c.shown));
    }
    settle(50ms);
    // There is deliberately no settle() between this text and Enter. A wait here would let the
    // query run and draw first, and the case would pass without testing the early Enter.
    ASSERT_TRUE(host.sendText(c.typed));
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::enter);
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::enter);
    settle(50ms);
    EXPECT_FALSE(model->quickOpenShown()) << c.shown << c.typed;
    EXPECT_EQ(editorCommands, c.ran) << c.shown << c.typed;
    EXPECT_EQ(lineJumps, c.jumps) << c.shown << c.typed;
    EXPECT_TRUE(shell->currentFile().ends_with(c.opened))
        << c.shown << c.typed << ": " << shell->currentFile();
  }
}

TEST_F(StudioShellWidgetTest, ARoutesPromptStartsOneGenerationAsWritten) {
  open();
  struct Case {
    std::map<std::string, std::string> query;
    std::vector<std::string> launched;
  };
  // A prompt is handed on with its outer spaces untouched. One made only of white space starts
  // nothing, and neither does a route that carries no prompt.
  for (const Case& c : std::vector<Case>{{{{"prompt", "  a shop app "}}, {"  a shop app "}},
                                         {{{"prompt", " \t "}}, {}},
                                         {{{"inspector", "0"}}, {}}}) {
    std::vector<std::string> launched;
    // Set anew in each round, because it refers to that round's case and list.
    configure = [&](StudioShellWidget& widget) {
      widget.routeQuery = c.query;
      widget.launchPrompt = [&launched](const std::string& prompt) { launched.push_back(prompt); };
    };
    show(project::TovikEditorTheme::dark());
    // The same route again, as on a rebuild of the shell's parent: no second generation.
    show(project::TovikEditorTheme::dark());
    EXPECT_EQ(launched, c.launched);
    // Unmounts the shell, so the next round mounts a new one that may launch again. It happens
    // while `launched` is still alive, since the shell's callback refers to it.
    host.render(quillon::SizedBox::shrink());
  }
}

TEST(AiStudioBuilder, WithoutDefaultStorageTheElementSaysWhatItNeeds) {
  // The render host's services are shared by the whole process, so the storage is put aside here
  // and put back at the end for the tests that follow.
  const auto saved = render::tovikRenderHost().services.defaultStorage;
  render::tovikRenderHost().services.defaultStorage = nullptr;
  // Made while there is no storage and used again once there is some: the storage is looked up in
  // build(), not when the builder is constructed.
  TovikAiStudioBuilder builder(TovikEditorPlugin::instance().studioShellServices());
  EXPECT_EQ(builder.elementName(), "AiStudio");
  try {
    (void)builder.build(nullptr, nullptr);
    FAIL() << "built without storage";
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()), TovikAiStudioBuilder::kMissingStorage);
  }
  render::tovikRenderHost().services.defaultStorage = std::make_shared<render::TovikSessionStorage>();
  EXPECT_NE(builder.build(nullptr, nullptr), nullptr);
  render::tovikRenderHost().services.defaultStorage = saved;
}

}  // namespace studio_shell_widget_test
}  // namespace tovik::editor
