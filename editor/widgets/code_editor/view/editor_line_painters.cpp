/*
 * Paints the caret, the selection and the wavy underlines of a single line. Selections and
 * findings take the same path: their document range is cut to the columns on this line, an empty
 * cut is skipped, and the measurer turns the columns into x positions on the drawn runs. A repaint
 * is asked for when the old painter is of another type or a compared field differs.
 */
#include "editor/widgets/code_editor/view/editor_line_painters.h"

#include <algorithm>

#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"

namespace tovik::editor {

LineColumns lineColumnsOf(int line, int length, DocPosition first, DocPosition last) {
  if (first.line == line && last.line == line) return {first.column, last.column};
  if (first.line != line) return {0, last.line == line ? last.column : length};
  return {first.column, length};
}

void CaretPainter::paint(quillon::Canvas& canvas, quillon::Size size) {
  // Without a timer the caret is painted steadily.
  if (blink_ && !blink_->shown()) return;
  canvas.drawRect(quillon::Rect::fromLTWH(0, 0, size.width, size.height), quillon::Paint::fill(quillon::Color(color_)));
}

bool CaretPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const CaretPainter*>(&old);
  return !previous || previous->color_ != color_ || previous->blink_ != blink_;
}

// Handing out the timer lets a blink repaint the caret without building the row again. The cast is
// needed because the painter holds the timer as const.
quillon::Listenable* CaretPainter::repaint() const { return const_cast<CaretBlinkTimer*>(blink_); }

void SelectionPainter::paint(quillon::Canvas& canvas, quillon::Size) {
  const LineColumns columns = lineColumnsOf(line_, lineLength_, selection_.first(), selection_.last());
  // An empty line inside a selection gives [0, 0) and draws nothing.
  if (columns.start >= columns.end) return;
  const double x1 = measurer_.xFromColSpans(runs_, columns.start, lineLength_);
  // On the range's last line the end column arrives uncut, so 12 on a line of 10 is drawn to 10.
  const double x2 = measurer_.xFromColSpans(runs_, std::clamp(columns.end, 0, lineLength_), lineLength_);
  canvas.drawRect(quillon::Rect::fromLTRB(x1, 0, x2, measurer_.lineHeight()),
                  quillon::Paint::fill(quillon::Color(color_)));
}

bool SelectionPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const SelectionPainter*>(&old);
  return !previous || previous->line_ != line_ || previous->selection_ != selection_ ||
         previous->lineLength_ != lineLength_ || previous->color_ != color_ || previous->runs_ != runs_;
}

void WavyUnderlinePainter::paint(quillon::Canvas& canvas, quillon::Size) {
  const auto position = [](const analysis::SourceLocation& location) {
    return DocPosition{int(location.line), int(location.column)};
  };
  const double y0 = measurer_.lineHeight() + 1;
  const auto underline = [&](bool errors) {
    for (const analysis::Diagnostic& diagnostic : diagnostics_) {
      // Findings that aren't errors all fall into the first pass and take the warning colour.
      if ((diagnostic.severity == analysis::DiagnosticSeverity::error) != errors) continue;
      const LineColumns columns =
          lineColumnsOf(line_, lineLength_, position(diagnostic.range.start), position(diagnostic.range.end));
      if (columns.start >= columns.end) continue;
      const double x1 = measurer_.xFromColSpans(runs_, columns.start, lineLength_);
      const double x2 = measurer_.xFromColSpans(runs_, std::clamp(columns.end, 0, lineLength_), lineLength_);
      if (x1 < x2) tiles_.stroke(canvas, x1, x2, y0, quillon::Color(errors ? errorColor_ : warningColor_));
    }
  };
  // Errors are stroked second, so they lie on top where the two overlap.
  underline(false);
  underline(true);
}

bool WavyUnderlinePainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const WavyUnderlinePainter*>(&old);
  // The sizes are compared before the loop, which reads both lists at the same index.
  if (!previous || previous->line_ != line_ || previous->lineLength_ != lineLength_ ||
      previous->errorColor_ != errorColor_ || previous->warningColor_ != warningColor_ || previous->runs_ != runs_ ||
      &previous->tiles_ != &tiles_ ||
      previous->diagnostics_.size() != diagnostics_.size())
    return true;
  for (std::size_t i = 0; i < diagnostics_.size(); ++i) {
    if (previous->diagnostics_[i].range != diagnostics_[i].range ||
        previous->diagnostics_[i].severity != diagnostics_[i].severity)
      return true;
  }
  return false;
}

}  // namespace tovik::editor
