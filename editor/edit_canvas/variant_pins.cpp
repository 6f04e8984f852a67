/*
 * Cuts a parsed tree down to chosen states: for each pin it looks up the container by source
 * offset and replaces that container's child list with the one chosen child. Later pins search the
 * tree as earlier pins left it.
 */
#include "editor/edit_canvas/variant_pins.h"

#include "language/elements/tovik_multi_child_element.h"

namespace tovik::editor {

namespace {

// Depth first, the first multi-child element starting at the offset; the root itself first.
language::TovikMultiChildElement* variantPinsFindContainer(language::TovikElement& element, std::int64_t offset) {
  auto* multi = dynamic_cast<language::TovikMultiChildElement*>(&element);
  if (multi && element.start == offset) return multi;
  for (const language::TovikElementPtr& child : element.childElements()) {
    if (auto* found = variantPinsFindContainer(*child, offset)) return found;
  }
  return nullptr;
}

}  // namespace

void applyVariantPins(language::TovikElement& root, const std::vector<SwitcherPin>& pins) {
  for (const SwitcherPin& pin : pins) {
    language::TovikMultiChildElement* container = variantPinsFindContainer(root, pin.containerOffset);
    // After one pin {40, 2} container 40 has a single child, so a second {40, 2} is out of range
    // and skipped.
    if (!container || pin.childIndex < 0 || static_cast<std::size_t>(pin.childIndex) >= container->children.size()) {
      continue;
    }
    container->children = {container->children[static_cast<std::size_t>(pin.childIndex)]};
  }
}

}  // namespace tovik::editor
