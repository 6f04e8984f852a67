#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "quillon/animation/curves.h"
#include "quillon/foundation/color.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Panes side by side (or stacked) with draggable dividers between them. Sizes and visibility
// come from the controller; changes that are not a drag animate, and the divider band lights up
// while hovered or dragged.
class MultiPaneView : public StatefulView {
 public:
  using PaneBuilder = std::function<ViewRef(BuildContext&, const std::string& id, double extent)>;

  MultiPaneView(std::shared_ptr<PaneController> controller, PaneBuilder paneBuilder, Axis axis = Axis::horizontal,
                KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        controller(std::move(controller)),
        paneBuilder(std::move(paneBuilder)),
        axis(axis) {}

  std::shared_ptr<PaneController> controller;
  PaneBuilder paneBuilder;
  Axis axis;
  std::chrono::milliseconds animationDuration{250};
  CurveKind animationCurve = CurveKind::easeInOut;
  Color dividerColor = Color(0xFF2A2440);
  Color dividerActiveColor = Color(0xFF6938EF);
  // The coloured band inside the grab area (the controller's divider thickness).
  double dividerBandThickness = 4;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
