#pragma once

#include <any>
#include <map>
#include <optional>
#include <typeindex>

#include "quillon/keys/action_scope.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Handlers for intents raised below it. An intent goes to the nearest enclosing Actions that
// has an action for its kind, and to that one only.
class Actions : public StatefulView {
 public:
  Actions(std::map<std::type_index, Action> actions, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), actions(std::move(actions)), child(std::move(child)) {}
  std::map<std::type_index, Action> actions;
  ViewRef child;
  std::unique_ptr<State> createState() const override;

  // The action scope of the nearest enclosing Actions, or null.
  static ActionScope* scopeOf(BuildContext& context);
  // Invokes the intent from `context`'s place; `found` tells whether an enabled action took it.
  static std::optional<std::any> maybeInvoke(BuildContext& context, const Intent& intent,
                                             bool* found = nullptr);
};

// Publishes an action scope to the views below it.
class InheritedActionScope : public InheritedView {
 public:
  InheritedActionScope(ActionScope* scope, ViewRef child) : InheritedView(std::move(child)), scope(scope) {}
  ActionScope* scope;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const InheritedActionScope&>(old).scope != scope;
  }
};

}  // namespace quillon
