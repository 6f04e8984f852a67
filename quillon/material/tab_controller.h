#pragma once

#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Which of `length` tabs is selected, shared by a tab bar and the pages it switches.
class TabController : public ChangeNotifier {
 public:
  explicit TabController(int length, int initialIndex = 0);
  int length() const { return length_; }
  int index() const { return index_; }
  int previousIndex() const { return previousIndex_; }
  // Selects a tab; an index outside the tabs is ignored.
  void animateTo(int value);

 private:
  int length_;
  int index_;
  int previousIndex_;
};

// Hands the controller of the nearest default tab controller to the views below it.
class TabControllerScope : public InheritedView {
 public:
  TabControllerScope(std::shared_ptr<TabController> controller, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), controller(std::move(controller)) {}
  std::shared_ptr<TabController> controller;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const TabControllerScope&>(old).controller != controller;
  }
};

// Keeps a tab controller for the tab bar and tab pages below it; a new length makes a new
// controller that keeps the selection where it can.
class DefaultTabController : public StatefulView {
 public:
  DefaultTabController(int length, ViewRef child, int initialIndex = 0, KeyRef key = nullptr)
      : StatefulView(std::move(key)), length(length), initialIndex(initialIndex), child(std::move(child)) {}
  int length;
  int initialIndex;
  ViewRef child;
  std::unique_ptr<State> createState() const override;
  // The controller of the nearest default tab controller, or null.
  static std::shared_ptr<TabController> maybeOf(BuildContext& context);
};

}  // namespace quillon
