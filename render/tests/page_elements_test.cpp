#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillon/cupertino/cupertino_navigation_bar.h"
#include "quillon/cupertino/cupertino_page_scaffold.h"
#include "quillon/cupertino/cupertino_tab_bar.h"
#include "quillon/material/app_bar.h"
#include "quillon/material/bottom_app_bar.h"
#include "quillon/material/bottom_navigation_bar.h"
#include "quillon/material/drawer.h"
#include "quillon/material/floating_action_button.h"
#include "quillon/material/navigation_bar.h"
#include "quillon/material/navigation_rail.h"
#include "quillon/material/scaffold.h"
#include "quillon/material/tab_bar.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/safe_area.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace page_elements_test {

// A box that says which element it came from and what icon theme it sees.
class PageProbeView : public quillon::StatelessView {
 public:
  PageProbeView(std::int64_t index, double width, double height)
      : index(index), width(width), height(height) {}
  std::int64_t index;
  double width;
  double height;
  mutable std::optional<quillon::Color> iconColor;
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    iconColor = quillon::IconTheme::of(context).color;
    return quillon::makeView<quillon::SizedBox>(width, height);
  }
};

class PageProbeBuilder : public TovikWidgetBuilder {
 public:
  PageProbeBuilder() : TovikWidgetBuilder("PageProbe") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<PageProbeView>(params->get<std::int64_t>("index", -1),
                                            params->get<double>("width", 24.0),
                                            params->get<double>("height", 24.0));
  }
};

class PageElementsTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add({std::make_shared<PageProbeBuilder>()});
  }
  void show(const std::string& text, quillon::Size size = {400, 600}) {
    HeadlessDocumentTest::show(text, size);
  }
  void tapAt(quillon::Offset at) {
    host->tap(at);
    host->pump();
  }
  void settle(int frames = 40) {
    for (int i = 0; i < frames; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      host->pump();
    }
  }
  std::vector<std::int64_t> probes() {
    std::vector<std::int64_t> found;
    for (const PageProbeView* probe : views<PageProbeView>()) found.push_back(probe->index);
    return found;
  }
  quillon::Rect probeRect(std::int64_t index) {
    auto all = views<PageProbeView>();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->index == index) return rectOf<PageProbeView>(i);
    ADD_FAILURE() << "no probe " << index;
    return {};
  }
};

}  // namespace page_elements_test

using language::TovikValue;
using page_elements_test::PageElementsTest;
using page_elements_test::PageProbeView;

TEST_F(PageElementsTest, ScaffoldPicksItsPlacesBySlot) {
  show("Scaffold\n  PageProbe id: appBar index: 0\n  PageProbe index: 1\n  PageProbe index: 2\n");
  EXPECT_EQ(probes(), (std::vector<std::int64_t>{1, 0}))
      << "the second child is the body, the third is ignored";
  EXPECT_EQ(probeRect(1).top, 56) << "a bar that states no size is given the standard height";

  show("Scaffold\n  PageProbe id: header index: 0\n");
  EXPECT_EQ(views<quillon::Scaffold>().at(0)->body, nullptr);
  EXPECT_TRUE(probes().empty());

  show(
      "Scaffold appBarHeight: 70\n  PageProbe id: appBar index: 0\n  PageProbe id: body index: 1\n  "
      "PageProbe index: 2\n");
  EXPECT_EQ(probes(), (std::vector<std::int64_t>{1, 0}))
      << "an explicit body wins over the first child without id";
  EXPECT_EQ(probeRect(1).top, 70);
}

TEST_F(PageElementsTest, AnAppBarKeepsItsOwnHeightOnlyWhileItStatesIt) {
  show("Scaffold\n  AppBar id: appBar toolbarHeight: 80\n    Text id: title \"T\"\n  PageProbe index: 1\n");
  EXPECT_EQ(rectOf<quillon::AppBar>().height(), 80);
  EXPECT_EQ(probeRect(1).top, 80);
  show(
      "Scaffold @h: 80\n  AppBar id: appBar toolbarHeight: {h}\n    Text id: title \"T\"\n  PageProbe index: "
      "1\n");
  EXPECT_EQ(probeRect(1).top, 56) << "a bar in a rebuilding wrapper gets the page's app bar height";
}

