/*
 * Keeps an overlay's entries in a list from bottom to top and builds them into a stack. Entries
 * are shared objects with two back pointers: overlay_ names the overlay that lists them, state_
 * the view state now building them. Changing an entry's opacity or state keeping rebuilds the
 * whole overlay, since it can alter which entries are built, while markNeedsBuild rebuilds just
 * the one entry. Inserting an entry that another overlay lists removes it from there first.
 */
#include "quillon/navigation/overlay.h"

#include <algorithm>
#include <stdexcept>

#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {

OverlayEntry::OverlayEntry(Builder builder, Opacity opacity, KeepState maintainState)
    : builder(std::move(builder)), opaque_(opacity == Opacity::opaque), maintainState_(maintainState == KeepState::yes) {}

OverlayEntry::~OverlayEntry() = default;

void OverlayEntry::setOpaque(bool opaque) {
  if (opaque == opaque_) return;
  opaque_ = opaque;
  if (overlay_) overlay_->entryChanged();
}

void OverlayEntry::setMaintainState(bool maintainState) {
  if (maintainState == maintainState_) return;
  maintainState_ = maintainState;
  if (overlay_) overlay_->entryChanged();
}

void OverlayEntry::remove() {
  if (overlay_) overlay_->remove(*this);
}

// state_ is null while no view builds the entry, for example when it is hidden and does not keep
// its state; nothing is marked then.
void OverlayEntry::markNeedsBuild() {
  if (state_) state_->setState();
}

// Builds one entry; its element stays with the entry (by key) as entries move.
class OverlayEntryView : public StatefulView {
 public:
  explicit OverlayEntryView(OverlayEntryRef entry, KeyRef key) : StatefulView(std::move(key)), entry(std::move(entry)) {}
  OverlayEntryRef entry;
  std::unique_ptr<State> createState() const override;
};

class OverlayEntryViewState : public StateOf<OverlayEntryView> {
 public:
  void initState() override { attach(); }
  void didUpdateView(const View& old) override {
    if (static_cast<const OverlayEntryView&>(old).entry != view().entry) {
      detach(*static_cast<const OverlayEntryView&>(old).entry);
      attach();
    }
  }
  void dispose() override { detach(*view().entry); }
  ViewRef build(BuildContext& context) override {
    const auto& builder = view().entry->builder;
    ViewRef built = builder ? builder(context) : nullptr;
    return built ? built : SizedBox::shrink();
  }

 private:
  void attach() { view().entry->state_ = this; }
  // Another state may have attached to the entry since; that pointer must survive, so it is
  // cleared only when it is this state's own.
  void detach(OverlayEntry& entry) {
    if (entry.state_ == this) entry.state_ = nullptr;
  }
};

std::unique_ptr<State> OverlayEntryView::createState() const { return std::make_unique<OverlayEntryViewState>(); }

OverlayState* Overlay::maybeOf(const Element& context, Which which) {
  OverlayState* found = nullptr;
  for (const Element* e = &context; e; e = e->parent()) {
    if (auto* s = dynamic_cast<OverlayState*>(e->stateOrNull())) {
      found = s;
      if (which == Which::nearest) break;
    }
  }
  return found;
}

OverlayState& Overlay::of(const Element& context, Which which) {
  OverlayState* s = maybeOf(context, which);
  if (!s) throw std::logic_error("No Overlay found around this view");
  return *s;
}

std::unique_ptr<State> Overlay::createState() const { return std::make_unique<OverlayState>(); }

// The view's initial entries are read just here; a later view with another list changes nothing.
void OverlayState::initState() { insertAll(view().initialEntries); }

void OverlayState::dispose() {
  // Entries can outlive the overlay through other references, so their pointers to it are cleared.
  for (auto& e : entries_) e->overlay_ = nullptr;
  entries_.clear();
}

// Gives entries_.size() for an entry that is not listed.
size_t OverlayState::indexOf(const OverlayEntry* entry) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
  return size_t(it - entries_.begin());
}

void OverlayState::insert(OverlayEntryRef entry, const OverlayEntry* below, const OverlayEntry* above) {
  insertAll({std::move(entry)}, below, above);
}

void OverlayState::insertAll(const std::vector<OverlayEntryRef>& entries, const OverlayEntry* below,
                             const OverlayEntry* above) {
  // The below anchor wins when both are given, and an anchor that is not listed means the top.
  // With [A, B, C] and A as the above anchor, the position is 1, so inserting X and Y gives [A, X,
  // Y, B, C].
  size_t at = entries_.size();
  if (below) at = std::min(indexOf(below), entries_.size());
  else if (above) at = std::min(indexOf(above) + 1, entries_.size());
  for (const auto& e : entries) {
    if (e->overlay_ && e->overlay_ != this) e->overlay_->remove(*e);
    // An entry already listed here keeps its place.
    if (e->overlay_ == this) continue;
    e->overlay_ = this;
    entries_.insert(entries_.begin() + long(at++), e);
  }
  setState();
}

void OverlayState::remove(const OverlayEntry& entry) {
  const size_t i = indexOf(&entry);
  if (i == entries_.size()) return;
  entries_[i]->overlay_ = nullptr;
  entries_.erase(entries_.begin() + long(i));
  if (mounted()) setState();
}

void OverlayState::rearrange(std::vector<OverlayEntryRef> order) {
  // With [A, B, C] and the order [C, A], B loses its overlay and the list becomes [C, A].
  for (auto& e : entries_)
    if (std::find(order.begin(), order.end(), e) == order.end()) e->overlay_ = nullptr;
  for (auto& e : order) {
    if (e->overlay_ && e->overlay_ != this) e->overlay_->remove(*e);
    e->overlay_ = this;
  }
  entries_ = std::move(order);
  setState();
}

// Counts from the top down to the first opaque entry, that one included: [A, B, C] with B opaque
// gives 2, and with none opaque 3.
int OverlayState::onstageCount() const {
  int count = 0;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    ++count;
    if ((*it)->opaque()) break;
  }
  return count;
}

ViewRef OverlayState::build(BuildContext&) {
  const int onstage = onstageCount();
  const int firstOnstage = int(entries_.size()) - onstage;
  ViewList children;
  for (int i = 0; i < int(entries_.size()); ++i) {
    const OverlayEntryRef& e = entries_[size_t(i)];
    const bool offstage = i < firstOnstage;
    // Hidden entries that do not keep their state are dropped from the tree.
    if (offstage && !e->maintainState()) continue;
    // The key follows the entry, so its element and state survive when others are inserted below
    // it, or when it goes offstage while maintaining its state.
    auto key = makeValueKey<const OverlayEntry*>(e.get());
    children.push_back(makeView<Offstage>(offstage, std::make_shared<OverlayEntryView>(e, nullptr), key));
  }
  return std::make_shared<Stack>(std::move(children), AlignmentDirectional::topStart(), StackFit::expand,
                                 view().clipBehavior);
}

}  // namespace quillon
