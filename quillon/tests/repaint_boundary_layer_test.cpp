#include <gtest/gtest.h>

#include <memory>

#include "quillon/foundation/matrix4.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_positioned_box.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/rendering/render_transform.h"
#include "quillon/rendering/render_view.h"

using namespace quillon;

namespace repaint_layer_test {

// Anti-aliased, partly transparent drawing, so that composing a kept picture over the background
// is checked against painting it there directly.
class CountingPainter : public CustomPainter {
 public:
  explicit CountingPainter(int& calls, BlendMode mode = BlendMode::srcOver) : calls_(calls), mode_(mode) {}
  void paint(Canvas& canvas, Size size) override {
    ++calls_;
    Paint disc = Paint::fill(Color(0xC02060E0));
    disc.blendMode = mode_;
    canvas.drawCircle({size.width / 2, size.height / 2}, size.height / 2 - 1.5, disc);
    canvas.drawLine({0.5, 0.5}, {size.width - 3.3, size.height - 0.5}, Paint::stroke(Color(0xFFF0F0F0), 1.3));
  }
  bool shouldRepaint(const CustomPainter&) const override { return true; }

 private:
  int& calls_;
  BlendMode mode_;
};

// A background, a transform that moves the subtree, and the painter, with or without a repaint
// boundary around it.
struct Scene {
  RenderView view{ViewConfiguration{{120, 80}, 1}};
  PipelineOwner owner;
  RenderColoredBox* background = nullptr;
  RenderTransform* mover = nullptr;
  RenderColoredBox* inside = nullptr;
  RenderCustomPaint* painter = nullptr;
  int calls = 0;

  Scene(bool withBoundary, Offset at, BlendMode mode = BlendMode::srcOver) {
    auto painter = std::make_unique<RenderCustomPaint>(std::make_shared<CountingPainter>(calls, mode), nullptr,
                                                       Size{40, 30});
    this->painter = painter.get();
    auto tinted = std::make_unique<RenderColoredBox>(Color(0x00000000), std::move(painter));
    inside = tinted.get();
    std::unique_ptr<RenderBox> subtree = std::move(tinted);
    if (withBoundary) subtree = std::make_unique<RenderRepaintBoundary>(std::move(subtree));
    auto moved = std::make_unique<RenderTransform>(Matrix4::translation(at.dx, at.dy), std::nullopt, std::nullopt,
                                                   std::move(subtree));
    mover = moved.get();
    auto loose = std::make_unique<RenderPositionedBox>(Alignment::topLeft(), std::nullopt, std::nullopt, std::move(moved));
    auto root = std::make_unique<RenderColoredBox>(Color(0xFF303030), std::move(loose));
    background = root.get();
    view.setChild(std::move(root));
    owner.setRootNode(&view);
  }
  ~Scene() { owner.setRootNode(nullptr); }

  Image frame() {
    owner.flushLayout();
    return view.compositeFrame();
  }
};

// The same scene painted without a boundary: what a kept picture must look like.
Image directlyPainted(Offset at, Color background, Color tint, BlendMode mode = BlendMode::srcOver,
                      Size size = {40, 30}) {
  Scene reference(false, at, mode);
  reference.painter->setPreferredSize(size);
  reference.background->setColor(background);
  reference.inside->setColor(tint);
  return reference.frame();
}

// Composing a kept picture rounds translucent pixels once more than painting them in place, and
// Cairo draws shapes cut by the canvas edge a little differently from whole ones: the channel
// tolerance of the picture tests, which a picture one pixel off still exceeds along every edge.
bool looksPaintedDirectly(const Image& actual, const Image& expected) { return imageDifference(actual, expected, 8) == 0; }

}  // namespace repaint_layer_test

namespace rlt = repaint_layer_test;

TEST(RepaintBoundaryLayer, CleanBoundaryComposesItsPictureWhenOnlySomethingOutsideChanged) {
  rlt::Scene scene(true, {10, 10});
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF303030), Color(0))));
  EXPECT_EQ(scene.calls, 1);

  scene.background->setColor(Color(0xFF806040));
  const Image second = scene.frame();
  EXPECT_EQ(scene.calls, 1);
  EXPECT_TRUE(rlt::looksPaintedDirectly(second, rlt::directlyPainted({10, 10}, Color(0xFF806040), Color(0))));
}

