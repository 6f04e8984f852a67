/*
 * Runs a route's life around one animation controller. install() creates it, didPush() drives it
 * forward and didPop() back, and statusChanged() reacts: it decides whether the routes below are
 * hidden, runs the callbacks waiting for the entrance and, once a popped route is dismissed, has
 * the navigator finalize it. The page is cached in page_, while the transitions around it are
 * rebuilt. Routes that are not opaque also take the keyboard on entry and hand it back when
 * popped.
 */
#include "quillon/navigation/modal_route.h"

#include <utility>

#include "quillon/navigation/navigator.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace {

// Compares addresses and never reads through `wanted`, so the caller may pass a pointer to a node
// that no longer exists; it is then simply not found.
FocusNode* findInTree(FocusNode& node, const FocusNode* wanted) {
  if (&node == wanted) return &node;
  for (FocusNode* child : node.children())
    if (FocusNode* found = findInTree(*child, wanted)) return found;
  return nullptr;
}

}  // namespace

ModalRoute::ModalRoute(RouteSettings settings) : Route(std::move(settings)) {}

ModalRoute::~ModalRoute() {
  alive_.end();
  // Others can share the controller through the animation and outlive the route, and this callback
  // holds a bare `this`.
  if (controller_) controller_->onStatusChanged = nullptr;
}

ViewRef ModalRoute::buildTransitions(BuildContext&, const AnimationRef<double>&, const AnimationRef<double>&,
                                     ViewRef child) {
  return child;
}

void ModalRoute::install() {
  // Made before the base class installs, because the overlay entries' builders read the controller
  // and its animation.
  controller_ = std::make_shared<AnimationController>(animationScheduler(), transitionDuration());
  animation_ = std::make_shared<ControllerAnimation>(controller_);
  controller_->onStatusChanged = [this](AnimationStatus s) { statusChanged(s); };
  Route::install();
}

std::vector<OverlayEntryRef> ModalRoute::createOverlayEntries() {
  auto barrier = std::make_shared<OverlayEntry>([this](BuildContext&) -> ViewRef {
    auto view = std::make_shared<AnimatedModalBarrier>(animation_, barrierColor(), barrierDismissible(), [this] {
      // A barrier whose route is covered by another does nothing. maybePop() leaves the route the
      // chance to refuse.
      if (isCurrent() && navigator()) navigator()->maybePop();
    });
    // A leaving route lets taps through at once.
    return std::make_shared<IgnorePointer>(view, controller_->status() == AnimationStatus::reverse ||
                                                     controller_->status() == AnimationStatus::dismissed);
  });
  auto content = std::make_shared<OverlayEntry>([this](BuildContext& context) { return buildScope(context); },
                                                OverlayEntry::Opacity::translucent,
                                                maintainState() ? OverlayEntry::KeepState::yes : OverlayEntry::KeepState::no);
  // The barrier comes first so that it lies under the page; statusChanged() also relies on it
  // being the front entry.
  return {barrier, content};
}

namespace {

// Tells the page which route it is in.
class ModalRouteScope : public InheritedView {
 public:
  ModalRouteScope(ModalRoute* route, ViewRef child) : InheritedView(std::move(child)), route(route) {}
  ModalRoute* route;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const ModalRouteScope&>(old).route != route;
  }
};

}  // namespace

ModalRoute* ModalRoute::of(const Element& context) {
  const auto* scope = context.getInheritedViewOfExactType<ModalRouteScope>();
  return scope ? scope->route : nullptr;
}

RenderBox* ModalRoute::pageBoxOf(const Element& context) {
  // The nearest scope wins, so inside a nested navigator this is the inner route's page.
  for (const Element* e = &context; e; e = e->parent())
    if (dynamic_cast<const ModalRouteScope*>(&e->view())) return dynamic_cast<RenderBox*>(e->findRenderObject());
  return nullptr;
}

ViewRef ModalRoute::buildScope(BuildContext& context) {
  // The page is built once and kept: the transitions move it without building it again.
  if (!page_) {
    ViewRef page = makeView<RepaintBoundary>(std::make_shared<Builder>([this](BuildContext& pageContext) {
      return buildPage(pageContext, animation_, secondaryAnimation());
    }));
    if (!opaque()) {
      auto scope = std::make_shared<FocusScope>(std::move(page));
      // The node belongs to the route, so takeKeyboard() and giveKeyboardBack() can use it without
      // reaching into the page.
      scope->scopeNode = &focusScope_;
      page = std::move(scope);
    }
    page_ = makeView<ModalRouteScope>(this, std::move(page));
  }
  ViewRef shown = buildTransitions(context, animation_, secondaryAnimation(), page_);
  const AnimationStatus s = controller_->status();
  return std::make_shared<IgnorePointer>(shown, s == AnimationStatus::reverse || s == AnimationStatus::dismissed);
}

