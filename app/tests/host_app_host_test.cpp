#include <gtest/gtest.h>

#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"

namespace tovik::app {
namespace host_app_host_test {

TEST(AppHostTest, ScopesNestAndNavigationReadsTheRoutesOfTheHostInScope) {
  TovikAppHost* const before = &tovikAppHost();
  TovikAppHost outer;
  outer.shell.stackedOver = {{"/users/:id", "/"}};
  {
    const TovikAppHostScope outerScope(outer);
    EXPECT_EQ(&tovikAppHost(), &outer);
    EXPECT_EQ(TovikNavigateFunction::matchedPath("/users/7"), "/users/:id");
    TovikAppHost inner;
    {
      const TovikAppHostScope innerScope(inner);
      EXPECT_EQ(&tovikAppHost(), &inner);
      EXPECT_EQ(TovikNavigateFunction::matchedPath("/users/7"), std::nullopt);
    }
    EXPECT_EQ(&tovikAppHost(), &outer);
  }
  EXPECT_EQ(&tovikAppHost(), before);
}

}  // namespace host_app_host_test
}  // namespace tovik::app
