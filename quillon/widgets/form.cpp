#include "quillon/widgets/form.h"

#include <algorithm>

#include "quillon/views/binding.h"

namespace quillon {

void FormFieldStateBase::registerWithForm() {
  FormState* nearest = FormState::maybeOf(context());
  if (nearest == form_) {
    if (form_) form_->registerField(*this);
    return;
  }
  leaveForm();
  if (nearest) nearest->registerField(*this);
}

void FormFieldStateBase::leaveForm() {
  if (form_) form_->unregisterField(*this);
}

void FormFieldStateBase::deactivate() { leaveForm(); }

void FormFieldStateBase::dispose() { leaveForm(); }

std::unique_ptr<State> Form::createState() const { return std::make_unique<FormState>(); }

ViewRef FormState::build(BuildContext&) {
  switch (view().autovalidateMode) {
    case AutovalidateMode::always:
      validate();
      break;
    case AutovalidateMode::onUserInteraction:
      if (hasInteractedByUser_) validate();
      break;
    case AutovalidateMode::onUnfocus:
    case AutovalidateMode::disabled:
      break;
  }
  return view().child;
}

void FormState::dispose() {
  for (FormFieldStateBase* field : fields_) field->form_ = nullptr;
  fields_.clear();
}

bool FormState::validate() {
  bool valid = true;
  // A copy: a field's validator may rebuild views that join or leave the form.
  const std::vector<FormFieldStateBase*> fields = fields_;
  for (FormFieldStateBase* field : fields) {
    if (!field->validate()) valid = false;
  }
  return valid;
}

bool FormState::isValid() const {
  return std::all_of(fields_.begin(), fields_.end(), [](const FormFieldStateBase* field) { return field->isValid(); });
}

void FormState::save() {
  const std::vector<FormFieldStateBase*> fields = fields_;
  for (FormFieldStateBase* field : fields) field->save();
}

void FormState::reset() {
  const std::vector<FormFieldStateBase*> fields = fields_;
  for (FormFieldStateBase* field : fields) field->reset();
  hasInteractedByUser_ = false;
  setState();
}

FormState* FormState::maybeOf(BuildContext& context) { return context.findAncestorStateOfType<FormState>(); }

FormState* FormState::ofKey(const KeyRef& key) {
  auto* binding = WidgetsQuillonBinding::instance();
  if (!binding || !key) return nullptr;
  Element* element = binding->buildOwner().elementForGlobalKey(key);
  return element ? dynamic_cast<FormState*>(element->stateOrNull()) : nullptr;
}

void FormState::registerField(FormFieldStateBase& field) {
  field.form_ = this;
  if (std::find(fields_.begin(), fields_.end(), &field) == fields_.end()) fields_.push_back(&field);
}

void FormState::unregisterField(FormFieldStateBase& field) {
  if (field.form_ == this) field.form_ = nullptr;
  fields_.erase(std::remove(fields_.begin(), fields_.end(), &field), fields_.end());
}

void FormState::fieldDidChange() {
  if (view().onChanged) view().onChanged();
  hasInteractedByUser_ = true;
  if (view().autovalidateMode != AutovalidateMode::disabled) setState();
}

}  // namespace quillon
