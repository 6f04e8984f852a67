#include <gtest/gtest.h>

#include "render/host/tovik_render_host.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/register/tovik_register.h"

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

}  // namespace host_render_host_test
}  // namespace tovik::render