TEST(RepaintBoundaryLayer, DirtyBoundaryRecordsAgain) {
  rlt::Scene scene(true, {10, 10});
  (void)scene.frame();
  scene.inside->setColor(Color(0x8000FF00));
  const Image second = scene.frame();
  EXPECT_EQ(scene.calls, 2);
  EXPECT_TRUE(rlt::looksPaintedDirectly(second, rlt::directlyPainted({10, 10}, Color(0xFF303030), Color(0x8000FF00))));
  // Painting again with nothing changed keeps the new picture.
  (void)scene.frame();
  EXPECT_EQ(scene.calls, 2);
}

// A subtree that changes at every frame (text streaming in) keeps no picture it would not show
// again: from its second change running it is painted directly, and it keeps one once it holds.
TEST(RepaintBoundaryLayer, BoundaryChangingAtEveryFrameKeepsAPictureOnceItHolds) {
  rlt::Scene scene(true, {10, 10});
  (void)scene.frame();
  const Color background(0xFF303030);
  for (Color tint : {Color(0x8000FF00), Color(0x80FF0000), Color(0x800000FF)}) {
    scene.inside->setColor(tint);
    EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, background, tint)));
  }
  EXPECT_EQ(scene.calls, 4);
  // The first frame that leaves it as it was records it; the next composes that picture.
  const Image steady = scene.frame();
  EXPECT_EQ(scene.calls, 5);
  EXPECT_TRUE(rlt::looksPaintedDirectly(steady, rlt::directlyPainted({10, 10}, background, Color(0x800000FF))));
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, background, Color(0x800000FF))));
  EXPECT_EQ(scene.calls, 5);
}

TEST(RepaintBoundaryLayer, ResizedBoundaryShowsItsNewSizeAndKeepsAPictureOnceTheSizeHolds) {
  rlt::Scene scene(true, {10, 10});
  (void)scene.frame();
  const Color background(0xFF303030);
  for (double width : {52.0, 64.0}) {
    scene.painter->setPreferredSize({width, 30});
    EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, background, Color(0),
                                                                              BlendMode::srcOver, {width, 30})));
  }
  EXPECT_EQ(scene.calls, 3);
  // Nothing inside changes now: the frames show the last size, never a picture of an earlier one.
  for (Color next : {Color(0xFF806040), Color(0xFF204060)}) {
    scene.background->setColor(next);
    EXPECT_TRUE(
        rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, next, Color(0), BlendMode::srcOver, {64, 30})));
  }
  // The first of those frames kept the picture that the second one composed.
  EXPECT_EQ(scene.calls, 4);
}

TEST(RepaintBoundaryLayer, MovedBoundaryPaintsAtItsNewPlace) {
  struct Move {
    const char* name;
    Offset to;
    int calls;  // whole-pixel moves compose the kept picture; a new pixel fraction records again
  };
  const Move moves[] = {{"right and down", {50, 40}, 1}, {"partly outside", {95, -12}, 1}, {"half a pixel", {30.5, 20}, 2}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    rlt::Scene scene(true, {10, 10});
    (void)scene.frame();
    scene.mover->setTransform(Matrix4::translation(move.to.dx, move.to.dy));
    const Image moved = scene.frame();
    EXPECT_EQ(scene.calls, move.calls);
    EXPECT_TRUE(rlt::looksPaintedDirectly(moved, rlt::directlyPainted(move.to, Color(0xFF303030), Color(0))));
  }
}

TEST(RepaintBoundaryLayer, ScrollingBackInAfterBeingClippedRecordsWhatWasCut) {
  // Recorded mostly outside the view: only the visible part and a margin were kept.
  rlt::Scene scene(true, {-400, 10});
  (void)scene.frame();
  scene.mover->setTransform(Matrix4::translation(20, 10));
  const Image back = scene.frame();
  EXPECT_EQ(scene.calls, 2);
  EXPECT_TRUE(rlt::looksPaintedDirectly(back, rlt::directlyPainted({20, 10}, Color(0xFF303030), Color(0))));
}

