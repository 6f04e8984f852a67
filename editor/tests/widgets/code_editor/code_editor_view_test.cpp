#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/debug/debug_input_injection.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/view/editor_line.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/keys/key_event.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/views/element.h"

namespace tovik::editor {
namespace code_editor_view_test {

using std::chrono::milliseconds;

// The editor on a headless screen over one document, with its own modifier keys and clock.
struct CodeEditorViewFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<EditorDocument> doc = EditorDocument::create();
  EditorTabsController tabs;
  quillon::HardwareKeyboard keyboard;
  quillon::HeadlessHost host{{800, 400}};
  CodeEditorView* view = nullptr;
  std::vector<std::string> passedOn;
  std::shared_ptr<const std::string> lastPassed;

  void show(const std::string& text, quillon::Size size = {800, 400}) {
    doc->setText(text);
    doc->setCursor({0, 0});
    tabs.openFile("/p/main.tovik");
    CodeEditorWidgetConfig config;
    config.context.activeDocument = [this] { return doc; };
    config.context.tabs = &tabs;
    config.context.keyboard = &keyboard;
    config.context.now = [this] { return clock.now(); };
    config.context.onChanged = [this](const std::shared_ptr<const std::string>& text, const TextChange&) {
      passedOn.push_back(*text);
      lastPassed = text;
    };
    config.onViewCreated = [this](CodeEditorView& created) { view = &created; };
    host.resize(size, 1.0);
    host.setRootView(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
                                                               quillon::makeView<CodeEditorWidget>(std::move(config)))));
    host.pump();
    ASSERT_NE(view, nullptr);
    view->cursorBlink().stop();
  }

  // Runs the loop until `done`, with work on worker threads answering on it meanwhile.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (loop.runUntilIdle(); !done() && std::chrono::steady_clock::now() < deadline; loop.runUntilIdle())
      std::this_thread::sleep_for(milliseconds(1));
    return done();
  }

  void hold(const quillon::LogicalKeyboardKey& key, std::uint32_t usage, quillon::KeyEventKind kind) {
    keyboard.handleKeyEvent({kind, {usage}, key, std::nullopt});
  }
  void holdShift(bool down) { hold(quillon::keys::shiftLeft, 0xE1, down ? quillon::KeyEventKind::down : quillon::KeyEventKind::up); }
  void holdControl(bool down) {
    hold(quillon::keys::controlLeft, 0xE0, down ? quillon::KeyEventKind::down : quillon::KeyEventKind::up);
  }

  double lineHeight() { return view->measurer().lineHeight(); }
  double textLeft() { return view->gutterWidth() + CodeEditorView::kSeparatorWidth; }
  // The area point over a column of a line (no horizontal scroll).
  quillon::Offset at(int line, int column) {
    return {textLeft() + view->xFromCol(line, column) + 0.5, (line + 0.5) * lineHeight()};
  }
  void press(quillon::Offset position) {
    view->pointerDown(position);
    view->pointerUp();
  }
};

// The row views on the screen, by document line.
std::map<int, const quillon::View*> codeEditorViewRows(quillon::HeadlessHost& host) {
  std::map<int, const quillon::View*> rows;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (const auto* row = dynamic_cast<const EditorLine*>(&element.view())) rows[row->inputs.lineIndex] = row;
    element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  return rows;
}

TEST_F(CodeEditorViewFixture, AMovedCaretRebuildsOnlyTheRowsItChangesAndPassesNoTextOn) {
  show("alpha\nbeta\ngamma\ndelta");
  // The first change the editor hears of passes the whole text on; later caret moves do not.
  doc->setCursor({0, 1});
  host.pump();
  const std::map<int, const quillon::View*> before = codeEditorViewRows(host);
  ASSERT_EQ(before.size(), 4u);
  const std::size_t passed = passedOn.size();
  doc->setCursor({1, 2});
  host.pump();
  const std::map<int, const quillon::View*> after = codeEditorViewRows(host);
  EXPECT_NE(after.at(0), before.at(0));
  EXPECT_NE(after.at(1), before.at(1));
  EXPECT_EQ(after.at(2), before.at(2));
  EXPECT_EQ(after.at(3), before.at(3));
  EXPECT_EQ(passedOn.size(), passed);
  // An edit passes the text on and rebuilds its row.
  doc->replaceSelection("x");
  host.pump();
  ASSERT_EQ(passedOn.size(), passed + 1);
  EXPECT_EQ(passedOn.back(), "alpha\nbexta\ngamma\ndelta");
  EXPECT_NE(codeEditorViewRows(host).at(1), after.at(1));
  EXPECT_EQ(codeEditorViewRows(host).at(3), before.at(3));
}

