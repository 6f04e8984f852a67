/*
 * Shows one variable as a name and an editable field, and sends edits to the running app. `shown_`
 * remembers the text last taken from the app or sent to it, and comparing it with the field tells
 * whether the user has typed something. That comparison decides both whether a new app value may
 * replace the text and whether leaving the field sends it.
 */
#include "editor/widgets/element_details/variable_value_row.h"

#include "base/json/json.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/widgets/element_details/guest_bus_action.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/key.h"
#include "quillon/material/text_field.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::TextStyle variableRowMonospace(std::uint32_t color) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 12;
  style.color = quillon::Color(color);
  return style;
}

class VariableValueRowState : public quillon::StateOf<VariableValueRow> {
 public:
  void initState() override {
    // Leaving the field sends only what the user typed: an untouched field would write a value the
    // app may have moved past since it was shown.
    focusListener_ = focus_->addListener([this] {
      if (!focus_->hasFocus() && edited_()) commit_();
    });
  }

  void didUpdateView(const quillon::View&) override {
    // Text the user is still editing is kept even when the app reports a new value. Without a
    // controller there is nothing to update, since the first build reads the row itself.
    if (!controller_ || edited_()) return;
    const std::string value = formatVariableValue(*view().row.value);
    // `shown_` has to change together with the field; otherwise the app's own value would look
    // like an edit and be sent back when focus leaves.
    shown_ = value;
    if (controller_->text() != value) controller_->setText(value);
  }

  void dispose() override { focusListener_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto* theme = project::TovikEditorTheme::maybeOf(context);
    const project::TovikColors& colors = theme ? theme->colors : project::TovikColors::dark;
    auto name = std::make_shared<quillon::Text>(view().row.name, variableRowMonospace(colors.textSecondary));
    name->maxLines = 1;
    name->softWrap = false;
    name->overflow = quillon::TextOverflow::ellipsis;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = textController_();
    field->focusNode = focus_;
    field->style = variableRowMonospace(colors.textPrimary);
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.contentPadding = quillon::EdgeInsets::symmetric(8, 6);
    decoration.border = decoration.enabledBorder =
        quillon::InputBorder::outline(quillon::BorderSide{quillon::Color(colors.border), 1});
    decoration.focusedBorder =
        quillon::InputBorder::outline(quillon::BorderSide{quillon::Color(colors.borderFocus), 1});
    field->decoration = decoration;
    // Submitting sends the text even when it is unchanged, unlike leaving the field.
    field->onSubmitted = [this](const std::string&) { commit_(); };
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 3),
                                               quillon::makeView<quillon::Row>(quillon::ViewList{
                                                   quillon::makeView<quillon::Expanded>(name, 4),
                                                   quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
                                                   quillon::makeView<quillon::Expanded>(field, 6)}));
  }

 private:
  const std::shared_ptr<quillon::TextEditingController>& textController_() {
    // Created on first use and then kept across rebuilds, so typed text survives them. `shown_`
    // starts out equal to the text, so a new field counts as unedited.
    if (!controller_) {
      shown_ = formatVariableValue(*view().row.value);
      controller_ = std::make_shared<quillon::TextEditingController>(shown_);
    }
    return controller_;
  }

  bool edited_() const { return controller_ && controller_->text() != shown_; }

  // The text goes as it stands, whatever the variable's type: the running app interprets it.
  void commit_() {
    GuestInspectorBus* bus = view().bus;
    // With nowhere to send the value, `shown_` is left alone and the text still counts as an edit.
    if (!bus || !bus->onSetVariable) return;
    // The value is always a JSON string: typing 42 sends "42", not a number.
    runGuestBusAction(bus->onSetVariable(view().row.id, base::Json(textController_()->text())),
                      "setting " + view().row.name);
    // Marks the text as sent. If the field showed 5 and the user submits 7, `shown_` becomes 7, so
    // leaving the field afterwards sends nothing and the next app value may replace the text.
    shown_ = textController_()->text();
  }

  std::shared_ptr<quillon::TextEditingController> controller_;
  // The app's value as last put in the field; text that differs from it is the user's.
  std::string shown_;
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>("variable value");
  quillon::ListenerHandle focusListener_;
};

}  // namespace

std::string formatVariableValue(const base::Json& value) {
  if (value.is_null()) return "null";
  // Returned without the quotes and escapes that `dump` would add, so the user edits the bare
  // text; numbers, booleans, lists and objects appear as JSON.
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// The base class is initialised before the members, so `row.id` is read for the key before `row`
// is moved from.
VariableValueRow::VariableValueRow(InspectorVarRow row, GuestInspectorBus& bus)
    : StatefulView(std::make_shared<quillon::ValueKey<std::string>>(row.id)),
      row(std::move(row)),
      bus(&bus) {}

std::unique_ptr<quillon::State> VariableValueRow::createState() const {
  return std::make_unique<VariableValueRowState>();
}

}  // namespace tovik::editor
