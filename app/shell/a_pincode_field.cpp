#include "app/shell/a_pincode_field.h"

#include <algorithm>

#include "app/shell/a_pincode_field_state.h"
#include "base/async/lifetime.h"
#include "language/elements/tovik_single_child_element.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/text_form_field.h"
#include "render/runtime/actions/tovik_form_intents.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"

namespace tovik::app {

constexpr double kPincodeCellGap = 16;

std::unique_ptr<quillon::State> APincodeField::createState() const { return std::make_unique<APincodeFieldState>(); }

APincodeFieldState::APincodeFieldState()
    : focusNode_(std::make_shared<quillon::FocusNode>("PincodeTextField")),
      controller_(std::make_shared<quillon::TextEditingController>()) {}

APincodeFieldState::~APincodeFieldState() = default;

void APincodeFieldState::initState() {
  items_.assign(static_cast<std::size_t>(std::max(view().length, 0)), std::nullopt);
  focusListening_ = focusNode_->addListener([this] { onFocusChanged(); });
  inputListening_ = controller_->addListener([this] { onInputChanged(); });
}

void APincodeFieldState::didUpdateView(const quillon::View& oldView) {
  if (static_cast<const APincodeField&>(oldView).length == view().length) return;
  // A document changed the length while the field is shown: the cells follow it.
  items_.assign(static_cast<std::size_t>(std::max(view().length, 0)), std::nullopt);
  if (!restrictInput()) fillItems();
  shownText_ = controller_->text();
}

void APincodeFieldState::dispose() {
  alive_.end();
  focusListening_ = {};
  inputListening_ = {};
}

bool APincodeFieldState::restrictInput() {
  const std::string& text = controller_->text();
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (digits.size() > items_.size()) digits.resize(items_.size());
  if (digits == text) return false;
  const int end = static_cast<int>(digits.size());
  // Setting the value calls onInputChanged again, with the restricted text.
  controller_->setValue(quillon::TextEditingValue{std::move(digits), quillon::TextSelection::collapsed(end)});
  return true;
}

void APincodeFieldState::fillItems() {
  const std::string& text = controller_->text();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i] = i < text.size() ? std::optional<std::string>(text.substr(i, 1)) : std::nullopt;
  }
}

void APincodeFieldState::onInputChanged() {
  if (restrictInput()) return;
  // A refused edit (a digit beyond the length, a letter) leaves the text as it was.
  if (controller_->text() == shownText_) return;
  shownText_ = controller_->text();
  fillItems();
  setState();
  if (items_.empty() || controller_->text().size() != items_.size()) return;
  render::tovikScheduleMicrotask([this, alive = alive_.token()] {
    if (alive.alive() && mounted()) render::TovikFormSubmitActionIntent::invoke(context());
  });
}

void APincodeFieldState::onFocusChanged() {
  if (focusNode_->hasFocus() == focused_) return;
  focused_ = focusNode_->hasFocus();
  setState();
}

void APincodeFieldState::focusTextField() { focusNode_->requestFocus(); }

quillon::ViewRef APincodeFieldState::hiddenTextField() {
  quillon::TextField settings;
  settings.autofocus = true;
  settings.enabled = view().enabled;
  settings.inputSettings.keyboardType = quillon::TextInputType{quillon::TextInputKind::number};
  settings.maxLength = static_cast<int>(items_.size());
  settings.focusNode = focusNode_;
  return quillon::makeView<quillon::Builder>(
      [settings, controller = controller_, name = view().name, enabled = view().enabled](quillon::BuildContext& context) {
        auto field = std::make_shared<quillon::TextFormField>(settings);
        field->controller = controller;
        field->enabled = enabled;
        quillon::BuildContext* place = &context;
        field->onSaved = [name, place](const std::string& text) {
          if (text.empty()) {
            render::TovikFormClearActionIntent::invoke(*place, name);
          } else {
            render::TovikFormSaveActionIntent::invoke(*place, name, text);
          }
        };
        return field;
      });
}

quillon::ViewRef APincodeFieldState::cells() {
  const std::size_t typed = controller_->text().size();
  quillon::ViewList children;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) children.push_back(std::make_shared<quillon::SizedBox>(kPincodeCellGap, std::nullopt));
    render::TovikMacrosArguments arguments;
    arguments.set("focused", language::TovikValue(focused_));
    arguments.set("isCurrent", language::TovikValue(i == typed));
    arguments.set("value", language::TovikValue(items_[i].value_or(std::string())));
    children.push_back(quillon::makeView<render::TovikMacrosBuilder>(view().cellTemplate, std::move(arguments)));
  }
  quillon::FlexConfig config;
  config.mainAxisAlignment = quillon::MainAxisAlignment::center;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return std::make_shared<quillon::Row>(std::move(children), config);
}

quillon::ViewRef APincodeFieldState::build(quillon::BuildContext&) {
  auto stack = std::make_shared<quillon::Stack>(
      quillon::ViewList{std::make_shared<quillon::Offstage>(true, hiddenTextField()), cells()},
      quillon::AlignmentDirectional::center());
  auto tap = std::make_shared<quillon::GestureDetector>(stack);
  // Between and inside the cells alike, the whole field takes the tap.
  tap->behavior = quillon::HitTestBehavior::opaque;
  tap->onTap = [this] { focusTextField(); };
  return tap;
}

}  // namespace tovik::app
