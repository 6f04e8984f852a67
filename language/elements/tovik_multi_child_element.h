#pragma once

#include <cstdint>
#include <vector>

#include "language/elements/tovik_element.h"

namespace tovik::language {

class TovikMultiChildElement : public TovikElement {
 public:
  void addChild(const TovikElementPtr& child) override;
  void replaceChild(const TovikElement& old, const TovikElementPtr& replacement) override;
  void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const override;
  void visitChildElements(const std::function<void(const TovikElementPtr&)>& visitor) const override;

 private:
  // Usages are replaced in document order, so the next one to replace usually sits just after the
  // previous one; starting there keeps expanding many sibling usages linear. Declared before the
  // children, so it takes the room after the element's flags.
  std::uint32_t replaceHint_ = 0;

 public:
  TovikCompactVector<TovikElementPtr> children;
};

// An element with two or more children, or a `Name{Key}` line.
class TovikMultiElement : public TovikMultiChildElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::multi; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void deepClone(CloneContext& context, TovikElement* newParent, TovikElement& copy) const override;
  std::string toString() const override;
  std::string typeName() const override { return "TovikMultiElement"; }

  // For a `Name{Key}` line: the name given to each child line.
  TovikOptionalText key;
};

}  // namespace tovik::language
