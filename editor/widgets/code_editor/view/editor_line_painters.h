#pragma once

#include <cstdint>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/styled_run.h"
#include "quillon/painting/zigzag_tiles.h"
#include "quillon/rendering/render_custom_paint.h"

namespace tovik::editor {

class CaretBlinkTimer;
class EditorMeasurer;

// The part [start, end) of a span from `first` to `last` that lies on `line` of length `length`;
// start >= end when nothing of it does.
struct LineColumns {
  int start = 0;
  int end = 0;
};
LineColumns lineColumnsOf(int line, int length, DocPosition first, DocPosition last);

// The caret: its whole box in the colour while the blink shows it, nothing otherwise.
class CaretPainter : public quillon::CustomPainter {
 public:
  CaretPainter(const CaretBlinkTimer* blink, std::uint32_t color) : blink_(blink), color_(color) {}
  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;
  quillon::Listenable* repaint() const override;
  // A blink draws again only the caret's box.
  bool paintsInsideSize() const override { return true; }

 private:
  const CaretBlinkTimer* blink_;
  std::uint32_t color_;
};

// One selection's band on one line, never past the line's end.
class SelectionPainter : public quillon::CustomPainter {
 public:
  SelectionPainter(int line, DocSelection selection, int lineLength, EditorMeasurer& measurer, StyledRuns runs,
                   std::uint32_t color)
      : line_(line), selection_(selection), lineLength_(lineLength), measurer_(measurer), runs_(std::move(runs)), color_(color) {}
  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;

 private:
  int line_;
  DocSelection selection_;
  int lineLength_;
  EditorMeasurer& measurer_;
  StyledRuns runs_;
  std::uint32_t color_;
};

// The wavy underlines of a line's diagnostics (zigzags from `tiles`): the error colour for errors,
// drawn over the warning colour for every other severity.
class WavyUnderlinePainter : public quillon::CustomPainter {
 public:
  WavyUnderlinePainter(int line, std::vector<analysis::Diagnostic> diagnostics, int lineLength, EditorMeasurer& measurer,
                       StyledRuns runs, std::uint32_t errorColor, std::uint32_t warningColor, quillon::ZigzagTiles& tiles)
      : line_(line), diagnostics_(std::move(diagnostics)), lineLength_(lineLength), measurer_(measurer),
        runs_(std::move(runs)), errorColor_(errorColor), warningColor_(warningColor), tiles_(tiles) {}
  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;

 private:
  int line_;
  std::vector<analysis::Diagnostic> diagnostics_;
  int lineLength_;
  EditorMeasurer& measurer_;
  StyledRuns runs_;
  std::uint32_t errorColor_;
  std::uint32_t warningColor_;
  quillon::ZigzagTiles& tiles_;
};

}  // namespace tovik::editor
