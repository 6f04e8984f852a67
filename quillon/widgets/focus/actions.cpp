#include "quillon/widgets/focus/actions.h"

namespace quillon {
namespace {

class ActionsState : public StateOf<Actions> {
 public:
  ViewRef build(BuildContext& context) override {
    scope_.clear();
    for (const auto& [kind, action] : view().actions) scope_.set(kind, action);
    scope_.setParent(Actions::scopeOf(context));
    return makeView<InheritedActionScope>(&scope_, view().child);
  }

 private:
  ActionScope scope_;
};

}  // namespace

std::unique_ptr<State> Actions::createState() const { return std::make_unique<ActionsState>(); }

ActionScope* Actions::scopeOf(BuildContext& context) {
  const InheritedActionScope* marker = context.dependOnInheritedViewOfExactType<InheritedActionScope>();
  return marker ? marker->scope : nullptr;
}

std::optional<std::any> Actions::maybeInvoke(BuildContext& context, const Intent& intent, bool* found) {
  return ActionScope::maybeInvoke(scopeOf(context), intent, found);
}

}  // namespace quillon