void ModalRoute::changedInternalState() {
  // Without dropping the cached page, the rebuilt entries would show the old one again.
  page_.reset();
  for (const auto& e : overlayEntries()) e->markNeedsBuild();
}

void ModalRoute::statusChanged(AnimationStatus status) {
  if (disposed_) return;
  // While it moves, the routes below show through; once in, an opaque route hides them.
  if (!overlayEntries().empty()) overlayEntries().front()->setOpaque(status == AnimationStatus::completed && opaque());
  // Both entries choose from the status whether to ignore pointers, so they are built again at
  // each change.
  for (const auto& e : overlayEntries()) e->markNeedsBuild();
  if (status == AnimationStatus::completed) {
    // Taken out before they run, so that each runs once and a callback that changes the status
    // again cannot disturb the loop.
    auto callbacks = std::move(pushCompleted_);
    pushCompleted_.clear();
    for (auto& c : callbacks) c();
  }
  // Kept last, since finalizing can lead to dispose(). A route that is still active is not
  // finalized, even at zero.
  if (status == AnimationStatus::dismissed && !isActive() && navigator()) navigator()->finalizeRoute(*this);
}

void ModalRoute::didPush() {
  controller_->setDuration(transitionDuration());
  controller_->forward();
  if (!opaque()) takeKeyboard();
}

void ModalRoute::takeKeyboard() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding) return;
  // After the frame that builds the page, so that its scope is in the focus tree; a view inside
  // that asked for focus keeps it.
  binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](FrameDuration) {
    // By now the route may be gone or covered, or a view inside it may already hold the focus.
    if (alive.ended() || disposed_ || !isCurrent() || focusScope_.hasFocus()) return;
    FocusManager* manager = focusScope_.manager();
    if (!manager) return;
    // Noted before the request, which changes the primary focus.
    focusBefore_ = manager->primaryFocus();
    focusScope_.requestFocus();
  });
  binding->scheduler().scheduleFrame();
}

// Goes straight to the end value, with no entrance to play.
void ModalRoute::didAdd() { controller_->setValue(1.0); }

void ModalRoute::didReplace(Route* oldRoute) {
  (void)oldRoute;
  controller_->setValue(1.0);
}

void ModalRoute::giveKeyboardBack() {
  // Cleared whatever follows, so a second call has nothing to give back.
  const FocusNode* before = std::exchange(focusBefore_, nullptr);
  FocusManager* manager = focusScope_.manager();
  // If the focus has already moved out of this route, it is left where it is.
  if (!before || !manager || !focusScope_.hasFocus()) return;
  if (FocusNode* found = findInTree(manager->rootScope(), before)) found->requestFocus();
}

bool ModalRoute::didPop(const std::any& result) {
  // Focus, result and callback are dealt with before reverse(), because with a zero duration the
  // route can be finalized inside that call.
  giveKeyboardBack();
  complete(result);
  if (onPopInvoked) onPopInvoked(true);
  controller_->setDuration(reverseTransitionDuration());
  controller_->reverse();
  // A zero duration finishes inside reverse(); the navigator finalizes on dismissal.
  return false;
}

void ModalRoute::didChangeNext(Route* nextRoute) {
  auto* next = dynamic_cast<ModalRoute*>(nextRoute);
  // A route above that is not modal has no animation to follow, so the link is cleared, as it is
  // when nothing lies above.
  secondary_->setParent(next ? next->animation_ : nullptr);
}

RoutePopDisposition ModalRoute::willPop() const {
  if (!canPop_) return RoutePopDisposition::doNotPop;
  return Route::willPop();
}

void ModalRoute::whenPushCompleted(std::function<void()> done) {
  // Runs at once when the entrance is already over; otherwise it waits for the next completed
  // status.
  if (controller_->status() == AnimationStatus::completed) return done();
  pushCompleted_.push_back(std::move(done));
}

void ModalRoute::dispose() {
  // The controller may be reporting the status that led here; it is quietened, not cleared.
  disposed_ = true;
  // Stops a focus request that is still waiting for its frame.
  alive_.end();
  controller_->stop();
  secondary_->setParent(nullptr);
  Route::dispose();
}

}  // namespace quillon
