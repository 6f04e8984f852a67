#pragma once

#include "quillon/views/element.h"

namespace quillon {

// A view that describes itself with other views and keeps no state.
class StatelessView : public View {
 public:
  using View::View;
  virtual ViewRef build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatelessElement : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
  void update(const ViewRef& newView) override;

 protected:
  ViewRef build() override { return static_cast<const StatelessView&>(view()).build(*this); }
};

// Builds with a function, giving it a build position of its own.
class Builder : public StatelessView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&)>;
  explicit Builder(BuildFunction builder, KeyRef key = nullptr) : StatelessView(std::move(key)), builder_(std::move(builder)) {}
  ViewRef build(BuildContext& context) const override { return builder_(context); }

 private:
  BuildFunction builder_;
};

}  // namespace quillon
