#pragma once

#include <memory>
#include <string>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::web::testing {

inline void mountAll(language::TovikElement& element) {
  element.setMountedToWidgetTree();
  for (const auto& child : element.childElements()) mountAll(*child);
}

// A parsed and mounted document; keeps the root alive for the elements taken from it.
struct Doc {
  explicit Doc(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    mountAll(*root);
  }
  language::TovikElement& first() { return *root->childElements().at(0); }
  // The object parameter `name` of the first element.
  const language::TovikObjectElement* object(const std::string& name) {
    const auto* value = first().params.find(name);
    return value ? value->objectPtr<language::TovikObjectElement>() : nullptr;
  }
  language::TovikRootElementPtr root;
};

}  // namespace tovik::web::testing
