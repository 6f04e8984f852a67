/*
 * Gives the view of an element a render object that carries its inspector tag, and passes the
 * current element, registry and visual kind on to that object when the view is updated.
 */
#include "render/screen_facts/tovik_element_tag.h"

#include "language/elements/tovik_element.h"

namespace tovik::render {

TovikInspectorTag::TovikInspectorTag(const std::shared_ptr<language::TovikElement>& element,
                                     std::shared_ptr<InspectorRegistry> registry, TovikVisualKind visualKind,
                                     quillon::ViewRef child)
    : SingleChildRenderObjectView(std::move(child)),
      element_(element),
      registry_(std::move(registry)),
      visualKind_(visualKind) {}

std::unique_ptr<quillon::RenderObject> TovikInspectorTag::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<RenderInspectorTag>(element_, registry_, visualKind_);
}

void TovikInspectorTag::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  // The cast relies on the object having come from createRenderObject. Whatever is handed to the
  // constructor there must also be set here, or a reused tag would keep the old value.
  auto& tag = static_cast<RenderInspectorTag&>(renderObject);
  tag.setElement(element_);
  tag.setRegistry(registry_);
  tag.setVisualKind(visualKind_);
}

}  // namespace tovik::render
