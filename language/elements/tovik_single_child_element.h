#pragma once

// Elements that hold at most one child: ordinary lines, chains, macro expansions, macro
// definitions and the placeholders of macro usages.

#include "language/elements/tovik_element.h"

namespace tovik::language {

class TovikSingleChildElement : public TovikElement {
 public:
  void addChild(const TovikElementPtr& child) override;
  void replaceChild(const TovikElement& old, const TovikElementPtr& replacement) override;
  void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const override;
  void visitChildElements(const std::function<void(const TovikElementPtr&)>& visitor) const override;

  // Something outside the tree still names this element, so a container that takes its place
  // keeps it: an object parameter that a later line of the same name displaced, a child that left
  // the tree but is still held (a usage waiting for its macro), or a chain whose next line goes
  // under it. Declared first, they sit in the room after the base's flags.
  bool namedByDisplacedObject = false;
  bool isChainLast = false;

  TovikElementPtr child;

 protected:
  // The first child, or an object element: attached without a container.
  void attachFirst(const TovikElementPtr& element);
  // A second child arrives: a container takes this element's place.
  void growIntoContainer(const TovikElementPtr& element);
};

// Moves the mark of a chain's last element from one to the next.
void markTovikChainLast(TovikElement* previous, TovikElement* next);

class TovikSingleElement : public TovikSingleChildElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::single; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  std::string typeName() const override { return "TovikSingleElement"; }
};

// A `Chain` that received a second child: each new child goes under the previous one.
class TovikChainElement : public TovikSingleElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::chain; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void addChild(const TovikElementPtr& child) override;
  void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const override;
  std::string typeName() const override { return "TovikChainElement"; }

  TovikElement* last = nullptr;
};

// The result of expanding a macro usage, named "Macros".
class TovikMacrosBuiltElement : public TovikSingleElement {
 public:
  TovikMacrosBuiltElement() { name = "Macros"; }
  TovikElementKind kind() const override { return TovikElementKind::macrosBuilt; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void addChild(const TovikElementPtr& child) override;
  TovikElement& expressionScopeFor() override { return parent ? *parent : *this; }
  std::string typeName() const override { return "TovikMacrosBuiltElement"; }

  // Receives the usage's children.
  TovikElement* slot = nullptr;
};

// A macro definition line (`@Name`); its child is the body. Never mounted.
class TovikMacrosElement : public TovikSingleChildElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::macros; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  std::string typeName() const override { return "TovikMacrosElement"; }
};

// The placeholder of a macro usage until it is expanded.
class TovikFutureLoadingElement : public TovikSingleChildElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::futureLoading; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const override;
  std::string toString() const override;
  std::string typeName() const override { return "TovikFutureLoadingElement"; }
};

}  // namespace tovik::language