// A letter in a large document is drawn before its lines are joined, on a worker, for the
// listeners; letters typed before that frame go out together, once, and those typed while the
// worker joins go out after it, so the last text out is the document's.
TEST_F(CodeEditorViewFixture, ALargeDocumentsEditPassesItsTextOnAfterTheFrameThatShowsIt) {
  std::string text;
  for (int line = 0; line <= CodeEditorWidgetState::kTextAfterFrameLines; ++line) text += "Text \"a\"\n";
  show(text);
  // The first change the editor hears of passes the whole text on at once.
  doc->setCursor({0, 1});
  host.pump();
  loop.runUntilIdle();
  doc->setCursor({0, 0});
  const std::size_t passed = passedOn.size();
  doc->replaceSelection("x");
  EXPECT_EQ(passedOn.size(), passed);
  host.pump();
  EXPECT_EQ(passedOn.size(), passed);
  ASSERT_TRUE(runUntil([&] { return passedOn.size() == passed + 1; }));
  EXPECT_EQ(passedOn.back(), "x" + text);
  EXPECT_EQ(doc->sharedText(), lastPassed) << "the loop joined the lines again";
  doc->replaceSelection("y");
  doc->replaceSelection("z");
  host.pump();
  ASSERT_TRUE(runUntil([&] { return passedOn.size() == passed + 2; }));
  EXPECT_EQ(passedOn.back(), "xyz" + text);
  // A letter while the worker joins the one before.
  doc->replaceSelection("1");
  host.pump();
  loop.runUntilIdle();
  doc->replaceSelection("2");
  host.pump();
  ASSERT_TRUE(runUntil([&] { return passedOn.back() == "xyz12" + text; }));
  EXPECT_LE(passedOn.size(), passed + 4);
  loop.runUntilIdle();
  EXPECT_EQ(passedOn.back(), "xyz12" + text) << "an older text went out after the newer one";
}

TEST_F(CodeEditorViewFixture, APressMapsPixelsToTheNearestPositionOnTheVisibleLines) {
  show("alpha\nbe\ngamma delta");
  struct Case {
    quillon::Offset position;
    DocPosition expected;
  };
  const Case cases[] = {
      {{textLeft() + 2000, 0.5 * lineHeight()}, {0, 5}},       // right of the end: the end
      {{4, 1.5 * lineHeight()}, {1, 0}},                        // in the gutter: column 0
      {{textLeft() + 1, 50 * lineHeight()}, {2, 0}},            // below the last line: the last line
      {at(2, 6), {2, 6}},
  };
  for (const Case& c : cases) {
    clock.advance(milliseconds(1000));
    press(c.position);
    EXPECT_EQ(doc->cursor(), c.expected) << c.position.dx << "," << c.position.dy;
    EXPECT_FALSE(doc->hasSelection());
  }
}

TEST_F(CodeEditorViewFixture, QuickPressesOnOneLineSelectAWordThenTheLineAndAFourthStartsOver) {
  show("call(value)\nnext line");
  press(at(0, 6));
  press(at(0, 6));
  EXPECT_EQ(doc->selectedText(), "value");
  press(at(0, 6));
  EXPECT_EQ(doc->selectedText(), "call(value)");
  press(at(0, 6));
  EXPECT_FALSE(doc->hasSelection());
  EXPECT_EQ(doc->cursor(), (DocPosition{0, 6}));

  // A quick press on another line starts its own series; a slow one on the same line too.
  clock.advance(milliseconds(1000));
  press(at(0, 2));
  press(at(1, 2));
  EXPECT_FALSE(doc->hasSelection());
  clock.advance(milliseconds(400));
  press(at(1, 2));
  EXPECT_FALSE(doc->hasSelection());
}

