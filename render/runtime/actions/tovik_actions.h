#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "quillon/keys/action_scope.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

using TovikOnAction = std::function<bool(const std::string& action)>;
// Handles an intent of one kind; true when handled.
using TovikIntentHandler = std::function<bool(const quillon::Intent& intent)>;
using TovikIntentHandlers = std::map<std::type_index, TovikIntentHandler>;

// Turns action texts into calls of `onAction`: intents raised below it (the nearest scope with a
// handler for the intent's kind takes it, and only it), and texts offered by the `action`
// expression function from documents of its runtime scope.
class TovikActions : public quillon::StatefulView {
 public:
  TovikActions(TovikOnAction onAction, quillon::ViewRef child, TovikIntentHandlers actions = {},
               std::optional<std::string> scopeKey = std::nullopt, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        onAction(std::move(onAction)),
        child(std::move(child)),
        actions(std::move(actions)),
        scopeKey(std::move(scopeKey)) {}

  TovikOnAction onAction;
  quillon::ViewRef child;
  // Extra handlers by intent kind; an entry for the action intent replaces the default one.
  TovikIntentHandlers actions;
  // The runtime scope whose `action` texts this view receives (none: documents without a scope).
  std::optional<std::string> scopeKey;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikActions"; }
};

// Implemented by states that take intents raised below them.
class TovikIntentReceiver {
 public:
  virtual ~TovikIntentReceiver() = default;
  virtual bool handlesIntentKind(std::type_index kind) const = 0;
  virtual bool invokeIntent(const quillon::Intent& intent) = 0;
};

// Sends the intent from `context` to the nearest enclosing receiver with a handler for its kind,
// and only to it. Gives whether one was found.
bool tovikInvokeIntent(quillon::BuildContext& context, const quillon::Intent& intent);

}  // namespace tovik::render
