/*
 * Carries an element from mounting through updates and rebuilds to the point where it leaves the
 * tree, after which it is either activated again or unmounted. markNeedsBuild only queues the
 * element; the build owner later calls rebuild, and a component then builds its view and hands it
 * to updateChild, which carries the change down the tree. updateChild keeps, updates or replaces
 * one child, updateChildren matches a whole list, and inflateView creates an element or reclaims
 * one by its global key. Inherited scopes come from the parent at mount and activation, and
 * dependencies on them are dropped at deactivation unless the element is suspended.
 */
#include "quillon/views/element.h"

#include <algorithm>
#include <cxxabi.h>
#include <utility>

#include "quillon/views/error_view.h"
#include "quillon/views/global_key.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

namespace {

// Undoes a mount that threw part way: what did mount is detached and unregistered before it is
// freed, so its render object leaves the parent's and its keys and dirty mark go.
void abandonMount(Element& element) {
  try {
    element.detachRenderObject();
    element.unmountSubtree();
  } catch (...) {
    // The mount's own failure is the one reported; a half-made state may fail to dispose too.
  }
}

}  // namespace

std::string View::typeName() const {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(*this).name();
  // The demangled name is allocated with malloc and belongs to the caller. After a failure it is
  // null, which free accepts.
  std::free(name);
  // Cuts everything up to the last qualifier, so "quillon::Flex" becomes "Flex".
  const auto colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

Element::Element(ViewRef view) : view_(std::move(view)) {}

Element::~Element() = default;

void Element::mount(Element* parent, int slot) {
  parent_ = parent;
  slot_ = slot;
  lifecycle_ = ElementLifecycle::active;
  // A root has depth 1 and each child one more than its parent. A root also has no parent to take
  // an owner from, so setOwner must come first for its global key to be registered.
  depth_ = parent ? parent->depth_ + 1 : 1;
  if (parent) owner_ = parent->owner_;
  if (owner_ && isGlobalKey(view_->key())) owner_->registerGlobalKey(view_->key(), *this);
  updateInheritance();
}

void Element::update(const ViewRef& newView) { view_ = newView; }

void Element::updateInheritance() {
  inherited_ = parent_ ? parent_->inherited_ : nullptr;
}

void Element::unmount() {
  if (owner_ && isGlobalKey(view_->key())) owner_->unregisterGlobalKey(view_->key(), *this);
  // The owner keeps raw pointers in both its key table and its queue, so both must let go before
  // this element is freed.
  if (owner_) owner_->forgetDirty(*this);
  lifecycle_ = ElementLifecycle::defunct;
}

void Element::unmountSubtree() {
  visitChildren([](Element& child) { child.unmountSubtree(); });
  unmount();
}

void Element::markNeedsBuild() {
  // A suspended element builds when it comes back.
  if (suspended_) dirty_ = true;
  // A new element starts out dirty, so marks made before its first build queue nothing.
  if (lifecycle_ != ElementLifecycle::active || dirty_) return;
  dirty_ = true;
  if (owner_) owner_->scheduleBuildFor(*this);
}

void Element::rebuild() {
  if (lifecycle_ != ElementLifecycle::active || !dirty_) return;
  // dirty_ stays set while this runs, so a mark the element receives during its own build does not
  // queue it again.
  performRebuild();
  dirty_ = false;
}

void Element::didChangeDependencies() { markNeedsBuild(); }

InheritedElement* Element::inheritedElementFor(const std::type_info& type) const {
  return inherited_ ? inherited_->find(std::type_index(type)) : nullptr;
}

const View& Element::inheritedViewOf(const InheritedElement& e) { return e.view(); }

void Element::addDependency(InheritedElement& e) {
  for (const Dependency& d : dependencies_)
    if (d.scope == &e) return;
  dependencies_.push_back({&e, e.addDependent(*this)});
}

void Element::removeDependencyOn(InheritedElement& e) {
  // The scope is letting go of an element that was put aside, so the element must build again when
  // it returns.
  if (suspended_) dirty_ = true;
  std::erase_if(dependencies_, [&](const Dependency& d) { return d.scope == &e; });
}

void Element::dependentMoved(InheritedElement& e, std::size_t index) {
  for (Dependency& d : dependencies_)
    if (d.scope == &e) d.index = index;
}

void Element::deactivate() {
  // The dependencies stay in place here, so a scope that changes can still reach this element;
  // markNeedsBuild then just records the change in dirty_.
  if (suspended_) {
    lifecycle_ = ElementLifecycle::inactive;
    return;
  }
  // Taken out first: a scope that moves another dependent into the freed place may tell this one.
  const auto dependencies = std::move(dependencies_);
  dependencies_.clear();
  for (const Dependency& d : dependencies) d.scope->removeDependentAt(d.index);
  lifecycle_ = ElementLifecycle::inactive;
}

void Element::activate() {
  // Back from being put aside: built again only when something it shows changed meanwhile.
  if (std::exchange(suspended_, false)) {
    lifecycle_ = ElementLifecycle::active;
    // Must precede keepsItsScopes, which looks its scopes up through the refreshed inherited_.
    updateInheritance();
    const bool scopesKept = keepsItsScopes();
    // Cleared because markNeedsBuild ignores an element that is already dirty; left set, the
    // element would never be queued.
    const bool changed = std::exchange(dirty_, false);
    if (!scopesKept)
      didChangeDependencies();
    else if (changed)
      markNeedsBuild();
    return;
  }
  const bool hadDependencies = !dependencies_.empty();
  lifecycle_ = ElementLifecycle::active;
  updateInheritance();
  dirty_ = false;
  markNeedsBuild();
  if (hadDependencies) didChangeDependencies();
}

bool Element::keepsItsScopes() {
  bool kept = true;
  // Runs backwards so that erasing an entry does not shift the ones still to be checked.
  for (std::size_t i = dependencies_.size(); i-- > 0;) {
    InheritedElement* scope = dependencies_[i].scope;
    if (inheritedElementFor(typeid(inheritedViewOf(*scope))) == scope) continue;
    kept = false;
    scope->removeDependentAt(dependencies_[i].index);
    dependencies_.erase(dependencies_.begin() + std::ptrdiff_t(i));
  }
  return kept;
}

void Element::suspendSubtree() {
  // Set before deactivate, which reads the flag to decide whether the dependencies stay.
  // deactivateSubtree clears it first for the same reason, so a suspended subtree dropped for good
  // does release its scopes.
  suspended_ = true;
  deactivate();
  visitChildren([](Element& child) { child.suspendSubtree(); });
}

void Element::deactivateSubtree() {
  suspended_ = false;
  deactivate();
  visitChildren([](Element& child) { child.deactivateSubtree(); });
}

void Element::activateUnder(Element* parent, int slot) {
  parent_ = parent;
  slot_ = slot;
  // Parents are activated before their children, since each element copies inherited_ from its
  // parent. The depth is set before activate because activation may queue the element at that
  // depth: under a parent at depth 2, the moved element gets 3 and its children 4.
  std::function<void(Element&, int)> activateAll = [&](Element& e, int depth) {
    e.depth_ = depth;
    e.owner_ = parent->owner_;
    e.activate();
    e.visitChildren([&](Element& c) { activateAll(c, depth + 1); });
  };
  activateAll(*this, parent->depth_ + 1);
  // The render object below takes the new slot too: a keyed item that moves to another index of
  // a lazy list goes there, not back to its old place.
  setSlotRecursively(slot);
  attachRenderObject(slot);
}

void Element::setSlotRecursively(int slot) {
  slot_ = slot;
  // Components share their slot with the render object element below them, so the walk goes
  // through them and stops there. That element's own children are numbered separately.
  if (dynamic_cast<RenderObjectElement*>(this)) return;
  visitChildren([slot](Element& child) { child.setSlotRecursively(slot); });
}

RenderObjectElement* Element::ancestorRenderObjectElement() const {
  for (Element* e = parent_; e; e = e->parent_)
    if (auto* r = dynamic_cast<RenderObjectElement*>(e)) return r;
  return nullptr;
}

void Element::deactivateChild(std::unique_ptr<Element> child) {
  // Detached while parent_ still links the child to the elements above, the path that
  // ancestorRenderObjectElement walks.
  child->detachRenderObject();
  child->deactivateSubtree();
  child->parent_ = nullptr;
  if (owner_)
    owner_->addInactive(std::move(child));
  else
    child->unmountSubtree();
}

// For a global key this first looks among the inactive elements, then for a live holder elsewhere
// in the tree, and only then creates a new element.
std::unique_ptr<Element> Element::inflateView(const ViewRef& view, int slot) {
  const KeyRef& key = view->key();
  if (owner_ && isGlobalKey(key)) {
    std::unique_ptr<Element> reused = owner_->takeInactive(key);
    if (!reused) {
      // Still mounted elsewhere: take it from its old parent (it moves within this frame).
      Element* current = owner_->elementForGlobalKey(key);
      bool isAncestor = false;
      // Adopting an ancestor, or this element itself, would close the tree into a loop.
      for (const Element* e = this; e; e = e->parent_) isAncestor = isAncestor || e == current;
      // A sibling holding the key is a duplicate, not a move: it stays where it is.
      if (current && !isAncestor && current->parent_ && current->parent_ != this &&
          View::canUpdate(current->view(), *view)) {
        Element* oldParent = current->parent_;
        reused = oldParent->forgetChild(*current);
        if (reused) {
          reused->detachRenderObject();
          reused->deactivateSubtree();
          // The old parent has lost its child without being updated, so it builds again to fill
          // the gap.
          oldParent->markNeedsBuild();
        }
      }
    }
    if (reused && View::canUpdate(reused->view(), *view)) {
      reused->activateUnder(this, slot);
      return updateChild(std::move(reused), view, slot);
    }
    if (reused) {
      // The reclaimed element cannot take the new view. Unmounting it releases the key before the
      // new element registers.
      reused->unmountSubtree();
    }
  }
  std::unique_ptr<Element> element = view->createElement();
  element->owner_ = owner_;
  try {
    element->mount(this, slot);
  } catch (...) {
    // A child that fails to mount (a throwing render object, memory running out) leaves the
    // tree and shows the error view in its place, so the parent and its other children build on.
    std::exception_ptr error = std::current_exception();
    abandonMount(*element);
    if (owner_) owner_->reportError("while mounting " + view->typeName(), error);
    std::unique_ptr<Element> shown = ErrorView::forError(error)->createElement();
    shown->owner_ = owner_;
    try {
      shown->mount(this, slot);
    } catch (...) {
      abandonMount(*shown);
      // A failing error view is not replaced by another one; the exception goes on to the caller.
      throw;
    }
    return shown;
  }
  return element;
}

std::unique_ptr<Element> Element::updateChild(std::unique_ptr<Element> child, const ViewRef& newView, int slot) {
  if (!newView) {
    if (child) deactivateChild(std::move(child));
    return nullptr;
  }
  if (child) {
    // With the same view nothing below is updated, so handing back an unchanged view ends the walk
    // here.
    if (child->view_ == newView) {
      if (child->slot_ != slot) child->setSlotRecursively(slot);
      return child;
    }
    if (View::canUpdate(child->view(), *newView)) {
      // The slot is set before update, because a component passes its own slot on when it
      // rebuilds.
      if (child->slot_ != slot) child->setSlotRecursively(slot);
      child->update(newView);
      return child;
    }
    deactivateChild(std::move(child));
  }
  return inflateView(newView, slot);
}

// Matches from the top, then from the bottom, and finds the rest by key. With keyed views of one
// kind, old A B C D and new A C B D: A is updated from the top, D is set aside at the bottom, and
// B and C go into the key map and are taken out for slots 2 and 1. D is updated last, in slot 3.
// Unkeyed children left in the middle are deactivated, not matched.
std::vector<std::unique_ptr<Element>> Element::updateChildren(std::vector<std::unique_ptr<Element>> old,
                                                              const ViewList& views) {
  // Children given away to another parent leave holes.
  old.erase(std::remove(old.begin(), old.end(), nullptr), old.end());
  std::vector<std::unique_ptr<Element>> result(views.size());
  int newTop = 0, oldTop = 0;
  int newBottom = int(views.size()) - 1, oldBottom = int(old.size()) - 1;
  auto fits = [&](int o, int n) { return views[size_t(n)] && View::canUpdate(old[size_t(o)]->view(), *views[size_t(n)]); };

  while (oldTop <= oldBottom && newTop <= newBottom && fits(oldTop, newTop)) {
    result[size_t(newTop)] = updateChild(std::move(old[size_t(oldTop)]), views[size_t(newTop)], newTop);
    ++oldTop;
    ++newTop;
  }
  // Matching children at the end are updated last, in order.
  while (oldTop <= oldBottom && newTop <= newBottom && fits(oldBottom, newBottom)) {
    --oldBottom;
    --newBottom;
  }
  std::unordered_map<KeyRef, std::unique_ptr<Element>, KeyRefHash, KeyRefEqual> keyed;
  for (int i = oldTop; i <= oldBottom; ++i) {
    auto& e = old[size_t(i)];
    if (e->view().key())
      keyed[e->view().key()] = std::move(e);
    else
      deactivateChild(std::move(e));
  }
  for (; newTop <= newBottom; ++newTop) {
    std::unique_ptr<Element> match;
    const ViewRef& v = views[size_t(newTop)];
    if (v && v->key()) {
      auto it = keyed.find(v->key());
      if (it != keyed.end() && View::canUpdate(it->second->view(), *v)) {
        match = std::move(it->second);
        keyed.erase(it);
      }
    }
    result[size_t(newTop)] = updateChild(std::move(match), v, newTop);
  }
  // Steps from the last unmatched position onto the first child of the matched tail.
  ++oldBottom;
  ++newBottom;
  for (; oldBottom < int(old.size()); ++oldBottom, ++newBottom)
    result[size_t(newBottom)] = updateChild(std::move(old[size_t(oldBottom)]), views[size_t(newBottom)], newBottom);
  for (auto& [key, e] : keyed)
    if (e) deactivateChild(std::move(e));
  // A null view yields no element, so the result can be shorter than the views while slots still
  // count view positions: A, null, B gives two elements with slots 0 and 2.
  result.erase(std::remove(result.begin(), result.end(), nullptr), result.end());
  return result;
}

ComponentElement::~ComponentElement() = default;

void ComponentElement::mount(Element* parent, int slot) {
  Element::mount(parent, slot);
  // A new element is dirty, so this builds at once instead of waiting in the queue, and the
  // components beneath it are mounted in the same call.
  rebuild();
}

void ComponentElement::performRebuild() {
  ViewRef built;
  // Only build is guarded here. An exception from updateChild passes to whoever called rebuild.
  try {
    built = build();
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    if (owner()) owner()->reportError("while building " + view().typeName(), error);
    built = ErrorView::forError(error);
  }
  child_ = updateChild(std::move(child_), built, slot());
}

void ComponentElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> ComponentElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  return std::move(child_);
}

// A component has no render object of its own. Asking the child passes through any chain of
// components to the nearest one below, or gives null when there is no child.
RenderObject* ComponentElement::renderObject() const { return child_ ? child_->renderObject() : nullptr; }

void ComponentElement::attachRenderObject(int slot) {
  if (child_) child_->attachRenderObject(slot);
}

void ComponentElement::detachRenderObject() {
  if (child_) child_->detachRenderObject();
}

}  // namespace quillon
