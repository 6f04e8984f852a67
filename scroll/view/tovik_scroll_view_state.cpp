/*
 * Holds the running state of a scroll view and connects its manager, animators, render box and
 * coordinator. Input and scroll ticks lead to applyScrollState, which stores the new state, asks
 * for a rebuild and announces an index change when told to. Layout goes through onViewportChanged
 * instead and writes straight to the render box. The animator's offset and the scroll limit meet
 * in stateHolder_, whose limit is copied from the manager by syncStateHolder. Work put off until
 * after a frame is dropped once the view is disposed.
 */
#include "scroll/view/tovik_scroll_view_state.h"

#include <algorithm>
#include <cmath>

#include "base/async/lifetime.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/focus.h"
#include "scroll/element/lazy_tovik_scroll_widget.h"
#include "scroll/element/tovik_scroll_item_scope.h"
#include "scroll/nested/tovik_scroll_coordinator.h"
#include "scroll/view/gesture_scroll_handler.h"

namespace tovik::scroll {

// didUpdateView compares configs by reference, so a fresh default for each view would count as a
// change and replace the accelerators in the middle of a hold.
ScrollConfigRef TovikScrollView::defaultConfig() {
  static const ScrollConfigRef shared = std::make_shared<const ScrollConfig>();
  return shared;
}

std::unique_ptr<quillon::State> TovikScrollView::createState() const {
  return std::make_unique<TovikScrollViewState>();
}

TovikScrollViewState::TovikScrollViewState() = default;

// Ended here as well as in dispose, so a queued step cannot run on a destroyed state.
TovikScrollViewState::~TovikScrollViewState() { alive_.end(); }

TickerFactory TovikScrollViewState::tickerFactory() {
  return [](quillon::Ticker::TickCallback callback) {
    return std::make_unique<quillon::Ticker>(quillon::WidgetsQuillonBinding::instance()->scheduler(),
                                             std::move(callback));
  };
}

// Derives the two configs that build hands out. The pointer config is a copy of the resolved one,
// so it has to be made after it and renewed with it.
void TovikScrollViewState::refreshResolvedConfig() {
  const ScrollConfigRef& given = view().config;
  if (given->shrinkWrap)
    resolvedConfig_ = given;
  else
    resolvedConfig_ = std::make_shared<const ScrollConfig>(given->copyWith(std::nullopt, isNested_));
  delegatedPointerConfig_ = std::make_shared<const ScrollConfig>(resolvedConfig_->copyWith(false, std::nullopt));
}

// Builds both accelerators afresh, which drops a hold in progress. The arrow rates are fixed, the
// page rates come from the config, and milliseconds become seconds, so 80 is passed as 0.08.
void TovikScrollViewState::makeAccelerators() {
  const ScrollConfig& c = config();
  const int debounce = int(c.keyDebounce.count());
  auto seconds = [](Milliseconds ms) { return double(ms.count()) / 1000.0; };
  if (heldKey_) heldKey_->dispose();
  if (heldPageKey_) heldPageKey_->dispose();
  heldKey_ = std::make_unique<HeldKeyAccelerator>(
      [this](quillon::AxisDirection d, double px) { onHeldScroll(d, px, false); },
      HeldKeyAccelerator::Settings{seconds(c.heldKeyActivationDelay), debounce, 200.0, 1500.0, 0.6}, tickerFactory());
  heldPageKey_ = std::make_unique<HeldKeyAccelerator>(
      [this](quillon::AxisDirection d, double px) { onHeldScroll(d, px, true); },
      HeldKeyAccelerator::Settings{seconds(c.pageHeldActivationDelay), debounce, c.pageHeldMinVelocity,
                                   c.pageHeldMaxVelocity, seconds(c.pageHeldRampDuration)},
      tickerFactory());
}

void TovikScrollViewState::initState() {
  const TovikScrollView& v = view();
  // The order matters: the limit is read from the manager, and the animator is handed the state
  // holder, so both are ready before the animator is made.
  stateHolder_.clampEdges = v.config->clampEdges;
  manager_ = std::make_unique<ScrollItemManager>(*v.config, v.initialIndex, itemCount());
  refreshResolvedConfig();
  syncStateHolder();
  animator_ = std::make_unique<ScrollAnimator>(v.config->animationConfig, [this] { onAnimatorTick(); }, stateHolder_,
                                               tickerFactory(), v.config->flingFriction);
  selectorAnimator_ = std::make_unique<SelectorAnimator>(
      v.config->animationConfig,
      [this](quillon::Offset o) {
        // Moves the selector through the render box alone, without setState. Until the box has
        // been created there is nothing to update.
        if (renderBox_) renderBox_->updateSelectorPaintOffset(o);
      },
      tickerFactory());
  makeAccelerators();
  focusListener_ = focusNode_.addListener([this] { onFocusNodeChanged(); });
  // Announces the starting item as unfocused; a negative index means there is none.
  if (manager_->focusedIndex >= 0 && v.onIndexChanged) v.onIndexChanged(manager_->focusedIndex, false);
}

void TovikScrollViewState::didChangeDependencies() {
  registerWithCoordinator();
  resolveNested();
}

void TovikScrollViewState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const TovikScrollView&>(oldView);
  const TovikScrollView& now = view();
  // The config is handled before the item count, so that a new count is worked out with the new
  // settings.
  if (old.config != now.config) {
    refreshResolvedConfig();
    manager_->setConfig(*resolvedConfig_);
    stateHolder_.clampEdges = now.config->clampEdges;
    syncStateHolder();
    // The animators take the new settings in place and so keep their offsets.
    animator_->config = now.config->animationConfig;
    selectorAnimator_->config = now.config->animationConfig;
    makeAccelerators();
    // The new accelerators hold no key, so the flag must not swallow the next page press.
    pageKeyDown_ = false;
  }
  if (old.itemCount != now.itemCount) {
    if (registration_) registration_->itemCount = itemCount();
    const ScrollState state = manager_->update(itemCount(), animator_->currentOffset());
    // The new limit goes in before the animator is synced, so that both agree with the new count.
    syncStateHolder();
    animator_->syncOffset(state.scrollOffset);
    selectorAnimator_->jumpTo(computeSelectorTarget(manager_->focusedIndex));
    applyScrollState(state, true);
  }
}

