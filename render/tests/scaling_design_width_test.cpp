/*
 * Checks that giving a view a design width changes everything derived from its pixel ratio
 * together: layout size, media data and pointer positions. The scale is the view's logical width
 * divided by the design width, and the effective ratio is the device ratio times that scale. Tests
 * pump a headless host and then read the results from the shared binding or from probe views that
 * write through raw pointers while they are built. The binding outlives a single test, so each
 * test uses its own view id and the fixture clears the scaling afterwards. Pointer cancelling, PNG
 * capture and the design surface lookup are covered as well.
 */
#include <gtest/gtest.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "render/scaling/app_capture.h"
#include "render/scaling/design_scale_scope.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"
#include "render/scaling/tovik_design_surface.h"

namespace tovik::render {
namespace {

// Records the media data it is built under and the positions of pointer downs on it.
class MediaProbe : public quillon::StatelessView {
 public:
  // Both pointers are borrowed, so their targets must outlive the host that builds this view. The
  // tests declare them before the host, which makes them go away after it.
  MediaProbe(quillon::MediaQueryData* media, std::vector<quillon::Offset>* downs) : media(media), downs(downs) {}
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    *media = quillon::MediaQuery::of(context);
    // Copying the pointer into a local lets the callback hold it directly; using the member inside
    // the lambda would capture this view instead and tie the callback to its lifetime.
    auto* out = downs;
    auto listener = std::make_shared<quillon::Listener>(quillon::SizedBox::expand());
    listener->behavior = quillon::HitTestBehavior::opaque;
    listener->onPointerDown = [out](const quillon::PointerEvent& e) { out->push_back(e.position); };
    return listener;
  }
  quillon::MediaQueryData* media;
  std::vector<quillon::Offset>* downs;
};

// Fetches the binding before a test and drops the design widths after it. Hosts are locals of the
// test body, so they are already destroyed when TearDown runs.
class ScalingTest : public ::testing::Test {
 protected:
  void SetUp() override { binding = &ScaledWidgetsQuillonBinding::ensureInitialized(); }
  void TearDown() override { binding->resetAllViewScaling(); }
  ScaledWidgetsQuillonBinding* binding = nullptr;
};

TEST_F(ScalingTest, DesignWidthScalesLayoutMediaAndPointers) {
  // A second call must hand back the same binding, otherwise the expectations below would read a
  // different object from the one the host uses.
  ASSERT_EQ(&ScaledWidgetsQuillonBinding::ensureInitialized(), binding);
  quillon::MediaQueryData media;
  std::vector<quillon::Offset> downs;
  // 1600 physical pixels at ratio 2: 800 logical.
  quillon::HeadlessHost host({800, 600}, 2.0, 41);
  // Here the width comes from a view in the tree, so it takes effect through the pump; the other
  // tests call setViewDesignWidth directly.
  host.setRootView(std::make_shared<DesignScaleScope>(400.0, std::make_shared<MediaProbe>(&media, &downs)));
  host.pump();
  // 800 logical over a design width of 400 gives scale 2. The ratio becomes 2 * 2 = 4, and 1600
  // physical pixels / 4 is again 400 wide.
  EXPECT_EQ(binding->viewScale(41), 2.0);
  EXPECT_EQ(binding->pixelRatioForPointer(41), 4.0);
  EXPECT_EQ(binding->renderView(41)->configuration().logicalSize().width, 400.0);
  EXPECT_EQ(media.size.width, 400.0);
  EXPECT_EQ(media.devicePixelRatio, 4.0);

  quillon::PointerData down;
  down.viewId = 41;
  down.change = quillon::PointerChange::down;
  down.physicalX = 800;
  down.physicalY = 40;
  down.buttons = quillon::kPrimaryButton;
  // The packet goes straight to the binding in physical pixels, so the conversion itself is under
  // test: 800 / 4 = 200 and 40 / 4 = 10.
  binding->handlePointerDataPacket({{down}});
  // Ends the press on the shared binding. The probe listens for downs alone, so one entry is still
  // expected.
  down.change = quillon::PointerChange::up;
  down.buttons = 0;
  binding->handlePointerDataPacket({{down}});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].dx, 200.0);
  EXPECT_EQ(downs[0].dy, 10.0);
}

TEST_F(ScalingTest, WidthChangesRereadMetricsOnlyWhenReal) {
  quillon::HeadlessHost host({800, 600}, 2.0, 42);
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
  // The count is compared with a starting value because the binding carries it over from earlier
  // tests.
  const int start = binding->metricsRereadCount();
  binding->setViewDesignWidth(42, 1600.0);
  // Repeating the same width must not cause a second reread. The scale is 800 / 1600 = 0.5 and the
  // ratio 2 * 0.5 = 1.
  binding->setViewDesignWidth(42, 1600.0);
  host.pump();
  EXPECT_EQ(binding->metricsRereadCount(), start + 1);
  EXPECT_EQ(binding->viewScale(42), 0.5);
  EXPECT_EQ(binding->pixelRatioForPointer(42), 1.0);

  // A width that is not positive removes the scaling: there is no scale at all, rather than a
  // scale of 1, and the ratio returns to the device's 2.
  binding->setViewDesignWidth(42, -1.0);
  host.pump();
  EXPECT_EQ(binding->viewScale(42), std::nullopt);
  EXPECT_EQ(binding->pixelRatioForPointer(42), 2.0);
  const int afterClear = binding->metricsRereadCount();
  // The view has no width any more, so clearing it again, by zero or by the reset, changes nothing
  // and must leave the count alone.
  binding->setViewDesignWidth(42, 0.0);
  binding->resetAllViewScaling();
  host.pump();
  EXPECT_EQ(binding->metricsRereadCount(), afterClear);
  // A view whose ratio was never recorded converts with ratio 1.
  EXPECT_EQ(binding->pixelRatioForPointer(9999), 1.0);
}

