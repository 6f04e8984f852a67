#pragma once

#include <cstdint>

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

// The view that tags a built element's render object (made by the build pipeline).
class TovikInspectorTag;

// Inspector tags register here while they are attached.
class InspectorRegistry {
 public:
  virtual ~InspectorRegistry() = default;
  // `register` is a C++ keyword.
  virtual void registerTag(const TovikInspectorTag& tag) = 0;
  virtual void unregisterTag(const TovikInspectorTag& tag) = 0;
  virtual bool shouldHighlight(const language::TovikElement& element) = 0;
  // ARGB.
  virtual std::uint32_t highlightColorFor(const language::TovikElement& element) = 0;
};

}  // namespace tovik::render
