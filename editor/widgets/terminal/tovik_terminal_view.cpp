/*
 * Draws a terminal emulator's screen as rows of styled text and sends keys, typed text and wheel
 * movement back to it. The state listens to the emulator, and a change rebuilds the rows from its
 * cells. Named keys go through `handleKey` and other typing arrives as committed text, while
 * scrolling goes through the static `forwardWheel`, which needs no state. The rows and `cellAt`
 * share the fixed cell height and padding, so a pointer position lands on the row drawn there. The
 * emulator may be null: the view then shows only its background and sends nothing.
 */
#include "editor/widgets/terminal/tovik_terminal_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/async/lifetime.h"
#include "editor/widgets/terminal/terminal_emulator.h"
#include "editor/widgets/terminal/terminal_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// Monospaced families only, the installed ones first: a family the system lacks is replaced by
// its default sans, whose proportional letters would no longer fit the fixed cells.
const std::vector<std::string>& terminalFontFallbacks() {
  static const std::vector<std::string> families{
      "Liberation Mono", "Noto Sans Mono", "monospace", "Noto Sans Mono CJK SC", "Noto Color Emoji",
      "Noto Sans Symbols"};
  return families;
}

struct TerminalRunStyle {
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const TerminalRunStyle&) const = default;
};

std::uint32_t terminalResolve(const TerminalColor& color, const TerminalTheme& theme, std::uint32_t fallback) {
  switch (color.kind) {
    case TerminalColor::Kind::terminalDefault:
      return fallback;
    case TerminalColor::Kind::indexed:
      return theme.paletteColor(color.index);
    case TerminalColor::Kind::rgb:
      return color.argb;
  }
  return fallback;
}

quillon::TextStyle terminalTextStyle(const TerminalRunStyle& run, const TerminalTheme& theme) {
  quillon::TextStyle style;
  style.fontFamily = TovikTerminalView::kFontFamily;
  style.fontFamilyFallback = terminalFontFallbacks();
  style.fontSize = TovikTerminalView::kFontSize;
  style.height = TovikTerminalView::kLineHeight;
  style.color = quillon::Color(run.foreground);
  // The view already paints the theme's background behind the rows, so only a differing one is set
  // on the text.
  if (run.background != theme.background) style.backgroundColor = quillon::Color(run.background);
  if (run.bold) style.fontWeight = quillon::FontWeight::bold();
  if (run.italic) style.fontStyle = quillon::FontStyle::italic;
  if (run.underline) style.decoration = quillon::TextDecoration{true, false, false};
  return style;
}

