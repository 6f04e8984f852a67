#pragma once

#include "quillon/views/inherited_view.h"

namespace quillon {

// Sets parent data (flex factor, stack position…) on the render object of its child.
class ParentDataView : public View {
 public:
  ParentDataView(ViewRef child, KeyRef key = nullptr) : View(std::move(key)), child_(std::move(child)) {}
  const ViewRef& child() const { return child_; }
  virtual void applyParentData(RenderObject& renderObject) const = 0;
  std::unique_ptr<Element> createElement() const override;

 private:
  ViewRef child_;
};

class ParentDataElement : public ProxyElement {
 public:
  using ProxyElement::ProxyElement;
  void update(const ViewRef& newView) override;
  void applyTo(RenderObject& renderObject) const;

 protected:
  ViewRef build() override { return static_cast<const ParentDataView&>(view()).child(); }
};

}  // namespace quillon
