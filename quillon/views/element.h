#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "quillon/views/build_owner.h"
#include "quillon/views/inherited_scopes.h"
#include "quillon/views/view.h"

namespace quillon {

class InheritedElement;
class RenderObject;
class RenderObjectElement;
class State;

enum class ElementLifecycle { initial, active, inactive, defunct };

// An instance of a view at one place in the tree; it outlives rebuilds while its view's kind and key stay.
// Elements are the build positions (contexts) that views build in.
class Element {
 public:
  explicit Element(ViewRef view);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const View& view() const { return *view_; }
  const ViewRef& viewRef() const { return view_; }
  Element* parent() const { return parent_; }
  BuildOwner* owner() const { return owner_; }
  int depth() const { return depth_; }
  int slot() const { return slot_; }
  bool mounted() const { return lifecycle_ == ElementLifecycle::active || lifecycle_ == ElementLifecycle::inactive; }
  bool active() const { return lifecycle_ == ElementLifecycle::active; }
  // Put aside by suspendSubtree, not yet activated or deactivated again.
  bool suspended() const { return suspended_; }
  bool dirty() const { return dirty_; }

  virtual void mount(Element* parent, int slot);
  virtual void update(const ViewRef& newView);
  virtual void unmount();
  void markNeedsBuild();
  void rebuild();
  virtual void visitChildren(const std::function<void(Element&)>& visitor) const = 0;
  // Gives up a child that is moving elsewhere in the tree (a global key).
  virtual std::unique_ptr<Element> forgetChild(Element& child) = 0;
  // Called when an inherited view this element depends on changed.
  virtual void didChangeDependencies();

  // The nearest render object at or below this element.
  virtual RenderObject* renderObject() const = 0;
  RenderObject* findRenderObject() const { return renderObject(); }
  virtual void attachRenderObject(int slot) = 0;
  virtual void detachRenderObject() = 0;

  // Inherited lookups: the nearest enclosing view of exactly type T.
  template <typename T>
  const T* dependOnInheritedViewOfExactType() {
    InheritedElement* e = inheritedElementFor(typeid(T));
    if (!e) return nullptr;
    addDependency(*e);
    return static_cast<const T*>(&inheritedViewOf(*e));
  }
  template <typename T>
  const T* getInheritedViewOfExactType() const {
    InheritedElement* e = inheritedElementFor(typeid(T));
    return e ? static_cast<const T*>(&inheritedViewOf(*e)) : nullptr;
  }
  template <typename T>
  const T* findAncestorViewOfExactType() const {
    for (Element* e = parent_; e; e = e->parent_)
      if (typeid(e->view()) == typeid(T)) return static_cast<const T*>(&e->view());
    return nullptr;
  }
  template <typename T>
  T* findAncestorStateOfType() const {
    for (Element* e = parent_; e; e = e->parent_)
      if (auto* s = dynamic_cast<T*>(e->stateOrNull())) return s;
    return nullptr;
  }
  virtual State* stateOrNull() const { return nullptr; }

  // Internal to the views layer.
  void setSlotRecursively(int slot);
  void deactivateSubtree();
  // Deactivates a subtree put aside to come back where it was (a lazy list's row that left the
  // view): its elements stay the dependents of their inherited views, so that activated again
  // under the same scopes, an element nothing changed for keeps what it built, and its render
  // objects their layout and kept pictures. A change while aside rebuilds it when it comes back.
  void suspendSubtree();
  void activateUnder(Element* parent, int slot);
  void unmountSubtree();
  void setOwner(BuildOwner* owner) { owner_ = owner; }
  void removeDependencyOn(InheritedElement& e);
  // A scope moved this element within its list of dependents.
  void dependentMoved(InheritedElement& e, std::size_t index);

 protected:
  virtual void performRebuild() = 0;
  std::unique_ptr<Element> updateChild(std::unique_ptr<Element> child, const ViewRef& newView, int slot);
  std::vector<std::unique_ptr<Element>> updateChildren(std::vector<std::unique_ptr<Element>> oldChildren,
                                                       const ViewList& newViews);
  std::unique_ptr<Element> inflateView(const ViewRef& view, int slot);
  void deactivateChild(std::unique_ptr<Element> child);
  RenderObjectElement* ancestorRenderObjectElement() const;
  virtual void updateInheritance();
  virtual void activate();
  virtual void deactivate();

  std::shared_ptr<const InheritedScopes> inherited_;
  ViewRef view_;

 private:
  InheritedElement* inheritedElementFor(const std::type_info& type) const;
  static const View& inheritedViewOf(const InheritedElement& e);
  void addDependency(InheritedElement& e);
  // Whether a suspended element still finds each inherited view it depends on where it was; the
  // ones it does not are let go.
  bool keepsItsScopes();

  friend class BuildOwner;
  Element* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  // Where the build owner queued this element to build: a depth and the place there, or -1.
  long queuedDepth_ = -1;
  std::size_t queuedSlot_ = 0;
  int depth_ = 0;
  int slot_ = 0;
  bool dirty_ = true;
  bool suspended_ = false;
  ElementLifecycle lifecycle_ = ElementLifecycle::initial;
  // An element depends on a few scopes at most, and a large document holds a great many elements:
  // a short list costs less to fill and to hold than a hash set. Each entry keeps where this element
  // sits in the scope's own list, so that leaving it costs no search there.
  struct Dependency {
    InheritedElement* scope;
    std::size_t index;
  };
  std::vector<Dependency> dependencies_;
};

using BuildContext = Element;

// An element that builds one child view (stateless, stateful, inherited and other proxies).
class ComponentElement : public Element {
 public:
  using Element::Element;
  ~ComponentElement() override;
  void mount(Element* parent, int slot) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  RenderObject* renderObject() const override;
  void attachRenderObject(int slot) override;
  void detachRenderObject() override;
  Element* child() const { return child_.get(); }

 protected:
  virtual ViewRef build() = 0;
  void performRebuild() override;

 private:
  std::unique_ptr<Element> child_;
};

}  // namespace quillon
