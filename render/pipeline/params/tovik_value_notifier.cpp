/*
 * Forwards reads, writes and listeners to the wrapped variable and caches no value, so each call,
 * toString included, sees the variable's current state.
 */
#include "render/pipeline/params/tovik_value_notifier.h"

#include "language/variables/tovik_member_subscribe_variable.h"

namespace tovik::render {

bool TovikValueNotifier::isMemberView() const {
  return dynamic_cast<const language::TovikMemberSubscribeVariable*>(variable_.get()) != nullptr;
}

language::TovikValue TovikValueNotifier::value() const { return variable_->value(); }

void TovikValueNotifier::setValue(const language::TovikValue& value) {
  // A write through a member view returns silently: nothing is stored, and the caller gets no sign
  // of it.
  if (isMemberView()) return;
  // The variable stores and notifies only when the value differs.
  variable_->setValue(value);
}

void TovikValueNotifier::addListener(const language::TovikListener& listener) { variable_->addListener(listener); }

void TovikValueNotifier::removeListener(const language::TovikListener& listener) {
  variable_->removeListener(listener);
}

std::string TovikValueNotifier::toString() const {
  return "<ValueNotifier:" + typeName_ + ":" + language::tovikTextForm(value()) + ">";
}

}  // namespace tovik::render
