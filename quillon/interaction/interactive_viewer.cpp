#include "quillon/interaction/interactive_viewer.h"

#include <algorithm>
#include <cmath>

#include "quillon/foundation/matrix4.h"
#include "quillon/gestures/scale_recognizer.h"
#include "quillon/interaction/transformation_controller.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"

namespace quillon {

std::unique_ptr<State> InteractiveViewer::createState() const { return std::make_unique<InteractiveViewerState>(); }

std::pair<double, double> InteractiveViewer::scaleBounds() const {
  const double lo = std::isfinite(minScale) && minScale > 0 ? minScale : 0.8;
  const double hi = std::isfinite(maxScale) && maxScale > 0 ? maxScale : 2.5;
  return {std::min(lo, hi), hi};
}

InteractiveViewerState::InteractiveViewerState() = default;
InteractiveViewerState::~InteractiveViewerState() = default;

void InteractiveViewerState::initState() {
  recognizer_ = std::make_unique<ScaleGestureRecognizer>(WidgetsQuillonBinding::instance()->gestureContext());
  recognizer_->onStart = [this](Offset focal) { start(focal); };
  recognizer_->onUpdate = [this](const ScaleUpdateDetails& d) { update(d.focalPoint, d.scale); };
  listenToController();
}

void InteractiveViewerState::didUpdateView(const View& oldView) {
  if (static_cast<const InteractiveViewer&>(oldView).transformationController != view().transformationController)
    listenToController();
}

void InteractiveViewerState::dispose() {
  controllerListener_.reset();
  recognizer_.reset();
}

void InteractiveViewerState::listenToController() {
  controllerListener_.reset();
  if (TransformationController* controller = view().transformationController)
    controllerListener_ = controller->addListener([this] {
      if (mounted()) setState();
    });
}

double InteractiveViewerState::scale() const {
  const TransformationController* controller = view().transformationController;
  return controller ? controller->scale() : scale_;
}

Offset InteractiveViewerState::translation() const {
  const TransformationController* controller = view().transformationController;
  return controller ? controller->translation() : translation_;
}

void InteractiveViewerState::setTransform(double scale, Offset translation) {
  if (TransformationController* controller = view().transformationController) {
    Matrix4 m = Matrix4::translation(translation.dx, translation.dy);
    m.scale(scale, scale);
    controller->setValue(m);
    return;
  }
  setState([&] {
    scale_ = scale;
    translation_ = translation;
  });
}

void InteractiveViewerState::start(Offset focal) {
  startScale_ = scale();
  lastFocal_ = focal;
}

void InteractiveViewerState::update(Offset focal, double gestureScale) {
  const InteractiveViewer& v = view();
  const auto [lo, hi] = v.scaleBounds();
  auto* box = dynamic_cast<RenderBox*>(context().findRenderObject());
  const Size size = box && box->hasSize() ? box->size() : Size{};
  const Offset origin{(v.alignment.x + 1) / 2 * size.width, (v.alignment.y + 1) / 2 * size.height};
  // Global focal points to the viewer's own space: only the differences matter here.
  const Offset local = box ? box->globalToLocal(focal) : focal;
  const Offset lastLocal = box ? box->globalToLocal(lastFocal_) : lastFocal_;
  double nextScale = scale();
  Offset nextTranslation = translation();
  if (v.scaleEnabled && std::isfinite(gestureScale) && gestureScale > 0) {
    const double next = std::clamp(startScale_ * gestureScale, lo, hi);
    // The point of the child under the pinch's centre stays there.
    const Offset under = (lastLocal - origin - nextTranslation) / nextScale;
    nextTranslation = lastLocal - origin - under * next;
    nextScale = next;
  }
  if (v.panEnabled) nextTranslation = nextTranslation + (local - lastLocal);
  setTransform(nextScale, nextTranslation);
  lastFocal_ = focal;
}

ViewRef InteractiveViewerState::build(BuildContext&) {
  const InteractiveViewer& v = view();
  Matrix4 m = Matrix4::identity();
  if (const TransformationController* controller = v.transformationController) {
    m = controller->value();
  } else {
    m = Matrix4::translation(translation_.dx, translation_.dy);
    m.scale(scale_, scale_);
  }
  ViewRef content = v.constrained ? v.child : makeView<UnconstrainedBox>(v.child, v.alignment, std::nullopt, Clip::none);
  auto transformed = makeView<Transform>(m, content, v.alignment);
  auto listener = std::make_shared<Listener>(makeView<ClipRect>(transformed, v.clipBehavior));
  listener->behavior = HitTestBehavior::opaque;
  listener->onPointerDown = [this](const PointerEvent& e) {
    if (recognizer_ && (view().panEnabled || view().scaleEnabled)) recognizer_->addPointer(e);
  };
  return listener;
}

}  // namespace quillon
