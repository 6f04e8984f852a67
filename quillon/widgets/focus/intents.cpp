#include "quillon/widgets/focus/intents.h"

#include <any>
#include <optional>

namespace quillon {

Action callbackAction(std::function<void(const Intent&)> onInvoke) {
  Action action;
  action.invoke = [onInvoke = std::move(onInvoke)](const Intent& intent) -> std::optional<std::any> {
    onInvoke(intent);
    return std::nullopt;
  };
  return action;
}

}  // namespace quillon
