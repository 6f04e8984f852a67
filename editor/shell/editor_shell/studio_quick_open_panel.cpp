/*
 * Draws a query field over a short list of results and reports what the user does as action
 * strings. Typing goes straight to the controller's search, while the rows find that same
 * controller through the data scope wrapped around the panel. Enter, a tap on a row and Escape go
 * to the owner's callback instead. The panel does not close itself: that is left to whoever
 * receives the action.
 */
#include "editor/shell/editor_shell/studio_quick_open_panel.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/widgets/search_everywhere/search_panel_controller.h"
#include "editor/widgets/search_everywhere/search_panel_data_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// The rows of the nearest scope's controller; rebuilt whenever it publishes new rows.
class StudioQuickOpenRows : public quillon::StatelessView {
 public:
  explicit StudioQuickOpenRows(std::function<bool(const std::string&)> onAction) : onAction(std::move(onAction)) {}
  std::function<bool(const std::string&)> onAction;

  quillon::ViewRef build(quillon::BuildContext& context) const override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const SearchPanelController* controller = SearchPanelDataScope::of(context);
    quillon::ViewList rows;
    // With no scope above, the lookup gives null and the column stays empty.
    if (controller) {
      const std::vector<SearchRow>& found = controller->rows();
      // The list is cut rather than scrolled: of 40 results the first 12 get a row, and a row's
      // index here is also its index in the controller's rows.
      const std::size_t shown = std::min(found.size(), StudioQuickOpenPanel::kShownRows);
      for (std::size_t index = 0; index < shown; ++index) rows.push_back(row(found[index], index, index == 0, colors));
    }
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::Column>(std::move(rows), column);
  }

 private:
  quillon::ViewRef row(const SearchRow& found, std::size_t index, bool first,
                       const project::TovikColors& colors) const {
    quillon::ViewList parts{studio_style::label(found.title, 13, colors.textPrimary)};
    // The subtitle takes the width left beside the title; without one, the gap is left out too.
    if (!found.subtitle.empty()) {
      parts.push_back(quillon::makeView<quillon::SizedBox>(10.0, std::nullopt));
      parts.push_back(quillon::makeView<quillon::Expanded>(studio_style::label(found.subtitle, 11, colors.textMuted)));
    }
    auto line = studio_style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 6),
                                                                      quillon::makeView<quillon::Row>(parts)),
                                  {.fill = first ? std::optional<std::uint32_t>(colors.backgroundHover) : std::nullopt,
                                   .radius = 6});
    auto tap = std::make_shared<quillon::GestureDetector>(line);
    tap->behavior = quillon::HitTestBehavior::opaque;
    // The action carries a position, not an identity: the third row sends "search:select:2", which
    // has meaning only against the rows this one was built from.
    const std::string action = "search:select:" + std::to_string(index);
    // The callback and the action are captured by value, so a tap does not depend on this view,
    // which a rebuild may have replaced.
    tap->onTap = [onAction = onAction, action] {
      if (onAction) onAction(action);
    };
    return tap;
  }
};

// Owns the text controller and the focus node, so the typed text and the focus outlive rebuilds of
// the view.
class StudioQuickOpenPanelState : public quillon::StateOf<StudioQuickOpenPanel> {
 public:
  void initState() override {
    query_ = std::make_shared<quillon::TextEditingController>(view().initialQuery);
    // Puts the caret after the last character. Offsets count UTF-16 units while the string holds
    // bytes, so the length has to be converted: an "é" is two bytes in UTF-8 but one unit.
    query_->setSelection(
        quillon::TextSelection::collapsed(static_cast<int>(base::utf16Length(view().initialQuery))));
    // A preset query is searched here because no field exists yet to report it as a change. An
    // empty one runs nothing and leaves the controller's rows as they are.
    if (!view().initialQuery.empty()) (void)view().controller->search(view().initialQuery);
    // Autofocus yields to a focused code editor; quick open takes the keys from it on purpose.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // The panel may be gone by the time the frame ends. The weak pointer lets the callback find
      // that out instead of keeping the node alive or touching a dead one.
      std::weak_ptr<quillon::FocusNode> focus = focus_;
      binding->scheduler().addPostFrameCallback([focus](quillon::FrameDuration) {
        if (auto node = focus.lock()) node->requestFocus();
      });
    }
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = query_;
    field->focusNode = focus_;
    field->autofocus = true;
    // The view is looked up at the time of typing, so a panel given another controller searches
    // with the new one.
    field->onChanged = [this](const std::string& text) { (void)view().controller->search(text); };
    // The studio's own text colours, whatever theme the window around the shell has.
    quillon::TextStyle text;
    text.fontSize = 14;
    text.color = studio_style::color(colors.textPrimary);
    field->style = text;
    field->cursorColor = studio_style::color(colors.primary);
    // The field keeps the keys after Enter: with no row to choose, typing and Escape still reach it.
    field->onEditingComplete = [] {};
    field->onSubmitted = [this](const std::string& text) { send("search:submit:" + text); };
    // No hint text: the toolkit's field rebuilds its text when the hint goes with the first
    // character typed, and loses the focus with it.
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.border = decoration.enabledBorder = decoration.focusedBorder =
        quillon::InputBorder::outline(quillon::BorderSide{studio_style::color(colors.borderFocus)},
                                      quillon::BorderRadius::circular(6));
    field->decoration = decoration;
    // Wraps the field to watch for Escape and cannot take the focus itself, so the focus stays
    // with the field.
    auto escape = std::make_shared<quillon::Focus>(field);
    escape->canRequestFocus = false;
    escape->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      // Acts on the key going down; the release and other keys are passed on as ignored, so one
      // press of Escape does not send a second close when it is let go.
      if (event.kind != quillon::KeyEventKind::down || event.logicalKey != quillon::keys::escape)
        return quillon::KeyEventResult::ignored;
      send("search:close");
      return quillon::KeyEventResult::handled;
    };
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // Keeps the panel as tall as the field and its rows instead of filling the height it is
    // offered.
    column.mainAxisSize = quillon::MainAxisSize::min;
    auto body = quillon::makeView<quillon::Column>(
        quillon::ViewList{escape, quillon::makeView<quillon::SizedBox>(std::nullopt, 8.0),
                          quillon::makeView<StudioQuickOpenRows>([this](const std::string& a) { return send(a); })},
        column);
    auto panel = studio_style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), body),
                                   {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 10});
    panel->width = StudioQuickOpenPanel::kWidth;
    return quillon::makeView<SearchPanelDataScope>(view().controller, panel);
  }

 private:
  // Reads the callback from the current view at each call and gives false when none is set.
  bool send(const std::string& action) { return view().onAction && view().onAction(action); }

  std::shared_ptr<quillon::TextEditingController> query_;
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>();
};

}  // namespace

std::unique_ptr<quillon::State> StudioQuickOpenPanel::createState() const {
  return std::make_unique<StudioQuickOpenPanelState>();
}

}  // namespace tovik::editor
