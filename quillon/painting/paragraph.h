#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/text_style.h"

namespace quillon {

class Canvas;

// What a laid-out paragraph's width follows: the width it was given, or its longest line.
enum class TextWidthBasis { parent, longestLine };

struct ParagraphStyle {
  TextAlign textAlign = TextAlign::start;
  TextDirection textDirection = TextDirection::ltr;
  std::optional<int> maxLines;
  bool ellipsis = false;  // end the last shown line with "…" when text is cut
  bool softWrap = true;
  double textScaleFactor = 1;
  TextStyle defaultStyle;  // under the root span's style
  bool operator==(const ParagraphStyle&) const = default;
};

struct LineMetrics {
  bool hardBreak = false;
  double ascent = 0;
  double descent = 0;
  double height = 0;
  double width = 0;
  double left = 0;
  double baseline = 0;  // from the top of the paragraph
  int lineNumber = 0;
  bool operator==(const LineMetrics&) const = default;
};

struct TextBox {
  Rect rect;
  TextDirection direction = TextDirection::ltr;
  bool operator==(const TextBox&) const = default;
};

enum class TextAffinity { upstream, downstream };

// Offsets count UTF-16 code units of the paragraph's plain text.
struct TextPosition {
  int offset = 0;
  TextAffinity affinity = TextAffinity::downstream;
  bool operator==(const TextPosition&) const = default;
};

struct TextRange {
  int start = 0;
  int end = 0;
  bool operator==(const TextRange&) const = default;
};

// Styled text laid out into lines with Pango.
class Paragraph {
 public:
  Paragraph(const TextSpan& text, const ParagraphStyle& style);
  ~Paragraph();
  Paragraph(Paragraph&&) noexcept;
  Paragraph& operator=(Paragraph&&) noexcept;

  void layout(double width);

  double width() const;
  double height() const;
  double longestLine() const;
  double minIntrinsicWidth() const;
  double maxIntrinsicWidth() const;
  double alphabeticBaseline() const;
  double ideographicBaseline() const;
  bool didExceedMaxLines() const;
  int lineCount() const;
  // Whether a line the width ended falls inside a word (where the text offers no line break).
  bool breaksInsideWord() const;
  // Whether the lines it was last laid out in are those it has unbounded: the width ended none of
  // them and nothing was cut.
  bool liesUnwrapped() const;
  std::vector<LineMetrics> computeLineMetrics() const;
  // How many times the text was laid out in lines, each a whole shaping of it: by its layouts and
  // by the probes its measures lay out.
  int layoutsMade() const;

  // Top of the caret before the code unit at `offset`, and its height.
  Offset getOffsetForCaret(int offset) const;
  double getCaretHeight(int offset) const;
  std::vector<TextBox> getBoxesForRange(int start, int end) const;
  TextPosition getPositionForOffset(Offset position) const;
  TextRange getWordBoundary(int offset) const;
  const std::string& plainText() const;
  // Where painting it at the origin can draw: its glyphs' ink (a stroke's outline included) and
  // its lines' boxes.
  Rect drawnBounds() const;

  void paint(Canvas& canvas, Offset offset) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillon
