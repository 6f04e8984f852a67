/*
 * Connects an inherited view to the elements that read it: the element enters itself in the scopes
 * its descendants see, and tells its dependents when an update calls for it.
 */
#include "quillon/views/inherited_view.h"

namespace quillon {

std::unique_ptr<Element> InheritedView::createElement() const {
  return std::make_unique<InheritedElement>(self());
}

InheritedElement::~InheritedElement() = default;

void InheritedElement::updateInheritance() {
  Element::updateInheritance();
  // Added after the base has run, keyed by the view's dynamic type.
  inherited_ = InheritedScopes::adding(inherited_, std::type_index(typeid(view())), this);
}

void InheritedElement::update(const ViewRef& newView) {
  // Held here because the base update replaces the view, and the comparison needs both.
  ViewRef old = viewRef();
  ComponentElement::update(newView);
  if (static_cast<const InheritedView&>(*newView).updateShouldNotify(static_cast<const InheritedView&>(*old)))
    notifyDependents();
  markNeedsBuild();
  rebuild();
}

void InheritedElement::notifyDependents() {
  // A copy, so the loop holds even if a dependent changes the list while being told.
  const auto dependents = dependents_;
  for (Element* e : dependents) e->didChangeDependencies();
}

// Fills the gap with the last entry and tells that one its new index: removing index 1 of {a, b,
// c, d} leaves {a, d, c}.
void InheritedElement::removeDependentAt(std::size_t index) {
  Element* last = dependents_.back();
  dependents_.pop_back();
  if (index == dependents_.size()) return;
  dependents_[index] = last;
  last->dependentMoved(*this, index);
}

void InheritedElement::deactivate() {
  // Put aside with its dependents, it keeps them: they are put aside with it.
  if (!suspended()) {
    for (Element* e : dependents_) e->removeDependencyOn(*this);
    dependents_.clear();
  }
  ComponentElement::deactivate();
}

}  // namespace quillon
