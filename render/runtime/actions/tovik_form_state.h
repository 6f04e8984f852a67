#pragma once

#include <optional>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

// Raised by validate-and-submit when the form was never built.
class TovikFormStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Base of the state of a form view: answers "form:submit", "form:save:<field>:<value>" and
// "form:clear:<field>", and the form intents raised by its fields.
class TovikFormState : public quillon::State {
 public:
  TovikFormState();

  quillon::ViewRef build(quillon::BuildContext& context) override;
  // True when the text is a form action (also when it names nothing to change).
  bool handleTovikAction(const std::string& action);
  // Validates every field; when all are valid saves them and submits.
  void validateAndSubmit();

  // Each field name to the current value of its bound variable, in attribute order.
  virtual language::TovikOrderedMap<std::string, language::TovikValue> fieldValues() const = 0;
  virtual void saveFormField(const std::string& field, const std::string& value) = 0;
  virtual void clearFormField(const std::string& field) = 0;
  // The form's content.
  virtual quillon::ViewRef buildBody(quillon::BuildContext& context) = 0;
  // Sends "form:submit" up from the form's own place, to the action scopes above it.
  virtual void submitForm();
  // The runtime scope whose `action` texts the form answers.
  virtual std::optional<std::string> scopeKey() const { return std::nullopt; }

  const quillon::KeyRef& formKey() const { return formKey_; }

 private:
  quillon::KeyRef formKey_;
};

}  // namespace tovik::render
