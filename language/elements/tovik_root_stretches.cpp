#include <iterator>
#include <vector>

#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"

namespace tovik::language {

bool TovikRootElement::holdsOnlyLines() const {
  return params.empty() && positional.empty() && !extras_ && !isChildSlot && !packed &&
         unpackedKeys.empty() && imports.empty() && !needsImports && name == "root";
}

void TovikRootElement::repointTo(TovikRootElement& target, RepointMark& mark) {
  // Each element is taken once: it names the target as soon as it is reached.
  std::vector<TovikElement*>& pending = repointPending_;
  const auto reach = [&](TovikElement* element) {
    if (!element || element->root != this) return;
    element->root = &target;
    pending.push_back(element);
  };
  for (; mark.children < children.size(); ++mark.children) reach(children[mark.children].get());
  for (; mark.retained < retained_.size(); ++mark.retained) reach(retained_[mark.retained].get());
  for (; mark.usages < pendingUsages.size(); ++mark.usages) reach(pendingUsages[mark.usages].get());
  while (!pending.empty()) {
    TovikElement* element = pending.back();
    pending.pop_back();
    if (element->parent == this) element->parent = &target;
    if (element->parseParent == this) element->parseParent = &target;
    for (const auto& [key, value] : element->params) reach(value.objectPtr<TovikElement>());
    for (const TovikValue& value : element->positional) reach(value.objectPtr<TovikElement>());
    if (element->isSingleChildKind()) {
      reach(static_cast<TovikSingleChildElement*>(element)->child.get());
    } else if (element->isMultiChildKind()) {
      for (const TovikElementPtr& child : static_cast<TovikMultiChildElement*>(element)->children) {
        reach(child.get());
      }
    }
  }
}

void TovikRootElement::absorb(const std::vector<TovikRootElement*>& stretches) {
  std::size_t lines = children.size();
  std::size_t kept = retained_.size();
  std::size_t usages = pendingUsages.size();
  for (const TovikRootElement* stretch : stretches) {
    lines += stretch->children.size();
    kept += stretch->retained_.size();
    usages += stretch->pendingUsages.size();
  }
  children.reserve(lines, TovikElement::arena());
  retained_.reserve(kept);
  pendingUsages.reserve(usages);
  for (TovikRootElement* stretch : stretches) {
    for (TovikElementPtr& child : stretch->children) children.push_back(std::move(child));
    stretch->children.clear();
    retained_.insert(retained_.end(), std::make_move_iterator(stretch->retained_.begin()),
                     std::make_move_iterator(stretch->retained_.end()));
    stretch->retained_.clear();
    pendingUsages.insert(pendingUsages.end(), std::make_move_iterator(stretch->pendingUsages.begin()),
                         std::make_move_iterator(stretch->pendingUsages.end()));
    stretch->pendingUsages.clear();
    stretchArenas_.push_back(std::move(stretch->arena));
    for (auto& arena : stretch->stretchArenas_) stretchArenas_.push_back(std::move(arena));
    stretch->stretchArenas_.clear();
  }
}

}  // namespace tovik::language
