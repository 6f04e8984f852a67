#pragma once

#include "quillon/views/inherited_view.h"

namespace tovik::render {

// Marks a subtree rendered on the editor's design canvas.
class TovikDesignSurface : public quillon::InheritedView {
 public:
  explicit TovikDesignSurface(quillon::ViewRef child) : quillon::InheritedView(std::move(child)) {}
  bool updateShouldNotify(const quillon::InheritedView&) const override { return false; }
  // Whether a design surface lies above the position; registers no dependency.
  static bool of(quillon::BuildContext& context);
  std::string typeName() const override { return "TovikDesignSurface"; }
};

}  // namespace tovik::render
