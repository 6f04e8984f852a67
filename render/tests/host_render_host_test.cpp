#include <gtest/gtest.h>

#include "render/host/tovik_render_host.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace host_render_host_test {

TEST(RenderHostTest, ScopesNestAndHandBackTheEnclosingHost) {
  TovikRenderHost* const before = &tovikRenderHost();
  TovikRenderHost outer;
  {
    const TovikRenderHostScope outerScope(outer);
    EXPECT_EQ(&tovikRenderHost(), &outer);
    TovikRenderHost inner;
    {
      const TovikRenderHostScope innerScope(inner);
      EXPECT_EQ(&tovikRenderHost(), &inner);
    }
    EXPECT_EQ(&tovikRenderHost(), &outer);
  }
  EXPECT_EQ(&tovikRenderHost(), before);
}

// What a test sets on its own host reaches the renderer while the host is in scope and goes with it.
TEST(RenderHostTest, TheRendererReadsTheHostInScope) {
  TovikRegister tovikRegister;
  ASSERT_FALSE(tovikRegister.buildsLeniently());
  ASSERT_FALSE(TovikMotion::disabled());
  {
    TovikRenderHost host;
    host.build.lenient = true;
    const TovikRenderHostScope scope(host);
    EXPECT_TRUE(tovikRegister.buildsLeniently());
    TovikMotion::setDisabled(true);
    EXPECT_TRUE(host.ambient.animationsDisabled);
  }
  EXPECT_FALSE(tovikRegister.buildsLeniently());
  EXPECT_FALSE(TovikMotion::disabled());
}

// The default register and the runtime scopes are made for the host in scope and go with it: a
// host made later starts from nothing, and the enclosing one finds its own again.
TEST(RenderHostTest, TheDefaultRegisterAndTheScopesAreTheHostsOwn) {
  TovikRenderHost host;
  const TovikRenderHostScope scope(host);
  EXPECT_FALSE(TovikRegister::hasDefaultRegister());
  TovikRegister& made = TovikRegister::defaultRegister();
  EXPECT_EQ(host.caches.defaultRegister.get(), &made);
  TovikRegister::scopes()["a scope"] = nullptr;
  {
    TovikRenderHost later;
    const TovikRenderHostScope laterScope(later);
    EXPECT_FALSE(TovikRegister::hasDefaultRegister());
    EXPECT_TRUE(TovikRegister::scopes().empty());
    EXPECT_NE(&TovikRegister::defaultRegister(), &made);
  }
  EXPECT_EQ(&TovikRegister::defaultRegister(), &made);
  EXPECT_EQ(TovikRegister::scopes().count("a scope"), 1u);
}

}  // namespace host_render_host_test
}  // namespace tovik::render
