#pragma once

#include <any>
#include <functional>
#include <map>
#include <typeindex>

#include "quillon/keys/action_scope.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Focus, hover and activation in one view: it takes the focus, tells when the focus and hover
// highlights show or hide, and turns Enter and Space into the activate intent for its actions.
class FocusableActionDetector : public StatefulView {
 public:
  explicit FocusableActionDetector(ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  bool enabled = true;
  bool autofocus = false;
  std::map<std::type_index, Action> actions;
  std::function<void(bool shown)> onShowFocusHighlight;
  std::function<void(bool shown)> onShowHoverHighlight;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
