#pragma once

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
  bool hasDirtyElements() const { return !dirty_.empty(); }
  int buildCount = 0;

  Element* elementForGlobalKey(const KeyRef& key) const;
  void registerGlobalKey(const KeyRef& key, Element& element);
  void unregisterGlobalKey(const KeyRef& key, Element& element);

  // An element that left the tree keeps living here until the frame ends.
  void addInactive(std::unique_ptr<Element> element);
  // Takes back an inactive element with an equal global key, if there is one.
  std::unique_ptr<Element> takeInactive(const KeyRef& key);
  void forgetDirty(Element& element);

 private:
  std::vector<Element*> dirty_;
  // How often a build pass has ended and emptied the list; a pass that sees it change knows a
  // pass inside it ran.
  size_t listClears_ = 0;
  bool dirtyNeedsResorting_ = false;
  bool building_ = false;
  std::vector<std::unique_ptr<Element>> inactive_;
  std::unordered_map<KeyRef, Element*, KeyRefHash, KeyRefEqual> globalKeys_;
  std::vector<std::string> duplicates_;
};

}  // namespace quillon
