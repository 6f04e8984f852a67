/*
 * Keeps the elements waiting to build in one bucket per depth, together with the elements that
 * have left the tree and the table of global keys. Marking an element puts it in the bucket of its
 * depth, and buildScope drains the buckets from the shallowest down, so a parent builds before its
 * descendants and can update or drop them first. Elements that leave the tree wait in a list,
 * where a global key can reclaim them until they are unmounted. finalizeTree empties that list, so
 * it belongs after the frame's build scope.
 */
#include "quillon/views/build_owner.h"

#include <algorithm>

#include "quillon/views/element.h"
#include "quillon/views/global_key.h"

namespace quillon {

BuildOwner::BuildOwner() = default;

BuildOwner::~BuildOwner() {
  for (auto& e : inactive_) e->unmountSubtree();
}

void BuildOwner::scheduleBuildFor(Element& element) {
  // The hook runs before the element is placed, so hasDirtyElements is still false inside it.
  // Marks made during a build pass do not call it, because that pass takes them itself.
  if (queued_ == 0 && !building_ && onBuildScheduled) onBuildScheduled();
  place(element);
}

// An element holds one slot at most. Moving it from depth 5 to depth 3 nulls its slot at 5 instead
// of erasing it, because erasing would shift the queuedSlot_ of its neighbours.
void BuildOwner::place(Element& element) {
  ++orderingSteps;
  const auto depth = static_cast<std::size_t>(std::max(element.depth(), 0));
  if (element.queuedDepth_ == static_cast<long>(depth)) return;
  if (element.queuedDepth_ >= 0) {
    depths_[std::size_t(element.queuedDepth_)].elements[element.queuedSlot_] = nullptr;
    --queued_;
  }
  if (depths_.size() <= depth) depths_.resize(depth + 1);
  Depth& at = depths_[depth];
  element.queuedDepth_ = static_cast<long>(depth);
  element.queuedSlot_ = at.elements.size();
  at.elements.push_back(&element);
  ++queued_;
  // This can move a running pass back up: if a build at depth 4 marks an element at depth 2, the
  // pass continues from 2.
  shallowest_ = std::min(shallowest_, depth);
  deepest_ = std::max(deepest_, depth);
}

Element* BuildOwner::takeShallowest() {
  while (queued_ > 0 && shallowest_ < depths_.size()) {
    Depth& at = depths_[shallowest_];
    ++orderingSteps;
    // Every slot before next has been taken or is null, so clearing the bucket loses no queued
    // element.
    if (at.next == at.elements.size()) {
      at.elements.clear();
      at.next = 0;
      ++shallowest_;
      continue;
    }
    Element* element = at.elements[at.next++];
    if (!element) continue;
    element->queuedDepth_ = -1;
    --queued_;
    // An element that moved since it was marked (a global key) builds at its depth now.
    if (static_cast<std::size_t>(std::max(element->depth(), 0)) != shallowest_) {
      place(*element);
      continue;
    }
    return element;
  }
  // Nothing is queued: what the depths still hold are the places of elements that left.
  for (std::size_t depth = std::min(shallowest_, deepest_); depth <= deepest_ && depth < depths_.size(); ++depth) {
    ++orderingSteps;
    depths_[depth].elements.clear();
    depths_[depth].next = 0;
  }
  shallowest_ = kNoDepth;
  deepest_ = 0;
  return nullptr;
}

void BuildOwner::buildScope(Element* context, const std::function<void()>& callback) {
  (void)context;
  const bool wasBuilding = building_;
  // The former value is restored at the end, so a nested scope does not end the building state of
  // the outer one.
  building_ = true;
  if (callback) callback();
  // A build scope run inside this one takes from the same depths, so whatever it leaves is still
  // built here in order.
  while (Element* e = takeShallowest()) {
    if (!e->dirty() || !e->active()) continue;
    // One element that fails to build must not stop the others.
    try {
      e->rebuild();
    } catch (...) {
      reportError("while rebuilding " + e->view().typeName(), std::current_exception());
    }
    ++buildCount;
  }
  building_ = wasBuilding;
}

void BuildOwner::reportError(const std::string& context, std::exception_ptr error) const {
  if (onError) onError(context, std::move(error));
}

void BuildOwner::unmountInactive() {
  // Moved to a local first, so that an element added while these unmount cannot disturb the loop.
  auto inactive = std::move(inactive_);
  inactive_.clear();
  for (auto& e : inactive) e->unmountSubtree();
}

void BuildOwner::finalizeTree() {
  unmountInactive();
  if (!duplicates_.empty()) {
    // Only the first duplicate is reported. The list is cleared before the throw so that the next
    // frame starts without it.
    const std::string key = duplicates_.front();
    duplicates_.clear();
    throw DuplicateGlobalKeyError(key);
  }
}

Element* BuildOwner::elementForGlobalKey(const KeyRef& key) const {
  auto it = globalKeys_.find(key);
  return it == globalKeys_.end() ? nullptr : it->second;
}

void BuildOwner::registerGlobalKey(const KeyRef& key, Element& element) {
  auto it = globalKeys_.find(key);
  if (it != globalKeys_.end() && it->second != &element && it->second->active()) {
    // The first holder keeps the key; the error is raised when the frame's tree is final.
    duplicates_.push_back(key->toString());
    return;
  }
  globalKeys_[key] = &element;
}

void BuildOwner::unregisterGlobalKey(const KeyRef& key, Element& element) {
  auto it = globalKeys_.find(key);
  // A duplicate that was refused the key also comes through here when it unmounts, and it must not
  // erase the first holder's entry.
  if (it != globalKeys_.end() && it->second == &element) globalKeys_.erase(it);
}

void BuildOwner::addInactive(std::unique_ptr<Element> element) { inactive_.push_back(std::move(element)); }

std::unique_ptr<Element> BuildOwner::takeInactive(const KeyRef& key) {
  auto it = std::find_if(inactive_.begin(), inactive_.end(),
                         [&](const std::unique_ptr<Element>& e) { return keysEqual(e->view().key(), key); });
  if (it == inactive_.end()) return nullptr;
  std::unique_ptr<Element> out = std::move(*it);
  inactive_.erase(it);
  return out;
}

void BuildOwner::forgetDirty(Element& element) {
  if (element.queuedDepth_ < 0) return;
  // The bucket holds a raw pointer, which would dangle once the element is freed. takeShallowest
  // skips the null.
  depths_[std::size_t(element.queuedDepth_)].elements[element.queuedSlot_] = nullptr;
  element.queuedDepth_ = -1;
  --queued_;
}

}  // namespace quillon
