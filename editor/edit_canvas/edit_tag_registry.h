#pragma once

// The inspector registry of artboards: elements are tagged and collected, never visibly framed.

#include <cstdint>
#include <vector>

#include "render/screen_facts/element_tag_registry.h"

namespace tovik::editor {

class EditInspectorRegistry : public render::InspectorRegistry {
 public:
  void registerTag(render::RenderInspectorTag& tag) override;
  void unregisterTag(render::RenderInspectorTag& tag) override;
  // Whether a tag of the element is attached.
  bool shouldHighlight(const language::TovikElement& element) override;
  // Fully transparent for every element.
  std::uint32_t highlightColorFor(const language::TovikElement& element) override;

  const std::vector<render::RenderInspectorTag*>& tags() const { return tags_; }

 private:
  std::vector<render::RenderInspectorTag*> tags_;
};

}  // namespace tovik::editor
