#pragma once

// Finding the elements and render boxes of views in a mounted tree, for the button tests.

#include <functional>
#include <vector>

#include "quillon/rendering/render_box.h"
#include "quillon/views/element.h"

namespace quillon::testing {

// Every element below `root` (itself included) whose view is a V, in tree order.
template <class V>
std::vector<Element*> elementsOf(Element& root) {
  std::vector<Element*> found;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (dynamic_cast<const V*>(&e.view())) found.push_back(&e);
    e.visitChildren(walk);
  };
  walk(root);
  return found;
}

inline RenderBox& boxOf(Element& element) { return *dynamic_cast<RenderBox*>(element.findRenderObject()); }

inline Rect globalRect(Element& element) {
  RenderBox& box = boxOf(element);
  const Offset origin = box.localToGlobal({0, 0});
  return Rect::fromLTWH(origin.dx, origin.dy, box.size().width, box.size().height);
}

}  // namespace quillon::testing
