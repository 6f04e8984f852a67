/*
 * Keeps the chain of inherited scopes as immutable nodes that share what lies above them, folding
 * it into a table at intervals. A lookup walks from the nearest node upwards and ends at the first
 * match or the first table.
 */
#include "quillon/views/inherited_scopes.h"

#include <vector>

namespace quillon {

std::shared_ptr<const InheritedScopes> InheritedScopes::adding(const std::shared_ptr<const InheritedScopes>& above,
                                                               std::type_index type, InheritedElement* element) {
  auto scope = std::make_shared<InheritedScopes>();
  scope->type_ = type;
  scope->element_ = element;
  // Counting restarts above a table: of nested scopes, the first seven are links 1 to 7, the
  // eighth is folded, and the ninth is link 1 again.
  const int links = above && !above->folded_ ? above->links_ + 1 : 1;
  if (links < kLinksPerTable) {
    scope->above_ = above;
    scope->links_ = links;
    return scope;
  }
  // Folded: the table below, then the links from the farthest to the nearest, then this one.
  std::vector<const InheritedScopes*> chain;
  const InheritedScopes* node = above.get();
  for (; node && !node->folded_; node = node->above_.get()) chain.push_back(node);
  if (node) scope->table_ = node->table_;
  // Farthest first, so that a nearer element of the same type overwrites a farther one.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) scope->table_[(*it)->type_] = (*it)->element_;
  scope->table_[type] = element;
  scope->folded_ = true;
  return scope;
}

InheritedElement* InheritedScopes::find(std::type_index type) const {
  for (const InheritedScopes* node = this; node; node = node->above_.get()) {
    if (node->folded_) {
      const auto it = node->table_.find(type);
      // A miss here is final, since the table already holds everything above it.
      return it == node->table_.end() ? nullptr : it->second;
    }
    if (node->type_ == type) return node->element_;
  }
  return nullptr;
}

}  // namespace quillon
