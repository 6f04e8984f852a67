#include "quillon/text/selectable_text.h"

#include <memory>

#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/text/selection_area.h"
#include "quillon/theme/theme.h"
#include "quillon/views/media_query.h"
#include "quillon/views/text_views.h"

namespace quillon {

namespace {

class SelectableTextState : public StateOf<SelectableText> {
 public:
  void initState() override { controller_.setText(view().data); }

  void didUpdateView(const View& oldView) override {
    if (static_cast<const SelectableText&>(oldView).data != view().data) controller_.setText(view().data);
  }

  ViewRef build(BuildContext& context) override {
    const SelectableText& v = view();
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
    config.selectionColor = primary.withOpacity(0.4);
    return scaled(context, std::move(editable));
  }

 private:
  ViewRef scaled(BuildContext& context, ViewRef shown) const {
    if (!view().textScaleFactor) return shown;
    MediaQueryData media = MediaQuery::of(context);
    media.textScaleFactor = *view().textScaleFactor;
    return makeView<MediaQuery>(media, std::move(shown));
  }

  // Inside a selection area the area selects: the text is one of its paragraphs.
  static ViewRef partOfArea(const SelectableText& v) {
    auto text = std::make_shared<Text>(v.data, v.style);
    text->textAlign = v.textAlign;
    text->maxLines = v.maxLines;
    return text;
  }

  TextEditingController controller_;
  FocusNode focusNode_{"SelectableText"};
};

}  // namespace

std::unique_ptr<State> SelectableText::createState() const { return std::make_unique<SelectableTextState>(); }

}  // namespace quillon
