#pragma once

#include <unordered_set>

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
  void addDependent(Element& e) { dependents_.insert(&e); }
  void removeDependent(Element& e) { dependents_.erase(&e); }
  int dependentCount() const { return int(dependents_.size()); }
  void notifyDependents();

 protected:
  ViewRef build() override { return static_cast<const InheritedView&>(view()).child(); }
  void updateInheritance() override;
  void deactivate() override;

 private:
  std::unordered_set<Element*> dependents_;
};

// A view that gives its child as is; the base of views that configure the descendant render object.
class ProxyElement : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
};

}  // namespace quillon
