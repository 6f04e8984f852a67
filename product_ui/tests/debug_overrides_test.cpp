/*
 * Checks when environment variables may redirect the platform address and the CA file. It changes
 * the real process environment step by step, so the order of the calls matters.
 */
#include "editor/core/debug/debug_overrides.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tovik::editor {
namespace {

// The stand-in addresses and trust the account checks use are taken only under debug control.
TEST(DebugOverridesTest, TheEnvironmentPointsAtStandInsOnlyUnderDebugControl) {
  ::setenv("TOVIK_PLATFORM_API_URL", "http://127.0.0.1:9", 1);
  ::setenv("TOVIK_CA_FILE", "/tmp/stand-in-ca.pem", 1);
  ::unsetenv("TOVIK_DEBUG_CONTROL");
  // The address is already set, so the empty result comes from the missing switch alone.
  EXPECT_FALSE(debugOverride("TOVIK_PLATFORM_API_URL"));
  EXPECT_EQ(platformCaFile(), "");
  ::setenv("TOVIK_DEBUG_CONTROL", "0", 1);
  // Being set is not enough: "0" means off.
  EXPECT_FALSE(debugOverride("TOVIK_PLATFORM_API_URL"));
  ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);
  EXPECT_EQ(debugOverride("TOVIK_PLATFORM_API_URL"), "http://127.0.0.1:9");
  EXPECT_EQ(platformCaFile(), "/tmp/stand-in-ca.pem");
  ::setenv("TOVIK_CA_FILE", "", 1);
  EXPECT_EQ(platformCaFile(), "") << "an empty value is no override";
  // Other tests in this process would otherwise inherit these values.
  for (const char* name : {"TOVIK_PLATFORM_API_URL", "TOVIK_CA_FILE", "TOVIK_DEBUG_CONTROL"})
    ::unsetenv(name);
}

}  // namespace
}  // namespace tovik::editor
