/*
 * Keeps a host's registry in step with the tag's place in the render tree, and draws a frame over
 * the child when the registry asks for one. Attaching registers and detaching unregisters; a
 * change of element or registry while attached unregisters, swaps and registers again. While
 * detached, such a change only updates the field and marks the tag for painting.
 */
#include "render/screen_facts/render_element_tag.h"

#include "language/elements/tovik_element.h"
#include "quillon/painting/canvas.h"
#include "render/screen_facts/element_tag_registry.h"

namespace tovik::render {

namespace {

// Thin enough to keep the child readable under the frame.
constexpr double kTagFrameStrokeWidth = 2.0;

bool sameInspectedElement(const std::weak_ptr<language::TovikElement>& a,
                          const std::weak_ptr<language::TovikElement>& b) {
  // Compares ownership instead of locked pointers, so expired references to two different elements
  // still count as different.
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

RenderInspectorTag::RenderInspectorTag(std::weak_ptr<language::TovikElement> element,
                                       std::shared_ptr<InspectorRegistry> registry, TovikVisualKind visualKind)
    : element_(std::move(element)), registry_(std::move(registry)), visualKind_(visualKind) {}

RenderInspectorTag::~RenderInspectorTag() {
  // A tree torn down without detaching must not leave the host holding a dead tag.
  if (attached()) unregisterFromRegistry();
}

void RenderInspectorTag::setElement(std::weak_ptr<language::TovikElement> element) {
  if (sameInspectedElement(element_, element)) return;
  // Unregistering comes first, while the tag still refers to the element it was registered with.
  if (attached()) unregisterFromRegistry();
  element_ = std::move(element);
  if (attached()) registerWithRegistry();
  markNeedsPaint();
}

void RenderInspectorTag::setRegistry(std::shared_ptr<InspectorRegistry> registry) {
  if (registry_ == registry) return;
  // The old registry has to be told while registry_ still points to it, or it would keep the tag.
  if (attached()) unregisterFromRegistry();
  registry_ = std::move(registry);
  if (attached()) registerWithRegistry();
  markNeedsPaint();
}

void RenderInspectorTag::attach(quillon::PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  registerWithRegistry();
}

void RenderInspectorTag::detach() {
  // Mirrors attach: the registry hears of the removal before the base class detaches the box.
  unregisterFromRegistry();
  RenderProxyBox::detach();
}

void RenderInspectorTag::paint(quillon::PaintingContext& context, quillon::Offset offset) {
  // The child is painted first so that the frame lies on top of it.
  RenderProxyBox::paint(context, offset);
  std::shared_ptr<language::TovikElement> element = element_.lock();
  // The registry is asked at each paint, so a changed highlight shows only once the tag is painted
  // again.
  if (!registry_ || !element || !registry_->shouldHighlight(*element)) return;
  const quillon::Color color(registry_->highlightColorFor(*element));
  context.canvas().drawRect(quillon::Rect::fromOffsetSize(offset, size()),
                            quillon::Paint::stroke(color, kTagFrameStrokeWidth));
}

bool RenderInspectorTag::hitTest(quillon::HitTestResult& result, quillon::Offset position) {
  // Nothing is hit before the first layout, and afterwards only where the child is hit.
  if (!hasSize()) return false;
  return RenderProxyBox::hitTest(result, position);
}

void RenderInspectorTag::registerWithRegistry() {
  if (registry_) registry_->registerTag(*this);
}

void RenderInspectorTag::unregisterFromRegistry() {
  if (registry_) registry_->unregisterTag(*this);
}

}  // namespace tovik::render
