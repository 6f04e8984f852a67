/*
 * Checks page-level material views by the rectangles they end up with on a 400 x 600 page, along
 * with two pieces that need no tree: the floating button positions and the TabController. The
 * fixture wraps a page in a MediaQuery and a Theme, renders it and finds the parts again by tag.
 * Time comes from a fake clock, so the animation test advances the clock and then pumps a frame
 * before it looks. Screen padding and keyboard insets are passed in through MediaQueryData.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/animated_material.h"
#include "quillon/material/app_bar.h"
#include "quillon/material/bottom_app_bar.h"
#include "quillon/material/divider.h"
#include "quillon/material/linear_progress_indicator.h"
#include "quillon/material/preferred_size.h"
#include "quillon/material/scaffold.h"
#include "quillon/material/scaffold_layout.h"
#include "quillon/material/tab_controller.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/safe_area.h"

namespace quillon {
namespace material_page_test {

using testing::elementsOf;
using testing::globalRect;

// A box that can be found after layout by its tag.
class PageBox : public StatelessView {
 public:
  PageBox(int tag, std::optional<double> width, std::optional<double> height)
      : tag(tag), width(width), height(height) {}
  int tag;
  std::optional<double> width;
  std::optional<double> height;
  // An empty width or height leaves that axis to the parent's constraints, which is how a tagged
  // box shows the space it was offered.
  ViewRef build(BuildContext&) const override { return makeView<SizedBox>(width, height); }
};

class MaterialPageTest : public ::testing::Test {
 protected:
  // The order of these members matters: the loop refers to the clock and the binding to the loop,
  // so they are built in this order and destroyed in reverse. The host's view is looked up in this
  // binding later.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{400, 600}};

  void show(ViewRef page, MediaQueryData media = {}) {
    // Overwrites any size the caller set, so the media data agrees with the host; callers fill in
    // only padding and insets.
    media.size = {400, 600};
    host.render(makeView<MediaQuery>(media, makeView<Theme>(ThemeData::light(), page)));
  }
  Rect rectOf(int tag) {
    for (Element* e : elementsOf<PageBox>(*binding.rootElement(host.viewId())))
      if (static_cast<const PageBox&>(e->view()).tag == tag) return globalRect(*e);
    // A missing tag fails the test without stopping it; the empty rectangle lets the remaining
    // checks run.
    ADD_FAILURE() << "no box " << tag;
    return {};
  }
};

ViewRef tagged(int tag, std::optional<double> width = std::nullopt,
               std::optional<double> height = std::nullopt) {
  return makeView<PageBox>(tag, width, height);
}

}  // namespace material_page_test

using material_page_test::MaterialPageTest;
using material_page_test::tagged;

TEST(ScaffoldLayout, FloatingButtonLocations) {
  using L = FloatingActionButtonLocation;
  // `at` is the expected top left corner of the button.
  struct Case {
    L location;
    Offset at;
  };
  // A 56 button on a 400 x 600 page whose bottom bar starts at 520.
  const std::vector<Case> cases = {
      {L::endFloat, {328, 448}},     {L::centerFloat, {172, 448}},   {L::startFloat, {16, 448}},
      {L::endDocked, {328, 492}},    {L::centerDocked, {172, 492}},  {L::startDocked, {16, 492}},
      {L::miniEndFloat, {332, 452}}, {L::miniStartFloat, {12, 452}}, {L::miniCenterFloat, {172, 452}},
  };
  // Floating keeps a margin of 16: x = 400 - 56 - 16 = 328 and y = 520 - 56 - 16 = 448. Docked
  // centres the button on the bar's top edge: 520 - 28 = 492. The mini places use a margin of 12,
  // which gives 332 and 452. Centred is (400 - 56) / 2 = 172.
  for (const Case& c : cases)
    EXPECT_EQ(RenderScaffoldLayout::fabOffset(c.location, {400, 600}, {56, 56}, 520, 520, true, false), c.at)
        << int(c.location);
  EXPECT_EQ(RenderScaffoldLayout::fabOffset(L::endFloat, {400, 600}, {56, 56}, 520, 520, true, true),
            (Offset{16, 448}))
      << "the end is on the left when reading right to left";
  // Centring on the edge at 600 would give 572 and push half the button off the page, so the
  // result is held at 600 - 56 = 544.
  EXPECT_EQ(RenderScaffoldLayout::fabOffset(L::centerDocked, {400, 600}, {56, 56}, 600, 600, false, false).dy,
            544)
      << "docked without a bar, the button stays on the page";
}

TEST_F(MaterialPageTest, PagePlacesItsParts) {
  auto page = std::make_shared<Scaffold>();
  // The preferred height of 50 leaves out the status area; the page adds the top padding of 20, so
  // the bar is 70 high.
  page->appBar = std::make_shared<PreferredSize>(Size{kInfinity, 50}, tagged(1));
  page->body = tagged(2);
  page->bottomNavigationBar = tagged(3, std::nullopt, 80);
  page->bottomSheet = tagged(4, std::nullopt, 30);
  page->floatingActionButton = tagged(5, 56, 56);
  MediaQueryData media;
  media.padding = {0, 20, 0, 0};
  show(page, media);
  EXPECT_EQ(rectOf(1), Rect::fromLTWH(0, 0, 400, 70)) << "the bar reaches up under the status area";
  // The body runs from 70 to the bottom bar at 520. The sheet lies over its last 30 and does not
  // shorten it.
  EXPECT_EQ(rectOf(2), Rect::fromLTWH(0, 70, 400, 450));
  EXPECT_EQ(rectOf(3), Rect::fromLTWH(0, 520, 400, 80));
  EXPECT_EQ(rectOf(4), Rect::fromLTWH(0, 490, 400, 30));
  EXPECT_EQ(rectOf(5), Rect::fromLTWH(328, 490 - 16 - 56, 56, 56)) << "the button clears the bottom sheet";

  // The changes go into a copy, so the view given to the first render stays as it was. Parts that
  // are not replaced are shared by both.
  page = std::make_shared<Scaffold>(*page);
  page->bottomSheet = nullptr;
  page->primary = false;
  page->extendBody = true;
  page->extendBodyBehindAppBar = true;
  show(page, media);
  // A page that is not primary does not add the status padding, so the bar keeps its own 50.
  EXPECT_EQ(rectOf(1).height(), 50);
  // With both extend flags set the body takes the full height, behind the app bar and the bottom
  // bar.
  EXPECT_EQ(rectOf(2), Rect::fromLTWH(0, 0, 400, 600));
}

TEST_F(MaterialPageTest, BodyMakesRoomForTheKeyboardUnlessTold) {
  auto page = std::make_shared<Scaffold>();
  page->body = tagged(2);
  MediaQueryData media;
  // The order is left, top, right, bottom: 200 are covered from below, which leaves 600 - 200 =
  // 400 for the body.
  media.viewInsets = {0, 0, 0, 200};
  show(page, media);
  EXPECT_EQ(rectOf(2).height(), 400);
  page = std::make_shared<Scaffold>(*page);
  page->resizeToAvoidBottomInset = false;
  show(page, media);
  EXPECT_EQ(rectOf(2).height(), 600);
}

TEST_F(MaterialPageTest, SafeAreaPadsTheSidesAskedFor) {
  MediaQueryData media;
  media.padding = {10, 20, 30, 40};
  auto area = std::make_shared<SafeArea>(tagged(1));
  show(area, media);
  // The right and bottom edges are the page size less the padding: 400 - 30 = 370 and 600 - 40 =
  // 560.
  EXPECT_EQ(rectOf(1), Rect::fromLTRB(10, 20, 370, 560));
  area = std::make_shared<SafeArea>(tagged(1));
  area->top = false;
  area->left = false;
  // The minimum also holds for sides that are switched off: left and top come to 5 instead of 0,
  // while the right keeps its larger padding of 30.
  area->minimum = {5, 5, 0, 0};
  show(area, media);
  EXPECT_EQ(rectOf(1), Rect::fromLTRB(5, 5, 370, 560));
}

TEST_F(MaterialPageTest, MaterialMovesToANewElevationOver200Milliseconds) {
  auto surface = [](double elevation) {
    auto m = std::make_shared<Material>(tagged(1, 10, 10));
    m->elevation = elevation;
    // The radius equals the elevation, so one expected number serves both animated values.
    m->borderRadius = BorderRadius::circular(elevation);
    return makeView<AnimatedMaterial>(m);
  };
  // The lambda's return type is deduced without the reference, so each call gives a copy of the
  // Material as it stands in the tree at that moment.
  auto shown = [&] {
    return static_cast<const Material&>(
        testing::elementsOf<Material>(*binding.rootElement(host.viewId())).at(0)->view());
  };
  // The first showing sets the start value without an animation; the second starts the move from 0
  // to 8.
  show(surface(0));
  EXPECT_EQ(shown().elevation, 0);
  show(surface(8));
  // Half of the 200 milliseconds gives about 4. Advancing the clock alone is not enough here; the
  // pump builds the frame that is then read.
  clock.advance(std::chrono::milliseconds(100));
  host.pump();
  EXPECT_NEAR(shown().elevation, 4, 0.5);
  EXPECT_NEAR(shown().borderRadius->topLeft.x, 4, 0.5);
  // 220 milliseconds in all is past the end, so the value has to be exactly 8 and not merely near
  // it.
  clock.advance(std::chrono::milliseconds(120));
  host.pump();
  EXPECT_EQ(shown().elevation, 8);
}

TEST(TabController, SelectsOnlyTabsThatExist) {
  TabController controller(3, 7);
  EXPECT_EQ(controller.index(), 2) << "an initial index past the end selects the last tab";
  int notified = 0;
  ListenerHandle listening = controller.addListener([&] { ++notified; });
  // 5 and -1 name no tab and 2 is already selected, so none of the three calls notifies.
  controller.animateTo(5);
  controller.animateTo(-1);
  controller.animateTo(2);
  EXPECT_EQ(notified, 0);
  controller.animateTo(0);
  EXPECT_EQ(controller.index(), 0);
  EXPECT_EQ(controller.previousIndex(), 2);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(TabController(0, 3).index(), 0) << "no tabs: nothing breaks";
  // A negative count is taken as no tabs.
  EXPECT_EQ(TabController(-4).length(), 0);
}

TEST_F(MaterialPageTest, BadExtentsFallBack) {
  // NaN compares false with every number, so a plain test for `< 0` would let it through; it needs
  // a case of its own beside the negative values.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto bar = std::make_shared<AppBar>();
  bar->toolbarHeight = nan;
  bar->titleSpacing = -3;
  auto bottom = std::make_shared<BottomAppBar>(tagged(2));
  bottom->height = -10;
  bottom->elevation = nan;
  auto rule = std::make_shared<Divider>();
  rule->thickness = -1;
  rule->height = nan;
  auto progress = std::make_shared<LinearProgressIndicator>();
  progress->value = nan;
  progress->minHeight = -2;
  // The app bar sits in a box 56 high and has no expectation of its own: it is here to be built
  // and laid out with its bad values.
  show(makeView<Column>(ViewList{makeView<SizedBox>(std::nullopt, 56.0, bar), bottom, rule, progress}));
  for (Element* e : testing::elementsOf<Divider>(*binding.rootElement(host.viewId())))
    EXPECT_EQ(testing::globalRect(*e).height(), Divider::kDefaultSpace);
  for (Element* e : testing::elementsOf<BottomAppBar>(*binding.rootElement(host.viewId())))
    EXPECT_EQ(testing::globalRect(*e).height(), BottomAppBar::kDefaultHeight);
  for (Element* e : testing::elementsOf<LinearProgressIndicator>(*binding.rootElement(host.viewId())))
    EXPECT_EQ(testing::globalRect(*e).height(), LinearProgressIndicator::kDefaultHeight);
}

}  // namespace quillon
