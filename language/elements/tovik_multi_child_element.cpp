/*
 * Keeps an ordered child list in step with each child's parent, root and level links, while
 * children are added, replaced, cloned and visited.
 */
#include "language/elements/tovik_multi_child_element.h"

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::language {

void TovikMultiChildElement::addChild(const TovikElementPtr& element) {
  bool isRoot = kind() == TovikElementKind::root;
  element->root = isRoot ? static_cast<TovikRootElement*>(this) : root;
  element->parent = this;
  // Lines directly under a root are level 0, so a child of a level 2 element gets 3.
  element->level = isRoot ? 0 : level + 1;
  children.emplaceBackIn(arena(), element);
}

void TovikMultiChildElement::replaceChild(const TovikElement& old, const TovikElementPtr& replacement) {
  // An element sits at most once in its parent's list, so where the search starts does not change
  // which child is replaced.
  const std::size_t count = children.size();
  // After the last child was replaced the hint equals the count, so the search restarts at 0. With
  // five children and a hint of 3 the order is 3, 4, 0, 1, 2.
  const std::size_t start = replaceHint_ < count ? replaceHint_ : 0;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t index = (start + step) % count;
    if (children[index].get() == &old) {
      // Must come before the slot is overwritten: that may release the last hold on `old`, which
      // is only a reference.
      replaceToNewElement(old, *replacement);
      children[index] = replacement;
      replaceHint_ = static_cast<std::uint32_t>(index + 1);
      return;
    }
  }
}

void TovikMultiChildElement::deepClone(CloneContext& context, TovikElement* newParent,
                                       TovikElement& copy) const {
  deepCloneParams(context, newParent, copy);
  auto& target = static_cast<TovikMultiChildElement&>(copy);
  // The clones are appended, so children the copy already has count towards the room.
  target.children.reserve(target.children.size() + children.size(), target.arena());
  for (const auto& child : children) target.children.push_back(child->clone(context, &copy));
}

void TovikMultiChildElement::visitChildElements(
    const std::function<void(const TovikElementPtr&)>& visitor) const {
  std::size_t length = children.size();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // This own hold keeps the child alive if the visitor replaces its slot. Only a changed count
    // throws; a replacement in place passes.
    TovikElementPtr child = children[i];
    visitor(child);
    if (children.size() != length) {
      throw TovikConcurrentModificationError("Concurrent modification during iteration");
    }
  }
}

TovikElementPtr TovikMultiElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikMultiElement>(arena);
}

void TovikMultiElement::deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const {
  // Set before the children are cloned, so a nested TovikMultiElement takes it over in turn.
  context.lastContainer = &copy;
  static_cast<TovikMultiElement&>(copy).key = key;
  TovikMultiChildElement::deepClone(context, newParent, copy);
}

std::string TovikMultiElement::toString() const {
  // Name A with key B gives `[A[]{B}]` before the parameters; without a name or key it is
  // `[null[]]`.
  std::string out = "[" + name.value_or("null") + "[]";
  if (key) out += "{" + *key + "}";
  return out + "]" + paramsToString();
}

}  // namespace tovik::language