void TovikScrollViewState::dispose() {
  // The focused index is stored before the registration is handed to unregister. A coordinator
  // that is no longer mounted is left alone.
  if (coordinator_ && scrollId_ && registration_ && coordinator_->mounted()) {
    registration_->lastKnownIndex = manager_->focusedIndex;
    coordinator_->unregister(*scrollId_, registration_.get());
  }
  trackpadSettleTicker_.reset();
  focusListener_ = {};
  animator_.reset();
  selectorAnimator_.reset();
  if (heldKey_) heldKey_->dispose();
  if (heldPageKey_) heldPageKey_->dispose();
  heldKey_.reset();
  heldPageKey_.reset();
  renderBox_ = nullptr;
  alive_.end();
}

quillon::ViewRef TovikScrollViewState::build(quillon::BuildContext&) {
  const TovikScrollView& v = view();
  // A delegated view gets no wheel, drag or key handling, as the root drives it through the
  // registration's callbacks; taps and hovers are still taken here.
  const bool delegated = registration_ && registration_->delegated;

  auto lazy = std::make_shared<LazyTovikScrollWidget>();
  lazy->config = resolvedConfig_;
  lazy->scrollState = scrollState_;
  lazy->hasFocus = focusNode_.hasFocus();
  lazy->itemCount = itemCount();
  lazy->itemBuilder = v.itemBuilder;
  lazy->separatorBuilder = v.separatorBuilder;
  lazy->selectorBuilder = v.selectorBuilder;
  lazy->underlayBuilder = v.underlayBuilder;
  lazy->onItemMeasured = [this](int index, quillon::Size size) { onItemMeasured(index, size); };
  lazy->onViewportChanged = [this](quillon::Size size) { onViewportChanged(size); };
  // The box is only borrowed, and dispose clears the pointer. It gets the selector's present place
  // at once, since no animation tick need follow.
  lazy->onRenderObjectCreated = [this](RenderTovikScroll& box) {
    renderBox_ = &box;
    box.setSelectorPaintOffsetDirect(selectorAnimator_->current());
  };

  auto pointer = std::make_shared<GestureScrollHandler>();
  pointer->config = delegated ? delegatedPointerConfig_ : resolvedConfig_;
  if (!delegated) {
    pointer->onWheel = [this](double d, quillon::Offset p, quillon::PointerDeviceKind k) { onWheelScroll(d, p, k); };
    pointer->onDragStart = [this] { onDragStart(); };
    pointer->onDragUpdate = [this](quillon::Offset d) { onDragUpdate(d); };
    pointer->onDragEnd = [this](const quillon::DragEndDetails& d) { onDragEnd(d); };
    pointer->onMouseEnter = [this] { onMouseEnter(); };
  }
  pointer->onTap = [this](quillon::Offset p) { onTap(p); };
  pointer->onHover = [this](quillon::Offset p) { onHover(p); };
  pointer->child = lazy;

  auto focus = std::make_shared<quillon::Focus>(pointer);
  focus->focusNode = &focusNode_;
  focus->autofocus = v.autofocus;
  focus->canRequestFocus = !delegated;
  // When delegation begins, a handler left on the node by an earlier build is removed.
  if (!delegated)
    focus->onKeyEvent = [this](quillon::FocusNode& node, const quillon::KeyEvent& e) { return onKeyEvent(node, e); };
  else
    focusNode_.onKeyEvent = nullptr;

  // With no coordinator found above, the view makes its own and keeps that role. The key is
  // created once, so rebuilds keep the same coordinator state.
  if (!coordinator_ && !ownsCoordinator_) {
    ownsCoordinator_ = true;
    coordinatorKey_ = std::make_shared<quillon::GlobalKey>("TovikScrollCoordinator");
  }
  if (!ownsCoordinator_) return focus;
  if (!coordinator_) scheduleRootRegistration();
  return quillon::makeView<TovikScrollCoordinator>(focus, coordinatorKey_);
}

