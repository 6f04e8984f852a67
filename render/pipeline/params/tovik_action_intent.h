#pragma once

#include <string>

#include "quillon/views/element.h"

namespace tovik::render {

// An action text ("form:submit", "nav:back" …) sent up the view tree by a control.
struct TovikActionIntent {
  std::string action;
  bool operator==(const TovikActionIntent&) const = default;

  // Sends the intent from `context` to the nearest enclosing handler; nothing when there is none.
  static void invoke(quillon::BuildContext& context, const std::string& action);
};

// Implemented by the state of a view that handles action intents (`TovikActions`, forms).
// Only the nearest handler above the sender sees an intent.
class TovikActionIntentHandler {
 public:
  virtual ~TovikActionIntentHandler() = default;
  virtual void handleActionIntent(quillon::BuildContext& from, const TovikActionIntent& intent) = 0;
};

}  // namespace tovik::render
