/*
 * Defines the record a coordinator keeps for one scroll view, with callbacks through which the
 * coordinator moves the view's selection, and the outcomes such a move can have.
 */
#pragma once

#include <functional>
#include <optional>

#include "quillon/focus/focus_node.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/sliver.h"
#include "scroll/config/scroll_config.h"
#include "scroll/geometry/scroll_id.h"

namespace tovik::scroll {

// One view registered with a coordinator.
struct ScrollRegistration {
  ScrollId id;
  quillon::Axis axis = quillon::Axis::vertical;
  // -1 marks the root; in a nested view this is the root's item that holds it.
  int parentIndex = -1;
  int depth = 0;
  // Not owned; the node must outlive its use through this record.
  quillon::FocusNode* focusNode = nullptr;
  int lastKnownIndex = 0;
  int itemCount = 0;
  bool delegated = false;
  std::function<void(int index)> jumpToIndexCallback;
  std::function<std::optional<int>(quillon::AxisDirection)> navigateCallback;
  std::function<int(bool forward)> pageCallback;
  TovikScrollBehavior behavior = TovikScrollBehavior::center;
  quillon::Size estimatedItemSize{100, 100};
  std::optional<double> focusedItemCenterInLocal;
};

enum class DelegationResult { navigated, enteredChild, exitedChild, notDelegated };

std::string delegationResultName(DelegationResult result);  // "DelegationResult.navigated"

}  // namespace tovik::scroll
