#include <gtest/gtest.h>

#include <memory>

#include "app/device/info_plugin.h"
#include "app/host/tovik_app_host.h"
#include "app/plugins/info_interface.h"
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

// A plug-in registered while one host is in scope belongs to that host: another host starts
// with none, and the first finds its own again after it.
TEST(AppHostTest, ThePluginsAreTheHostsOwn) {
  TovikAppHost outer;
  const TovikAppHostScope outerScope(outer);
  const PluginPtr info = std::make_shared<InfoPlugin>();
  PluginManager::instance().registerPlugin(info);
  EXPECT_EQ(PluginManager::instance().getFirst<InfoInterface>(), info);
  {
    TovikAppHost inner;
    const TovikAppHostScope innerScope(inner);
    EXPECT_TRUE(PluginManager::instance().registry().getAll().empty());
  }
  EXPECT_EQ(&PluginManager::instance(), &outer.plugins);
  EXPECT_EQ(outer.plugins.getFirst<InfoInterface>(), info);
}

}  // namespace host_app_host_test
}  // namespace tovik::app
