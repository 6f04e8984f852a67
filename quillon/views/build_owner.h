#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "quillon/foundation/key.h"

namespace quillon {

class Element;

// Tracks elements that need building and the elements carrying global keys.
class BuildOwner {
 public:
  BuildOwner();
  ~BuildOwner();
  // Called when the first element of a frame is marked dirty (the binding schedules a frame).
  std::function<void()> onBuildScheduled;
  // Called for an error a build threw; the element that failed shows ErrorView's view instead.
  std::function<void(const std::string& context, std::exception_ptr error)> onError;
  void reportError(const std::string& context, std::exception_ptr error) const;

  void scheduleBuildFor(Element& element);
  // Rebuilds every dirty element, shallowest first; `callback` runs before them.
  void buildScope(Element* context, const std::function<void()>& callback = {});
  // Unmounts elements that left the tree in this frame and checks global keys.
  void finalizeTree();
  // Unmounts the elements that left the tree so far, leaving the key check to the frame's end:
  // for a reader that builds and drops many views within one frame.
  void unmountInactive();
  bool hasDirtyElements() const { return queued_ > 0; }
  int buildCount = 0;
  // The steps spent keeping the dirty elements in depth order (placing one, taking one, passing
  // an empty depth): what a build pass costs beyond the builds themselves.
  std::size_t orderingSteps = 0;

  Element* elementForGlobalKey(const KeyRef& key) const;
  void registerGlobalKey(const KeyRef& key, Element& element);
  void unregisterGlobalKey(const KeyRef& key, Element& element);

  // An element that left the tree keeps living here until the frame ends.
  void addInactive(std::unique_ptr<Element> element);
  // Takes back an inactive element with an equal global key, if there is one.
  std::unique_ptr<Element> takeInactive(const KeyRef& key);
  void forgetDirty(Element& element);

 private:
  // The dirty elements of one depth, in the order they were marked; `next` is where the pass
  // stands in it. An element that left keeps an empty slot until the depth is done.
  struct Depth {
    std::vector<Element*> elements;
    std::size_t next = 0;
  };
  // Queues the element at its depth now, leaving the place it held.
  void place(Element& element);
  // Takes the next element in depth order, or none when no element is queued.
  Element* takeShallowest();

  // Indexed by depth: a pass takes the shallowest depth left, so marking an element costs the
  // same whatever the pass built before it and whatever it marks.
  std::vector<Depth> depths_;
  // No depth below this holds a queued element.
  static constexpr std::size_t kNoDepth = ~std::size_t(0);
  std::size_t shallowest_ = kNoDepth;
  // No depth above this holds anything, queued or left.
  std::size_t deepest_ = 0;
  std::size_t queued_ = 0;
  bool building_ = false;
  std::vector<std::unique_ptr<Element>> inactive_;
  std::unordered_map<KeyRef, Element*, KeyRefHash, KeyRefEqual> globalKeys_;
  std::vector<std::string> duplicates_;
};

}  // namespace quillon
