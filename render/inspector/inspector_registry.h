#pragma once

#include <cstdint>

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

class RenderInspectorTag;

// The host's view of the inspector tags on screen: every tag registers while it is attached.
class InspectorRegistry {
 public:
  virtual ~InspectorRegistry() = default;
  // `register` is a C++ keyword.
  virtual void registerTag(RenderInspectorTag& tag) = 0;
  virtual void unregisterTag(RenderInspectorTag& tag) = 0;
  virtual bool shouldHighlight(const language::TovikElement& element) = 0;
  // ARGB.
  virtual std::uint32_t highlightColorFor(const language::TovikElement& element) = 0;
};

}  // namespace tovik::render
