#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {

// When a form field checks its value by itself, without being asked by `validate`.
enum class AutovalidateMode {
  disabled,
  // At every build.
  always,
  // At every build once the user changed the value.
  onUserInteraction,
  // When the field loses the focus.
  onUnfocus,
};

class FormState;

// What a form asks of each of its fields, whatever the value's type.
class FormFieldStateBase : public State {
 public:
  // Checks the value and shows the error; true when there is none.
  virtual bool validate() = 0;
  // Hands the value to the field's save handler.
  virtual void save() = 0;
  // Back to the initial value, without error.
  virtual void reset() = 0;
  // Whether the value would pass, without showing anything.
  virtual bool isValid() const = 0;

  const std::optional<std::string>& errorText() const { return errorText_; }
  bool hasError() const { return errorText_.has_value(); }
  bool hasInteractedByUser() const { return hasInteractedByUser_; }

  void deactivate() override;
  void dispose() override;

 protected:
  // Joins the nearest enclosing form (or leaves the one it was in); called at every build.
  void registerWithForm();
  void leaveForm();
  // The form this field belongs to, or null.
  FormState* form() const { return form_; }

  std::optional<std::string> errorText_;
  bool hasInteractedByUser_ = false;

 private:
  friend class FormState;
  FormState* form_ = nullptr;
};

// Groups the form fields below it, so that they are validated, saved and reset together.
class Form : public StatefulView {
 public:
  explicit Form(ViewRef child, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
  // After any field's value changed.
  std::function<void()> onChanged;

  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "Form"; }
};

class FormState : public StateOf<Form> {
 public:
  ViewRef build(BuildContext& context) override;
  void dispose() override;

  // Every field checks its value and shows its error; true when none has one.
  bool validate();
  // Whether every field would pass, without showing errors.
  bool isValid() const;
  // Every field hands its value to its save handler, in the order the fields joined.
  void save();
  void reset();

  // The nearest enclosing form, or null.
  static FormState* maybeOf(BuildContext& context);
  // The state of the form carrying `key`, or null when no such form is built.
  static FormState* ofKey(const KeyRef& key);

  // Called by the fields.
  void registerField(FormFieldStateBase& field);
  void unregisterField(FormFieldStateBase& field);
  void fieldDidChange();

 private:
  std::vector<FormFieldStateBase*> fields_;
  bool hasInteractedByUser_ = false;
};

template <class T>
class FormFieldState;

// One value of a form, shown by `builder`: the field's value, error text and change go through
// its state.
template <class T>
class FormField : public StatefulView {
 public:
  using Validator = std::function<std::optional<std::string>(const T& value)>;
  using Setter = std::function<void(const T& value)>;
  using FieldBuilder = std::function<ViewRef(FormFieldState<T>& field)>;

  explicit FormField(FieldBuilder builder, KeyRef key = nullptr)
      : StatefulView(std::move(key)), builder(std::move(builder)) {}

  FieldBuilder builder;
  // Absent when the value is valid, else the error text.
  Validator validator;
  Setter onSaved;
  T initialValue{};
  // Shown as the error whatever the validator says; the field is invalid while it is set.
  std::optional<std::string> forceErrorText;
  bool enabled = true;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;

  std::unique_ptr<State> createState() const override { return std::make_unique<FormFieldState<T>>(); }
};

template <class T>
class FormFieldState : public FormFieldStateBase {
 public:
  const FormField<T>& field() const { return static_cast<const FormField<T>&>(viewBase()); }
  const T& value() const { return value_; }

  void initState() override {
    value_ = field().initialValue;
    errorText_ = field().forceErrorText;
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const FormField<T>&>(oldView);
    if (old.forceErrorText != field().forceErrorText) errorText_ = field().forceErrorText;
  }

  ViewRef build(BuildContext&) override {
    registerWithForm();
    if (field().enabled) {
      switch (field().autovalidateMode) {
        case AutovalidateMode::always:
          check();
          break;
        case AutovalidateMode::onUserInteraction:
          if (hasInteractedByUser_) check();
          break;
        case AutovalidateMode::onUnfocus:
        case AutovalidateMode::disabled:
          break;
      }
    }
    ViewRef content = field().builder ? field().builder(*this) : nullptr;
    if (!validatesOnUnfocus()) return content;
    auto focus = std::make_shared<Focus>(std::move(content));
    focus->canRequestFocus = false;
    focus->skipTraversal = true;
    focus->onFocusChange = [this](bool hasFocus) {
      if (hasFocus || !mounted()) return;
      validate();
    };
    return focus;
  }

  // The user changed the value: keep it, tell the form, rebuild.
  virtual void didChange(const T& value) {
    setState([&] {
      value_ = value;
      hasInteractedByUser_ = true;
    });
    if (FormState* owner = form()) owner->fieldDidChange();
  }

  bool validate() override {
    setState([this] { check(); });
    return !hasError();
  }

  void save() override {
    if (field().onSaved) field().onSaved(value_);
  }

  void reset() override {
    setState([this] {
      value_ = field().initialValue;
      hasInteractedByUser_ = false;
      errorText_ = field().forceErrorText;
    });
    if (FormState* owner = form()) owner->fieldDidChange();
  }

  bool isValid() const override {
    if (field().forceErrorText) return false;
    return !field().validator || !field().validator(value_);
  }

 protected:
  // Changes the value without rebuilding or counting as the user's change.
  void setValue(const T& value) { value_ = value; }

  // A field of its own choice, or one of a form that validates on unfocus (unless it always validates).
  bool validatesOnUnfocus() const {
    if (field().autovalidateMode == AutovalidateMode::onUnfocus) return true;
    return form() && form()->view().autovalidateMode == AutovalidateMode::onUnfocus &&
           field().autovalidateMode != AutovalidateMode::always;
  }

  void check() {
    if (field().forceErrorText) {
      errorText_ = field().forceErrorText;
    } else if (field().validator) {
      errorText_ = field().validator(value_);
    } else {
      errorText_.reset();
    }
  }

 private:
  T value_{};
};

}  // namespace quillon
