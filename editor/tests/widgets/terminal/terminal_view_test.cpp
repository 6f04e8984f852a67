/*
 * Checks the terminal view from its colours and cell arithmetic up to real programs running behind
 * a pseudo-terminal. Program output travels from the process stream into the emulator and on to
 * the view's text spans, while wheel, trackpad and keyboard input travels the other way through
 * the emulator's onOutput. Tests with a live process wait for a marker in its output instead of
 * sleeping. They must subscribe before causing the output they wait for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/loop/event_loop.h"
#include "base/process/pty_process.h"
#include "editor/widgets/terminal/terminal_emulator.h"
#include "editor/widgets/terminal/terminal_theme.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/paragraph.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/rendering/render_paragraph.h"

namespace tovik::editor {
namespace terminal_view_test {

using project::TovikColors;

TEST(TerminalTheme, TheStudioColoursFillAllTwentyThreeSlots) {
  const TovikColors& c = TovikColors::dark;
  const TerminalTheme theme = TerminalTheme::fromColors(c);
  EXPECT_EQ(theme.cursor, c.primary);
  // The selection is the primary colour at three tenths of its alpha, rounded to nearest in
  // integer arithmetic: an alpha of 255 gives (765 + 5) / 10 = 77.
  EXPECT_EQ(theme.selection, ((((c.primary >> 24) * 3 + 5) / 10) << 24) | (c.primary & 0xFFFFFF));
  EXPECT_EQ(theme.foreground, c.textPrimary);
  EXPECT_EQ(theme.background, c.backgroundPage);
  const std::array<std::uint32_t, 16> ansi{c.backgroundPage, c.error, c.success, c.warning, c.primary, c.accent,
                                           c.accent,         c.textSecondary, c.textMuted, c.error, c.success,
                                           c.warning,        c.primary, c.accent, c.accent, c.textPrimary};
  EXPECT_EQ(theme.ansi, ansi);
  EXPECT_EQ(theme.searchHitBackground, c.warning);
  EXPECT_EQ(theme.searchHitBackgroundCurrent, c.primary);
  EXPECT_EQ(theme.searchHitForeground, c.textPrimary);
  EXPECT_EQ(theme.paletteColor(1), c.error);
  // Indexes from 16 form a 6x6x6 colour cube: 196 - 16 = 180 = 5 * 36, which is full red without
  // green or blue. The grey ramp begins at 232.
  EXPECT_EQ(theme.paletteColor(196), 0xFFFF0000u);
  EXPECT_EQ(theme.paletteColor(232), 0xFF080808u);
}

// The cells are fixed: the view's family draws a narrow and a wide letter one cell wide each.
TEST(TovikTerminalView, ItsFamilyDrawsEveryLetterOneCellWide) {
  for (const char* letters : {"iiiiiiiiii", "MMMMMMMMMM", ".........."}) {
    quillon::TextStyle style;
    style.fontFamily = TovikTerminalView::kFontFamily;
    style.fontSize = TovikTerminalView::kFontSize;
    quillon::TextSpan span;
    span.text = letters;
    span.style = style;
    quillon::Paragraph line(span, quillon::ParagraphStyle{});
    line.layout(1000);
    // The tolerance covers all ten letters together, so one letter may be off by about a tenth of
    // a pixel on average. A proportional fallback font would fail on the narrow or the wide row.
    EXPECT_NEAR(line.maxIntrinsicWidth(), 10 * TovikTerminalView::kCellWidth, 1.0) << letters;
  }
}

TEST(TovikTerminalView, WheelDeltasBecomeOneToFiveReportsOnFixedCells) {
  // The sign does not affect the count. Any movement gives at least one report and five is the
  // limit: 40 pixels over 15 pixel rows is 2.67 and counts as 3, while 200 is cut to 5.
  const std::vector<std::pair<double, int>> counts{{40, 3}, {5, 1}, {200, 5}, {0, 0}, {-22.5, 2}, {-7, 1}, {75, 5}};
  for (const auto& [delta, count] : counts) EXPECT_EQ(TovikTerminalView::wheelReportCount(delta), count) << delta;
  using Cell = TovikTerminalView::Cell;
  // This point lies in the 12 pixel padding and is held at the first cell.
  EXPECT_EQ(TovikTerminalView::cellAt({5, 5}), (Cell{0, 0}));
  // x is 35.5, and (35.5 - 12) / 7.5 = 3.13 gives column 3; y is 56, and (56 - 12) / 15 = 2.93
  // gives row 2. Fractions are dropped, so a point near a cell's lower edge still belongs to it.
  EXPECT_EQ(TovikTerminalView::cellAt({12 + 7.5 * 3 + 1, 12 + 15 * 2 + 14}), (Cell{3, 2}));
  EXPECT_EQ(TovikTerminalView::cellAt({1e9, 1e9}), (Cell{9999, 9999}));

  TerminalEmulator terminal;
  std::vector<std::string> sent;
  terminal.onOutput = [&](const std::string& bytes) { sent.push_back(bytes); };
  quillon::PointerPanZoomEvent pan;
  // A pan of 30 pixels is two rows and so two reports. Positive means wheel up, button 64, and
  // reports count cells from one, so cell 0,0 is sent as 1;1.
  pan.panDelta = {0, 30};
  TovikTerminalView::forwardPanZoom(terminal, {4, 4}, pan);
  EXPECT_EQ(sent, (std::vector<std::string>{"\x1b[<64;1;1M", "\x1b[<64;1;1M"}));
  TovikTerminalView::forwardWheel(terminal, {4, 4}, 0);
  EXPECT_EQ(sent.size(), 2u);
}

// Collects what a pseudo-terminal shows and resolves `seen` once it holds `wanted`.
struct TerminalPtyWatch {
  std::string text;
  std::string wanted;
  base::Promise<void> seen;
  // Kept last so that the text, the marker and the promise exist before the listener can run. The
  // listener holds this object's address, so a watch must not be copied or moved.
  base::StreamSubscription subscription;

  TerminalPtyWatch(const base::Stream<std::string>& stream, std::string marker, TerminalEmulator* screen = nullptr)
      : wanted(std::move(marker)),
        subscription(stream.listen([this, screen](const std::string& chunk) {
          // The screen gets the chunk before the promise resolves, so whoever waited can read the
          // emulator straight away.
          if (screen) screen->write(chunk);
          // Searching all the text so far finds a marker split between two chunks. Comparing
          // before and after resolves the promise once, although later chunks still contain the
          // marker.
          const bool before = text.find(wanted) != std::string::npos;
          text += chunk;
          if (!before && text.find(wanted) != std::string::npos) seen.setValue();
        })) {}
};

void collectTerminalSpans(quillon::RenderObject& node, std::vector<quillon::TextSpan>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node)) {
    // Takes only the direct children of each paragraph's text, one level deep.
    for (const quillon::TextSpan& span : paragraph->text().children) into.push_back(span);
  }
  node.visitChildren([&](quillon::RenderObject& child) { collectTerminalSpans(child, into); });
}

TEST(TovikTerminalView, ARealProgramsColouredOutputShowsInTheView) {
  base::EventLoop loop;
  auto terminal = std::make_shared<TerminalEmulator>(6, 40);
  base::PtyProcess program = base::PtyProcess::start(
      {.program = "/bin/sh", .arguments = {"-c", "printf '\\033[31mred\\033[0m plain \\033[1;32mgreen\\033[0m'"}});
  TerminalPtyWatch watch(program.output(), "green", terminal.get());
  // Answers the emulator produces while parsing go back to the program, as they would in a live
  // terminal.
  terminal->onOutput = [&program](const std::string& bytes) { program.write(bytes); };
  base::waitFor(watch.seen.future());
  EXPECT_EQ(terminal->lineText(0), "red plain green");

  quillon::HeadlessHost host({400, 200});
  host.setRootView(quillon::makeView<TovikTerminalView>(terminal));
  host.pump();
  std::vector<quillon::TextSpan> spans;
  collectTerminalSpans(*host.binding().renderView(host.viewId()), spans);
  const TovikColors& colors = TovikColors::dark;
  // Matches a whole span, so this also requires neighbouring cells of one style to be joined:
  // "red" has to be one span, not three. The pointers refer into spans, which must not change
  // while they are used.
  const auto spanOf = [&](const std::string& text) -> const quillon::TextSpan* {
    for (const auto& span : spans) {
      if (span.text == text) return &span;
    }
    return nullptr;
  };
  const quillon::TextSpan* red = spanOf("red");
  const quillon::TextSpan* green = spanOf("green");
  // Fatal, because the lines below dereference both pointers.
  ASSERT_TRUE(red && green);
  EXPECT_EQ(red->style.color, quillon::Color(colors.error));
  EXPECT_EQ(green->style.color, quillon::Color(colors.success));
  EXPECT_EQ(green->style.fontWeight, quillon::FontWeight::bold());
  ASSERT_TRUE(spanOf(" plain "));
  EXPECT_EQ(spanOf(" plain ")->style.color, quillon::Color(colors.textPrimary));
  EXPECT_EQ(red->style.fontSize, 12.5);
}

TEST(TovikTerminalView, WheelEventsReachTheProgramAsExactReports) {
  base::EventLoop loop;
  auto terminal = std::make_shared<TerminalEmulator>(24, 80);
  // Raw mode without echo makes cat's copy the only thing that comes back, unaltered and without
  // waiting for a newline. "ready" is printed after stty, so seeing it means the mode is set
  // before any report is sent.
  base::PtyProcess program = base::PtyProcess::start(
      {.program = "/bin/sh", .arguments = {"-c", "stty raw -echo; echo ready; exec cat"}});
  terminal->onOutput = [&program](const std::string& bytes) { program.write(bytes); };
  TerminalPtyWatch ready(program.output(), "ready");
  base::waitFor(ready.seen.future());

  quillon::HeadlessHost host({400, 300});
  host.setRootView(quillon::makeView<TovikTerminalView>(terminal));
  host.pump();
  const auto scroll = [&](double x, double y, double delta) {
    quillon::PointerData data;
    data.viewId = host.viewId();
    data.change = quillon::PointerChange::scroll;
    data.physicalX = x;
    data.physicalY = y;
    data.scrollDeltaY = delta;
    host.binding().handlePointerDataPacket({{data}});
    host.pump();
  };
  // x 100, y 50: column (100 - 12) / 7.5 = 11, row (50 - 12) / 15 = 2.
  const std::string down = "\x1b[<65;12;3M";
  // x 6 lies in the left padding and is held at column 0, sent as 1.
  const std::string up = "\x1b[<64;1;3M";
  std::string expected;
  // The three scrolls below become three down, one up and, at the limit, five down.
  for (int i = 0; i < 3; ++i) expected += down;
  expected += up;
  for (int i = 0; i < 5; ++i) expected += down;
  TerminalPtyWatch echoed(program.output(), expected);
  scroll(100, 50, 40);
  scroll(6, 50, -5);
  scroll(100, 50, 200);
  base::waitFor(echoed.seen.future());
  // The marker only has to occur somewhere in the text; equality also rules out stray bytes before
  // it.
  EXPECT_EQ(echoed.text, expected);

  // Two fingers on a trackpad: moving them down (a positive pan) scrolls up, once per 15 pixels.
  const std::string pannedReports = up + up + "\x1b[<65;1;3M";
  // A new watch starts with empty text, so the earlier reports do not count here.
  TerminalPtyWatch panned(program.output(), pannedReports);
  const auto pan = [&](quillon::PointerPanZoomPhase phase, double dy) {
    quillon::PointerPanZoomEvent event;
    event.phase = phase;
    event.viewId = host.viewId();
    event.position = {6, 50};
    event.panDelta = {0, dy};
    host.binding().dispatchPanZoomEvent(event);
    host.pump();
  };
  // Start and end carry no movement and must add no report; -10 is less than a row but still gives
  // one.
  pan(quillon::PointerPanZoomPhase::start, 0);
  pan(quillon::PointerPanZoomPhase::update, 30);
  pan(quillon::PointerPanZoomPhase::update, -10);
  pan(quillon::PointerPanZoomPhase::end, 0);
  base::waitFor(panned.seen.future());
  EXPECT_EQ(panned.text, pannedReports);
  // cat would go on waiting for input, so the test ends it.
  program.kill(SIGKILL);
}

TEST(TovikTerminalView, EveryTypedCharacterReachesTheProgramOnce) {
  auto terminal = std::make_shared<TerminalEmulator>(6, 40);
  std::string sent;
  terminal->onOutput = [&sent](const std::string& bytes) { sent += bytes; };
  quillon::HeadlessHost host({400, 200});
  host.setRootView(quillon::makeView<TovikTerminalView>(terminal));
  host.pump();
  host.tap({20, 20});
  host.pump();
  // Letters come with their key; digits and punctuation only as committed text.
  host.typeText("echo 1 > Out.txt");
  // If a letter were sent both for its key and for its committed text, it would appear twice here,
  // as in "eecchhoo".
  EXPECT_EQ(sent, "echo 1 > Out.txt");
}

}  // namespace terminal_view_test
}  // namespace tovik::editor