// The pointer code clamps to this copy, not to the manager, so a stale value would hold scrolling
// to the old limit.
void TovikScrollViewState::syncStateHolder() {
  stateHolder_.maxOffset = manager_->maxOffset();
}

// Aims at where the item will be when the scroll has ended, not where it is now, so scroll and
// selector head for the same final picture. With no item the result is the zero offset.
quillon::Offset TovikScrollViewState::computeSelectorTarget(int index) const {
  if (index < 0) return {};
  const double target = manager_->computeTargetOffset(index, animator_->currentOffset());
  return manager_->computeItemRect(index, target).topLeft();
}

// Rebuilds in any case, but announces only a changed index, and only when notify is set. The state
// is stored before the handlers run, so they meet the new one. Going from 4 to 5, onIndexChanged
// gets 5 first, then the coordinator's last known index is updated, and for the root
// notifyParentIndexChanged comes last.
void TovikScrollViewState::applyScrollState(const ScrollState& state, bool notify, std::optional<int> prevIndex) {
  const int previous = prevIndex ? *prevIndex : scrollState_.focusedIndex;
  scrollState_ = state;
  setState();
  if (state.focusedIndex == previous || !notify) return;
  const int index = state.focusedIndex;
  if (view().onIndexChanged) view().onIndexChanged(index, focusNode_.hasFocus());
  if (coordinator_ && scrollId_) coordinator_->updateLastKnownIndex(*scrollId_, index);
  if (isRootRegistration())
    coordinator_->notifyParentIndexChanged(index, coordinator_->heldSuppressed ? false : focusNode_.hasFocus());
}

// Announces nothing, as a tick moves the offset and not the focus.
void TovikScrollViewState::onAnimatorTick() { applyScrollState(manager_->buildState(stateHolder_.offset)); }

