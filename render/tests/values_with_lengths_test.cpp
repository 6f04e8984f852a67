/*
 * Exercises tovikWithLengths, which hands its builder a TovikLengthScope filled with what the
 * listed lengths need: nothing for pixels, layout constraints for percent, the window size for
 * window units. The tests record the scopes the builder receives, rendering through a HeadlessHost
 * when a layout or window is involved, and then convert lengths with the scope's width and height.
 * The last test covers tovikReportLengths, which reports attributes that were written but could
 * not be read, through a callback on the shared render host.
 */
#include <gtest/gtest.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/tests/values_test_support.h"
#include "render/values/lengths/tovik_with_lengths.h"

namespace tovik::render {
namespace {

using quillon::makeView;
using quillon::Size;
using quillon::ViewRef;

TovikLength len(double value, TovikLengthUnit unit) { return {value, unit}; }

// The child is laid out in a 200 by 100 box whatever the window is, so percent results and window
// results can't be mistaken for each other. The window size comes from the MediaQuery data, not
// from the size given to the host.
ViewRef inWindow(Size window, ViewRef child) {
  quillon::MediaQueryData data;
  data.size = window;
  return makeView<quillon::MediaQuery>(
      data, makeView<quillon::Center>(makeView<quillon::SizedBox>(200.0, 100.0, child)));
}

TEST(ValuesWithLengths, PixelLengthsBuildAtOnceWithTheEmptyScope) {
  std::vector<TovikLengthScope> scopes;
  ViewRef built = makeView<quillon::SizedBox>(10.0, 10.0);
  ViewRef view =
      tovikWithLengths({len(12, TovikLengthUnit::px), std::nullopt}, [&](const TovikLengthScope& scope) {
        scopes.push_back(scope);
        return built;
      });
  // No host exists in this test, so the builder must have run inside tovikWithLengths itself, and
  // its own view comes back.
  EXPECT_EQ(view, built);
  ASSERT_EQ(scopes.size(), 1u);
  EXPECT_EQ(scopes[0], TovikLengthScope{});
  EXPECT_EQ(scopes[0].width(len(12, TovikLengthUnit::px)), 12);
  // Without a window size a vw length has no answer, which is an empty optional and not 0.
  EXPECT_EQ(scopes[0].width(len(10, TovikLengthUnit::vw)), std::nullopt);
}

TEST(ValuesWithLengths, PercentWaitsForLayoutAndGetsTheWindowWhenAskedFor) {
  quillon::HeadlessHost host({400, 300});
  std::vector<TovikLengthScope> scopes;
  // Builds a fresh tree for each window, with both builders recording into the same list.
  auto tree = [&](Size window) {
    return inWindow(window,
                    tovikWithLengths({len(50, TovikLengthUnit::percent), len(10, TovikLengthUnit::vh)},
                                     [&](const TovikLengthScope& scope) {
                                       scopes.push_back(scope);
                                       return makeView<quillon::SizedBox>(
                                           scope.width(len(50, TovikLengthUnit::percent)),
                                           scope.height(len(10, TovikLengthUnit::vh)));
                                     }));
  };
  host.render(tree({800, 600}));
  // This test doesn't fix how often the builder runs, so the checks look at the latest scope.
  ASSERT_FALSE(scopes.empty());
  ASSERT_TRUE(scopes.back().constraints.has_value());
  EXPECT_EQ(scopes.back().constraints->maxWidth, 200);
  EXPECT_EQ(scopes.back().windowSize, Size(800, 600));
  // 50 percent of the box width 200 is 100, while 10 vh is taken from the window height: 600 * 10
  // / 100 = 60.
  EXPECT_EQ(scopes.back().width(len(50, TovikLengthUnit::percent)), 100);
  EXPECT_EQ(scopes.back().height(len(10, TovikLengthUnit::vh)), 60);

  host.render(tree({1000, 500}));
  EXPECT_EQ(scopes.back().windowSize, Size(1000, 500));

  // Percent alone does not read the window.
  scopes.clear();
  host.render(inWindow(
      {800, 600}, tovikWithLengths({len(25, TovikLengthUnit::percent)}, [&](const TovikLengthScope& scope) {
        scopes.push_back(scope);
        return makeView<quillon::SizedBox>(10.0, 10.0);
      })));
  // The list was emptied before this render, so a scope found here can't come from the earlier
  // trees.
  ASSERT_FALSE(scopes.empty());
  EXPECT_TRUE(scopes.back().constraints.has_value());
  EXPECT_EQ(scopes.back().windowSize, std::nullopt);
}

TEST(ValuesWithLengths, WindowUnitsAloneReadOnlyTheWindowAndFollowItsChanges) {
  quillon::HeadlessHost host({400, 300});
  std::vector<TovikLengthScope> scopes;
  // One view is used for both renders, so the second build is owed to the changed window and not
  // to a new view.
  ViewRef lengths =
      tovikWithLengths({std::nullopt, len(100, TovikLengthUnit::vmin)}, [&](const TovikLengthScope& scope) {
        scopes.push_back(scope);
        return makeView<quillon::SizedBox>(10.0, 10.0);
      });
  host.render(inWindow({800, 600}, lengths));
  ASSERT_EQ(scopes.size(), 1u);
  EXPECT_EQ(scopes[0].constraints, std::nullopt);
  EXPECT_EQ(scopes[0].windowSize, Size(800, 600));
  // vmin follows the shorter window side: 600 in 800 by 600, then 300 in 300 by 900.
  EXPECT_EQ(scopes[0].width(len(100, TovikLengthUnit::vmin)), 600);
  host.render(inWindow({300, 900}, lengths));
  ASSERT_EQ(scopes.size(), 2u);
  EXPECT_EQ(scopes[1].width(len(100, TovikLengthUnit::vmin)), 300);
}

TEST(ValuesWithLengths, UnreadableLengthAttributesAreReportedInTheBuildersOrder) {
  testing::ValuesDocument doc("  width:wide\n  height:12px\n  minWidth:\"12 px\"\n");
  TovikParamsPtr params = TovikParams::fromElement(*doc.box);
  std::vector<TovikParamCoercion> reports;
  // The callback sits on a host shared with other tests and captures a local list. It is put back
  // before the first ASSERT, because a failing ASSERT returns early and would leave the lambda
  // pointing at a dead list.
  auto saved = tovikRenderHost().build.onParamCoerced;
  tovikRenderHost().build.onParamCoerced = [&](const TovikParamCoercion& c) { reports.push_back(c); };
  // Reports follow this list, not the document, which writes width first. height is skipped
  // because it has a length, and maxWidth because the document doesn't write it.
  tovikReportLengths(*params, {{"minWidth", std::nullopt},
                               {"height", len(12, TovikLengthUnit::px)},
                               {"maxWidth", std::nullopt},
                               {"width", std::nullopt}});
  tovikRenderHost().build.onParamCoerced = saved;
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].key, language::TovikParamKey("minWidth"));
  EXPECT_EQ(reports[0].expectedType, "TovikLength");
  // The report carries the value as written, with its inner space.
  EXPECT_EQ(reports[0].got, TovikValue("12 px"));
  EXPECT_EQ(reports[0].elementName, "Box");
  EXPECT_EQ(reports[1].key, language::TovikParamKey("width"));
  EXPECT_EQ(reports[1].got, TovikValue("wide"));
}

}  // namespace
}  // namespace tovik::render
