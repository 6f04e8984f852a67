#pragma once

#include <memory>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

class InspectorRegistry;

enum class TovikVisualKind { visual, nonVisual };

// An invisible box over one child that tells the host which document element the child's render
// objects stand for, for exactly as long as it is attached, and frames the child when asked to.
class RenderInspectorTag : public quillon::RenderProxyBox, public quillon::RenderObjectKindSource {
 public:
  RenderInspectorTag(std::weak_ptr<language::TovikElement> element, std::shared_ptr<InspectorRegistry> registry,
                     TovikVisualKind visualKind);
  ~RenderInspectorTag() override;

  // Null once the document is gone: the tag never keeps its element alive.
  std::shared_ptr<language::TovikElement> element() const { return element_.lock(); }
  void setElement(std::weak_ptr<language::TovikElement> element);
  const std::shared_ptr<InspectorRegistry>& registry() const { return registry_; }
  void setRegistry(std::shared_ptr<InspectorRegistry> registry);
  bool nonVisual() const { return visualKind_ == TovikVisualKind::nonVisual; }
  void setVisualKind(TovikVisualKind visualKind) { visualKind_ = visualKind; }

  void attach(quillon::PipelineOwner& owner) override;
  void detach() override;
  void paint(quillon::PaintingContext& context, quillon::Offset offset) override;
  bool hitTest(quillon::HitTestResult& result, quillon::Offset position) override;
  std::string debugName() const override { return "RenderInspectorTag"; }
  quillon::RenderObjectKind renderObjectKind() const override { return quillon::RenderObjectKind::inspectorTag; }

 private:
  void registerWithRegistry();
  void unregisterFromRegistry();

  std::weak_ptr<language::TovikElement> element_;
  std::shared_ptr<InspectorRegistry> registry_;
  TovikVisualKind visualKind_;
};

}  // namespace tovik::render
