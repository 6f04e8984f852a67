#include <gtest/gtest.h>

#include <memory>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/navigation/layer_link.h"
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
// alone, and shows what a whole repaint shows. A list whose rows fit it is not clipped (a row's
// band could reach past it): a jump there, and the next one, paint the whole frame, as does a
// change outside any clipping list.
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
  } jumps[] = {{5000, listArea}, {3, listArea}, {9000, listArea}, {0, wholeFrame}, {5000, wholeFrame}, {3, listArea}};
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

namespace partial_repaint_test {

// A 60 wide panel beside a 100 x 80 clip at (80, 10) holding a box of `inside`; the clip is
// shrunk by `inset` on each side, and with a link a follower of a leader in the box shows a
// 10 x 10 square in the panel's corner.
ViewRef panelBesideClip(Color inside, double inset, std::shared_ptr<LayerLink> link) {
  ViewRef box = makeView<ColoredBox>(inside);
  if (link) box = std::make_shared<CompositedTransformTarget>(link, box);
  auto clip = std::make_shared<ClipRect>(box, Clip::hardEdge, [inset](Size size) {
    return Rect::fromLTWH(inset, inset, size.width - 2 * inset, size.height - 2 * inset);
  });
  StackParentData at;
  at.left = 80;
  at.top = 10;
  at.width = 100;
  at.height = 80;
  ViewList layers{makeView<SizedBox>(60.0, 100.0, makeView<ColoredBox>(Color(0xFF204060))), makeView<Positioned>(at, clip)};
  if (link) {
    auto follower = std::make_shared<CompositedTransformFollower>(
        link, makeView<SizedBox>(10.0, 10.0, makeView<ColoredBox>(Color(0xFFFFFFFF))));
    follower->offset = {-80, -10};
    layers.push_back(makeView<Positioned>(StackParentData{}, follower));
  }
  return makeView<Stack>(std::move(layers), AlignmentDirectional::topStart(), StackFit::loose, Clip::none);
}

}  // namespace partial_repaint_test

TEST(PartialRepaint, AChangeInsideAClipRepaintsItsAreaUnlessTheClipChangesOrAFollowerIsShown) {
  const Rect clipArea = Rect::fromLTWH(80, 10, 100, 80), wholeFrame = Rect::fromLTWH(0, 0, 200, 100);
  const struct {
    const char* name;
    double inset;
    bool follower;
    Rect painted;
  } cases[] = {
      {"the box inside changes", 0, false, clipArea},
      {"the clip changes too", 5, false, wholeFrame},
      {"a follower of a leader inside is shown", 0, true, wholeFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::FakeClock clock;
    base::EventLoop loop(clock);
    WidgetsQuillonBinding binding(&loop);
    HeadlessHost host({200, 100});
    const auto link = c.follower ? std::make_shared<LayerLink>() : nullptr;
    host.render(prt::panelBesideClip(Color(0xFF00C853), 0, link));
    host.render(prt::panelBesideClip(Color(0xFFD50000), c.inset, link));
    EXPECT_EQ(binding.lastPaintedArea(host.viewId()), c.painted);
    const Image partial = host.frame();
    const Image whole = binding.renderView(host.viewId())->compositeFrame();
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) ASSERT_EQ(partial.pixelAt(x, y), whole.pixelAt(x, y)) << x << "," << y;
    EXPECT_EQ(partial.pixelAt(130, 50), Color(0xFFD50000));
  }
}
