#pragma once

#include <cstdint>

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

class RenderInspectorTag;

// Where a host keeps the tagged render objects on screen: a tag is known to it exactly while the tag
// is attached, and the host decides which elements are framed and in what colour.
class InspectorRegistry {
 public:
  virtual ~InspectorRegistry() = default;
  virtual void registerTag(RenderInspectorTag& tag) = 0;
  virtual void unregisterTag(RenderInspectorTag& tag) = 0;
  virtual bool shouldHighlight(const language::TovikElement& element) = 0;
  // The frame's colour as 0xAARRGGBB.
  virtual std::uint32_t highlightColorFor(const language::TovikElement& element) = 0;
};

}  // namespace tovik::render
