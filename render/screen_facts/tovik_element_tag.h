#pragma once

#include <memory>

#include "quillon/views/render_object_view.h"
#include "render/screen_facts/render_element_tag.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

// Wraps the view built for an element so that its render object carries an inspector tag.
class TovikInspectorTag : public quillon::SingleChildRenderObjectView {
 public:
  TovikInspectorTag(const std::shared_ptr<language::TovikElement>& element,
                    std::shared_ptr<InspectorRegistry> registry, TovikVisualKind visualKind, quillon::ViewRef child);

  // Null once the document is gone: a cached tag must not keep its own element alive.
  std::shared_ptr<language::TovikElement> element() const { return element_.lock(); }
  const std::shared_ptr<InspectorRegistry>& registry() const { return registry_; }
  bool nonVisual() const { return visualKind_ == TovikVisualKind::nonVisual; }

  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
  std::string typeName() const override { return "TovikInspectorTag"; }

 private:
  std::weak_ptr<language::TovikElement> element_;
  std::shared_ptr<InspectorRegistry> registry_;
  TovikVisualKind visualKind_;
};

}  // namespace tovik::render
