/*
 * Subscribes to the view's listenable and calls the view's own build after each notification.
 */
#include "quillon/transitions/animated_view.h"

namespace quillon {
namespace {

class AnimatedViewState : public StateOf<AnimatedView> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const View& old) override {
    // Compares pointers, so a rebuild with the same listenable keeps its subscription.
    if (static_cast<const AnimatedView&>(old).listenable != view().listenable) listen();
  }
  void dispose() override { handle_.reset(); }
  ViewRef build(BuildContext& context) override { return view().build(context); }

 private:
  void listen() {
    // The old subscription ends first, so a null listenable leaves none behind.
    handle_.reset();
    if (view().listenable) handle_ = view().listenable->addListener([this] { setState(); });
  }
  ListenerHandle handle_;
};

}  // namespace

std::unique_ptr<State> AnimatedView::createState() const { return std::make_unique<AnimatedViewState>(); }

}  // namespace quillon