class TovikTerminalViewState : public quillon::StateOf<TovikTerminalView> {
 public:
  void initState() override {
    listen();
    if (!view().autofocus) return;
    // After the frame that mounts it, whatever held the keyboard before.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
        // The callback can run after the state is gone, so the token is asked before anything of
        // `this` is touched; `mounted()` first would read a dead object.
        if (alive.alive() && mounted()) focus_.requestFocus();
      });
  }

  void didUpdateView(const quillon::View& oldView) override {
    if (static_cast<const TovikTerminalView&>(oldView).terminal != view().terminal) listen();
  }

  void dispose() override {
    subscription_ = {};
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const TerminalTheme theme = TerminalTheme::fromColors(view().colors);
    quillon::ViewList rows;
    if (const auto& terminal = view().terminal) {
      for (int row = 0; row < terminal->rows(); ++row) rows.push_back(rowView(*terminal, row, theme));
    }
    quillon::FlexConfig start;
    start.mainAxisSize = quillon::MainAxisSize::min;
    start.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    auto screen = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(TovikTerminalView::kPadding),
                                                      quillon::makeView<quillon::Column>(rows, start));
    // The listener wraps the padding too, so its positions include it and `cellAt` takes it off
    // again.
    auto listener = std::make_shared<quillon::Listener>(quillon::makeView<quillon::ClipRect>(screen));
    listener->behavior = quillon::HitTestBehavior::opaque;
    listener->onPointerScroll = [this](const quillon::PointerEvent& event) {
      if (view().terminal) TovikTerminalView::forwardWheel(*view().terminal, event.localPosition, event.scrollDelta.dy);
    };
    // Two fingers on a trackpad scroll the program as a wheel does.
    listener->onPointerPanZoomUpdate = [this](const quillon::PointerPanZoomEvent& event) {
      if (view().terminal) TovikTerminalView::forwardPanZoom(*view().terminal, event.localPosition, event);
    };
    listener->onPointerDown = [this](const quillon::PointerEvent&) { focus_.requestFocus(); };
    auto mouse = std::make_shared<quillon::MouseRegion>(listener);
    mouse->cursor = quillon::SystemMouseCursor::text;
    auto focus = std::make_shared<quillon::Focus>(mouse);
    focus->focusNode = &focus_;
    focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return handleKey(event); };
    // What a key types arrives as committed text (digits and punctuation only come this way).
    focus->onTextInput = [this](quillon::FocusNode&, const quillon::TextInputEvent& event) {
      const auto& terminal = view().terminal;
      if (!terminal || event.kind != quillon::TextInputEventKind::commit || event.text.empty()) return false;
      terminal->typeText(event.text);
      return true;
    };
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(theme.background), focus);
  }

 private:
  // Lets go of the old subscription before taking a new one, so at most one is held and a null
  // emulator leaves none.
  void listen() {
    subscription_ = {};
    if (!view().terminal) return;
    subscription_ = view().terminal->addListener([this] {
      if (mounted()) setState();
    });
  }

  // Claims just the keys in the table, on press and on repeat; a release is ignored, or one stroke
  // would be sent twice. Letters are left to `onTextInput`, and sending them here as well would
  // double them.
  quillon::KeyEventResult handleKey(const quillon::KeyEvent& event) {
    const auto& terminal = view().terminal;
    if (!terminal || event.kind == quillon::KeyEventKind::up) return quillon::KeyEventResult::ignored;
    namespace keys = quillon::keys;
    const std::pair<const quillon::LogicalKeyboardKey*, TerminalKey> named[] = {
        {&keys::enter, TerminalKey::enter},     {&keys::tab, TerminalKey::tab},
        {&keys::backspace, TerminalKey::backspace}, {&keys::escape, TerminalKey::escape},
        {&keys::arrowUp, TerminalKey::up},      {&keys::arrowDown, TerminalKey::down},
        {&keys::arrowLeft, TerminalKey::left},  {&keys::arrowRight, TerminalKey::right}};
    for (const auto& [logical, key] : named) {
      if (event.logicalKey == *logical) {
        terminal->pressKey(key);
        return quillon::KeyEventResult::handled;
      }
    }
    return quillon::KeyEventResult::ignored;
  }

  // Builds one row as runs of equally styled cells: `text` gathers characters while the style
  // stays the same, and `flush` turns them into a span once it changes. With "ab" plain and "cd"
  // bold, the row has two spans instead of four.
  quillon::ViewRef rowView(const TerminalEmulator& terminal, int row, const TerminalTheme& theme) const {
    const TerminalCursor cursor = terminal.cursor();
    quillon::TextSpan line;
    std::optional<TerminalRunStyle> current;
    std::string text;
    const auto flush = [&] {
      if (current && !text.empty()) line.children.push_back({text, terminalTextStyle(*current, theme), {}});
      text.clear();
    };
    for (int column = 0; column < terminal.columns(); ++column) {
      const TerminalCell cell = terminal.cellAt(row, column);
      // A cell of width 0 adds no text; a space for it would push the rest of the row one cell to
      // the right.
      if (cell.width == 0) continue;
      TerminalRunStyle run{terminalResolve(cell.foreground, theme, theme.foreground),
                           terminalResolve(cell.background, theme, theme.background), cell.bold, cell.italic,
                           cell.underline};
      // Swapped after both colours are resolved, so reversing works for default colours too. The
      // caret comes later and overrides the result.
      if (cell.reverse) std::swap(run.foreground, run.background);
      // A block caret: the cell in the caret colour with the background's colour on it.
      if (cursor.visible && cursor.row == row && cursor.column == column) {
        run.background = theme.cursor;
        run.foreground = theme.background;
      }
      if (current != run) {
        // Must run before `current` changes, as the gathered text still belongs to the old style.
        flush();
        current = run;
      }
      // An empty cell counts as a space, which keeps later columns in place and shows its
      // background.
      text += cell.text.empty() ? " " : cell.text;
    }
    // The last run has no style change after it to push it out.
    flush();
    auto paragraph = std::make_shared<quillon::RichText>(line);
    // The fixed height, 12.5 × 1.2 = 15, keeps a row in step with `cellAt` even when a fallback
    // font is taller.
    return quillon::makeView<quillon::SizedBox>(std::nullopt, TovikTerminalView::kCellHeight, paragraph);
  }

  quillon::FocusNode focus_{"TovikTerminalView"};
  quillon::ListenerHandle subscription_;
  base::Lifetime alive_;
};

}  // namespace

// Takes the padding off, then divides: (27, 42) gives 15 / 7.5 = column 2 and 30 / 15 = row 2,
// counted from 0. Positions in the left or top padding count as cell 0, and the upper limit is
// 9999, not the emulator's size.
TovikTerminalView::Cell TovikTerminalView::cellAt(quillon::Offset position) {
  const auto limit = [](double value) { return static_cast<int>(std::clamp(std::floor(value), 0.0, 9999.0)); };
  return {limit((position.dx - kPadding) / kCellWidth), limit((position.dy - kPadding) / kCellHeight)};
}

int TovikTerminalView::wheelReportCount(double delta) {
  if (delta == 0) return 0;
  // A delta of 40 gives 3, a slight 3 is raised to 1, and 120, which would be 8, is held at 5.
  return static_cast<int>(std::clamp(std::round(std::fabs(delta) / 15.0), 1.0, 5.0));
}

void TovikTerminalView::forwardWheel(TerminalEmulator& terminal, quillon::Offset position, double delta) {
  const int count = wheelReportCount(delta);
  if (count == 0) return;
  const Cell cell = cellAt(position);
  // 65 is wheel down and 64 wheel up. The report counts cells from 1, hence the + 1 below: a delta
  // of 30 at (27, 42) sends ESC[<65;3;3M twice.
  const int button = delta > 0 ? 65 : 64;
  const std::string report =
      "\x1b[<" + std::to_string(button) + ";" + std::to_string(cell.column + 1) + ";" + std::to_string(cell.row + 1) + "M";
  for (int i = 0; i < count; ++i) terminal.sendToProgram(report);
}

void TovikTerminalView::forwardPanZoom(TerminalEmulator& terminal, quillon::Offset position,
                                       const quillon::PointerPanZoomEvent& event) {
  if (event.phase != quillon::PointerPanZoomPhase::update) return;
  // The sign is turned because content follows the fingers: a pan of -30, fingers moving up, is a
  // wheel delta of 30 and so two reports down.
  forwardWheel(terminal, position, -event.panDelta.dy);
}

std::unique_ptr<quillon::State> TovikTerminalView::createState() const {
  return std::make_unique<TovikTerminalViewState>();
}

}  // namespace tovik::editor