TEST_F(CodeEditorViewFixture, ShiftPressExtendsFromTheCaretAndADragSelectsFromItsAnchor) {
  show("0123456789\nabcdefghij");
  press(at(0, 2));
  clock.advance(milliseconds(1000));
  holdShift(true);
  press(at(1, 3));
  holdShift(false);
  EXPECT_EQ(doc->selection(), (DocSelection{{0, 2}, {1, 3}}));

  clock.advance(milliseconds(1000));
  view->pointerDown(at(1, 8));
  view->pointerMove(at(0, 4));
  view->pointerUp();
  EXPECT_EQ(doc->selection(), (DocSelection{{1, 8}, {0, 4}}));
  // After the release, moving no longer selects.
  view->pointerMove(at(0, 1));
  EXPECT_EQ(doc->selection(), (DocSelection{{1, 8}, {0, 4}}));
}

TEST_F(CodeEditorViewFixture, ControlShiftAddsACursorAndControlDragMakesAColumnSelection) {
  show("abcdef\n\n    \nab\nabcdef");
  press(at(0, 1));
  holdControl(true);
  holdShift(true);
  press(at(4, 3));
  holdShift(false);
  EXPECT_EQ(doc->cursorCount(), 2);

  // Over an empty line no cursor; a line of spaces gets one; a short line a collapsed one at its end.
  view->pointerDown(at(0, 1));
  view->pointerMove({textLeft() + view->xFromCol(0, 4) + 0.5, 4.5 * lineHeight()});
  view->pointerUp();
  holdControl(false);
  const std::vector<CursorState> expected{
      {{0, 4}, {0, 1}}, {{2, 4}, {2, 1}}, {{3, 2}, {3, 1}}, {{4, 4}, {4, 1}}};
  EXPECT_EQ(doc->cursors(), expected);
  // The selection ended with the release: moving changes nothing.
  view->pointerMove(at(0, 0));
  EXPECT_EQ(doc->cursors(), expected);
}

TEST_F(CodeEditorViewFixture, TheWheelWithShiftAndTrackpadPansScrollSidewaysWithinTheExtent) {
  show(std::string(300, 'x') + "\nshort");
  const double extent = view->maxHorizontalScrollExtent();
  ASSERT_GT(extent, 0);
  EXPECT_DOUBLE_EQ(extent, view->xFromCol(0, 300) - (800 - textLeft()) + CodeEditorView::kScrollSlack);

  view->pointerScroll({0, 40});
  EXPECT_EQ(view->horizontalScrollOffset(), 0);  // vertical wheel stays with the list
  holdShift(true);
  view->pointerScroll({0, 40});
  holdShift(false);
  EXPECT_EQ(view->horizontalScrollOffset(), 40);
  view->pointerScroll({-500, 0});
  EXPECT_EQ(view->horizontalScrollOffset(), 0);
  view->pointerScroll({100000, 0});
  EXPECT_EQ(view->horizontalScrollOffset(), extent);

  // 3 left and 2 down stays unlocked; one more to the left locks sideways and moves by all 4.
  // Synthetic trackpad events through the binding, which hit-tests the start over the text.
  const auto pan = [this](quillon::PointerPanZoomPhase phase, double dx, double dy) {
    quillon::PointerPanZoomEvent event;
    event.phase = phase;
    event.position = {300, 150};
    event.panDelta = {dx, dy};
    host.binding().dispatchPanZoomEvent(event);
  };
  pan(quillon::PointerPanZoomPhase::start, 0, 0);
  pan(quillon::PointerPanZoomPhase::update, 3, 2);
  EXPECT_FALSE(view->editor().panAxisLock().locked());
  EXPECT_EQ(view->horizontalScrollOffset(), extent);
  pan(quillon::PointerPanZoomPhase::update, 1, 0);
  EXPECT_TRUE(view->editor().panAxisLock().lockedHorizontal());
  EXPECT_EQ(view->horizontalScrollOffset(), extent - 4);
  // While locked sideways the list refuses vertical drags.
  quillon::ScrollPosition* position = view->verticalScroll().position();
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->physics().applyPhysicsToUserOffset(position->metrics(), 30), 0);
  pan(quillon::PointerPanZoomPhase::end, 0, 0);
  EXPECT_FALSE(view->editor().panAxisLock().locked());
}

TEST_F(CodeEditorViewFixture, EmptyLinesHaveNoExtentAndWideningTheEditorClampsTheOffsetAfterTheFrame) {
  show("\n\n\n");
  EXPECT_EQ(view->maxHorizontalScrollExtent(), 0);

  doc->setText(std::string(150, 'x'));
  view->recomputeLongestLine();
  view->pointerScroll({200, 0});
  ASSERT_EQ(view->horizontalScrollOffset(), 200);
  host.resize({3000, 400}, 1.0);
  host.pump();
  EXPECT_EQ(view->horizontalScrollOffset(), 0);
}

