/*
 * Gives the validators one way to read an element's parameters and kind. The parameter readers all
 * go through the same lookup, and each turns a missing parameter into its own empty result.
 */
#include "analysis/validators/element_fields.h"

#include "language/elements/tovik_element.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

using language::TovikElement;
using language::TovikElementKind;

const language::TovikValue* namedParam(const TovikElement& element, std::string_view key) {
  return element.params.find(std::string(key));
}

bool hasNamedParam(const TovikElement& element, std::string_view key) {
  return namedParam(element, key) != nullptr;
}

std::optional<std::string> paramText(const TovikElement& element, std::string_view key) {
  const language::TovikValue* value = namedParam(element, key);
  if (value == nullptr) return std::nullopt;
  // A value that is not a text is printed here, whereas `textParam` returns none for it.
  return value->isText() ? value->asText() : language::tovikTextForm(*value);
}

std::optional<std::string> textParam(const TovikElement& element, std::string_view key) {
  const language::TovikValue* value = namedParam(element, key);
  if (value == nullptr || !value->isText()) return std::nullopt;
  return value->asText();
}

const TovikElement* elementParam(const TovikElement& element, std::string_view key) {
  const language::TovikValue* value = namedParam(element, key);
  if (value == nullptr || !value->isObject()) return nullptr;
  // The cast yields null for an object that is not an element. The raw pointer takes no share in
  // ownership, so it must not outlive the value that holds the object.
  return dynamic_cast<const TovikElement*>(value->asObject().get());
}

bool isMacroDefinition(const TovikElement& element) { return element.kind() == TovikElementKind::macros; }

bool countsAsChild(const TovikElement& element) {
  switch (element.kind()) {
    case TovikElementKind::object:
    case TovikElementKind::import:
    case TovikElementKind::futureLoading:
    case TovikElementKind::macros:
      return false;
    // A kind not listed above counts as a child, so a new kind that should not must be added to
    // the list.
    default:
      return true;
  }
}

}  // namespace tovik::analysis
