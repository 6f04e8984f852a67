#include "editor/builders/editor_output_write.h"

#include <typeinfo>

#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::editor {

bool writeEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet) {
  if (!variable.isObject() || !variable.asObject()) return false;
  const language::TovikObject& object = *variable.asObject();
  if (typeid(object) != typeid(language::TovikSubscribeVariable)) return false;
  auto& target = static_cast<language::TovikSubscribeVariable&>(*variable.asObject());
  if (target.value() == value) return false;
  if (quiet)
    target.setValueWithoutNotify(std::move(value));
  else
    target.setValue(std::move(value));
  return true;
}

bool assignEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet) {
  auto* target = variable.objectPtr<language::TovikSubscribeVariable>();
  if (!target) return false;
  if (target->value() == value) return false;
  if (quiet)
    target->setValueWithoutNotify(std::move(value));
  else
    target->setValue(std::move(value));
  return true;
}

}  // namespace tovik::editor
