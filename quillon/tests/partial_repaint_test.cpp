#include <gtest/gtest.h>

#include <memory>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_positioned_box.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/rendering/render_transform.h"
#include "quillon/rendering/render_view.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/tests/test_printers.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

using namespace quillon;

namespace partial_repaint_test {

class Blink : public ChangeNotifier {
 public:
  bool shown = true;
  void flip() {
    shown = !shown;
    notifyListeners();
  }
};

// A caret-like box: filled while shown, nothing otherwise.
class BlinkPainter : public CustomPainter {
 public:
  BlinkPainter(Blink& blink, bool insideSize) : blink_(blink), insideSize_(insideSize) {}
  void paint(Canvas& canvas, Size size) override {
    if (blink_.shown)
      canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height), Paint::fill(Color(0xFFFFC000)));
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }
  Listenable* repaint() const override { return &blink_; }
  bool paintsInsideSize() const override { return insideSize_; }

 private:
  Blink& blink_;
  bool insideSize_;
};

constexpr Color kBackground{0xFF303030};

// A background and, moved by a transform, a 4 x 20 blinking box, with or without a repaint
// boundary around it; `frame` is the view's back buffer, kept from one paint to the next.
struct Scene {
  RenderView view{ViewConfiguration{{120, 80}, 1}};
  PipelineOwner owner;
  RenderColoredBox* background = nullptr;
  Blink blink;
  Image frame = Image::create(120, 80);

  Scene(bool withBoundary, bool insideSize = true, Offset at = {30, 40}) {
    std::unique_ptr<RenderBox> box = std::make_unique<RenderCustomPaint>(
        std::make_shared<BlinkPainter>(blink, insideSize), nullptr, Size{4, 20});
    if (withBoundary) box = std::make_unique<RenderRepaintBoundary>(std::move(box));
    auto moved = std::make_unique<RenderTransform>(Matrix4::translation(at.dx, at.dy), std::nullopt,
                                                   std::nullopt, std::move(box));
    auto loose = std::make_unique<RenderPositionedBox>(Alignment::topLeft(), std::nullopt, std::nullopt,
                                                       std::move(moved));
    auto root = std::make_unique<RenderColoredBox>(kBackground, std::move(loose));
    background = root.get();
    view.setChild(std::move(root));
    owner.setRootNode(&view);
  }
  ~Scene() { owner.setRootNode(nullptr); }

  void paint() {
    owner.flushLayout();
    view.paintInto(frame, true);
  }
};

const Rect kWholeFrame = Rect::fromLTWH(0, 0, 120, 80);
const Rect kBoxArea = Rect::fromLTWH(30, 40, 4, 20);

}  // namespace partial_repaint_test

namespace prt = partial_repaint_test;

TEST(PartialRepaint, ABlinkPaintsOnlyTheBoxWhereItShowsAndLeavesTheRestOfTheFrameAsItWas) {
  for (const bool withBoundary : {false, true}) {
    SCOPED_TRACE(withBoundary ? "inside a repaint boundary" : "painted directly");
    prt::Scene scene(withBoundary);
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kWholeFrame);
    EXPECT_EQ(scene.frame.pixelAt(31, 50), Color(0xFFFFC000));

    // A pixel the next paint must not touch: it only draws the box's area.
    scene.frame.setPixel(100, 10, Color(0xFF00FF00));
    scene.blink.flip();
    EXPECT_EQ(scene.owner.repaintArea(), prt::kBoxArea);
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kBoxArea);
    EXPECT_EQ(scene.frame.pixelAt(31, 50), prt::kBackground) << "the hidden box is painted over";
    EXPECT_EQ(scene.frame.pixelAt(100, 10), Color(0xFF00FF00));

    scene.blink.flip();
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kBoxArea);
    EXPECT_EQ(scene.frame.pixelAt(31, 50), Color(0xFFFFC000));
    EXPECT_EQ(scene.frame.pixelAt(29, 50), prt::kBackground);
  }
}

TEST(PartialRepaint, ARepaintThatDoesNotSayWhereItShowsPaintsTheWholeFrame) {
  struct Case {
    const char* what;
    bool insideSize;
    bool alsoRecolour;
  };
  for (const Case& c : {Case{"a painter that may draw outside its box", false, false},
                        Case{"another change beside the blink", true, true}}) {
    SCOPED_TRACE(c.what);
    prt::Scene scene(false, c.insideSize);
    scene.paint();
    scene.blink.flip();
    if (c.alsoRecolour) scene.background->setColor(Color(0xFF102030));
    EXPECT_EQ(scene.owner.repaintArea(), std::nullopt);
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kWholeFrame);
    if (c.alsoRecolour) {
      EXPECT_EQ(scene.frame.pixelAt(100, 10), Color(0xFF102030));
    }
  }
}

