#include "render/builders/widgets/data/tovik_data_variables.h"

#include "language/variables/tovik_member_subscribe_variable.h"

namespace tovik::render {

language::TovikSubscribeVariablePtr tovikPlainVariable(const language::TovikValue& raw) {
  auto variable = raw.objectAs<language::TovikSubscribeVariable>();
  if (!variable || dynamic_cast<language::TovikMemberSubscribeVariable*>(variable.get())) return nullptr;
  return variable;
}

void tovikWriteVariable(const language::TovikSubscribeVariablePtr& variable, const language::TovikValue& value,
                        TovikNotify notify) {
  if (!variable || variable->value() == value) return;
  if (notify == TovikNotify::listeners) variable->setValue(value);
  else variable->setValueWithoutNotify(value);
}

bool tovikIsVariableOrNone(const language::TovikValue& raw) {
  return raw.isNone() || raw.objectPtr<language::TovikSubscribeVariable>() != nullptr;
}

language::TovikValue tovikVariableValue(const language::TovikValue& raw) {
  if (auto* variable = raw.objectPtr<language::TovikSubscribeVariable>()) return variable->value();
  return {};
}

void tovikWriteAttributeVariable(const language::TovikValue& raw, const language::TovikValue& value,
                                 TovikNotify notify) {
  tovikWriteVariable(tovikPlainVariable(raw), value, notify);
}

}  // namespace tovik::render
