/*
 * Checks that a TovikRegisterContextScope puts a context's storage, build hooks, register and
 * ambient names into the process-wide slots and gives the host's back when it ends. The first two
 * tests read the globals inside an inner block and again after it. A context outlives its scopes
 * and keeps what was installed during them, so entering it again finds the same register and
 * hooks. The active context may be entered a second time, but entering a different one throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/register/tovik_register_context.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render {
namespace register_context_test {

// Reads give none and writes are dropped; the tests only compare pointers to it, to tell the
// host's storage from the guest's.
class ContextStorage : public TovikStorageInterface {
 public:
  base::Future<language::TovikValue> getValue(const std::string&) override {
    return base::makeReadyFuture(language::TovikValue());
  }
  base::Future<void> setValue(const std::string&, const language::TovikValue&) override {
    return base::makeReadyFuture();
  }
};

// Leaves the process's slots as each test found them.
class RegisterContextTest : public ::testing::Test {
 protected:
  // The slots belong to the process, so leftovers would reach the next test. The first test's
  // onError captures a local counter by reference and must not be called once the test body is
  // over.
  void TearDown() override {
    tovikRenderHost().services.defaultStorage = nullptr;
    tovikRenderHost().build.onError = nullptr;
    tovikRenderHost().build.lenient = false;
  }
};

TEST_F(RegisterContextTest, ScopeInstallsTheContextAndHandsTheHostsSlotsBack) {
  TovikRegister& hostRegister = TovikRegister::defaultRegister();
  auto hostStorage = std::make_shared<ContextStorage>();
  tovikRenderHost().services.defaultStorage = hostStorage;
  int hostErrors = 0;
  tovikRenderHost().build.onError = [&hostErrors](const TovikErrorInfo&) { ++hostErrors; };

  TovikRegisterContext guest;
  auto guestStorage = std::make_shared<ContextStorage>();
  guest.storage = guestStorage;
  int guestErrors = 0;
  TovikRegister* guestRegister = nullptr;
  {
    TovikRegisterContextScope scope(guest);
    EXPECT_EQ(TovikRegisterContextScope::activeContext(), &guest);
    EXPECT_EQ(tovikRenderHost().services.defaultStorage, guestStorage);
    // The guest has set no hook yet, so the host's must be hidden, not inherited.
    EXPECT_FALSE(tovikRenderHost().build.onError);
    // What the guest installs while it runs stays its own.
    tovikRenderHost().build.onError = [&guestErrors](const TovikErrorInfo&) { ++guestErrors; };
    tovikRenderHost().build.lenient = true;
    guestRegister = &TovikRegister::defaultRegister();
    EXPECT_NE(guestRegister, &hostRegister);
    EXPECT_EQ(TovikRegister::storageController()->storage(), guestStorage);
    {
      // Entering the active context again is allowed. When the inner scope ends, the guest's slots
      // must stay, since the outer scope is still open.
      TovikRegisterContextScope nested(guest);
      EXPECT_EQ(tovikRenderHost().services.defaultStorage, guestStorage);
    }
    EXPECT_EQ(tovikRenderHost().services.defaultStorage, guestStorage);
  }
  EXPECT_EQ(TovikRegisterContextScope::activeContext(), nullptr);
  EXPECT_EQ(tovikRenderHost().services.defaultStorage, hostStorage);
  EXPECT_FALSE(tovikRenderHost().build.lenient);
  EXPECT_EQ(&TovikRegister::defaultRegister(), &hostRegister);
  // Hooks are told apart by calling them: the host's raises hostErrors to 1 and leaves guestErrors
  // at 0.
  ASSERT_TRUE(tovikRenderHost().build.onError);
  tovikRenderHost().build.onError(TovikErrorInfo{});
  EXPECT_EQ(hostErrors, 1);
  EXPECT_EQ(guestErrors, 0);

  // The next scope finds the guest's own hooks, register and controller again.
  TovikRegisterContextScope again(guest);
  EXPECT_TRUE(tovikRenderHost().build.lenient);
  EXPECT_EQ(&TovikRegister::defaultRegister(), guestRegister);
  EXPECT_EQ(TovikRegister::storageController()->storage(), guestStorage);
  // guestErrors going from 0 to 1 shows that the hook installed during the first scope was kept
  // with the context, not lost when that scope ended.
  tovikRenderHost().build.onError(TovikErrorInfo{});
  EXPECT_EQ(guestErrors, 1);
}

TEST_F(RegisterContextTest, AmbientNamesRegisteredInsideStayWithTheContext) {
  TovikAmbientScope& hostScope = TovikAmbient::scope();
  hostScope.registerApi("probe", language::TovikValue(2.0));
  {
    // Two blocks keep the end of the scope apart from the end of the context, so the resolver can
    // be checked after each.
    TovikRegisterContext guest;
    {
      TovikRegisterContextScope scope(guest);
      EXPECT_NE(&TovikAmbient::scope(), &hostScope);
      TovikAmbient::scope().registerApi("storage", language::TovikValue(1.0));
      // The resolver is a global of the language layer, so it has to follow the switch too and
      // look names up in the guest's scope.
      ASSERT_TRUE(language::ambientResolver);
      EXPECT_EQ(language::ambientResolver("storage"), language::TovikValue(1.0));
    }
    EXPECT_EQ(&TovikAmbient::scope(), &hostScope);
    EXPECT_TRUE(hostScope.resolve("storage").isNone());
    EXPECT_EQ(language::ambientResolver("probe"), language::TovikValue(2.0));
  }
  // The context's scope went without clearing the process's resolver.
  ASSERT_TRUE(language::ambientResolver);
  EXPECT_EQ(language::ambientResolver("probe"), language::TovikValue(2.0));
  // The host's ambient scope lives on after the test and TearDown does not touch it, so the name
  // is taken out by hand.
  hostScope.unregisterApi("probe");
}

TEST_F(RegisterContextTest, AnotherContextCannotStepIntoAnActiveOne) {
  TovikRegisterContext first;
  TovikRegisterContext second;
  // A marker: had the failed entry below already installed the second context, the host's lenient
  // flag would read true.
  second.lenient = true;
  TovikRegisterContextScope scope(first);
  // A constructor that throws gets no destructor call, so nothing would hand the slots back. The
  // refusal must therefore come before any slot is changed.
  EXPECT_THROW(TovikRegisterContextScope inner(second), std::logic_error);
  EXPECT_EQ(TovikRegisterContextScope::activeContext(), &first);
  EXPECT_FALSE(tovikRenderHost().build.lenient);
  EXPECT_FALSE(second.active());
}

}  // namespace register_context_test
}  // namespace tovik::render
