/*
 * Lays out editable text, scrolls it so the caret stays in view, and paints it with its selection
 * and caret. setText and setConfig drop the cached paragraph, and ensureParagraph rebuilds it on
 * the next use. Layout fits that shared paragraph to the box, then settles the scroll offset.
 * Moves by line work in paragraph coordinates; the scroll offset comes in only where a point or a
 * result is in the box's coordinates.
 */
#include "quillon/editing/render_editable.h"

#include <algorithm>
#include <cmath>

#include "base/text/utf8.h"
#include "quillon/painting/canvas.h"

namespace quillon {

RenderEditable::RenderEditable(TextSpan text, EditableConfig config)
    : text_(std::move(text)), config_(config) {}

void RenderEditable::setText(const TextSpan& text) {
  if (text == text_) return;
  // The line height depends on the root style and not on the text, so typing keeps it. The test
  // must come before text_ is overwritten.
  if (!(text.style == text_.style)) lineHeight_.reset();
  text_ = text;
  paragraph_.reset();
  markNeedsLayout();
}

void RenderEditable::setConfig(const EditableConfig& config) {
  if (config == config_) return;
  config_ = config;
  paragraph_.reset();
  lineHeight_.reset();
  markNeedsLayout();
}

void RenderEditable::setSelection(const TextSelection& selection) {
  if (selection == selection_) return;
  selection_ = selection;
  // Layout keeps the caret in view.
  markNeedsLayout();
}

void RenderEditable::setHasFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  markNeedsPaint();
}

void RenderEditable::setShowCursor(bool showCursor) {
  if (showCursor == showCursor_) return;
  showCursor_ = showCursor;
  markNeedsPaint();
}

// The line limit only turns wrapping on or off here: the paragraph lays out all its lines, and the
// box caps its own height and scrolls the rest.
ParagraphStyle RenderEditable::paragraphStyle() const {
  ParagraphStyle style;
  style.textAlign = config_.textAlign;
  style.textDirection = config_.textDirection;
  style.softWrap = !singleLine();
  style.textScaleFactor = config_.textScaleFactor;
  return style;
}

Paragraph& RenderEditable::ensureParagraph() const {
  if (!paragraph_) {
    paragraph_ = std::make_unique<Paragraph>(text_, paragraphStyle());
    // Laid out at once, so that intrinsic sizes and caret queries can be answered before
    // performLayout gives the real width.
    paragraph_->layout(kInfinity);
  }
  return *paragraph_;
}

double RenderEditable::preferredLineHeight() const {
  if (!lineHeight_) {
    // A space, as a line with no glyphs is measured apart from the font's lines.
    TextSpan probeText;
    probeText.text = " ";
    probeText.style = text_.style;
    Paragraph probe(probeText, paragraphStyle());
    probe.layout(kInfinity);
    lineHeight_ = probe.height();
  }
  return *lineHeight_;
}

// With 20-high lines, minLines 2 and maxLines 5, content of 30 gives 40, 70 stays 70 and 130 gives
// 100. With maxLines 5 alone the result is 100 whatever the content.
double RenderEditable::preferredHeight(double contentHeight) const {
  const double line = preferredLineHeight();
  const double minHeight = config_.minLines ? *config_.minLines * line : line;
  if (!config_.maxLines) return std::max(contentHeight, minHeight);
  const double maxHeight = *config_.maxLines * line;
  if (!config_.minLines || singleLine()) return maxHeight;
  // The inner min keeps the bounds in order when minLines exceeds maxLines, as std::clamp is
  // undefined for a low bound above the high one.
  return std::clamp(contentHeight, std::min(minHeight, maxHeight), maxHeight);
}

void RenderEditable::performLayout() {
  Paragraph& p = ensureParagraph();
  const BoxConstraints& c = constraints();
  const double caretRoom = config_.cursorWidth;
  if (singleLine()) {
    p.layout(kInfinity);
    // Text that fits is laid out at the box's width so that its alignment applies.
    const double natural = std::ceil(p.maxIntrinsicWidth());
    // The caret's width is kept free so that a caret after the last character fits: text 100 wide
    // with a 2-wide caret needs 102. Wider text keeps its unbounded layout and scrolls.
    if (std::isfinite(c.maxWidth) && natural + caretRoom <= c.maxWidth)
      p.layout(std::max(0.0, c.maxWidth - caretRoom));
  } else {
    p.layout(std::isfinite(c.maxWidth) ? std::max(0.0, c.maxWidth - caretRoom) : kInfinity);
  }
  const double contentWidth = std::ceil(p.maxIntrinsicWidth()) + caretRoom;
  const double width = std::isfinite(c.maxWidth) ? c.maxWidth : contentWidth;
  setSize(c.constrain({width, preferredHeight(p.height())}));
  // Must come last, as it reads the size and the paragraph layout set above.
  revealCaret();
}

// Scrolls by the least that shows the caret: in a viewport 100 wide at scroll 0, a caret at
// 150..152 gives scroll 52, and moving it back to 30 then gives 30.
void RenderEditable::revealCaret() {
  const Paragraph& p = ensureParagraph();
  const bool horizontal = singleLine();
  const double content = horizontal ? std::ceil(p.longestLine()) + config_.cursorWidth : p.height();
  const double viewport = horizontal ? size().width : size().height;
  const double maxScroll = std::max(0.0, content - viewport);
  double scroll = horizontal ? scroll_.dx : scroll_.dy;
  if (selection_.isValid()) {
    const Rect caret = caretInText(selection_.extentOffset);
    const double lead = horizontal ? caret.left : caret.top, trail = horizontal ? caret.right : caret.bottom;
    if (lead < scroll) scroll = lead;
    if (trail > scroll + viewport) scroll = trail - viewport;
  }
  // Also pulls the text back after it has become shorter or the box larger, so that no empty space
  // is left past its end.
  scroll = std::clamp(scroll, 0.0, maxScroll);
  scroll_ = horizontal ? Offset{scroll, 0} : Offset{0, scroll};
}

