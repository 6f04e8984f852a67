#pragma once

#include <memory>
#include <vector>

namespace quillon {

class RenderObject;

// A render object whose children are not boxes (slivers in a sliver wrapper or group): the
// generic single- and multi-child elements hand their children to it through this interface.
class RenderChildHost {
 public:
  virtual ~RenderChildHost() = default;
  // Takes the child when it is of the kind this object holds; leaves it otherwise.
  virtual void acceptChild(std::unique_ptr<RenderObject>& child, int slot) = 0;
  virtual std::unique_ptr<RenderObject> releaseChild(RenderObject& child) = 0;
  virtual void orderChildren(const std::vector<RenderObject*>& order) { (void)order; }
};

}  // namespace quillon
