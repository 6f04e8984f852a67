#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/widgets/form.h"

namespace quillon {

// A material-style text field that is a field of the enclosing form: its text is the form
// field's value, and the form field's error text shows in the field's decoration.
class TextFormField : public FormField<std::string> {
 public:
  // The error view shown in place of the error text.
  using ErrorBuilder = std::function<ViewRef(BuildContext& context, const std::string& errorText)>;

  // `textField` holds the text field's settings; the form field sets its controller, its change
  // handler and its decoration's error.
  explicit TextFormField(TextField textField = TextField(), KeyRef key = nullptr);

  TextField textField;
  // Shared in by the owner; without one the field keeps its own, starting with `initialValue`.
  std::shared_ptr<TextEditingController> controller;
  // After each edit, once the form field took the new text.
  std::function<void(const std::string&)> onChanged;
  ErrorBuilder errorBuilder;
  // The cursor's colour while the field shows an error; the text field's own colour otherwise.
  std::optional<Color> cursorErrorColor;
  // Selects the whole text each time the field gains the focus.
  bool selectAllOnFocus = false;

  std::unique_ptr<State> createState() const override;
};

class TextFormFieldState : public FormFieldState<std::string> {
 public:
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;

  void didChange(const std::string& value) override;
  void reset() override;

  const std::shared_ptr<TextEditingController>& effectiveController() const;

 private:
  friend class TextFormField;
  const TextFormField& formField() const { return static_cast<const TextFormField&>(viewBase()); }
  ViewRef buildTextField(BuildContext& context);
  void listenTo(const std::shared_ptr<TextEditingController>& controller);
  void controllerChanged();
  FocusNode& effectiveFocusNode();
  void focusChanged();

  std::shared_ptr<TextEditingController> ownController_;
  ListenerHandle listening_;
  // The text field's node when it brings none, so that gaining the focus can be seen here.
  std::shared_ptr<FocusNode> ownFocusNode_;
  FocusNode* listenedNode_ = nullptr;
  ListenerHandle focusListening_;
  bool hadFocus_ = false;
};

}  // namespace quillon