Rect RenderEditable::caretInText(int offset) const {
  const Paragraph& p = ensureParagraph();
  offset = std::clamp(offset, 0, int(base::utf16Length(p.plainText())));
  const Offset top = p.getOffsetForCaret(offset);
  const double lineHeight = p.getCaretHeight(offset);
  const double height = config_.cursorHeight.value_or(lineHeight > 0 ? lineHeight : preferredLineHeight());
  // A caret shorter than the line sits in its middle.
  const double y = top.dy + std::max(0.0, (lineHeight - height) / 2);
  return Rect::fromLTWH(top.dx, y, config_.cursorWidth, height);
}

Rect RenderEditable::getLocalRectForCaret(TextPosition position) const {
  return caretInText(position.offset).shift(Offset{-scroll_.dx, -scroll_.dy});
}

std::vector<TextBox> RenderEditable::getBoxesForSelection(const TextSelection& selection) const {
  std::vector<TextBox> boxes;
  if (!selection.isValid() || selection.isCollapsed()) return boxes;
  for (TextBox box : ensureParagraph().getBoxesForRange(selection.start(), selection.end())) {
    box.rect = box.rect.shift(Offset{-scroll_.dx, -scroll_.dy});
    boxes.push_back(box);
  }
  return boxes;
}

TextPosition RenderEditable::getPositionForPoint(Offset localPoint) const {
  return ensureParagraph().getPositionForOffset(localPoint + scroll_);
}

int RenderEditable::offsetAbove(int offset) const {
  const Rect caret = caretInText(offset);
  // Half a line above the caret is the middle of the previous line: with 20-high lines a caret top
  // of 40 probes y 30, while the first line gives -10 and so offset 0.
  if (caret.top - preferredLineHeight() / 2 < 0) return 0;
  return ensureParagraph().getPositionForOffset({caret.left, caret.top - preferredLineHeight() / 2}).offset;
}

int RenderEditable::offsetBelow(int offset) const {
  const Paragraph& p = ensureParagraph();
  const Rect caret = caretInText(offset);
  // With 20-high lines a caret top of 20 probes y 50, the middle of the third line. A probe at or
  // past the paragraph's height gives the end of the text.
  const double y = caret.top + p.getCaretHeight(offset) + preferredLineHeight() / 2;
  if (y >= p.height()) return int(base::utf16Length(p.plainText()));
  return p.getPositionForOffset({caret.left, y}).offset;
}

TextRange RenderEditable::lineBoundary(int offset) const {
  const Paragraph& p = ensureParagraph();
  const Rect caret = caretInText(offset);
  const double y = (caret.top + caret.bottom) / 2;
  // Points well beside the text, kept small enough for the layout's fixed-point coordinates.
  const double beside = p.longestLine() + 1000;
  return {p.getPositionForOffset({-beside, y}).offset, p.getPositionForOffset({beside, y}).offset};
}

void RenderEditable::paint(PaintingContext& context, Offset offset) {
  const Paragraph& p = ensureParagraph();
  const Offset textOffset{offset.dx - scroll_.dx, offset.dy - scroll_.dy};
  context.pushClipRect(paintBounds().shift(offset), [&] {
    Canvas& canvas = context.canvas();
    // Drawn before the text so that it lies behind the glyphs. The boxes already include the
    // scroll, so only the paint offset is added.
    if (hasFocus_)
      for (const TextBox& box : getBoxesForSelection(selection_))
        canvas.drawRect(box.rect.shift(offset), Paint::fill(config_.selectionColor));
    p.paint(canvas, textOffset);
    if (hasFocus_ && showCursor_ && selection_.isValid() && selection_.isCollapsed()) {
      const Rect caret = getLocalRectForCaret(selection_.extent()).shift(offset);
      if (config_.cursorRadius)
        canvas.drawRRect(RRect::fromRectAndRadius(caret, *config_.cursorRadius), Paint::fill(config_.cursorColor));
      else
        canvas.drawRect(caret, Paint::fill(config_.cursorColor));
    }
  });
}

double RenderEditable::computeMinIntrinsicWidth(double) const {
  return std::ceil(ensureParagraph().minIntrinsicWidth()) + config_.cursorWidth;
}

double RenderEditable::computeMaxIntrinsicWidth(double) const {
  return std::ceil(ensureParagraph().maxIntrinsicWidth()) + config_.cursorWidth;
}

double RenderEditable::computeMinIntrinsicHeight(double width) const {
  return computeMaxIntrinsicHeight(width);
}

double RenderEditable::computeMaxIntrinsicHeight(double width) const {
  // For a single line preferredHeight returns one line height whatever it is given, so no probe is
  // laid out.
  if (singleLine()) return preferredHeight(preferredLineHeight());
  // A separate paragraph, so that measuring does not disturb the laid-out one.
  Paragraph probe(text_, paragraphStyle());
  probe.layout(std::isfinite(width) ? std::max(0.0, width - config_.cursorWidth) : kInfinity);
  return preferredHeight(probe.height());
}

std::optional<double> RenderEditable::computeDistanceToActualBaseline(TextBaseline baseline) const {
  const Paragraph& p = ensureParagraph();
  return (baseline == TextBaseline::alphabetic ? p.alphabeticBaseline() : p.ideographicBaseline()) -
         scroll_.dy;
}

}  // namespace quillon
