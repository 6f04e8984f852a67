#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

struct TextLayoutConfig {
  TextAlign textAlign = TextAlign::start;
  TextDirection textDirection = TextDirection::ltr;
  bool softWrap = true;
  TextOverflow overflow = TextOverflow::clip;
  std::optional<int> maxLines;
  double textScaleFactor = 1;
  TextWidthBasis textWidthBasis = TextWidthBasis::parent;
  bool operator==(const TextLayoutConfig&) const = default;
};

// A paragraph of styled text sized to its lines within its constraints.
class RenderParagraph : public RenderBox {
 public:
  explicit RenderParagraph(TextSpan text, TextLayoutConfig config = {});
  ~RenderParagraph() override;
  void detach() override;
  void setText(const TextSpan& text);
  void setConfig(const TextLayoutConfig& config);
  const TextSpan& text() const { return text_; }
  const TextLayoutConfig& config() const { return config_; }
  const Paragraph& paragraph() const;
  // Whether the text laid out last ran past its line limit or was cut with an ellipsis.
  bool didExceedMaxLines() const { return exceededMaxLines_; }
  // Whether the shaped text is held now. Text painted outside the canvas's clip, or laid out and
  // then not painted inside it by the next frame, lets its shaping go, keeping only what it
  // measured; it is shaped again, the same, when next asked for.
  bool holdsShapedText() const { return shared_ || paragraph_; }
  // The part of the text an enclosing selection area selected, painted behind the text in the
  // paragraph's own selection colour, else in `areaColor`.
  void setSelection(std::optional<TextRange> range, Color areaColor);
  const std::optional<TextRange>& selection() const { return selection_; }
  void setSelectionColor(std::optional<Color> color);
  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return true; }
  std::string debugName() const override { return "RenderParagraph"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const override;

 private:
  ParagraphStyle paragraphStyle() const;
  const Paragraph& ensureParagraph() const;
  // Lays the own paragraph out at `width`, remembered so that a paragraph shaped again lies the same.
  void layOut(Paragraph& paragraph, double width);
  void forgetShapedText();
  void measured(const Paragraph& paragraph);
  void keepShapedTextUntilPainted();
  void framePainted() override;
  void stopAwaitingPaint();
  TextSpan text_;
  TextLayoutConfig config_;
  // Text that never wraps shares its paragraph with every other layout and measure of it;
  // wrapping text is laid out at each width in a paragraph of its own.
  mutable std::shared_ptr<const Paragraph> shared_;
  mutable std::unique_ptr<Paragraph> paragraph_;
  // The width the own paragraph was last laid out at.
  double shapedWidth_ = kInfinity;
  // Where the laid-out text can draw, from the box's origin.
  Rect drawnBounds_;
  bool exceededMaxLines_ = false;
  // Painted inside the clip since it was last laid out.
  bool paintedSinceLayout_ = false;
  // Its place among those the pipeline tells when the next frame is painted, while it waits.
  int paintTicket_ = -1;
  bool overflowed_ = false;
  std::optional<TextRange> selection_;
  std::optional<Color> selectionColor_;
  Color areaSelectionColor_;
};

}  // namespace quillon
