#include "render/pipeline/params/tovik_action_intent.h"

#include "quillon/views/stateful_view.h"

namespace tovik::render {

void TovikActionIntent::invoke(quillon::BuildContext& context, const std::string& action) {
  // A sender that is itself a handler still sends to the one above it.
  auto* handler = context.findAncestorStateOfType<TovikActionIntentHandler>();
  if (!handler) return;
  handler->handleActionIntent(context, TovikActionIntent{action});
}

}  // namespace tovik::render
