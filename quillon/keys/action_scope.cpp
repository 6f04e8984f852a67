/*
 * Resolves an intent to an action by walking scopes outward from a starting one, and a key event
 * to an intent by trying bindings in the order they were bound.
 */
#include "quillon/keys/action_scope.h"

namespace quillon {

const Action* ActionScope::find(std::type_index kind) const {
  auto it = actions_.find(kind);
  return it == actions_.end() ? nullptr : &it->second;
}

std::optional<std::any> ActionScope::maybeInvoke(ActionScope* scope, const Intent& intent, bool* found) {
  if (found) *found = false;
  for (ActionScope* s = scope; s; s = s->parent()) {
    const Action* a = s->find(intent.kind());
    if (!a) continue;
    // A disabled action ends the walk too, with `found` left false, so an enabled one further out
    // is not tried.
    if (a->isEnabled && !a->isEnabled(intent)) return std::nullopt;
    if (found) *found = true;
    return a->invoke(intent);
  }
  return std::nullopt;
}

void ShortcutMap::bind(SingleActivator activator, std::function<Intent()> intent) {
  bindings_.emplace_back(std::move(activator), std::move(intent));
}

std::optional<Intent> ShortcutMap::intentFor(const KeyEvent& event, const HardwareKeyboard& state) const {
  for (auto& [activator, make] : bindings_)
    if (activator.accepts(event, state)) return make();
  return std::nullopt;
}

}  // namespace quillon
