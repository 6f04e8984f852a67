/*
 * Keeps an inspector tag registered for as long as its view is mounted, and lets the tag find its
 * child's render object. The state records its own context in the tag on attach and clears it on
 * detach.
 */
#include "render/pipeline/build/tovik_tag_view.h"

#include "render/runtime/hosts/tag_registry.h"

namespace tovik::render {

class TovikInspectorTagState : public quillon::StateOf<TovikInspectorTag> {
 public:
  void initState() override { attach(view()); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikInspectorTag&>(oldView);
    if (&old == &view()) return;
    // The old tag may live on in the build cache, so its pointer to this context must be cleared.
    detach(old);
    attach(view());
  }
  void dispose() override { detach(view()); }
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child(); }

 private:
  void attach(const TovikInspectorTag& tag) {
    // Set before registering and cleared after unregistering, so the registry can resolve the
    // render object during either call.
    tag.mountedAt_ = &context();
    if (tag.registry()) tag.registry()->registerTag(tag);
  }
  void detach(const TovikInspectorTag& tag) {
    if (tag.registry()) tag.registry()->unregisterTag(tag);
    tag.mountedAt_ = nullptr;
  }
};

TovikInspectorTag::TovikInspectorTag(language::TovikElementPtr element, std::shared_ptr<InspectorRegistry> registry,
                                     TovikVisualKind visualKind, quillon::ViewRef child)
    : element_(std::move(element)), registry_(std::move(registry)), visualKind_(visualKind), child_(std::move(child)) {}

quillon::RenderObject* TovikInspectorTag::taggedRenderObject() const {
  return mountedAt_ ? mountedAt_->findRenderObject() : nullptr;
}

std::unique_ptr<quillon::State> TovikInspectorTag::createState() const {
  return std::make_unique<TovikInspectorTagState>();
}

}  // namespace tovik::render
