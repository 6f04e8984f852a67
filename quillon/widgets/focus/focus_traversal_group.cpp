#include "quillon/widgets/focus/focus_traversal_group.h"

#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

class FocusTraversalGroupState : public StateOf<FocusTraversalGroup> {
 public:
  void initState() override {
    // The group's node only marks the group in the focus tree; it never takes focus itself.
    node_.canRequestFocus = false;
    node_.skipTraversal = true;
  }

  ViewRef build(BuildContext&) override {
    const FocusTraversalGroup& v = view();
    node_.traversalGroupPolicy = v.policy;
    auto focus = std::make_shared<Focus>(v.child);
    focus->focusNode = &node_;
    focus->descendantsAreFocusable = v.descendantsAreFocusable;
    focus->descendantsAreTraversable = v.descendantsAreTraversable;
    return focus;
  }

 private:
  FocusNode node_{"FocusTraversalGroup"};
};

}  // namespace

std::unique_ptr<State> FocusTraversalGroup::createState() const {
  return std::make_unique<FocusTraversalGroupState>();
}

}  // namespace quillon
