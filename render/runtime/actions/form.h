#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace tovik::render {

// What a form asks of each of its fields.
class FormFieldHandle {
 public:
  virtual ~FormFieldHandle() = default;
  // The error text to show, or none when the field is valid.
  virtual std::optional<std::string> validate() = 0;
  virtual void save() = 0;
};

enum class FormAutovalidate { disabled, always };

// Groups the fields below it so they can be validated and saved together. Found by its key.
class Form : public quillon::StatefulView {
 public:
  Form(quillon::KeyRef key, FormAutovalidate autovalidate, quillon::ViewRef child)
      : StatefulView(std::move(key)), autovalidate(autovalidate), child(std::move(child)) {}
  FormAutovalidate autovalidate;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "Form"; }
};

class FormState : public quillon::StateOf<Form> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child; }
  // Every field is asked, so that each shows its own error; true when none reported one.
  bool validate();
  void save();
  void registerField(FormFieldHandle& field);
  void unregisterField(FormFieldHandle& field);
  // The nearest enclosing form, or null.
  static FormState* maybeOf(quillon::BuildContext& context);
  // The form state carrying the key, or null when no such form is built.
  static FormState* ofKey(const quillon::KeyRef& key);

 private:
  std::vector<FormFieldHandle*> fields_;
};

}  // namespace tovik::render
