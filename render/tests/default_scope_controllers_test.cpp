/*
 * Checks that the navigator, input and file controllers are reachable from documents without the
 * host making them, and that controllers made later come and go without taking the names away.
 * Registration in the process-wide scope happens in SetUp. Documents are then evaluated as text,
 * and a route hook on the render host records the paths they ask for. A separate scope shows the
 * other case, where no default stands behind the name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "render/components/navigator/tovik_file_controller.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class DefaultScopeControllersTest : public ::testing::Test {
 protected:
  void SetUp() override { TovikRegister::registerDefault(); }
  // The hook captures a test's local vector by reference and is stored in the process-wide host,
  // so it must be cleared before another test navigates.
  void TearDown() override { tovikRenderHost().navigation.routeHook = nullptr; }
  static bool allRegistered(const TovikAmbientScope& scope) {
    for (const char* name : {"navigator", "input", "file"}) {
      if (scope.resolve(name).isNone()) return false;
    }
    return true;
  }
  base::EventLoop loop;
};

TEST_F(DefaultScopeControllersTest, ADocumentInAPlainHostReachesTheNavigator) {
  EXPECT_TRUE(allRegistered(TovikAmbient::scope()));
  std::vector<std::string> paths;
  tovikRenderHost().navigation.routeHook = [&](const std::string& path, const TovikValue&) {
    paths.push_back(path);
  };
  // The second argument, 7, travels along as the route's value. The hook ignores it and records
  // the path.
  testing::evaluateInDocument("navigator.show(\"/detail\", 7)");
  EXPECT_EQ(paths, std::vector<std::string>{"/detail"});
}

TEST_F(DefaultScopeControllersTest, AControllerMadeLaterWinsAndLeavesTheDefaultOnesInPlaceWhenItGoes) {
  TovikAmbientScope& scope = TovikAmbient::scope();
  {
    // Made without a scope, these three register beside the default controllers in the process
    // scope. Leaving the block destroys them, and the names must then fall back to the defaults.
    TovikNavigatorController navigator;
    TovikInputController input;
    TovikFileController file;
    EXPECT_TRUE(allRegistered(scope));
  }
  EXPECT_TRUE(allRegistered(scope)) << "the process's own controllers still publish their APIs";
  std::vector<std::string> paths;
  tovikRenderHost().navigation.routeHook = [&](const std::string& path, const TovikValue&) {
    paths.push_back(path);
  };
  // A name that resolves might still lead to a controller that is gone, so a real navigation is
  // run as well.
  testing::evaluateInDocument("navigator.show(\"/after\")");
  EXPECT_EQ(paths, std::vector<std::string>{"/after"});

  // In a host's scope the last controller to go takes the name with it.
  TovikAmbientScope host;
  {
    // The second controller takes over the name and is destroyed at once. The name must go back to
    // the first, and disappear when that one goes too.
    TovikNavigatorController first(&host);
    { TovikNavigatorController second(&host); }
    EXPECT_FALSE(host.resolve("navigator").isNone()) << "the first one still lives";
  }
  EXPECT_TRUE(host.resolve("navigator").isNone());
  EXPECT_TRUE(host.empty());
}

}  // namespace
}  // namespace tovik::render