TEST_F(CodeEditorViewFixture, TheCaretIsKeptInViewFourCharacterWidthsInsideEitherEdge) {
  show(std::string(400, 'x') + "\n" + std::string(100, '\n') + "end");
  const double width = 800 - textLeft();
  const double a = view->measurer().approxCharWidth();
  doc->setCursor({0, 300});
  view->ensureCursorVisible();
  EXPECT_NEAR(view->horizontalScrollOffset(), view->xFromCol(0, 300) - width + 4 * a, 1e-9);
  // Left of the view but too far right to show with the line's start: four widths inside.
  doc->setCursor({0, 150});
  view->ensureCursorVisible();
  EXPECT_NEAR(view->horizontalScrollOffset(), view->xFromCol(0, 150) - 4 * a, 1e-9);
  // A caret that shows with the line's start brings the start back, whichever side it left by.
  doc->setCursor({0, 20});
  view->ensureCursorVisible();
  EXPECT_EQ(view->horizontalScrollOffset(), 0);
  doc->setCursor({0, 300});
  view->ensureCursorVisible();
  doc->setCursor({0, 2});
  view->ensureCursorVisible();
  EXPECT_EQ(view->horizontalScrollOffset(), 0);

  // Vertically: a caret below the viewport puts its line at the bottom edge.
  doc->setCursor({101, 0});
  view->ensureCursorVisible();
  quillon::ScrollPosition* position = view->verticalScroll().position();
  EXPECT_NEAR(view->verticalScroll().offset(), 102 * lineHeight() - position->metrics().viewportDimension, 1e-9);
  doc->setCursor({3, 0});
  view->ensureCursorVisible();
  EXPECT_NEAR(view->verticalScroll().offset(), 3 * lineHeight(), 1e-9);
}

TEST_F(CodeEditorViewFixture, FoldedLinesAreSkippedByRowsAndTheHoverTopOfAHiddenLineIsOffScreen) {
  show("Column\n  Text\n  Text\nRow");
  view->activeFile()->foldState->toggleFold(0, doc->lines());
  host.pump();
  // Row 1 is now document line 3.
  EXPECT_EQ(view->lineIndexFromY(1.5 * lineHeight()), 3);
  EXPECT_EQ(view->hoverVisualTop(), CodeEditorView::kHiddenHoverTop);
}

TEST_F(CodeEditorViewFixture, TheFoldToggleIsA14PixelGlyph) {
  show("Column\n  Text\n  Text\nRow");
  int toggles = 0;
  for (quillon::Element* element :
       quillon::testing::elementsOf<quillon::Text>(*host.binding().rootElement(host.viewId()))) {
    const auto& text = static_cast<const quillon::Text&>(element->view());
    if (text.data != "▾") continue;
    ++toggles;
    EXPECT_EQ(text.style.fontSize, 14.0);
  }
  EXPECT_EQ(toggles, 1) << "only the Column starts a foldable block";
}

TEST_F(CodeEditorViewFixture, AHeadlessTapPlacesTheCaretThroughTheToolkit) {
  show("first\nsecond line");
  const double tabsBar = 30;
  host.tap({textLeft() + view->xFromCol(1, 3) + 0.5, tabsBar + 1.5 * lineHeight()});
  host.pump();
  EXPECT_EQ(doc->cursor(), (DocPosition{1, 3}));
  EXPECT_TRUE(view->focusNode().hasPrimaryFocus());
  host.typeText("X");
  EXPECT_EQ(doc->lineAt(1), "secXond line");
}

TEST_F(CodeEditorViewFixture, TextTypedIntoTheFocusedFieldByAToolReachesTheEditor) {
  show("first\nsecond line");
  const double tabsBar = 30;
  host.tap({textLeft() + view->xFromCol(1, 3) + 0.5, tabsBar + 1.5 * lineHeight()});
  host.pump();
  ASSERT_TRUE(view->focusNode().hasPrimaryFocus());
  ASSERT_TRUE(injectText("Zé", false));
  EXPECT_EQ(doc->lineAt(1), "secZéond line");
  EXPECT_EQ(doc->cursor(), (DocPosition{1, 5}));
  ASSERT_TRUE(injectText("(", false));
  EXPECT_EQ(doc->lineAt(1), "secZé()ond line") << "typed as by the keys, brackets close";
}

