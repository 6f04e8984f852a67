#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/expression/tovik_invocable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/pipeline_test_support.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class NavigatorTarget : public TovikWidgetBuilder {
 public:
  NavigatorTarget() : TovikWidgetBuilder("NavigatorTarget") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return std::make_shared<quillon::SizedBox>(100.0, 100.0, std::make_shared<quillon::ColoredBox>(quillon::colors::black));
  }
};

class NavigatorTest : public testing::PipelineTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    scopedBuilders_.add({std::make_shared<NavigatorTarget>()});
    // Frames are stamped with the fake clock, started at real time so stamps grow across tests.
    clock.advance(std::chrono::steady_clock::now().time_since_epoch());
  }
  void pumpAt() {
    host.binding().drawFrame(std::chrono::duration_cast<quillon::FrameDuration>(clock.now().time_since_epoch()));
  }

  void TearDown() override {
    tovikRenderHost().navigation.routeHook = nullptr;
    tovikRenderHost().navigation.externalLinkHook = nullptr;
    TovikNavigatorController::forget("confirm");
    PipelineTest::TearDown();
  }
  void frames(int count = 30) {
    for (int i = 0; i < count; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      pumpAt();
    }
  }
  // A navigator whose first page is `page`; the page's context is kept.
  void showPage(quillon::ViewRef page) {
    host.setRootView(quillon::makeView<quillon::Navigator>([this, page](const quillon::RouteSettings& settings) {
      return std::make_unique<quillon::MaterialPageRoute>(
          [this, page](quillon::BuildContext& context) {
            pageContext = &context;
            return page;
          },
          settings);
    }));
    frames(2);
  }
  quillon::NavigatorState& navigator() { return *quillon::Navigator::maybeOf(*pageContext, quillon::Navigator::Which::root); }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{200, 200}};
  quillon::BuildContext* pageContext = nullptr;
};

TEST_F(NavigatorTest, ControllersPublishTheirFunctionsAndWithdrawThem) {
  TovikAmbientScope scope;
  {
    TovikNavigatorController navigator(&scope);
    const TovikValue api = scope.resolve("navigator");
    ASSERT_TRUE(api.isMap());
    for (const char* name : {"show", "showDialog", "close"}) {
      EXPECT_TRUE(api.asMap()->get(name).objectAs<language::TovikInvocable>()) << name;
    }
  }
  EXPECT_TRUE(scope.resolve("navigator").isNone());
}

TEST_F(NavigatorTest, PathsGoToTheirHooks) {
  std::vector<std::string> log;
  tovikRenderHost().navigation.routeHook = [&](const std::string& path, const TovikValue& argument) {
    log.push_back("route " + path + (argument.isInt() ? " " + std::to_string(argument.asInt()) : ""));
  };
  tovikRenderHost().navigation.externalLinkHook = [&](const std::string& link) {
    log.push_back("link " + link);
  };
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/detail", "route /detail 3"},
      {"https://example.org/a", "link https://example.org/a"},
      {"//example.org", "link //example.org"},
      {"mailto:someone@example.org", "route mailto:someone@example.org 3"},
      {"file:///etc/passwd", ""},
      {"javascript://alert(1)", ""},
      {"", ""},
      {"#nowhere", ""},
  };
  for (const auto& c : cases) {
    log.clear();
    TovikNavigatorController::showRoute(c.path, TovikValue(3));
    EXPECT_EQ(log, c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << c.path;
  }
  EXPECT_TRUE(TovikNavigatorController::isLaunchableLink("HTTPS://x.org"));
  EXPECT_TRUE(TovikNavigatorController::isLaunchableLink("mailto:a@b.org"));
  EXPECT_FALSE(TovikNavigatorController::isLaunchableLink("ftp://x.org"));
}

TEST_F(NavigatorTest, ARoutePushedFromADocumentShowsAndPops) {
  TovikNavigatorController controller;
  std::vector<TovikValue> arguments;
  tovikRenderHost().navigation.routeHook = [&](const std::string& path, const TovikValue& argument) {
    arguments.push_back(argument);
    (void)navigator().push(std::make_unique<quillon::MaterialPageRoute>(
        [](quillon::BuildContext&) { return quillon::makeView<quillon::ColoredBox>(quillon::colors::white); },
        quillon::RouteSettings{path, {}}));
  };
  auto root = testing::parse("GestureDetector onTap: (){ navigator.show(\"/detail\", 7) }\n  NavigatorTarget\n");
  showPage(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), quillon::makeView<TovikBuilder>(root)));
  host.tap({50, 50});
  frames();
  ASSERT_EQ(arguments.size(), 1u);
  EXPECT_TRUE(arguments[0] == TovikValue(7));
  EXPECT_EQ(navigator().historyLength(), 2);
  EXPECT_EQ(navigator().currentRoute()->settings().name, "/detail");
  navigator().pop();
  frames();
  EXPECT_EQ(navigator().historyLength(), 1);
}

TEST_F(NavigatorTest, DeclaredDialogShowsAndCloseLeavesPagesAlone) {
  showPage(quillon::makeView<quillon::SizedBox>(10.0, 10.0));
  auto alive = std::make_shared<int>(0);
  TovikNavigatorController::declare(
      "confirm", *pageContext,
      [](quillon::BuildContext&) { return quillon::makeView<quillon::SizedBox>(50.0, 50.0); }, alive);

  TovikNavigatorController::close();
  frames();
  EXPECT_EQ(navigator().historyLength(), 1) << "with no dialog open the page stays";

  base::Future<void> shown = TovikNavigatorController::show("confirm");
  frames();
  EXPECT_EQ(navigator().historyLength(), 2);
  EXPECT_TRUE(dynamic_cast<quillon::DialogRoute*>(navigator().currentRoute()));
  EXPECT_FALSE(shown.isReady());
  TovikNavigatorController::close();
  frames();
  EXPECT_EQ(navigator().historyLength(), 1);
  EXPECT_TRUE(shown.isReady());

  EXPECT_TRUE(TovikNavigatorController::show("unknown").isReady());
  alive.reset();
  EXPECT_TRUE(TovikNavigatorController::show("confirm").isReady()) << "a gone declarer is skipped";
  frames();
  EXPECT_EQ(navigator().historyLength(), 1);
}

TEST_F(NavigatorTest, AnAnchorIsScrolledIntoView) {
  auto controller = std::make_shared<quillon::ScrollController>();
  quillon::ViewList boxes;
  for (int i = 0; i < 5; ++i) {
    quillon::KeyRef key;
    if (i == 3) key = std::make_shared<quillon::GlobalValueKey<quillon::State>>("target");
    boxes.push_back(std::make_shared<quillon::SizedBox>(200.0, 200.0, nullptr, key));
  }
  auto scroll = std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(boxes));
  scroll->controller = controller;
  host.setRootView(scroll);
  frames(2);
  TovikNavigatorController::showRoute("#target");
  frames(4);
  EXPECT_GT(controller->offset(), 0.0);
  EXPECT_LT(controller->offset(), 600.0) << "the scroll is animated";
  frames(20);
  EXPECT_DOUBLE_EQ(controller->offset(), 600.0);
  TovikNavigatorController::showRoute("#missing");
  frames(2);
  EXPECT_DOUBLE_EQ(controller->offset(), 600.0);
}

}  // namespace
}  // namespace tovik::render
