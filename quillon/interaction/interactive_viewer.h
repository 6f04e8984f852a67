#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

class ScaleGestureRecognizer;
class TransformationController;

// Pans and zooms its child with drags and pinches, between `minScale` and `maxScale`, scaling
// about `alignment` of the child while the pinch's centre stays under the fingers.
class InteractiveViewer : public StatefulView {
 public:
  explicit InteractiveViewer(ViewRef child, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  double minScale = 0.8;
  double maxScale = 2.5;
  // The child gets the viewer's constraints; otherwise it takes the size it likes.
  bool constrained = true;
  bool panEnabled = true;
  bool scaleEnabled = true;
  Clip clipBehavior = Clip::hardEdge;
  Alignment alignment = Alignment::topLeft();
  // Borrowed; when set, the viewer shows its transform and its gestures write it.
  TransformationController* transformationController = nullptr;
  std::unique_ptr<State> createState() const override;
  // The scale bounds made usable: not-a-number or non-positive bounds fall back, and a
  // minimum above the maximum is lowered to it.
  std::pair<double, double> scaleBounds() const;
};

class InteractiveViewerState : public StateOf<InteractiveViewer> {
 public:
  InteractiveViewerState();
  ~InteractiveViewerState() override;
  double scale() const;
  Offset translation() const;
  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  void start(Offset focal);
  void update(Offset focal, double gestureScale);
  void listenToController();
  void setTransform(double scale, Offset translation);
  std::unique_ptr<ScaleGestureRecognizer> recognizer_;
  double scale_ = 1;
  Offset translation_;
  double startScale_ = 1;
  Offset lastFocal_;
  std::optional<ListenerHandle> controllerListener_;
};

}  // namespace quillon
