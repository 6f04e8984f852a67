/*
 * Shows text that can be selected, in one of two ways chosen at each build. On its own it becomes
 * a read-only editable text, driven by the controller and focus node its state holds. Inside a
 * selection area it becomes a plain text, and the area does the selecting; a wrapper then keeps
 * the caret's room free so the layout matches the editable one. Either result can be wrapped in a
 * media query that overrides the text scale.
 */
#include "quillon/text/selectable_text.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/rendering/render_box.h"
#include "quillon/text/selection_area.h"
#include "quillon/theme/theme.h"
#include "quillon/views/media_query.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/text_views.h"

namespace quillon {

namespace {

// As wide as the width it is given when that is bounded, with room for a caret at the end: laid
// out as the editable text it stands in for inside a selection area.
class RenderEditableWidth : public RenderProxyBox {
 public:
  explicit RenderEditableWidth(double caretRoom) : caretRoom_(caretRoom) {}
  void setCaretRoom(double caretRoom) {
    // An unchanged value returns early, so a rebuild alone does not cause a new layout.
    if (caretRoom == caretRoom_) return;
    caretRoom_ = caretRoom;
    markNeedsLayout();
  }
  std::string debugName() const override { return "RenderEditableWidth"; }

 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    RenderBox* text = child();
    if (!text) return setSize(c.smallest());
    const bool bounded = std::isfinite(c.maxWidth);
    BoxConstraints inner = c;
    inner.minWidth = 0;
    // With a maximum of 200 and 2 of caret room, the text may use 198 while this box takes the
    // full 200. Unbounded, a text 50 wide makes the box 52. The floor of 0 covers a maximum
    // smaller than the room.
    inner.maxWidth = bounded ? std::max(0.0, c.maxWidth - caretRoom_) : kInfinity;
    text->layout(inner, ParentUsesSize::yes);
    setSize(c.constrain({bounded ? c.maxWidth : text->size().width + caretRoom_, text->size().height}));
  }
  double computeMinIntrinsicWidth(double height) const override {
    // The intrinsic widths include the caret room as well, so a parent that sizes by them leaves
    // the text the width it asked for.
    return RenderProxyBox::computeMinIntrinsicWidth(height) + caretRoom_;
  }
  double computeMaxIntrinsicWidth(double height) const override {
    return RenderProxyBox::computeMaxIntrinsicWidth(height) + caretRoom_;
  }

 private:
  double caretRoom_;
};

class EditableWidth : public SingleChildRenderObjectView {
 public:
  EditableWidth(double caretRoom, ViewRef child)
      : SingleChildRenderObjectView(std::move(child)), caretRoom(caretRoom) {}
  double caretRoom;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderEditableWidth>(caretRoom);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    static_cast<RenderEditableWidth&>(r).setCaretRoom(caretRoom);
  }
};

class SelectableTextState : public StateOf<SelectableText> {
 public:
  void initState() override { controller_.setText(view().data); }

  void didUpdateView(const View& oldView) override {
    // The controller is written only when the text differs, so a rebuild that changes just the
    // style leaves it alone.
    if (static_cast<const SelectableText&>(oldView).data != view().data) controller_.setText(view().data);
  }

  ViewRef build(BuildContext& context) override {
    const SelectableText& v = view();
    // Checked before the editable is made, since within an area this text must not keep a
    // selection of its own.
    if (SelectionArea::encloses(context)) return scaled(context, partOfArea(v));
    const ThemeData& theme = Theme::of(context);
    auto editable = std::make_shared<EditableText>(controller_, focusNode_, v.style);
    editable->readOnly = true;
    editable->showCursor = v.showCursor;
    EditableConfig& config = editable->config;
    config.maxLines = v.maxLines;
    config.textAlign = v.textAlign.value_or(TextAlign::start);
    config.cursorWidth = v.cursorWidth;
    config.cursorRadius = v.cursorRadius;
    const Color primary = theme.colorScheme.primary();
    config.cursorColor = v.cursorColor.value_or(primary);
    // The selection takes the theme's primary colour even when the view sets its own cursor
    // colour.
    config.selectionColor = primary.withOpacity(0.4);
    return scaled(context, std::move(editable));
  }

 private:
  ViewRef scaled(BuildContext& context, ViewRef shown) const {
    if (!view().textScaleFactor) return shown;
    // Changes a copy of the surrounding data, so the new scale reaches only `shown` and the other
    // media values pass through.
    MediaQueryData media = MediaQuery::of(context);
    media.textScaleFactor = *view().textScaleFactor;
    return makeView<MediaQuery>(media, std::move(shown));
  }

  // Inside a selection area the area selects: the text is one of its paragraphs.
  static ViewRef partOfArea(const SelectableText& v) {
    auto text = std::make_shared<Text>(v.data, v.style);
    text->textAlign = v.textAlign.value_or(TextAlign::start);
    text->maxLines = v.maxLines;
    // The cursor width is the room kept free, though no caret is drawn here.
    return makeView<EditableWidth>(v.cursorWidth, std::move(text));
  }

  // Held by the state, not the view, so both outlast rebuilds.
  TextEditingController controller_;
  FocusNode focusNode_{"SelectableText"};
};

}  // namespace

std::unique_ptr<State> SelectableText::createState() const { return std::make_unique<SelectableTextState>(); }

}  // namespace quillon