TEST_F(PageElementsTest, AppBarShowsTitleAndActionsInOrder) {
  show(
      "AppBar backgroundColor: \"#FF112233\" elevation: 2 centerTitle: true clipBehavior: nonsense\n"
      "  PageProbe id: action index: 1\n  Text id: title \"Inbox\"\n  PageProbe id: action index: 2\n"
      "  PageProbe id: leading index: 3\n");
  const quillon::AppBar* bar = views<quillon::AppBar>().at(0);
  ASSERT_EQ(bar->actions.size(), 2u);
  EXPECT_EQ(static_cast<const PageProbeView&>(*bar->actions[0]).index, 1);
  EXPECT_EQ(static_cast<const PageProbeView&>(*bar->actions[1]).index, 2);
  EXPECT_NE(bar->title, nullptr);
  EXPECT_EQ(bar->backgroundColor, quillon::Color(0xFF112233));
  EXPECT_EQ(bar->elevation, 2.0);
  EXPECT_EQ(bar->centerTitle, true);
  EXPECT_EQ(bar->clipBehavior, quillon::Clip::hardEdge) << "an unknown clip word gives hard edge";
  EXPECT_LT(probeRect(1).left, probeRect(2).left);
  show("AppBar\n  Text id: title \"Inbox\"\n");
  EXPECT_TRUE(views<quillon::AppBar>().at(0)->actions.empty());
  EXPECT_EQ(views<quillon::AppBar>().at(0)->toolbarOpacity, 1.0);
}

TEST_F(PageElementsTest, FloatingButtonFollowsItsLocation) {
  const std::string page =
      "  PageProbe index: 0\n"
      "  FloatingActionButton id: floatingActionButton onPressed: go\n    PageProbe index: 9\n"
      "  BottomAppBar id: bottomNavigationBar notchShape: round\n    PageProbe index: 8\n";
  show("Scaffold floatingActionButtonLocation: centerDocked\n" + page);
  const quillon::Rect fab = rectOf<quillon::FloatingActionButton>();
  const quillon::Rect bar = rectOf<quillon::BottomAppBar>();
  EXPECT_DOUBLE_EQ(fab.center().dx, 200);
  EXPECT_DOUBLE_EQ(fab.center().dy, bar.top) << "docked on the bar's top edge";
  EXPECT_TRUE(views<quillon::BottomAppBar>().at(0)->circularNotch)
      << "any notch text gives the circular notch";

  show("Scaffold floatingActionButtonLocation: center\n" + page);
  const quillon::Rect floating = rectOf<quillon::FloatingActionButton>();
  EXPECT_DOUBLE_EQ(floating.right, 400 - 16) << "an unknown location floats at the end";
  EXPECT_DOUBLE_EQ(floating.bottom, rectOf<quillon::BottomAppBar>().top - 16);
}

TEST_F(PageElementsTest, NavigationBarsNeedItems) {
  show(
      "Scaffold\n  PageProbe index: 0\n  BottomNavigationBar id: bottomNavigationBar\n    PageProbe index: "
      "1\n");
  EXPECT_TRUE(views<quillon::BottomNavigationBar>().empty());
  EXPECT_EQ(views<quillon::Scaffold>().at(0)->bottomNavigationBar, nullptr);
  EXPECT_EQ(rectOf<PageProbeView>().bottom, 600) << "without a bar the body reaches the bottom";
  for (const char* element : {"NavigationBar", "NavigationRail", "CupertinoTabBar"}) {
    show(std::string("Column\n  ") + element + "\n    PageProbe index: 1\n");
    EXPECT_TRUE(views<quillon::NavigationBar>().empty() && views<quillon::NavigationRail>().empty() &&
                views<quillon::CupertinoTabBar>().empty())
        << element;
  }
}

TEST_F(PageElementsTest, ItemLabelsAreReadAsWrittenOrEvaluated) {
  show(
      "Column @n: 1\n"
      "  BottomNavigationBar\n    PageProbe id: item label: {n + 1}\n    PageProbe id: item label: Home\n    "
      "PageProbe id: item\n"
      "  NavigationBar\n    PageProbe id: destination label: {n + 1}\n");
  const auto& items = views<quillon::BottomNavigationBar>().at(0)->items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NE(items[0].label, "2") << "a bottom navigation label is never evaluated";
  EXPECT_FALSE(items[0].label.empty());
  EXPECT_EQ(items[1].label, "Home");
  EXPECT_EQ(items[2].label, "");
  EXPECT_EQ(views<quillon::NavigationBar>().at(0)->destinations.at(0).label, "2");
}