TEST_F(ScalingTest, MediaDataAtTheDesignWidth) {
  quillon::HeadlessHost host({800, 600}, 2.0, 43);
  host.setRootView(quillon::SizedBox::shrink());
  binding->setViewDesignWidth(43, 400.0);
  host.pump();
  quillon::MediaQueryData data;
  data.size = {800, 600};
  data.devicePixelRatio = 2;
  data.padding = quillon::EdgeInsets::fromLTRB(0, 24, 0, 0);
  // Lengths are divided by the scale of 2 and the ratio is multiplied by it: 800 becomes 400,
  // padding 24 becomes 12, ratio 2 becomes 4. Data for a view without a design width comes back
  // unchanged.
  quillon::MediaQueryData scaled = binding->scaleViewMediaQueryData(43, data);
  EXPECT_EQ(scaled.size.width, 400.0);
  EXPECT_EQ(scaled.devicePixelRatio, 4.0);
  EXPECT_EQ(scaled.padding.top, 12.0);
  EXPECT_EQ(binding->scaleViewMediaQueryData(7777, data), data);
}

TEST_F(ScalingTest, CancelIsDeliveredFirstInTheNextMicrotask) {
  std::vector<quillon::PointerChange> seen;
  int pointer = 0;
  quillon::HeadlessHost host({100, 100}, 1.0, 44);
  auto listener = std::make_shared<quillon::Listener>(quillon::SizedBox::expand());
  listener->behavior = quillon::HitTestBehavior::opaque;
  listener->onPointerDown = [&](const quillon::PointerEvent& e) {
    seen.push_back(e.change);
    // The pointer number is taken from the delivered down event, since cancelPointer needs the
    // number the binding uses.
    pointer = e.pointer;
  };
  listener->onPointerCancel = [&](const quillon::PointerEvent& e) { seen.push_back(e.change); };
  host.setRootView(listener);
  host.pump();
  host.sendPointer(quillon::PointerChange::down, {10, 10});
  // Cancelling queues the event and does not call the listener yet; the pump then empties the
  // queue and delivers it.
  binding->cancelPointer(pointer);
  EXPECT_EQ(binding->pendingPointerEvents().size(), 1u);
  host.pump();  // runs microtasks
  EXPECT_TRUE(binding->pendingPointerEvents().empty());
  EXPECT_EQ(seen, (std::vector<quillon::PointerChange>{quillon::PointerChange::down, quillon::PointerChange::cancel}));
}

TEST_F(ScalingTest, CaptureGivesAPngTwiceTheLogicalSize) {
  quillon::HeadlessHost host({300, 200}, 1.0, 45);
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
  // Without a mounted boundary the result is ready at once and holds no value.
  auto nothing = captureAppBoundary();
  ASSERT_TRUE(nothing.isReady());
  EXPECT_FALSE(nothing.get().has_value());

  // The Align loosens the screen's constraints, so the boundary keeps its 60 by 40 instead of
  // filling 300 by 200.
  host.setRootView(std::make_shared<quillon::Align>(
      quillon::Alignment::topLeft(),
      std::make_shared<quillon::RepaintBoundary>(
          std::make_shared<quillon::SizedBox>(60.0, 40.0, std::make_shared<quillon::ColoredBox>(quillon::Color(0xFF3366CCu))),
          appCaptureBoundaryKey())));
  host.pump();
  auto png = captureAppBoundary();
  ASSERT_TRUE(png.isReady());
  std::optional<std::vector<std::uint8_t>> bytes = png.get();
  ASSERT_TRUE(bytes.has_value());
  // The reads below reach up to byte 23, so a shorter result must stop the test here.
  ASSERT_GT(bytes->size(), 24u);
  // PNG stores numbers with the high byte first; the width is at byte 16 and the height at byte
  // 20, after the signature and the header chunk's length and type.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t((*bytes)[at]) << 24) | (std::uint32_t((*bytes)[at + 1]) << 16) |
           (std::uint32_t((*bytes)[at + 2]) << 8) | std::uint32_t((*bytes)[at + 3]);
  };
  // The host's ratio is 1, so the doubling from 60 by 40 to 120 by 80 comes from the capture
  // itself.
  EXPECT_EQ(be32(16), 120u);
  EXPECT_EQ(be32(20), 80u);
}

// Tells whether a design surface lies above where it is built.
class SurfaceProbe : public quillon::StatelessView {
 public:
  explicit SurfaceProbe(bool* out) : out(out) {}
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    *out = TovikDesignSurface::of(context);
    return quillon::SizedBox::shrink();
  }
  bool* out;
};

TEST_F(ScalingTest, DesignSurfaceIsSeenOnlyBelowIt) {
  // Both start at the opposite of what is expected, so a probe that was never built fails the
  // test.
  bool inside = false, outside = true;
  quillon::HeadlessHost host({100, 100}, 1.0, 46);
  host.setRootView(std::make_shared<quillon::Column>(quillon::ViewList{
      std::make_shared<TovikDesignSurface>(std::make_shared<SurfaceProbe>(&inside)),
      std::make_shared<SurfaceProbe>(&outside)}));
  host.pump();
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
}

}  // namespace
}  // namespace tovik::render
