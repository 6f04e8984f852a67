/*
 * Keeps the fields registered with a form and validates or saves them in registration order. The
 * list holds plain pointers and owns nothing, so a field must unregister before it is destroyed.
 */
#include "render/runtime/actions/form.h"

#include <algorithm>

#include "quillon/views/binding.h"

namespace tovik::render {

std::unique_ptr<quillon::State> Form::createState() const { return std::make_unique<FormState>(); }

bool FormState::validate() {
  bool valid = true;
  // Looping over a copy keeps the iterators valid if a field registers or unregisters meanwhile.
  std::vector<FormFieldHandle*> fields = fields_;
  for (FormFieldHandle* field : fields) {
    if (field->validate()) valid = false;
  }
  return valid;
}

void FormState::save() {
  std::vector<FormFieldHandle*> fields = fields_;
  for (FormFieldHandle* field : fields) field->save();
}

void FormState::registerField(FormFieldHandle& field) {
  // Registering twice has no effect, so a field is asked once.
  if (std::find(fields_.begin(), fields_.end(), &field) == fields_.end()) fields_.push_back(&field);
}

void FormState::unregisterField(FormFieldHandle& field) {
  fields_.erase(std::remove(fields_.begin(), fields_.end(), &field), fields_.end());
}

FormState* FormState::maybeOf(quillon::BuildContext& context) { return context.findAncestorStateOfType<FormState>(); }

FormState* FormState::ofKey(const quillon::KeyRef& key) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding || !key) return nullptr;
  quillon::Element* element = binding->buildOwner().elementForGlobalKey(key);
  // The cast gives null when the key belongs to another kind of state.
  return element ? dynamic_cast<FormState*>(element->stateOrNull()) : nullptr;
}

}  // namespace tovik::render
