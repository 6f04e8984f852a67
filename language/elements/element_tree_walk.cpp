#include "language/elements/element_tree_walk.h"

#include "language/elements/tovik_element.h"

namespace tovik::language {

void mountElementTree(TovikElement& element) {
  if (!element.mounted) element.setMountedToWidgetTree();
  for (const TovikElementPtr& child : element.childElements()) mountElementTree(*child);
}

void visitDescendants(const TovikElement& element, const std::function<void(const TovikElement&)>& visit) {
  element.visitChildElements([&](const TovikElementPtr& child) {
    visit(*child);
    visitDescendants(*child, visit);
  });
}

}  // namespace tovik::language