TEST(PartialRepaint, ABoxLeftOutOfTheLastPaintRepaintsTheWholeFrame) {
  // The background's change paints the frame while the boundary composes its kept picture: the
  // box is not painted, so where it showed then is not known.
  prt::Scene scene(true);
  scene.paint();
  scene.background->setColor(Color(0xFF102030));
  scene.paint();
  scene.blink.flip();
  EXPECT_EQ(scene.owner.repaintArea(), std::nullopt);
  scene.paint();
  EXPECT_EQ(scene.view.lastPaintedArea(), prt::kWholeFrame);
  EXPECT_EQ(scene.frame.pixelAt(31, 50), Color(0xFF102030));
  // Painted in that frame, the next blink is the box's area again.
  scene.blink.flip();
  EXPECT_EQ(scene.owner.repaintArea(), prt::kBoxArea);
}

TEST(PartialRepaint, AFrameWithoutTheLastOneUnderItIsPaintedWhole) {
  prt::Scene scene(false);
  scene.paint();
  scene.blink.flip();
  scene.owner.flushLayout();
  Image fresh = Image::create(120, 80);
  scene.view.paintInto(fresh, false);
  EXPECT_EQ(scene.view.lastPaintedArea(), prt::kWholeFrame);
  EXPECT_EQ(fresh.pixelAt(100, 10), prt::kBackground);
}

TEST(PartialRepaint, AFrameWithNothingMarkedSinceTheLastPaintsNothingAndTheNextChangeStillShows) {
  for (const bool withBoundary : {false, true}) {
    SCOPED_TRACE(withBoundary ? "inside a repaint boundary" : "painted directly");
    prt::Scene scene(withBoundary);
    scene.paint();
    scene.frame.setPixel(100, 10, Color(0xFF00FF00));
    scene.paint();
    EXPECT_TRUE(scene.view.lastPaintedArea().isEmpty());
    EXPECT_EQ(scene.frame.pixelAt(100, 10), Color(0xFF00FF00)) << "an idle frame paints over nothing";

    scene.blink.flip();
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kBoxArea);
    EXPECT_EQ(scene.frame.pixelAt(31, 50), prt::kBackground);
    scene.background->setColor(Color(0xFF102030));
    scene.paint();
    EXPECT_EQ(scene.view.lastPaintedArea(), prt::kWholeFrame);
    EXPECT_EQ(scene.frame.pixelAt(100, 10), Color(0xFF102030));
  }
}

namespace partial_repaint_test {

// A 60 wide panel beside a list of rows 10 high, each with a band drawn 4 below its box (an
// underline reaching past its row), in a 200 x 100 view.
ViewRef panelBesideList(Color panel, std::shared_ptr<ScrollController> controller) {
  auto list = ListView::builder(
      [](BuildContext&, int i) -> ViewRef {
        StackParentData below;
        below.left = 4;
        below.top = 8;
        below.width = 30;
        below.height = 6;
        return makeView<SizedBox>(
            std::nullopt, 10.0,
            makeView<Stack>(ViewList{makeView<ColoredBox>(Color(0xFF000000u | uint32_t(i * 2654435761u))),
                                     makeView<Positioned>(below, makeView<ColoredBox>(Color(0xFFFFFFFFu)))},
                            AlignmentDirectional::topStart(), StackFit::expand, Clip::none));
      },
      1000);
  list->controller = std::move(controller);
  list->cacheExtent = 0;
  return makeView<Row>(ViewList{makeView<SizedBox>(60.0, 100.0, makeView<ColoredBox>(panel)), makeView<Expanded>(list)});
}

}  // namespace partial_repaint_test

// A jump of a list far away lays out and paints new rows: the frame paints the list's area
// alone, and shows what a whole repaint shows. A list whose rows fitted it at the last paint was
// not clipped then (a row's band could reach past it), and a change outside any clipping list
// paints the whole frame.
TEST(PartialRepaint, AListScrolledFarPaintsOnlyItsAreaAndTheFrameEqualsAWholeRepaint) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 100});
  auto controller = std::make_shared<ScrollController>(3);
  host.render(prt::panelBesideList(Color(0xFF204060), controller));
  const auto painted = [&] { return binding.lastPaintedArea(host.viewId()); };
  const Rect listArea = Rect::fromLTWH(60, 0, 140, 100), wholeFrame = Rect::fromLTWH(0, 0, 200, 100);
  const struct {
    double offset;
    Rect painted;
  } jumps[] = {{5000, listArea}, {3, listArea}, {9000, listArea}, {0, listArea}, {5000, wholeFrame}};
  for (const auto& jump : jumps) {
    SCOPED_TRACE(jump.offset);
    controller->jumpTo(jump.offset);
    host.pump();
    EXPECT_EQ(painted(), jump.painted);
    const Image partial = host.frame();
    const Image whole = binding.renderView(host.viewId())->compositeFrame();
    ASSERT_EQ(partial.width(), whole.width());
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) ASSERT_EQ(partial.pixelAt(x, y), whole.pixelAt(x, y)) << x << "," << y;
  }
  host.render(prt::panelBesideList(Color(0xFF603020), controller));
  EXPECT_EQ(painted(), wholeFrame);
  EXPECT_EQ(host.frame().pixelAt(30, 50), Color(0xFF603020));
}
