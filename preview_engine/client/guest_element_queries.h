#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "quillon/foundation/geometry.h"
#include "render/screen_facts/element_tag_registry.h"

namespace quillon {
class RenderObject;
}

namespace tovik::preview_engine {

// The guest's inspector registry: which tags stand for which element while they are attached,
// and which element is hovered and which selected, framed in blue.
class GuestInspector final : public render::InspectorRegistry {
 public:
  static constexpr std::uint32_t kSelectedColor = 0xFF2196F3;
  static constexpr std::uint32_t kHoveredColor = 0x662196F3;

  // The one of the process, made on first use.
  static const std::shared_ptr<GuestInspector>& instance();

  void registerTag(render::RenderInspectorTag& tag) override;
  void unregisterTag(render::RenderInspectorTag& tag) override;
  bool shouldHighlight(const language::TovikElement& element) override;
  std::uint32_t highlightColorFor(const language::TovikElement& element) override;

  // The element's first tag when it is attached and laid out; later tags are not considered.
  render::RenderInspectorTag* firstTag(const language::TovikElement& element) const;
  // The first tag's box in `root`'s coordinates, or none.
  std::optional<quillon::Rect> boundsOf(const language::TovikElement& element, const quillon::RenderObject& root) const;

  void hover(std::shared_ptr<language::TovikElement> element);
  void select(std::shared_ptr<language::TovikElement> element);
  std::shared_ptr<language::TovikElement> hovered() const { return hovered_.lock(); }
  std::shared_ptr<language::TovikElement> selected() const { return selected_.lock(); }

 private:
  void repaint(const language::TovikElement* element);

  std::map<const language::TovikElement*, std::vector<render::RenderInspectorTag*>> tags_;
  // The element each tag was registered under: the element may be gone when the tag leaves.
  std::unordered_map<const render::RenderInspectorTag*, const language::TovikElement*> elementOfTag_;
  std::weak_ptr<language::TovikElement> hovered_;
  std::weak_ptr<language::TovikElement> selected_;
};

}  // namespace tovik::preview_engine
