#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "quillon/keys/key_event.h"

namespace quillon {

// What the user means (activate, submit "form:submit" …), raised from a place in the tree.
// The kind is the payload's type.
class Intent {
 public:
  template <class T>
  explicit Intent(T payload) : kind_(typeid(T)), payload_(std::move(payload)) {}
  std::type_index kind() const { return kind_; }
  template <class T>
  const T* as() const { return std::any_cast<T>(&payload_); }

 private:
  std::type_index kind_;
  std::any payload_;
};

// A handler for intents of one kind; it may say it does not handle a particular one.
struct Action {
  std::function<std::optional<std::any>(const Intent&)> invoke;
  std::function<bool(const Intent&)> isEnabled;  // unset: always enabled
};

// A level of actions; scopes chain to the enclosing one.
class ActionScope {
 public:
  explicit ActionScope(ActionScope* parent = nullptr) : parent_(parent) {}
  template <class T>
  void set(Action action) { actions_[typeid(T)] = std::move(action); }
  void set(std::type_index kind, Action action) { actions_[kind] = std::move(action); }
  void clear() { actions_.clear(); }
  ActionScope* parent() const { return parent_; }
  void setParent(ActionScope* parent) { parent_ = parent; }
  const Action* find(std::type_index kind) const;

  // Finds the nearest scope (from `scope` up) with an action for the intent's kind and invokes
  // it there only, even when it does not handle this intent: outer scopes never see it.
  // Nothing when no scope has the kind or that action is disabled.
  static std::optional<std::any> maybeInvoke(ActionScope* scope, const Intent& intent, bool* found = nullptr);

 private:
  ActionScope* parent_;
  std::map<std::type_index, Action> actions_;
};

// Key combinations bound to intents.
class ShortcutMap {
 public:
  void bind(SingleActivator activator, std::function<Intent()> intent);
  // The intent of the first binding that accepts the event.
  std::optional<Intent> intentFor(const KeyEvent& event, const HardwareKeyboard& state) const;

 private:
  std::vector<std::pair<SingleActivator, std::function<Intent()>>> bindings_;
};

}  // namespace quillon
