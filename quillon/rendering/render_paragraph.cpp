#include "quillon/rendering/render_paragraph.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/unwrapped_paragraphs.h"

namespace quillon {

namespace {
// Far more than a window shows: the rows a frame brings into view stay within it.
constexpr int kShapedUntilPaintedAtMost = 4096;
}  // namespace

RenderParagraph::RenderParagraph(TextSpan text, TextLayoutConfig config)
    : text_(std::move(text)), config_(config) {}

RenderParagraph::~RenderParagraph() { stopAwaitingPaint(); }

void RenderParagraph::detach() {
  stopAwaitingPaint();
  RenderBox::detach();
}

void RenderParagraph::stopAwaitingPaint() {
  if (paintTicket_ >= 0 && owner()) owner()->cancelAfterNextPaint(paintTicket_);
  paintTicket_ = -1;
}

void RenderParagraph::setText(const TextSpan& text) {
  if (text == text_) return;
  text_ = text;
  forgetShapedText();
  shapedWidth_ = kInfinity;
  markNeedsLayout();
}

void RenderParagraph::setConfig(const TextLayoutConfig& config) {
  if (config == config_) return;
  config_ = config;
  forgetShapedText();
  shapedWidth_ = kInfinity;
  markNeedsLayout();
}

ParagraphStyle RenderParagraph::paragraphStyle() const {
  ParagraphStyle style;
  style.textAlign = config_.textAlign;
  style.textDirection = config_.textDirection;
  style.maxLines = config_.maxLines;
  style.softWrap = config_.softWrap;
  style.ellipsis = config_.overflow == TextOverflow::ellipsis;
  style.textScaleFactor = config_.textScaleFactor;
  return style;
}

const Paragraph& RenderParagraph::ensureParagraph() const {
  if (shared_) return *shared_;
  if (paragraph_) return *paragraph_;
  const ParagraphStyle style = paragraphStyle();
  if (paragraphNeverWraps(style)) {
    shared_ = unwrappedParagraph(text_, style);
    return *shared_;
  }
  paragraph_ = std::make_unique<Paragraph>(text_, style);
  paragraph_->layout(shapedWidth_);
  return *paragraph_;
}

void RenderParagraph::layOut(Paragraph& paragraph, double width) {
  paragraph.layout(width);
  shapedWidth_ = width;
}

void RenderParagraph::forgetShapedText() {
  shared_.reset();
  paragraph_.reset();
}

void RenderParagraph::keepShapedTextUntilPainted() {
  // Text laid out keeps its shaping for the frame that paints it, so that it is shaped once; if
  // that frame does not paint it inside the clip (laid out far outside the view), it holds only
  // what it measured from then on, shaped again when it is painted.
  paintedSinceLayout_ = false;
  if (paintTicket_ >= 0 || !owner()) return;
  paintTicket_ = owner()->callAfterNextPaint(*this);
  // A layout of many texts at once (a large document) keeps only so many shaped until the frame:
  // the others let their shaping go now, so that they are never all shaped together.
  if (paintTicket_ >= kShapedUntilPaintedAtMost) {
    stopAwaitingPaint();
    forgetShapedText();
  }
}

void RenderParagraph::framePainted() {
  paintTicket_ = -1;
  if (!paintedSinceLayout_) forgetShapedText();
}

void RenderParagraph::measured(const Paragraph& p) {
  overflowed_ = p.didExceedMaxLines() || p.height() > size().height || p.longestLine() > size().width + 0.5;
  exceededMaxLines_ = p.didExceedMaxLines();
  drawnBounds_ = p.drawnBounds().expandToInclude(Rect::fromOffsetSize({}, size()));
}

const Paragraph& RenderParagraph::paragraph() const { return ensureParagraph(); }

void RenderParagraph::setSelection(std::optional<TextRange> range, Color areaColor) {
  if (range && range->start >= range->end) range.reset();
  if (range == selection_ && (!range || areaColor == areaSelectionColor_)) return;
  selection_ = range;
  areaSelectionColor_ = areaColor;
  markNeedsPaint();
}

void RenderParagraph::setSelectionColor(std::optional<Color> color) {
  if (color == selectionColor_) return;
  selectionColor_ = color;
  if (selection_) markNeedsPaint();
}

// Left-aligned text whose unwrapped lines fit the width lies at that width as it does unbounded,
// where it was first laid out. Text cut with an ellipsis is left out: at a width it shows only its
// first line.
static bool liesAsUnbounded(const TextLayoutConfig& config, const Paragraph& paragraph, double maxWidth) {
  const bool leftAligned =
      config.textAlign == TextAlign::left ||
      (config.textAlign == TextAlign::start && config.textDirection == TextDirection::ltr);
  if (!leftAligned || config.overflow == TextOverflow::ellipsis) return false;
  const double unwrapped = std::ceil(paragraph.maxIntrinsicWidth());
  return std::isfinite(unwrapped) && unwrapped <= maxWidth;
}

// Text wider unwrapped than the width it is given takes that width whole, with no need of its
// unbounded measure (a shaping of the whole text). A wrap alone does not prove it wider: the
// shaper can wrap text at the very width it measured, or break a word and add a hyphen. So the
// lines of one paragraph, joined, must pass the width by more than a pixel and a hyphen for each
// break. Only the plain case: a line limit, an ellipsis or a width of the longest line take the
// measured path.
static bool takesTheWholeWidth(const TextLayoutConfig& config, Paragraph& paragraph, double maxWidth) {
  if (!std::isfinite(maxWidth) || config.maxLines || config.overflow == TextOverflow::ellipsis ||
      config.textWidthBasis != TextWidthBasis::parent)
    return false;
  paragraph.layout(maxWidth);
  double joined = 0, hyphens = 0;
  for (const LineMetrics& line : paragraph.computeLineMetrics()) {
    joined += line.width;
    if (!line.hardBreak) {
      hyphens += line.height;
      continue;
    }
    if (joined > maxWidth + 1 + hyphens) return true;
    joined = hyphens = 0;
  }
  return false;
}

void RenderParagraph::performLayout() {
  const BoxConstraints& c = constraints();
  const bool wraps = config_.softWrap || config_.overflow == TextOverflow::ellipsis;
  if (!wraps) {
    // Laid out unbounded once, whatever the constraints.
    const Paragraph& p = ensureParagraph();
    const double width = std::clamp(std::ceil(p.maxIntrinsicWidth()), c.minWidth, c.maxWidth);
    setSize(c.constrain({std::isfinite(width) ? width : p.longestLine(), p.height()}));
    measured(p);
    keepShapedTextUntilPainted();
    return;
  }
  const double maxWidth = c.maxWidth;
  if (!paragraph_) {
    // Made for this width: its first shaping is the one laid out here.
    shapedWidth_ = maxWidth;
    ensureParagraph();
  }
  Paragraph& p = *paragraph_;
  if (takesTheWholeWidth(config_, p, maxWidth)) {
    layOut(p, maxWidth);
    setSize(c.constrain({maxWidth, p.height()}));
    measured(p);
    keepShapedTextUntilPainted();
    return;
  }
  if (liesAsUnbounded(config_, p, maxWidth)) {
    // Laid out at a width, it would be shaped again for the same lines; text that a width broke
    // nowhere already lies in them.
    if (!p.liesUnwrapped()) layOut(p, kInfinity);
    double width = std::clamp(std::ceil(p.maxIntrinsicWidth()), c.minWidth, c.maxWidth);
    if (config_.textWidthBasis == TextWidthBasis::longestLine)
      width = std::clamp(std::ceil(p.longestLine()), c.minWidth, c.maxWidth);
    setSize(c.constrain({width, p.height()}));
    measured(p);
    keepShapedTextUntilPainted();
    return;
  }
  layOut(p, maxWidth);
  // Lay out again at the width actually taken, so that alignment works within it.
  double width = std::clamp(std::ceil(p.maxIntrinsicWidth()), c.minWidth, c.maxWidth);
  // A wrapped paragraph can be as narrow as its longest line instead of the whole width given.
  if (config_.textWidthBasis == TextWidthBasis::longestLine && wraps && std::isfinite(width))
    width = std::clamp(std::ceil(p.longestLine()), c.minWidth, c.maxWidth);
  if (wraps && std::isfinite(width) && width != maxWidth) {
    const double unwrapped = p.height();
    layOut(p, width);
    // The measured width can fall a fraction short of what the shaper needs (letter spacing at
    // the end of a line), which would wrap the last word: give it the missing pixel.
    if (p.height() > unwrapped) layOut(p, std::min(maxWidth, width + 1));
    if (p.height() > unwrapped) layOut(p, maxWidth);
  }
  setSize(c.constrain({std::isfinite(width) ? width : p.longestLine(), p.height()}));
  measured(p);
  keepShapedTextUntilPainted();
}

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
  Canvas& canvas = context.canvas();
  // Text that would draw nothing inside the clip (a row scrolled far away) is not painted, and
  // lets its shaping go: a large document keeps the shaped text of what it shows only.
  if (!canvas.getLocalClipBounds().overlaps(drawnBounds_.shift(offset).inflate(1))) {
    // Cut off by a box that grows to show it, it keeps its shaping for the frames that do, even
    // when this frame paints only a part of the view.
    const std::optional<Rect> coming = canvas.getLocalComingBounds();
    if (coming && holdsShapedText() && coming->overlaps(drawnBounds_.shift(offset))) {
      paintedSinceLayout_ = true;
      return;
    }
    // Outside the area a partial paint draws again, it may still show.
    if (owner() && owner()->paintsPart()) return;
    forgetShapedText();
    paintedSinceLayout_ = false;
    return;
  }
  // Recorded in a picture's margin, beyond what shows, text that let its shaping go marks where
  // it inks rather than being shaped again: a move that shows it paints it anew.
  if (!holdsShapedText() && !canvas.getLocalShownBounds().overlaps(drawnBounds_.shift(offset).inflate(2))) {
    canvas.drawRect(drawnBounds_.shift(offset), Paint::fill(Color(0x01000000)));
    return;
  }
  paintedSinceLayout_ = true;
  const bool clip = overflowed_ && config_.overflow != TextOverflow::visible;
  if (clip) {
    canvas.save();
    canvas.clipRect(paintBounds().shift(offset));
  }
  const Paragraph& p = ensureParagraph();
  if (selection_) {
    const Paint highlight = Paint::fill(selectionColor_.value_or(areaSelectionColor_));
    for (const TextBox& box : p.getBoxesForRange(selection_->start, selection_->end))
      canvas.drawRect(box.rect.shift(offset), highlight);
  }
  p.paint(canvas, offset);
  if (clip) canvas.restore();
}

double RenderParagraph::computeMinIntrinsicWidth(double) const { return std::ceil(ensureParagraph().minIntrinsicWidth()); }
double RenderParagraph::computeMaxIntrinsicWidth(double) const { return std::ceil(ensureParagraph().maxIntrinsicWidth()); }

double RenderParagraph::computeMinIntrinsicHeight(double width) const { return computeMaxIntrinsicHeight(width); }

double RenderParagraph::computeMaxIntrinsicHeight(double width) const {
  const ParagraphStyle style = paragraphStyle();
  if (paragraphNeverWraps(style)) return ensureParagraph().height();
  // A separate paragraph, so that measuring does not disturb the laid-out one.
  Paragraph probe(text_, style);
  probe.layout(width);
  return probe.height();
}

std::optional<double> RenderParagraph::computeDistanceToActualBaseline(TextBaseline baseline) const {
  const Paragraph& p = ensureParagraph();
  return baseline == TextBaseline::alphabetic ? p.alphabeticBaseline() : p.ideographicBaseline();
}

}  // namespace quillon
