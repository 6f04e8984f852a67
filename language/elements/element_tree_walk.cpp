/*
 * Mounts a subtree depth first while the document's root points at a set of open scopes, which
 * variable lookups consult instead of walking up the parents. The descendant visit is a plain
 * preorder recursion.
 */
#include "language/elements/element_tree_walk.h"

#include <utility>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_mount_scopes.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::language {

namespace {

void mountWithScopes(TovikElement& element, TovikMountScopes& scopes) {
  if (!element.mounted) element.setMountedToWidgetTree();
  // Opened only after the element's own values are bound, so children look through finished
  // parameters.
  scopes.open(element);
  for (const TovikElementPtr& child : element.childElements()) mountWithScopes(*child, scopes);
  scopes.close(element);
}

}  // namespace

void mountElementTree(TovikElement& element) {
  TovikMountScopes scopes;
  TovikRootElement* document =
      element.kind() == TovikElementKind::root ? static_cast<TovikRootElement*>(&element) : element.root;
  // With no root to hold the scopes, lookups walk up the parents as usual.
  if (!document) return mountWithScopes(element, scopes);
  // Puts back the earlier scopes even when mounting throws, as the new ones live on this stack
  // frame.
  struct Restore {
    TovikRootElement& document;
    TovikMountScopes* previous;
    ~Restore() { document.mountScopes = previous; }
  } restore{*document, std::exchange(document->mountScopes, &scopes)};
  mountWithScopes(element, scopes);
}

void visitDescendants(const TovikElement& element, const std::function<void(const TovikElement&)>& visit) {
  element.visitChildElements([&](const TovikElementPtr& child) {
    visit(*child);
    visitDescendants(*child, visit);
  });
}

}  // namespace tovik::language
