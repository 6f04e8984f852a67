#include "language/elements/tovik_object_element.h"

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"

namespace tovik::language {

TovikElementPtr TovikObjectElement::createElement(const TovikArenaPtr& arena) const {
  return makeTovikElement<TovikObjectElement>(arena);
}

void TovikObjectElement::addChild(const TovikElementPtr& element) {
  attachAsChild(*element);
  // Kept out of the tree; held only so that the lines below it still have a parent.
  if (root) root->retain(element);
}

void TovikObjectElement::setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey) {
  if (name) {
    storeTokenAsParameter(token, pendingKey);
    return;
  }
  if (!parent) {
    name = std::string(token);
    return;
  }
  TovikValue self(std::static_pointer_cast<TovikObjectElement>(sharedFromThis()));
  if (positionalForm) {
    name = "#" + std::to_string(parent->positional.size());
    parent->positional.emplaceBackIn(parent->arena(), std::move(self));
  } else {
    name = internName(token);
    const TovikName key = internName(token.substr(1));
    // The object this line displaces stays with the lines below it and still names the parent.
    if (const TovikValue* previous = parent->params.find(key);
        previous && previous->objectPtr<TovikElement>() && parent->isSingleChildKind()) {
      static_cast<TovikSingleChildElement*>(parent)->namedByDisplacedObject = true;
    }
    parent->params.set(key, std::move(self), parent->arena());
  }
}

TovikElementPtr TovikImportElement::createElement(const TovikArenaPtr&) const {
  throw TovikCloneError("Import element not cloning");
}

void TovikImportElement::addChild(const TovikElementPtr& element) {
  attachAsChild(*element);
  if (root) root->retain(element);
}

}  // namespace tovik::language
