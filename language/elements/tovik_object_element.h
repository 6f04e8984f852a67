#pragma once

#include <vector>

#include "language/elements/tovik_element.h"

namespace tovik::language {

// An object-valued parameter: a `#name` line (named form) or a `:#` line (positional form).
class TovikObjectElement : public TovikElement {
 public:
  explicit TovikObjectElement(bool positionalForm = false) : positionalForm(positionalForm) {}

  TovikElementKind kind() const override { return TovikElementKind::object; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  // Element lines under an object parameter do not enter the tree.
  void addChild(const TovikElementPtr& child) override;
  void setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey) override;
  std::string typeName() const override { return "TovikObjectElement"; }

  bool positionalForm;
};

// An `import` line; its positional values are the paths.
class TovikImportElement : public TovikElement {
 public:
  TovikElementKind kind() const override { return TovikElementKind::import; }
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void addChild(const TovikElementPtr& child) override;
  std::string typeName() const override { return "TovikImportElement"; }
};

}  // namespace tovik::language
