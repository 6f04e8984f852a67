#pragma once

#include <memory>

#include "project/design/tovik_colors.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
struct PointerPanZoomEvent;
}

namespace tovik::editor {

class TerminalEmulator;

// The coding agent's terminal in the studio's colours. The chat panel shows it in place of its
// message list while it is switched to the terminal; the session owns the `TerminalEmulator` and
// joins its output callback to the program's pseudo-terminal. Mouse wheels (and trackpad pans,
// through `forwardPanZoom`) become wheel reports so that full-screen programs scroll.
class TovikTerminalView : public quillon::StatefulView {
 public:
  static constexpr double kPadding = 12;
  // The pointer is mapped onto cells of this size, whatever the font's real metrics.
  static constexpr double kCellWidth = 7.5;
  static constexpr double kCellHeight = 15;
  static constexpr double kFontSize = 12.5;
  // The fixed cells are this family's advance at kFontSize.
  static constexpr const char* kFontFamily = "DejaVu Sans Mono";
  static constexpr double kLineHeight = 1.2;

  struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
  };

  explicit TovikTerminalView(std::shared_ptr<TerminalEmulator> terminal, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), terminal(std::move(terminal)) {}

  std::shared_ptr<TerminalEmulator> terminal;
  project::TovikColors colors = project::TovikColors::dark;
  // Takes the keyboard when it is shown, for a terminal opened to be typed in.
  bool autofocus = false;

  // The cell under a position in the view.
  [[nodiscard]] static Cell cellAt(quillon::Offset position);
  // round(|delta| / 15) reports, at least 1 and at most 5; none for 0.
  [[nodiscard]] static int wheelReportCount(double delta);
  // Sends the SGR wheel reports for a vertical scroll of `delta` at `position` (down when positive).
  static void forwardWheel(TerminalEmulator& terminal, quillon::Offset position, double delta);
  // A trackpad pan over the view scrolls against its vertical movement. `position` is in the view.
  static void forwardPanZoom(TerminalEmulator& terminal, quillon::Offset position,
                             const quillon::PointerPanZoomEvent& event);

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikTerminalView"; }
};

}  // namespace tovik::editor
