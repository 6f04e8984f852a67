#pragma once

#include <cstddef>
#include <vector>

#include "quillon/views/element.h"

namespace quillon {

// A view whose descendants can read it; those that depend on it rebuild when it changes.
class InheritedView : public View {
 public:
  InheritedView(ViewRef child, KeyRef key = nullptr) : View(std::move(key)), child_(std::move(child)) {}
  const ViewRef& child() const { return child_; }
  // Whether dependents must rebuild after this view replaced `oldView`.
  virtual bool updateShouldNotify(const InheritedView& oldView) const = 0;
  std::unique_ptr<Element> createElement() const override;

 private:
  ViewRef child_;
};

class InheritedElement : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
  ~InheritedElement() override;
  void update(const ViewRef& newView) override;
  // Where `e` now sits in the list of dependents; an element is added once (it keeps its scopes).
  std::size_t addDependent(Element& e) {
    dependents_.push_back(&e);
    return dependents_.size() - 1;
  }
  void removeDependentAt(std::size_t index);
  int dependentCount() const { return int(dependents_.size()); }
  void notifyDependents();

 protected:
  ViewRef build() override { return static_cast<const InheritedView&>(view()).child(); }
  void updateInheritance() override;
  void deactivate() override;

 private:
  // A scope near the root has most of a large document's elements as dependents: a list with
  // swap-removal by a kept index costs less to fill and to hold than a hash set.
  std::vector<Element*> dependents_;
};

// A view that gives its child as is; the base of views that configure the descendant render object.
class ProxyElement : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
};

}  // namespace quillon
