#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace quillon {

class InheritedElement;

// The inherited elements an element sees, by the exact type of their views. A scope adds its
// own over those above it without copying them, which would cost a table for every inherited
// view of a large document; every few scopes the chain is folded into one table, so that a
// lookup reads a few links and at most one table.
class InheritedScopes {
 public:
  // `above` with `element` as the nearest scope of `type`.
  static std::shared_ptr<const InheritedScopes> adding(const std::shared_ptr<const InheritedScopes>& above,
                                                       std::type_index type, InheritedElement* element);
  // The nearest element of `type`; null for none.
  InheritedElement* find(std::type_index type) const;

 private:
  static constexpr int kLinksPerTable = 8;
  using Table = std::unordered_map<std::type_index, InheritedElement*>;

  std::type_index type_{typeid(void)};
  InheritedElement* element_ = nullptr;
  std::shared_ptr<const InheritedScopes> above_;
  // Links from this one down to the table below it (or the end), this one included.
  int links_ = 0;
  // Set on a folded scope, which then has nothing above it.
  bool folded_ = false;
  Table table_;
};

}  // namespace quillon
