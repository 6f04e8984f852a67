#pragma once

#include <memory>

#include "language/elements/tovik_element.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

class InspectorRegistry;

enum class TovikVisualKind { visual, nonVisual };

// Tags the render object of its child for the inspector while it is attached.
class TovikInspectorTag : public quillon::StatefulView {
 public:
  TovikInspectorTag(language::TovikElementPtr element, std::shared_ptr<InspectorRegistry> registry,
                    TovikVisualKind visualKind, quillon::ViewRef child);

  // Null once the document is gone: a cached tag must not keep its own element alive.
  language::TovikElementPtr element() const { return element_.lock(); }
  const std::shared_ptr<InspectorRegistry>& registry() const { return registry_; }
  bool nonVisual() const { return visualKind_ == TovikVisualKind::nonVisual; }
  const quillon::ViewRef& child() const { return child_; }
  // The tagged render object while attached, else null.
  quillon::RenderObject* taggedRenderObject() const;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikInspectorTag"; }

 private:
  friend class TovikInspectorTagState;
  std::weak_ptr<language::TovikElement> element_;
  std::shared_ptr<InspectorRegistry> registry_;
  // Where the tag is attached; set and cleared by its state.
  mutable const quillon::Element* mountedAt_ = nullptr;
  TovikVisualKind visualKind_;
  quillon::ViewRef child_;
};

}  // namespace tovik::render
