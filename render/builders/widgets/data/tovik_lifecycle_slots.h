#pragma once

// The loading, error and ready children of a data element that loads asynchronously. An element
// without children marked by `id` shows its first child in every state.

#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"

namespace tovik::render {

enum class TovikAsyncState { loading, error, ready };

// "TovikAsyncState.loading" and so on.
std::string tovikAsyncStateText(TovikAsyncState state);

struct TovikLifecycleSlots {
  bool hasSlots = false;
  language::TovikElementPtr loading;
  language::TovikElementPtr error;
  language::TovikElementPtr ready;

  static TovikLifecycleSlots fromChildren(const std::vector<language::TovikElementPtr>& children);
};

// The view for the state; a 0×0 box when the slot is missing or builds to nothing.
quillon::ViewRef buildLifecycleSlot(const TovikLifecycleSlots& slots, TovikAsyncState state);

}  // namespace tovik::render