TEST(RepaintBoundaryLayer, DrawingThatBlendsWithWhatLiesUnderIsPaintedDirectly) {
  rlt::Scene scene(true, {10, 10}, BlendMode::multiply);
  const Image first = scene.frame();
  EXPECT_LT(imageDifference(first, rlt::directlyPainted({10, 10}, Color(0xFF303030), Color(0), BlendMode::multiply), 1), 1e-9);
  scene.background->setColor(Color(0xFF80C040));
  const Image second = scene.frame();
  EXPECT_LT(imageDifference(second, rlt::directlyPainted({10, 10}, Color(0xFF80C040), Color(0), BlendMode::multiply), 1),
            1e-9);
  EXPECT_GE(scene.calls, 2);
}

TEST(RepaintBoundaryLayer, ScaledCanvasKeepsPicturesAtTheDeviceScale) {
  rlt::Scene scene(true, {10, 10});
  scene.view.setConfiguration(ViewConfiguration{{240, 160}, 2});
  (void)scene.frame();
  scene.background->setColor(Color(0xFF102030));
  const Image second = scene.frame();
  EXPECT_EQ(scene.calls, 1);
  rlt::Scene reference(false, {10, 10});
  reference.view.setConfiguration(ViewConfiguration{{240, 160}, 2});
  reference.background->setColor(Color(0xFF102030));
  EXPECT_TRUE(rlt::looksPaintedDirectly(second, reference.frame()));
}

// Where the owner can keep pictures later, a boundary painted for the first time is painted
// directly and its picture is recorded when the owner asks, away from the frame.
TEST(RepaintBoundaryLayer, FirstPaintingIsDirectAndItsPictureIsKeptWhenTheOwnerAsks) {
  rlt::Scene scene(true, {10, 10});
  int asked = 0;
  scene.owner.onPicturesDeferred = [&] { ++asked; };
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF303030), Color(0))));
  EXPECT_EQ(scene.calls, 1);
  EXPECT_EQ(asked, 1);
  scene.owner.keepDeferredPictures();
  EXPECT_EQ(scene.calls, 2);

  scene.background->setColor(Color(0xFF806040));
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF806040), Color(0))));
  EXPECT_EQ(scene.calls, 2);
  scene.owner.keepDeferredPictures();
  EXPECT_EQ(scene.calls, 2);
  EXPECT_EQ(asked, 1);
}

// A subtree that changed after its first painting keeps no picture of what it showed then: the
// owner's call records nothing, and the next frame shows the change.
TEST(RepaintBoundaryLayer, DeferredPictureOfAChangedSubtreeIsNotKept) {
  rlt::Scene scene(true, {10, 10});
  scene.owner.onPicturesDeferred = [] {};
  (void)scene.frame();
  scene.inside->setColor(Color(0x8000FF00));
  scene.owner.keepDeferredPictures();
  EXPECT_EQ(scene.calls, 1);
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF303030), Color(0x8000FF00))));
  EXPECT_EQ(scene.calls, 2);
  // That frame recorded the changed subtree's picture as it painted; the next one composes it.
  scene.background->setColor(Color(0xFF806040));
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF806040), Color(0x8000FF00))));
  EXPECT_EQ(scene.calls, 2);
}

// A boundary taken out of the tree before the owner asks leaves nothing behind to record.
TEST(RepaintBoundaryLayer, DetachedBoundaryLeavesNoDeferredPicture) {
  rlt::Scene scene(true, {10, 10});
  int asked = 0;
  scene.owner.onPicturesDeferred = [&] { ++asked; };
  (void)scene.frame();
  scene.owner.setRootNode(nullptr);
  scene.owner.keepDeferredPictures();
  EXPECT_EQ(scene.calls, 1);
  scene.owner.setRootNode(&scene.view);
  scene.background->setColor(Color(0xFF806040));
  EXPECT_TRUE(rlt::looksPaintedDirectly(scene.frame(), rlt::directlyPainted({10, 10}, Color(0xFF806040), Color(0))));
}
