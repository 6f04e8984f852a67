/*
 * Writes the scope's design width to the binding under the id of the enclosing view, and wraps the
 * child in media data corrected for that view's scale. The width is applied when the dependencies
 * or the view change, but the matching scale exists only after the binding's next metrics re-read,
 * and the scale listener then rebuilds the scope with it.
 */
#include "render/scaling/design_scale_scope.h"

#include "quillon/views/media_query.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::render {
namespace {

class DesignScaleScopeState : public quillon::StateOf<DesignScaleScope> {
 public:
  void initState() override {
    if (auto* binding = ScaledWidgetsQuillonBinding::instanceOrNull()) {
      binding->addScaleListener(this, [this] {
        if (mounted()) setState();
      });
    }
  }
  void didChangeDependencies() override { applyWidth(); }
  void didUpdateView(const quillon::View&) override { applyWidth(); }
  void dispose() override {
    // The width stays on the view: the next scope or a reset changes it.
    if (auto* binding = ScaledWidgetsQuillonBinding::instanceOrNull()) binding->removeScaleListener(this);
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    auto* binding = ScaledWidgetsQuillonBinding::instanceOrNull();
    std::optional<std::int64_t> viewId = quillon::ViewScope::maybeOf(context);
    // Without a width, a scaling binding or a view id, the child keeps the media data it inherits
    // from above.
    if (!view().designWidth() || !binding || !viewId) return view().child();
    quillon::MediaQueryData data = binding->scaleViewMediaQueryData(*viewId, quillon::MediaQuery::of(context));
    return std::make_shared<quillon::MediaQuery>(data, view().child());
  }

 private:
  void applyWidth() {
    auto* binding = ScaledWidgetsQuillonBinding::instanceOrNull();
    if (!binding) return;
    if (std::optional<std::int64_t> viewId = quillon::ViewScope::maybeOf(context())) {
      binding->setViewDesignWidth(*viewId, view().designWidth());
    }
  }
};

}  // namespace

std::unique_ptr<quillon::State> DesignScaleScope::createState() const {
  return std::make_unique<DesignScaleScopeState>();
}

}  // namespace tovik::render
