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
  if (dirty_.empty() && !building_ && onBuildScheduled) onBuildScheduled();
  dirty_.push_back(&element);
  dirtyNeedsResorting_ = true;
}

void BuildOwner::buildScope(Element* context, const std::function<void()>& callback) {
  (void)context;
  const bool wasBuilding = building_;
  building_ = true;
  if (callback) callback();
  // Slots of elements that left the tree during this pass are empty; they sort first.
  auto byDepth = [](Element* a, Element* b) { return (a ? a->depth() : 0) < (b ? b->depth() : 0); };
  std::sort(dirty_.begin(), dirty_.end(), byDepth);
  dirtyNeedsResorting_ = false;
  size_t i = 0;
  while (i < dirty_.size()) {
    Element* e = dirty_[i];
    const size_t clearsBefore = listClears_;
    if (e && e->dirty() && e->active()) {
      // One element that fails to build must not stop the others.
      try {
        e->rebuild();
      } catch (...) {
        reportError("while rebuilding " + e->view().typeName(), std::current_exception());
      }
      ++buildCount;
    }
    if (listClears_ != clearsBefore) {
      // A build scope run inside this one built the list and cleared it: whatever is there now
      // was marked since, and is built from the start.
      std::sort(dirty_.begin(), dirty_.end(), byDepth);
      dirtyNeedsResorting_ = false;
      i = 0;
      continue;
    }
    if (dirtyNeedsResorting_) {
      // Elements marked during this pass: keep depth order for the rest.
      std::sort(dirty_.begin() + long(i) + 1, dirty_.end(), byDepth);
      dirtyNeedsResorting_ = false;
    }
    ++i;
  }
  dirty_.clear();
  ++listClears_;
  building_ = wasBuilding;
}

void BuildOwner::reportError(const std::string& context, std::exception_ptr error) const {
  if (onError) onError(context, std::move(error));
}

void BuildOwner::finalizeTree() {
  auto inactive = std::move(inactive_);
  inactive_.clear();
  for (auto& e : inactive) e->unmountSubtree();
  inactive.clear();
  if (!duplicates_.empty()) {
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
  // While a build walks the list its slots stay where they are: the walk skips an empty one.
  std::replace(dirty_.begin(), dirty_.end(), &element, static_cast<Element*>(nullptr));
  if (!building_) dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), nullptr), dirty_.end());
}

}  // namespace quillon
