#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/error_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/toolkit_host.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/tests/records_test_support.h"
#include "render/tests/theme_test_support.h"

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

// Names published in the default ambient scope are the host's own: a host made later does not see
// them, and the process resolver goes on reading the enclosing host's when it is gone.
TEST(RenderHostTest, TheDefaultAmbientScopeIsTheHostsOwn) {
  TovikRenderHost host;
  const TovikRenderHostScope scope(host);
  EXPECT_EQ(&TovikAmbient::scope(), &host.defaultAmbientScope);
  TovikAmbient::scope().registerApi("probe", language::TovikValue("outer"));
  {
    TovikRenderHost later;
    const TovikRenderHostScope laterScope(later);
    EXPECT_TRUE(TovikAmbient::scope().resolve("probe").isNone());
  }
  ASSERT_TRUE(language::ambientResolver);
  EXPECT_EQ(language::ambientResolver("probe"), language::TovikValue("outer"));
  {
    TovikRenderHost later;
    const TovikRenderHostScope laterScope(later);
    TovikAmbient::scope().registerApi("probe", language::TovikValue("later"));
  }
  EXPECT_FALSE(language::ambientResolver) << "no resolver reads a scope that is gone";
  TovikAmbient::scope().unregisterApi("probe");
}

// A build that throws shows the error view of the host in scope when the toolkit builds it, and
// its failure reaches that host's error hook.
TEST(RenderHostTest, AToolkitBuildFailureReachesTheHooksOfTheHostInScope) {
  quillon::ToolkitHost toolkit;
  const quillon::ToolkitHostScope toolkitScope(toolkit);
  TovikRenderHost host;
  const TovikRenderHostScope scope(host);
  std::vector<std::string> failures;
  host.build.onError = [&failures](const TovikErrorInfo& info) { failures.push_back(info.message); };
  const quillon::ViewRef shown = quillon::makeView<quillon::SizedBox>(3.0, 4.0, nullptr);
  host.build.errorViewBuilder = [shown](const TovikErrorInfo&) { return shown; };
  (void)TovikRegister::defaultRegister();
  const std::exception_ptr error = std::make_exception_ptr(std::runtime_error("bad build"));
  EXPECT_EQ(quillon::ErrorView::forError(error), shown);
  EXPECT_EQ(failures, std::vector<std::string>{"bad build"});
}

// The records controller made last and the current strings controller are the host's own: a host
// made later finds neither, and the enclosing host finds its own again after it.
TEST(RenderHostTest, TheLatestControllersAreTheHostsOwn) {
  base::EventLoop loop;
  TovikRenderHost host;
  const TovikRenderHostScope scope(host);
  auto records = TovikRecordsController::create(std::make_shared<testing::FakeRecordStore>());
  auto strings = TovikStringsController::create("en", std::make_shared<testing::FakeDataLoader>());
  ASSERT_EQ(TovikRecordsController::latest(), records);
  ASSERT_EQ(TovikStringsController::current(), strings);
  {
    TovikRenderHost later;
    const TovikRenderHostScope laterScope(later);
    EXPECT_EQ(TovikRecordsController::latest(), nullptr);
    EXPECT_EQ(TovikStringsController::current(), nullptr);
  }
  EXPECT_EQ(TovikRecordsController::latest(), records);
  EXPECT_EQ(TovikStringsController::current(), strings);
  strings->dispose();
  records->dispose();
  loop.runUntilIdle();
}

}  // namespace host_render_host_test
}  // namespace tovik::render
