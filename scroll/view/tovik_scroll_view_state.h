#pragma once

#include <algorithm>
#include <memory>
#include <optional>

#include "base/async/lifetime.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/global_key.h"
#include "scroll/animation/scroll_animator.h"
#include "scroll/animation/selector_animator.h"
#include "scroll/geometry/scroll_item_manager.h"
#include "scroll/nested/scroll_registration.h"
#include "scroll/view/held_key_accelerator.h"
#include "scroll/view/tovik_scroll_view.h"

namespace tovik::scroll {

class TovikScrollCoordinatorState;

enum class ScrollMoveResult { navigated, boundary, debounced };
enum class ScrollDelegatedNavResult { navigated, boundary, sectionCrossed };

// Everything that lives as long as one scroll view on screen: geometry, animations, held keys,
// focus, the current state and the view's place among nested scroll views.
class TovikScrollViewState : public quillon::StateOf<TovikScrollView> {
 public:
  TovikScrollViewState();
  ~TovikScrollViewState() override;

  void initState() override;
  void didChangeDependencies() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  // Read by tests and by the nested views' coordinator.
  int focusedIndex() const { return manager_->focusedIndex; }
  double currentOffset() const { return animator_->currentOffset(); }
  const ScrollState& scrollState() const { return scrollState_; }
  quillon::FocusNode& focusNode() { return focusNode_; }
  RenderTovikScroll* renderBox() const { return renderBox_; }
  const ScrollItemManager& manager() const { return *manager_; }
  quillon::Offset selectorOffset() const { return selectorAnimator_->current(); }
  const ScrollRegistration* registration() const { return registration_.get(); }
  bool isNested() const { return isNested_; }
  const ScrollConfig& resolvedConfig() const { return *resolvedConfig_; }

  // Pointer input, as the pointer layer calls it.
  void onWheelScroll(double delta, quillon::Offset position, quillon::PointerDeviceKind kind);
  void onDragStart();
  void onDragUpdate(quillon::Offset delta);
  void onDragEnd(const quillon::DragEndDetails& details);
  void onTap(quillon::Offset position);
  void onHover(quillon::Offset position);
  void onMouseEnter();

 private:
  const ScrollConfig& config() const { return *view().config; }
  // A negative count from a document counts as no items.
  int itemCount() const { return std::max(0, view().itemCount); }
  TickerFactory tickerFactory();
  void refreshResolvedConfig();
  void makeAccelerators();
  void syncStateHolder();
  quillon::Offset computeSelectorTarget(int index) const;
  void applyScrollState(const ScrollState& state, bool notify = false, std::optional<int> prevIndex = std::nullopt);
  void onAnimatorTick();
  void onViewportChanged(quillon::Size size);
  void onItemMeasured(int index, quillon::Size size);
  void applyPendingCorrection();
  void onFocusNodeChanged();
  void addPostFrame(std::function<void()> step);
  bool isRootRegistration() const;
  std::string traceWho() const;
  double mainOf(quillon::Offset o) const;
  double crossOf(quillon::Offset o) const;

  // Keys.
  quillon::KeyEventResult onKeyEvent(quillon::FocusNode& node, const quillon::KeyEvent& event);
  ScrollMoveResult onMove(quillon::AxisDirection direction);
  void onPage(bool forward);
  quillon::AxisDirection pageDirection(bool forward) const;
  bool isMainAxisDirection(quillon::AxisDirection direction) const;
  void onSelect();
  void onHeldScroll(quillon::AxisDirection direction, double pixels, bool paging);
  ScrollDelegatedNavResult navigateParentStep(quillon::AxisDirection direction);
  void retargetOrAnimate(double target);
  void clearHeldSuppression();

  // Nested coordination.
  void scheduleRootRegistration();
  void registerWithCoordinator();
  void resolveNested();
  void setRegistrationCallbacks();
  ScrollDelegatedNavResult navigateWithDelegation(quillon::AxisDirection direction);
  ScrollDelegatedNavResult exitChildAndMoveParent(quillon::AxisDirection direction);
  void centerParentOnDelegatedChild(bool isEntry = false);
  void jumpToIndexExternal(int index);
  std::optional<int> navigateExternal(quillon::AxisDirection direction) const;
  int pageExternal(bool forward) const;

  // Pointer.
  void onWheelScrollPixel(quillon::Offset position, double delta);
  void onWheelScrollItem(double delta);
  void navigateDirect(quillon::AxisDirection direction);
  void onTrackpadScrollPixel(quillon::Offset position, double delta);
  double applyRubberBand(double offset) const;
  void restartTrackpadSettle();
  void settleTrackpad();
  bool maybeFling(double velocity);
  void onItemHovered(int index);
  void onItemTapped(int index);
  void focusOnIndexAt(double value, quillon::Offset position);

  base::Lifetime alive_;
  ScrollStateHolder stateHolder_;
  std::unique_ptr<ScrollItemManager> manager_;
  std::unique_ptr<ScrollAnimator> animator_;
  std::unique_ptr<SelectorAnimator> selectorAnimator_;
  std::unique_ptr<HeldKeyAccelerator> heldKey_;
  quillon::FocusNode focusNode_{"TovikScrollView"};
  quillon::ListenerHandle focusListener_;
  RenderTovikScroll* renderBox_ = nullptr;
  ScrollState scrollState_;
  bool keyboardNavigated_ = false;
  double heldScrollAccumulator_ = 0.0;
  double heldPageAccumulator_ = 0.0;
  std::unique_ptr<HeldKeyAccelerator> heldPageKey_;
  bool pageKeyDown_ = false;
  std::optional<double> dragOffset_;
  std::optional<double> trackpadOverscroll_;
  // Counts the quiet time after the last overscrolling trackpad event on the frame clock, so the
  // band settles wherever frames run, with or without an event loop on the thread.
  std::unique_ptr<quillon::Ticker> trackpadSettleTicker_;
  double pendingCorrection_ = 0.0;
  bool correctionScheduled_ = false;
  TovikScrollCoordinatorState* coordinator_ = nullptr;
  std::optional<ScrollId> scrollId_;
  std::shared_ptr<ScrollRegistration> registration_;
  bool isNested_ = false;
  bool ownsCoordinator_ = false;
  std::shared_ptr<quillon::GlobalKey> coordinatorKey_;
  bool rootRegistrationScheduled_ = false;
  ScrollConfigRef resolvedConfig_;
  ScrollConfigRef delegatedPointerConfig_;
};

}  // namespace tovik::scroll
