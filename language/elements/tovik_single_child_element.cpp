#include "language/elements/tovik_single_child_element.h"

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::language {

void TovikSingleChildElement::addChild(const TovikElementPtr& element) {
  if (!child || element->kind() == TovikElementKind::object) {
    attachFirst(element);
  } else {
    growIntoContainer(element);
  }
}

void TovikSingleChildElement::attachFirst(const TovikElementPtr& element) {
  attachAsChild(*element);
  if (element->kind() != TovikElementKind::object) child = element;
}

void markTovikChainLast(TovikElement* previous, TovikElement* next) {
  if (previous && previous->isSingleChildKind())
    static_cast<TovikSingleChildElement*>(previous)->isChainLast = false;
  if (next && next->isSingleChildKind()) static_cast<TovikSingleChildElement*>(next)->isChainLast = true;
}

void TovikSingleChildElement::growIntoContainer(const TovikElementPtr& element) {
  TovikElementPtr self = sharedFromThis();
  std::shared_ptr<TovikElement> container;
  if (name == "Chain") {
    container = makeTovikElement<TovikChainElement>(root ? root->arena : nullptr);
  } else {
    auto list = makeTovikElement<TovikMultiElement>(root ? root->arena : nullptr);
    // It takes two children at once: one allocation for both.
    list->children.reserve(2, list->arena());
    container = std::move(list);
  }
  const bool detached = parent == nullptr;
  // This element leaves the tree. Unless something still names it (below), it dies here, so its
  // parameters move to the container instead of being copied there.
  const bool keptAfterwards =
      !root || detached || root->keepsReplacedElements || namedByDisplacedObject || isChainLast;
  if (!keptAfterwards) handParametersTo(*container);
  // Still held outside the tree, this element names its parent, which a container may replace in
  // its turn: that parent is kept then, so the name never outlives what it names.
  const bool heldOutside = keptAfterwards || kind() == TovikElementKind::futureLoading;
  if (heldOutside && parent && parent->isSingleChildKind())
    static_cast<TovikSingleChildElement*>(parent)->namedByDisplacedObject = true;
  putInPlaceOf(*this, container);
  TovikElementPtr oldChild = std::move(child);
  child.reset();
  oldChild->parseParent = container.get();
  element->parseParent = container.get();
  container->addChild(oldChild);
  container->addChild(element);
  // Object parameters moved to the container with their values; the parser walks up from
  // them by their parse parents.
  auto adoptParseParent = [&](const TovikValue& value) {
    if (auto* object = value.objectPtr<TovikElement>(); object && object->parseParent == this) {
      object->parseParent = container.get();
    }
  };
  for (const auto& [key, value] : container->params) adoptParseParent(value);
  for (const TovikValue& value : container->positional) adoptParseParent(value);
  if (!root) return;
  // This element has left the tree. Kept only while something still names it: an observer
  // of the parse that was told of it, a displaced object or a chain that point at it, lines
  // above it when it stood where it could not be replaced (no parent held it). Otherwise the
  // arena takes its room back for the next element.
  if (keptAfterwards) root->retain(std::move(self));
  if (container.use_count() == 1) root->retain(container);
}

void TovikSingleChildElement::replaceChild(const TovikElement& old, const TovikElementPtr& replacement) {
  if (child.get() != &old) return;
  replaceToNewElement(old, *replacement);
  child = replacement;
}

void TovikSingleChildElement::deepClone(CloneContext& context, TovikElement* newParent,
                                        TovikElement& copy) const {
  context.lastContainer = &copy;
  deepCloneParams(context, newParent, copy);
  if (child) static_cast<TovikSingleChildElement&>(copy).child = child->clone(context, &copy);
}

void TovikSingleChildElement::visitChildElements(
    const std::function<void(const TovikElementPtr&)>& visitor) const {
  if (child) visitor(child);
}

TovikElementPtr TovikSingleElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikSingleElement>(arena);
}

TovikElementPtr TovikChainElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikChainElement>(arena);
}

void TovikChainElement::addChild(const TovikElementPtr& element) {
  if (!child) {
    TovikSingleChildElement::addChild(element);
    return;
  }
  TovikElement* target = last ? last : child.get();
  target->addChild(element);
  markTovikChainLast(last, element.get());
  last = element.get();
}

namespace {
TovikElement* findByDepthAndLevel(const TovikElement& element, int parseDepth, int level) {
  TovikElement* found = nullptr;
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (found) return;
    if (child->parseDepth == parseDepth && child->level == level) {
      found = child.get();
      return;
    }
    found = findByDepthAndLevel(*child, parseDepth, level);
  });
  return found;
}
}  // namespace

void TovikChainElement::deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const {
  TovikSingleChildElement::deepClone(context, newParent, copy);
  if (!last) return;
  auto& chain = static_cast<TovikChainElement&>(copy);
  if (last->level == level && last->parseDepth == copy.parseDepth) {
    chain.last = &copy;
  } else {
    chain.last = findByDepthAndLevel(copy, last->parseDepth, last->level + (copy.level - level));
  }
  if (!chain.last) throw TovikCloneError("Can`t find newLastChild for Chain in deepClone();");
  markTovikChainLast(nullptr, chain.last);
}

TovikElementPtr TovikMacrosBuiltElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikMacrosBuiltElement>(arena);
}

void TovikMacrosBuiltElement::addChild(const TovikElementPtr& element) {
  // An empty body makes the expansion its own slot: it then takes the child itself.
  if (element->kind() == TovikElementKind::object || !slot || slot == this) {
    TovikSingleChildElement::addChild(element);
    if (slot == this && element->kind() != TovikElementKind::object) slot = element.get();
    return;
  }
  slot->addChild(element);
  slot = element.get();
}

TovikElementPtr TovikMacrosElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikMacrosElement>(arena);
}

TovikElementPtr TovikFutureLoadingElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikFutureLoadingElement>(arena);
}

void TovikFutureLoadingElement::deepClone(CloneContext& context, TovikElement* newParent,
                                          TovikElement& copy) const {
  TovikSingleChildElement::deepClone(context, newParent, copy);
  // Usages inside a cloned macro body expand in a later pass.
  if (copy.root) {
    copy.root->registerFutureLoadingElement(
        std::static_pointer_cast<TovikFutureLoadingElement>(copy.sharedFromThis()));
  }
}

std::string TovikFutureLoadingElement::toString() const {
  return "[" + name.value_or("null") + "]" + paramsToString();
}

}  // namespace tovik::language
