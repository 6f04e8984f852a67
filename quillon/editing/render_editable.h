#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "quillon/editing/text_selection.h"
#include "quillon/foundation/color.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// How an editable text is laid out and drawn.
struct EditableConfig {
  TextAlign textAlign = TextAlign::start;
  TextDirection textDirection = TextDirection::ltr;
  double textScaleFactor = 1;
  // One line keeps the text on a line that scrolls sideways; none grows with the text; more
  // than one wraps and shows that many lines (fewer, down to `minLines`, when it is set).
  std::optional<int> maxLines = 1;
  std::optional<int> minLines;
  Color cursorColor = Color(0xFF1E88E5);
  double cursorWidth = 2;
  std::optional<double> cursorHeight;
  // Absent: a square-cornered caret.
  std::optional<Radius> cursorRadius;
  Color selectionColor = Color(0x661E88E5);
  bool operator==(const EditableConfig&) const = default;
};

// A box showing editable text: the text, the selection behind it and the caret, scrolled so
// that the caret stays in view. Offsets count UTF-16 units of the shown text.
class RenderEditable : public RenderBox {
 public:
  explicit RenderEditable(TextSpan text = {}, EditableConfig config = {});

  void setText(const TextSpan& text);
  const TextSpan& text() const { return text_; }
  void setConfig(const EditableConfig& config);
  const EditableConfig& config() const { return config_; }
  void setSelection(const TextSelection& selection);
  const TextSelection& selection() const { return selection_; }
  // The selection and the caret show only while the text has the focus.
  void setHasFocus(bool hasFocus);
  void setShowCursor(bool showCursor);

  // The height of one line of text in the root style.
  double preferredLineHeight() const;
  // Where the caret for `position` is drawn, in this box's coordinates.
  Rect getLocalRectForCaret(TextPosition position) const;
  // The boxes that show a selection, in this box's coordinates.
  std::vector<TextBox> getBoxesForSelection(const TextSelection& selection) const;
  // The text position under a point of this box.
  TextPosition getPositionForPoint(Offset localPoint) const;
  // The offset one line above or below the caret at `offset`, keeping its horizontal place;
  // the start (above the first line) or the end (below the last line) of the text.
  int offsetAbove(int offset) const;
  int offsetBelow(int offset) const;
  // The start and end of the line the caret at `offset` is on.
  TextRange lineBoundary(int offset) const;
  // How far the text is scrolled inside the box.
  Offset scrollOffset() const { return scroll_; }
  const Paragraph& paragraph() const { return ensureParagraph(); }

  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return true; }
  std::string debugName() const override { return "RenderEditable"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const override;

 private:
  bool singleLine() const { return config_.maxLines == 1; }
  ParagraphStyle paragraphStyle() const;
  Paragraph& ensureParagraph() const;
  double preferredHeight(double contentHeight) const;
  // The caret in the paragraph's own coordinates.
  Rect caretInText(int offset) const;
  void revealCaret();

  TextSpan text_;
  EditableConfig config_;
  TextSelection selection_;
  bool hasFocus_ = false;
  bool showCursor_ = true;
  Offset scroll_;
  mutable std::unique_ptr<Paragraph> paragraph_;
  mutable std::optional<double> lineHeight_;
};

}  // namespace quillon
