/*
 * Copies a PopScope's settings onto the ModalRoute around it, at init and at each view update, and
 * on dispose makes the route poppable again with no callback.
 */
#include "quillon/navigation/pop_scope.h"

#include "quillon/navigation/modal_route.h"

namespace quillon {
namespace {

class PopScopeState : public StateOf<PopScope> {
 public:
  void initState() override { apply(); }
  void didUpdateView(const View&) override { apply(); }
  void dispose() override {
    if (route_) {
      route_->setCanPop(true);
      route_->onPopInvoked = nullptr;
    }
  }
  ViewRef build(BuildContext&) override { return view().child; }

 private:
  void apply() {
    route_ = ModalRoute::of(context());
    if (!route_) return;
    route_->setCanPop(view().canPop);
    // Reads the view at call time, so an updated PopScope's callback is used. It captures `this`,
    // hence the reset in dispose().
    route_->onPopInvoked = [this](bool didPop) {
      if (view().onPopInvoked) view().onPopInvoked(didPop);
    };
  }
  ModalRoute* route_ = nullptr;
};

}  // namespace

std::unique_ptr<State> PopScope::createState() const { return std::make_unique<PopScopeState>(); }

}  // namespace quillon
