/*
 * Collects attached inspector tags as bare pointers, each at most once, and looks elements up
 * among them by address. Lookups dereference the pointers, so a tag has to unregister before it is
 * destroyed.
 */
#include "editor/edit_canvas/edit_tag_registry.h"

#include <algorithm>

#include "render/screen_facts/render_element_tag.h"

namespace tovik::editor {

void EditInspectorRegistry::registerTag(render::RenderInspectorTag& tag) {
  if (std::find(tags_.begin(), tags_.end(), &tag) == tags_.end()) tags_.push_back(&tag);
}

void EditInspectorRegistry::unregisterTag(render::RenderInspectorTag& tag) {
  tags_.erase(std::remove(tags_.begin(), tags_.end(), &tag), tags_.end());
}

// Identity decides, not content: an equal element from a later parse does not match a tag of the
// old one.
bool EditInspectorRegistry::shouldHighlight(const language::TovikElement& element) {
  return std::any_of(tags_.begin(), tags_.end(),
                     [&](render::RenderInspectorTag* tag) { return tag->element().get() == &element; });
}

std::uint32_t EditInspectorRegistry::highlightColorFor(const language::TovikElement&) { return 0x00000000; }

}  // namespace tovik::editor