TEST_F(CodeEditorViewFixture, TheSearchBarFindsWhatIsTypedAndTheGoToLineBarMovesTheCaret) {
  show("Text one\ntext two\nText three");
  view->editor().openSearch();
  host.pump();
  host.pump();
  ASSERT_NE(view->editor().searchBar(), nullptr);
  host.typeText("T");
  host.pump();
  host.typeText("ext");
  host.pump();
  // "Match case" is on at the start: the lower-case line is not a match; the first is selected.
  EXPECT_EQ(view->editor().searchBar()->query(), "Text");
  EXPECT_EQ(view->editor().searchMatches(), (std::vector<SearchMatch>{{0, 0, 4}, {2, 0, 4}}));
  EXPECT_EQ(view->editor().currentMatchIndex(), 0);
  EXPECT_EQ(doc->selection(), (DocSelection{{0, 0}, {0, 4}}));
  EXPECT_EQ(doc->text(), "Text one\ntext two\nText three");
  // The query field keeps the keyboard while typing: Enter goes to the next match, Shift+Enter
  // back, and Escape closes the bar.
  host.pressKey(quillon::keys::enter);
  host.pump();
  EXPECT_EQ(view->editor().currentMatchIndex(), 1);
  EXPECT_EQ(doc->selection(), (DocSelection{{2, 0}, {2, 4}}));
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::shiftLeft);
  host.pressKey(quillon::keys::enter);
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::shiftLeft);
  host.pump();
  EXPECT_EQ(doc->selection(), (DocSelection{{0, 0}, {0, 4}}));
  host.pressKey(quillon::keys::escape);
  host.pump();
  EXPECT_FALSE(view->editor().searchOpen());
  EXPECT_TRUE(view->focusNode().hasPrimaryFocus());
  EXPECT_EQ(doc->text(), "Text one\ntext two\nText three");

  view->editor().openGoToLine();
  host.pump();
  host.pump();
  host.typeText("2");
  host.pressKey(quillon::keys::enter);
  host.pump();
  EXPECT_FALSE(view->editor().goToLineOpen());
  EXPECT_EQ(doc->cursor(), (DocPosition{1, 0}));
  view->editor().openGoToLine();
  host.pump();
  host.pump();
  host.typeText("9");
  host.pressKey(quillon::keys::enter);
  host.pump();
  EXPECT_FALSE(view->editor().goToLineOpen());
  EXPECT_EQ(doc->cursor(), (DocPosition{1, 0}));
}

TEST_F(CodeEditorViewFixture, WithNoTabTheWelcomePageReplacesTheTextArea) {
  show("text");
  EXPECT_TRUE(view->textAreaShown());
  tabs.closeAll();
  host.pump();
  EXPECT_FALSE(view->textAreaShown());
}

// The caret flips on the loop's clock, one repaint a flip and no frame ticker, and holds still,
// shown, while another window is the active one.
TEST(CaretBlinkTimer, FlipsOnTheClockAndHoldsStillWhileTheWindowIsInactive) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  CaretBlinkTimer blink;
  int repaints = 0;
  quillon::ListenerHandle listening = blink.addListener([&] { ++repaints; });
  blink.restart();
  EXPECT_TRUE(blink.shown());
  clock.advance(CursorBlink::kPeriod);
  EXPECT_FALSE(blink.shown());
  clock.advance(CursorBlink::kPeriod);
  EXPECT_TRUE(blink.shown());
  EXPECT_EQ(repaints, 2);

  clock.advance(CursorBlink::kPeriod);
  quillon::AppLifecycle::handleAppLifecycleState(quillon::AppLifecycleState::inactive);
  EXPECT_TRUE(blink.shown());
  EXPECT_FALSE(blink.blinking());
  clock.advance(10 * CursorBlink::kPeriod);
  EXPECT_EQ(repaints, 4);

  quillon::AppLifecycle::handleAppLifecycleState(quillon::AppLifecycleState::resumed);
  EXPECT_TRUE(blink.blinking());
  clock.advance(CursorBlink::kPeriod);
  EXPECT_FALSE(blink.shown());
  blink.stop();
  EXPECT_TRUE(blink.shown());
  EXPECT_FALSE(blink.blinking());
  clock.advance(10 * CursorBlink::kPeriod);
  EXPECT_EQ(repaints, 6);
}

}  // namespace code_editor_view_test
}  // namespace tovik::editor
