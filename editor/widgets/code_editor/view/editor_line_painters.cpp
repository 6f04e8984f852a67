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

quillon::Path wavyUnderlinePath(double x1, double x2, double y0) {
  quillon::Path path;
  path.moveTo(x1, y0);
  bool up = true;
  for (double x = x1; x < x2;) {
    x = std::min(x + 2, x2);
    path.lineTo(x, up ? y0 - 1.5 : y0 + 1.5);
    up = !up;
  }
  return path;
}

void CaretPainter::paint(quillon::Canvas& canvas, quillon::Size size) {
  if (blink_ && !blink_->shown()) return;
  canvas.drawRect(quillon::Rect::fromLTWH(0, 0, size.width, size.height), quillon::Paint::fill(quillon::Color(color_)));
}

bool CaretPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const CaretPainter*>(&old);
  return !previous || previous->color_ != color_ || previous->blink_ != blink_;
}

quillon::Listenable* CaretPainter::repaint() const { return const_cast<CaretBlinkTimer*>(blink_); }

void SelectionPainter::paint(quillon::Canvas& canvas, quillon::Size) {
  const LineColumns columns = lineColumnsOf(line_, lineLength_, selection_.first(), selection_.last());
  if (columns.start >= columns.end) return;
  const double x1 = measurer_.xFromColSpans(runs_, columns.start, lineLength_);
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
  const LineColumns columns =
      lineColumnsOf(line_, lineLength_, position(diagnostic_.range.start), position(diagnostic_.range.end));
  if (columns.start >= columns.end) return;
  const double x1 = measurer_.xFromColSpans(runs_, columns.start, lineLength_);
  const double x2 = measurer_.xFromColSpans(runs_, std::clamp(columns.end, 0, lineLength_), lineLength_);
  if (x1 >= x2) return;
  quillon::Paint stroke;
  stroke.color = quillon::Color(diagnostic_.severity == analysis::DiagnosticSeverity::error ? errorColor_ : warningColor_);
  stroke.style = quillon::PaintingStyle::stroke;
  stroke.strokeWidth = 1;
  canvas.drawPath(wavyUnderlinePath(x1, x2, measurer_.lineHeight() + 1), stroke);
}

bool WavyUnderlinePainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const WavyUnderlinePainter*>(&old);
  return !previous || previous->line_ != line_ || previous->lineLength_ != lineLength_ ||
         previous->diagnostic_.range != diagnostic_.range || previous->diagnostic_.severity != diagnostic_.severity ||
         previous->errorColor_ != errorColor_ || previous->warningColor_ != warningColor_ || previous->runs_ != runs_;
}

}  // namespace tovik::editor
