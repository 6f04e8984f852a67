#pragma once

#include <memory>
#include <vector>

#include "quillon/material/floating_action_button_location.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

class ScaffoldGeometry;

// The places of a material page, in paint order.
enum class ScaffoldSlot {
  body,
  appBar,
  bottomSheet,
  bottomBar,
  snackBar,
  floatingActionButton,
  scrim,
  drawer,
  endDrawer
};

struct ScaffoldLayoutSettings {
  FloatingActionButtonLocation fabLocation = FloatingActionButtonLocation::endFloat;
  bool extendBody = false;
  bool extendBodyBehindAppBar = false;
  // How far the keyboard reaches up from the bottom edge, when the body makes room for it.
  double bottomInset = 0;
  bool rightToLeft = false;
  bool operator==(const ScaffoldLayoutSettings&) const = default;
};

// Lays out the places of a page: the app bar at the top, the bottom bar and sheet at the
// bottom, the body between them, the floating button by its location and the drawers at
// the sides; it tells the page's geometry where the bottom bar and the button went.
class RenderScaffoldLayout : public RenderContainerBox {
 public:
  RenderScaffoldLayout(std::vector<ScaffoldSlot> slots, ScaffoldLayoutSettings settings,
                       std::shared_ptr<ScaffoldGeometry> geometry);
  void setSlots(std::vector<ScaffoldSlot> slots);
  void setSettings(const ScaffoldLayoutSettings& settings);
  void setGeometry(std::shared_ptr<ScaffoldGeometry> geometry) { geometry_ = std::move(geometry); }
  void paint(PaintingContext& context, Offset offset) override { defaultPaint(context, offset); }
  bool hitTestChildren(HitTestResult& result, Offset position) override {
    return defaultHitTestChildren(result, position);
  }
  std::string debugName() const override { return "RenderScaffoldLayout"; }

  // The button's top-left corner for a location, in a page of `size`.
  static Offset fabOffset(FloatingActionButtonLocation location, Size size, Size fab, double contentBottom,
                          double bottomBarTop, bool hasBottomBar, bool rightToLeft);

 protected:
  void performLayout() override;

 private:
  RenderBox* child(ScaffoldSlot slot) const;
  std::vector<ScaffoldSlot> slots_;
  ScaffoldLayoutSettings settings_;
  std::shared_ptr<ScaffoldGeometry> geometry_;
};

// The view of that layout: `children` and `slots` go side by side.
class ScaffoldLayout : public MultiChildRenderObjectView {
 public:
  ScaffoldLayout(ViewList children, std::vector<ScaffoldSlot> slots, ScaffoldLayoutSettings settings,
                 std::shared_ptr<ScaffoldGeometry> geometry, KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)),
        slots(std::move(slots)),
        settings(settings),
        geometry(std::move(geometry)) {}
  std::vector<ScaffoldSlot> slots;
  ScaffoldLayoutSettings settings;
  std::shared_ptr<ScaffoldGeometry> geometry;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