// Works during layout, so it calls no setState and gives the new state and selector place straight
// to the box. An unchanged size ends it early.
void TovikScrollViewState::onViewportChanged(quillon::Size size) {
  if (size == scrollState_.viewportSize) return;
  manager_->updateViewport(size);
  syncStateHolder();
  const int focused = manager_->focusedIndex;
  // With no focused item the offset is kept; otherwise the offset is worked out again for the
  // focused item in the new size.
  const double offset = focused < 0 ? scrollState_.scrollOffset
                                    : manager_->computeTargetOffset(focused, scrollState_.scrollOffset);
  animator_->syncOffset(offset);
  scrollState_ = manager_->buildState(animator_->currentOffset());
  const quillon::Offset selector = computeSelectorTarget(focused);
  selectorAnimator_->syncOffset(selector);
  if (renderBox_) {
    renderBox_->replaceScrollStateDuringLayout(scrollState_);
    renderBox_->setSelectorPaintOffsetDirect(selector);
  }
}

void TovikScrollViewState::onItemMeasured(int index, quillon::Size size) {
  const double delta = manager_->reportMeasuredSize(index, size);
  syncStateHolder();
  // Small changes are kept: many of them above the focused line add up to a visible shift.
  if (delta == 0) return;
  // Shifts from several items are added up, and the flag lets one correction after the frame deal
  // with them together.
  pendingCorrection_ += delta;
  if (correctionScheduled_) return;
  correctionScheduled_ = true;
  addPostFrame([this] { applyPendingCorrection(); });
}

void TovikScrollViewState::applyPendingCorrection() {
  correctionScheduled_ = false;
  if (!mounted()) return;
  // A sum under half a pixel is left standing for later: 0.2 alone does nothing, but with 0.4 more
  // the whole 0.6 is applied.
  if (std::abs(pendingCorrection_) < 0.5) return;
  const double shift = pendingCorrection_;
  pendingCorrection_ = 0;
  animator_->correct(shift);
  selectorAnimator_->jumpTo(manager_->computeItemRect(manager_->focusedIndex, animator_->currentOffset()).topLeft());
}

void TovikScrollViewState::onFocusNodeChanged() {
  // Once primary focus is gone the key-up may never arrive here, so the holds are ended now.
  if (!focusNode_.hasPrimaryFocus()) {
    if (heldKey_) heldKey_->onKeyUp();
    if (heldPageKey_) heldPageKey_->onKeyUp();
    clearHeldSuppression();
  }
  // A view leaving the tree loses its focus on the way out: nothing to announce then.
  if (!mounted() || !context().active()) return;
  setState();
  if (manager_->focusedIndex >= 0 && view().onIndexChanged)
    view().onIndexChanged(manager_->focusedIndex, focusNode_.hasFocus());
}

// The steps capture a bare this. The token is copied into the callback, so it can still be asked
// after the view is gone, and the step is then skipped.
void TovikScrollViewState::addPostFrame(std::function<void()> step) {
  const base::LifetimeToken alive = alive_.token();
  quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback(
      [alive, step = std::move(step)](quillon::FrameDuration) {
        if (alive.alive()) step();
      });
}

// A true result also means that coordinator_ and registration_ are set, which callers count on
// when they use them unchecked.
bool TovikScrollViewState::isRootRegistration() const {
  return coordinator_ && registration_ && coordinator_->rootRegistration() == registration_.get();
}

std::string TovikScrollViewState::traceWho() const {
  if (isRootRegistration()) return "ROOT";
  return "child(p=" + (registration_ ? std::to_string(registration_->parentIndex) : std::string("null")) + ")";
}

// The part along the scroll axis, with crossOf giving the other: in a vertical view, dx 3 and dy
// 40 yield 40 here and 3 there.
double TovikScrollViewState::mainOf(quillon::Offset o) const {
  return config().direction == quillon::Axis::vertical ? o.dy : o.dx;
}

double TovikScrollViewState::crossOf(quillon::Offset o) const {
  return config().direction == quillon::Axis::vertical ? o.dx : o.dy;
}

}  // namespace tovik::scroll
