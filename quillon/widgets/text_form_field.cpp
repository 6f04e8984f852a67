#include "quillon/widgets/text_form_field.h"

#include "base/text/utf8.h"

namespace quillon {

TextFormField::TextFormField(TextField textField, KeyRef key)
    : FormField<std::string>(
          [](FormFieldState<std::string>& state) {
            auto& self = static_cast<TextFormFieldState&>(state);
            return self.buildTextField(self.context());
          },
          std::move(key)),
      textField(std::move(textField)) {}

std::unique_ptr<State> TextFormField::createState() const { return std::make_unique<TextFormFieldState>(); }

void TextFormFieldState::initState() {
  FormFieldState<std::string>::initState();
  if (formField().controller) {
    setValue(formField().controller->text());
  } else {
    ownController_ = std::make_shared<TextEditingController>(formField().initialValue);
  }
  listenTo(effectiveController());
}

void TextFormFieldState::didUpdateView(const View& oldView) {
  FormFieldState<std::string>::didUpdateView(oldView);
  const auto& old = static_cast<const TextFormField&>(oldView);
  if (old.controller == formField().controller) return;
  if (!formField().controller && old.controller) {
    // The owner took its controller back: go on with a copy of what it showed.
    ownController_ = std::make_shared<TextEditingController>(old.controller->value());
  }
  if (formField().controller) {
    setValue(formField().controller->text());
    ownController_.reset();
  }
  listenTo(effectiveController());
}

void TextFormFieldState::dispose() {
  focusListening_.reset();
  listening_.reset();
  ownController_.reset();
  FormFieldState<std::string>::dispose();
}

const std::shared_ptr<TextEditingController>& TextFormFieldState::effectiveController() const {
  return formField().controller ? formField().controller : ownController_;
}

void TextFormFieldState::didChange(const std::string& value) {
  FormFieldState<std::string>::didChange(value);
  if (effectiveController()->text() != value) effectiveController()->setText(value);
}

void TextFormFieldState::reset() {
  // The text first, so that the controller's listener finds the field's value already in place.
  effectiveController()->setText(formField().initialValue);
  FormFieldState<std::string>::reset();
}

void TextFormFieldState::listenTo(const std::shared_ptr<TextEditingController>& controller) {
  listening_ = controller->addListener([this] { controllerChanged(); });
}

void TextFormFieldState::controllerChanged() {
  // A text set by the owner (or by reset) counts as a change of the value, once.
  const std::string& text = effectiveController()->text();
  if (text != value()) didChange(text);
}

FocusNode& TextFormFieldState::effectiveFocusNode() {
  if (formField().textField.focusNode) return *formField().textField.focusNode;
  if (!ownFocusNode_) ownFocusNode_ = std::make_shared<FocusNode>("TextFormField");
  return *ownFocusNode_;
}

void TextFormFieldState::focusChanged() {
  const bool hasFocus = listenedNode_ && listenedNode_->hasFocus();
  if (hasFocus && !hadFocus_ && formField().selectAllOnFocus) {
    const auto length = static_cast<int>(base::utf16Length(effectiveController()->text()));
    effectiveController()->setSelection(TextSelection{0, length});
  }
  hadFocus_ = hasFocus;
}

ViewRef TextFormFieldState::buildTextField(BuildContext& context) {
  auto field = std::make_shared<TextField>(formField().textField);
  field->controller = effectiveController();
  FocusNode& node = effectiveFocusNode();
  if (listenedNode_ != &node) {
    listenedNode_ = &node;
    hadFocus_ = node.hasFocus();
    focusListening_ = node.addListener([this] { focusChanged(); });
  }
  if (!field->focusNode) field->focusNode = ownFocusNode_;
  if (errorText_ && formField().cursorErrorColor) field->cursorColor = formField().cursorErrorColor;
  InputDecoration decoration = field->decoration.value_or(InputDecoration{});
  if (errorText_) {
    if (formField().errorBuilder) {
      decoration.error = formField().errorBuilder(context, *errorText_);
      decoration.errorText.reset();
    } else {
      decoration.errorText = errorText_;
    }
  }
  field->decoration = std::move(decoration);
  field->onChanged = [this](const std::string& text) {
    if (text != value()) didChange(text);
    if (formField().onChanged) formField().onChanged(text);
  };
  return field;
}

}  // namespace quillon
