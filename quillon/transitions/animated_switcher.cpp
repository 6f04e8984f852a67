/*
 * Gives the shown child an entry with its own controller, and keeps replaced entries in a list
 * while their controllers run backwards. An update either refreshes the current entry in place or
 * moves it to the outgoing list and adds a new one. When an outgoing controller reports dismissed,
 * its entry is removed and the state builds again.
 */
#include "quillon/transitions/animated_switcher.h"

#include <algorithm>
#include <vector>

#include "quillon/transitions/fade_transition.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace {

struct SwitcherEntry {
  ViewRef child;
  std::shared_ptr<AnimationController> controller;
  AnimationRef<double> animation;
  // Made once per entry, so it stays the same when makeTransition runs again for an updated child.
  KeyRef key = std::make_shared<UniqueKey>();
  ViewRef transition;
};

class AnimatedSwitcherState : public StateOf<AnimatedSwitcher> {
 public:
  void initState() override { addEntry(Entrance::immediate); }

  void didUpdateView(const View& oldView) override {
    (void)oldView;
    const ViewRef& next = view().child;
    const bool same = current_ && next && View::canUpdate(*current_->child, *next);
    // The controller, animation and key are kept, so an entrance already under way goes on with
    // the new child.
    if (same) {
      current_->child = next;
      current_->transition = makeTransition(*current_);
      return;
    }
    // From here on the child was replaced, added or removed; when removed, the old one goes out
    // and addEntry adds nothing.
    if (!current_ && !next) return;
    if (current_) {
      current_->controller->reverse();
      outgoing_.push_back(std::move(current_));
    }
    addEntry(Entrance::animated);
  }

  void dispose() override {
    auto stopAll = [](SwitcherEntry& e) {
      // Transitions share the controller through the animation and may outlive this state, so the
      // callback holding `this` goes first; stopping then cannot reach retire().
      e.controller->onStatusChanged = nullptr;
      e.controller->stop();
    };
    if (current_) stopAll(*current_);
    for (auto& e : outgoing_) stopAll(*e);
  }

  ViewRef build(BuildContext&) override {
    ViewList previous;
    for (const auto& e : outgoing_) previous.push_back(e->transition);
    return view().layoutBuilder(current_ ? current_->transition : nullptr, std::move(previous));
  }

 private:
  enum class Entrance { immediate, animated };

  void addEntry(Entrance entrance) {
    if (!view().child) return;
    auto entry = std::make_unique<SwitcherEntry>();
    entry->child = view().child;
    entry->controller = std::make_shared<AnimationController>(animationScheduler(), view().duration);
    entry->animation = std::make_shared<CurvedAnimationOf>(std::make_shared<ControllerAnimation>(entry->controller),
                                                           view().switchInCurve, view().switchOutCurve);
    // The entry stays at the same address when its unique_ptr moves from current_ to outgoing_, so
    // the callback can identify it by pointer.
    SwitcherEntry* raw = entry.get();
    entry->controller->onStatusChanged = [this, raw](AnimationStatus status) {
      if (status == AnimationStatus::dismissed) retire(raw);
    };
    entry->transition = makeTransition(*entry);
    if (entrance == Entrance::immediate)
      entry->controller->setValue(1.0);
    else
      entry->controller->forward();
    current_ = std::move(entry);
    setState();
  }

  // The transition builder runs here, not in build(), so outgoing entries keep the transition they
  // last had even if the view's builder changes.
  ViewRef makeTransition(const SwitcherEntry& e) const {
    ViewRef transition = view().transitionBuilder(e.child, e.animation);
    // The unique key keeps each entry's subtree when entries come and go around it.
    return std::make_shared<Builder>([transition](BuildContext&) { return transition; }, e.key);
  }

  void retire(SwitcherEntry* entry) {
    auto it = std::find_if(outgoing_.begin(), outgoing_.end(), [entry](const auto& e) { return e.get() == entry; });
    // Only outgoing entries are removed; a dismissed entry that is still current stays.
    if (it == outgoing_.end()) return;
    // The controller is calling us: let it finish before it is destroyed.
    std::shared_ptr<AnimationController> keep = (*it)->controller;
    outgoing_.erase(it);
    if (mounted()) setState();
    // The empty task's capture holds the controller until the microtask has run, after this
    // callback has returned.
    animationScheduler().scheduleMicrotask([keep] {});
  }

  std::unique_ptr<SwitcherEntry> current_;
  // Oldest first: going from A to B to C quickly leaves A and B here while C is current.
  std::vector<std::unique_ptr<SwitcherEntry>> outgoing_;
};

}  // namespace

ViewRef AnimatedSwitcher::defaultTransitionBuilder(ViewRef child, AnimationRef<double> animation) {
  return std::make_shared<FadeTransition>(std::move(animation), std::move(child));
}

ViewRef AnimatedSwitcher::defaultLayoutBuilder(ViewRef current, ViewList previous) {
  // Last in the list puts the current child on top.
  if (current) previous.push_back(std::move(current));
  return std::make_shared<Stack>(std::move(previous), AlignmentDirectional::center());
}

std::unique_ptr<State> AnimatedSwitcher::createState() const { return std::make_unique<AnimatedSwitcherState>(); }

}  // namespace quillon
