/*
 * Writes values into the variable bound to an editor's output and reports whether anything was
 * changed. A parameter is accepted as an output only if it is a binding, and both write functions
 * skip a value equal to the current one.
 */
#include "editor/builders/editor_output_write.h"

#include <stdexcept>
#include <typeinfo>

#include "analysis/validators/output_binding_check.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

bool writeEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet) {
  if (!variable.isObject() || !variable.asObject()) return false;
  const language::TovikObject& object = *variable.asObject();
  // Compares the exact type, so an object of a derived class is refused and the cast below always
  // matches.
  if (typeid(object) != typeid(language::TovikSubscribeVariable)) return false;
  auto& target = static_cast<language::TovikSubscribeVariable&>(*variable.asObject());
  if (target.value() == value) return false;
  // A quiet write stores the value through the setter that does not notify; the result is true
  // either way.
  if (quiet)
    target.setValueWithoutNotify(std::move(value));
  else
    target.setValue(std::move(value));
  return true;
}

bool assignEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet) {
  auto* target = variable.objectPtr<language::TovikSubscribeVariable>();
  if (!target) return false;
  // Writing 5 over 5 returns false and calls neither setter.
  if (target->value() == value) return false;
  if (quiet)
    target->setValueWithoutNotify(std::move(value));
  else
    target->setValue(std::move(value));
  return true;
}

language::TovikValue editorOutputParam(const render::TovikParams& params, const std::string& element,
                                       const std::string& name) {
  language::TovikValue raw = params[name];
  // Returns the binding itself rather than its current value, so that the caller has something to
  // write to.
  if (analysis::isOutputBinding(raw)) return raw;
  throw std::invalid_argument(analysis::outputBindingMessage(element, name, raw));
}

}  // namespace tovik::editor
