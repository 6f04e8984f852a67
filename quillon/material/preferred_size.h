#pragma once

#include "quillon/foundation/geometry.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A view that says how big it would like to be, for places (a page's app bar) that size it
// before laying it out.
class PreferredSizeView {
 public:
  virtual ~PreferredSizeView() = default;
  virtual Size preferredSize() const = 0;
};

// Any view, given a preferred size.
class PreferredSize : public StatelessView, public PreferredSizeView {
 public:
  PreferredSize(Size size, ViewRef child, KeyRef key = nullptr) : StatelessView(std::move(key)), size(size), child(std::move(child)) {}
  Size size;
  ViewRef child;
  Size preferredSize() const override { return size; }
  ViewRef build(BuildContext&) const override { return child; }
};

}  // namespace quillon
