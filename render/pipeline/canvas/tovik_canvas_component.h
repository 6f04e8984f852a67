#pragma once

// The node kinds of a canvas component tree that the build pipeline assembles. How the nodes lay
// out and paint belongs to the canvas components themselves.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tovik::render {

class TovikCanvasComponent;
using TovikCanvasComponentPtr = std::shared_ptr<TovikCanvasComponent>;

class TovikCanvasComponent {
 public:
  virtual ~TovikCanvasComponent() = default;
  virtual std::string typeName() const = 0;
};

// A component that takes one child.
class TovikSingleChildComponent : public TovikCanvasComponent {
 public:
  virtual void addChild(TovikCanvasComponentPtr child) { child_ = std::move(child); }
  const TovikCanvasComponentPtr& child() const { return child_; }

 private:
  TovikCanvasComponentPtr child_;
};

// A component with a list of children, appended to in order.
class TovikMultiChildrenComponent : public TovikCanvasComponent {
 public:
  void addChild(TovikCanvasComponentPtr child) { children_.push_back(std::move(child)); }
  const std::vector<TovikCanvasComponentPtr>& children() const { return children_; }

 private:
  std::vector<TovikCanvasComponentPtr> children_;
};

// Stands for the view at `index` among the views of the render view hosting the tree.
class TovikQuillonBridgeComponent : public TovikCanvasComponent {
 public:
  explicit TovikQuillonBridgeComponent(std::size_t index) : index_(index) {}
  std::size_t index() const { return index_; }
  std::string typeName() const override { return "TovikQuillonBridgeComponent"; }

 private:
  std::size_t index_;
};

}  // namespace tovik::render
