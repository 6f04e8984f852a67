/*
 * Holds the selected tab and shares it with the views below. The state owns the controller and
 * build passes it down in a scope, where maybeOf finds it and makes the caller depend on it.
 */
#include "quillon/material/tab_controller.h"

#include <algorithm>

namespace quillon {
namespace {

// std::clamp needs its low bound no higher than its high one, so no tabs gives 0 first. With 3
// tabs, 7 becomes 2.
int usableIndex(int index, int length) { return length <= 0 ? 0 : std::clamp(index, 0, length - 1); }

class DefaultTabControllerState : public StateOf<DefaultTabController> {
 public:
  void initState() override {
    controller_ = std::make_shared<TabController>(view().length, view().initialIndex);
  }
  void didUpdateView(const View& oldView) override {
    if (static_cast<const DefaultTabController&>(oldView).length == view().length) return;
    // Going from 5 tabs to 3 with tab 4 selected selects tab 2.
    controller_ = std::make_shared<TabController>(view().length, controller_->index());
  }
  ViewRef build(BuildContext&) override { return makeView<TabControllerScope>(controller_, view().child); }

 private:
  std::shared_ptr<TabController> controller_;
};

}  // namespace

TabController::TabController(int length, int initialIndex)
    : length_(std::max(0, length)), index_(usableIndex(initialIndex, length_)), previousIndex_(index_) {}

void TabController::animateTo(int value) {
  if (value < 0 || value >= length_ || value == index_) return;
  // Both indices are set before listeners run, so they read a finished change.
  previousIndex_ = index_;
  index_ = value;
  notifyListeners();
}

std::unique_ptr<State> DefaultTabController::createState() const {
  return std::make_unique<DefaultTabControllerState>();
}

std::shared_ptr<TabController> DefaultTabController::maybeOf(BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<TabControllerScope>();
  return scope ? scope->controller : nullptr;
}

}  // namespace quillon