TEST_F(PageElementsTest, TappingAnItemReportsItsIndexAndChangesNothingElse) {
  show(
      "SizedBox @got: -1 @sel: 0 width: 400 height: 600\n"
      "  Column\n"
      "    BottomNavigationBar currentIndex: {sel} onTap: (index){ got = index }\n"
      "      PageProbe id: item index: 0 label: A\n      PageProbe id: item index: 1 label: B\n"
      "      PageProbe id: item index: 2 label: C\n");
  tapAt(probeRect(2).center());
  EXPECT_TRUE(valueOf("got") == TovikValue(std::int64_t(2)));
  EXPECT_EQ(views<quillon::BottomNavigationBar>().at(0)->currentIndex, 0)
      << "the bar shows what the document says";

  show(
      "SizedBox @sel: 0 width: 400 height: 600\n"
      "  Column\n"
      "    NavigationBar selectedIndex: {sel} onDestinationSelected: (index){ sel = index }\n"
      "      PageProbe id: destination index: 0 label: A\n      PageProbe id: destination index: 1 label: "
      "B\n");
  tapAt(probeRect(1).center());
  EXPECT_TRUE(valueOf("sel") == TovikValue(std::int64_t(1)));
  EXPECT_EQ(views<quillon::NavigationBar>().at(0)->selectedIndex, 1)
      << "rebuilt once the document set its variable";
}

TEST_F(PageElementsTest, TapCallbacksAndIndexesAreReadStrictly) {
  show(
      "Column\n  BottomNavigationBar currentIndex: abc onTap: go\n    PageProbe id: item\n    PageProbe id: "
      "item\n"
      "  CupertinoTabBar currentIndex: 7\n    PageProbe id: item label: A\n");
  const quillon::BottomNavigationBar* bar = views<quillon::BottomNavigationBar>().at(0);
  EXPECT_EQ(bar->currentIndex, 0);
  EXPECT_TRUE(reported("currentIndex", "int"));
  EXPECT_FALSE(bar->onTap) << "an action text is no callback variable";
  EXPECT_FALSE(reported("onTap"));
  EXPECT_EQ(views<quillon::CupertinoTabBar>().at(0)->currentIndex, 7)
      << "out of range renders with nothing active";
}

TEST_F(PageElementsTest, BottomNavigationBarDefaults) {
  show("Column\n  BottomNavigationBar type: other\n    PageProbe id: item\n");
  const quillon::BottomNavigationBar* bar = views<quillon::BottomNavigationBar>().at(0);
  EXPECT_EQ(bar->iconSize, 24.0);
  EXPECT_EQ(bar->selectedFontSize, 14.0);
  EXPECT_EQ(bar->unselectedFontSize, 12.0);
  EXPECT_EQ(bar->type, quillon::BottomNavigationBarType::fixed);
  show("Column\n  BottomNavigationBar type: shifting\n    PageProbe id: item\n");
  EXPECT_EQ(views<quillon::BottomNavigationBar>().at(0)->type, quillon::BottomNavigationBarType::shifting);
}

TEST_F(PageElementsTest, RailColoursOnlyTheSelectedIconWhenAsked) {
  show(
      "Row\n  SizedBox height: 500\n    NavigationRail selectedIndex: 1 selectedIconThemeColor: "
      "\"#FFFF0000\" labelType: all\n"
      "      PageProbe id: destination index: 0 label: A\n      PageProbe id: destination index: 1 label: B\n"
      "      PageProbe id: leading index: 5\n");
  const quillon::NavigationRail* rail = views<quillon::NavigationRail>().at(0);
  EXPECT_EQ(rail->labelType, quillon::NavigationRailLabelType::all);
  EXPECT_NE(rail->leading, nullptr);
  std::optional<quillon::Color> selected, other;
  for (const PageProbeView* probe : views<PageProbeView>()) {
    if (probe->index == 1) selected = probe->iconColor;
    if (probe->index == 0) other = probe->iconColor;
  }
  EXPECT_EQ(selected, quillon::Color(0xFFFF0000));
  EXPECT_NE(other, quillon::Color(0xFFFF0000));
  EXPECT_LT(probeRect(5).top, probeRect(0).top) << "the leading view sits above the destinations";
}

