#pragma once

// Per-element slots the renderer keeps beside the element tree: what was built from an element
// (the build cache) and, for a document root, the key of its runtime scope. An element that dies
// loses its slots; a later element at the same address starts empty.

#include <optional>
#include <string>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"
#include "render/pipeline/builders/tovik_child_description.h"

namespace tovik::render {

class TovikElementCache {
 public:
  // The cached view; nullopt when nothing was cached (a cached null is a present, null view).
  static std::optional<quillon::ViewRef> cachedBuiltWidget(const language::TovikElement& element);
  static void setCachedBuiltWidget(const language::TovikElement& element, quillon::ViewRef view);
  static std::optional<TovikChildSpecPtr> cachedBuiltLogic(const language::TovikElement& element);
  static void setCachedBuiltLogic(const language::TovikElement& element, TovikChildSpecPtr spec);

  // The runtime scope key a document's root carries.
  static std::optional<std::string> scopeKeyOf(const language::TovikRootElement& root);
  static void setScopeKey(const language::TovikRootElement& root, std::optional<std::string> scopeKey);
};

}  // namespace tovik::render
