#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quillon/keys/action_scope.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Turns key combinations pressed while focus is below it into intents, invoked from the place
// of the primary focus: the nearest Actions there with an action for the intent's kind takes it.
// Keys that no binding accepts, or whose intent no enabled action takes, go on up.
class Shortcuts : public StatefulView {
 public:
  Shortcuts(ShortcutMap shortcuts, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), shortcuts(std::move(shortcuts)), child(std::move(child)) {}
  ShortcutMap shortcuts;
  ViewRef child;
  std::string debugLabel = "Shortcuts";
  std::unique_ptr<State> createState() const override;
};

// Runs a callback for a key combination pressed while focus is below it; the first binding
// that accepts the key runs, and the key goes no further.
class CallbackShortcuts : public StatefulView {
 public:
  using Bindings = std::vector<std::pair<SingleActivator, std::function<void()>>>;
  CallbackShortcuts(Bindings bindings, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), bindings(std::move(bindings)), child(std::move(child)) {}
  Bindings bindings;
  ViewRef child;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