TEST_F(PageElementsTest, ATabSwitchChangesThePage) {
  show(
      "DefaultTabController length: 3\n"
      "  SizedBox width: 400 height: 600\n"
      "    Column\n"
      "      TabBar indicatorWeight: 3\n        Text \"One\"\n        Text \"Two\"\n        NavigationBar\n"
      "      Expanded\n"
      "        TabBarView\n          PageProbe index: 0\n          PageProbe index: 1\n          PageProbe "
      "index: 2\n");
  const quillon::TabBar* bar = views<quillon::TabBar>().at(0);
  ASSERT_EQ(bar->tabs.size(), 3u) << "a child that gives no view keeps its tab";
  EXPECT_EQ(bar->preferredSize().height, 46 + 3);
  EXPECT_EQ(probes(), (std::vector<std::int64_t>{0}));
  tapAt({400.0 * 5 / 6, 20});
  settle();
  EXPECT_EQ(probeRect(2).left, 0) << "the third tab's page is shown";
  tapAt({400.0 / 6, 20});
  settle();
  EXPECT_EQ(probeRect(0).left, 0);
}

TEST_F(PageElementsTest, CupertinoPageTakesOnlyItsOwnNavigationBar) {
  show("CupertinoPageScaffold\n  PageProbe id: navigationBar index: 0\n  PageProbe index: 1\n");
  const quillon::CupertinoPageScaffold* page = views<quillon::CupertinoPageScaffold>().at(0);
  EXPECT_EQ(page->navigationBar, nullptr);
  EXPECT_EQ(probeRect(1).top, 0) << "the first child without id is the content";
  EXPECT_TRUE(page->resizeToAvoidBottomInset);

  show(
      "CupertinoPageScaffold\n  CupertinoNavigationBar id: navigationBar previousPageTitle: Back\n    Text "
      "id: middle \"Mail\"\n"
      "  PageProbe id: child index: 1\n");
  const quillon::CupertinoNavigationBar* bar = views<quillon::CupertinoNavigationBar>().at(0);
  EXPECT_EQ(bar->previousPageTitle, "Back");
  EXPECT_TRUE(bar->automaticallyImplyLeading && bar->automaticallyImplyMiddle);
  EXPECT_EQ(probeRect(1).top, rectOf<quillon::CupertinoNavigationBar>().bottom);

  show("CupertinoPageScaffold\n  PageProbe id: other index: 1\n");
  EXPECT_TRUE(probes().empty());
}

TEST_F(PageElementsTest, CupertinoTabBarGreysAndHairline) {
  show(
      "Column\n  CupertinoTabBar\n    PageProbe id: item index: 0 label: A\n    PageProbe id: item index: 1 "
      "label: B\n");
  const quillon::CupertinoTabBar* bar = views<quillon::CupertinoTabBar>().at(0);
  EXPECT_EQ(bar->inactiveColor, std::nullopt);
  std::optional<quillon::Color> inactive;
  for (const PageProbeView* probe : views<PageProbeView>())
    if (probe->index == 1) inactive = probe->iconColor;
  EXPECT_EQ(inactive, quillon::Color(0xFF999999));
  const quillon::BorderSide light = quillon::CupertinoTabBar::hairlineTopBorder(quillon::Brightness::light);
  EXPECT_EQ(light.color, quillon::Color(0x4D000000));
  EXPECT_EQ(light.width, 0.0);
  EXPECT_EQ(quillon::CupertinoTabBar::hairlineTopBorder(quillon::Brightness::dark).color,
            quillon::Color(0x29000000));
}

TEST_F(PageElementsTest, SafeAreaAndDrawerDefaults) {
  show("SafeArea\n  PageProbe index: 0\n");
  const quillon::SafeArea* area = views<quillon::SafeArea>().at(0);
  EXPECT_TRUE(area->top && area->bottom && area->left && area->right);
  EXPECT_FALSE(area->maintainBottomViewPadding);
  EXPECT_EQ(area->minimum, quillon::EdgeInsets{});
  show("SafeArea top: false\n  #minimum all 8\n  PageProbe index: 0\n");
  EXPECT_EQ(probeRect(0).top, 8);

  show(
      "Scaffold\n  AppBar id: appBar\n    Text id: title \"T\"\n  Drawer id: drawer width: 250\n    "
      "PageProbe index: 3\n"
      "  PageProbe index: 0\n");
  EXPECT_TRUE(probes() == std::vector<std::int64_t>{0}) << "a closed drawer is not built";
  tapAt({28, 28});
  EXPECT_EQ(probeRect(3).left, 0) << "the implied menu button opens the drawer";
  EXPECT_EQ(rectOf<quillon::Drawer>().width(), 250);
  tapAt({350, 300});
  EXPECT_TRUE(probes() == std::vector<std::int64_t>{0}) << "a tap on the scrim closes it";
}

}  // namespace tovik::render
