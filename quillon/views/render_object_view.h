/*
 * Declares views that configure render objects, and the elements that keep the two trees together.
 * A view is an immutable description whose createElement picks the element for its number of
 * children: none, one or a list. The element then calls the view to create or update the render
 * object, and passes child render objects up through the insert and remove methods of its nearest
 * render ancestor. Those two methods are what a new kind of element must supply to hold render
 * children.
 */
#pragma once

#include <memory>

#include "quillon/views/element.h"

namespace quillon {

class RenderObject;

// A view that configures a render object.
class RenderObjectView : public View {
 public:
  using View::View;
  // Called on mounting. The element keeps the result until an ancestor accepts it.
  virtual std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const = 0;
  // Runs for each new view and each rebuild, so it should set every field that can change. The
  // default suits render objects without settings.
  virtual void updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
    (void)context;
    (void)renderObject;
  }
};

class LeafRenderObjectView : public RenderObjectView {
 public:
  using RenderObjectView::RenderObjectView;
  std::unique_ptr<Element> createElement() const override;
};

class SingleChildRenderObjectView : public RenderObjectView {
 public:
  explicit SingleChildRenderObjectView(ViewRef child = nullptr, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)), child_(std::move(child)) {}
  const ViewRef& child() const { return child_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  // May be null, which is the constructor's default.
  ViewRef child_;
};

class MultiChildRenderObjectView : public RenderObjectView {
 public:
  explicit MultiChildRenderObjectView(ViewList children = {}, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)), children_(std::move(children)) {}
  const ViewList& children() const { return children_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  ViewList children_;
};

// Owns its render object while it is out of the render tree; hands it to the ancestor otherwise.
class RenderObjectElement : public Element {
 public:
  using Element::Element;
  ~RenderObjectElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  RenderObject* renderObject() const override { return renderObject_; }
  void attachRenderObject(int slot) override;
  void detachRenderObject() override;

  // Children of this element put their render objects here; one of a kind this element's render
  // object does not hold is left in `child`.
  virtual void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) = 0;
  // Hands ownership back to the caller, or returns null if the child is not held here.
  virtual std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) = 0;

 protected:
  void performRebuild() override;
  // Applies parent data of the views between this element and its render ancestor.
  void applyParentData();

 private:
  // Not owning: it stays the same whether the render object is in detached_ or in the render tree.
  RenderObject* renderObject_ = nullptr;
  // Null once an ancestor has accepted the render object; still set when there is no ancestor or
  // it refused.
  std::unique_ptr<RenderObject> detached_;
  // The element the render object was offered to, set on attaching even if refused and cleared on
  // detaching.
  RenderObjectElement* ancestor_ = nullptr;
};

class LeafRenderObjectElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  void visitChildren(const std::function<void(Element&)>&) const override {}
  std::unique_ptr<Element> forgetChild(Element&) override { return nullptr; }
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;
};

class SingleChildRenderObjectElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~SingleChildRenderObjectElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;

 protected:
  std::unique_ptr<Element> child_;
};

class MultiChildRenderObjectElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~MultiChildRenderObjectElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;
  // May contain null entries after forgetChild, until the next update, so callers must check each
  // one.
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }

 private:
  // Must follow any change to children_, since a kept child may have moved without being inserted
  // again.
  void syncChildOrder();
  std::vector<std::unique_ptr<Element>> children_;
};

}  // namespace quillon
