// The plug-ins start programs of their own (the preview guest, the desktop's helpers): none of
// them inherits the HTTP agent's key that the studio holds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "native/deskbridge/child_program.h"
#include "native/guesthost/engine/guest_process.h"

namespace tovik {
namespace native_child_environment_test {

class NativeChildEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("DEEPSEEK_APP_TOKEN", "secret-of-the-studio", 1);
    ::setenv("TOVIK_NATIVE_ENV_TEST", "inherited", 1);
    // The process id in the name keeps test programs running at the same time apart. With both
    // tests of one run using the same path, the removal in TearDown is what gives the second an
    // empty folder.
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    ::unsetenv("DEEPSEEK_APP_TOKEN");
    ::unsetenv("TOVIK_NATIVE_ENV_TEST");
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tovik-native-env-" + std::to_string(::getpid()));
};

TEST_F(NativeChildEnvironment, TheGuestProcessGetsTheEnvironmentWithoutTheKey) {
  const std::string written = (folder / "env").string();
  // The shell writes to env.part and then renames it within the same folder, so the final name
  // appears only once the file is complete. Without the rename, the loop below could read half an
  // environment.
  auto guest = guesthost::GuestProcess::start(
      "/bin/sh", {"-c", "env > '" + written + ".part' && mv '" + written + ".part' '" + written + "'"},
      {{"TOVIK_BRIDGE_TEST", "given"}});
  ASSERT_TRUE(guest);
  // Polls for about ten seconds at most (1000 turns of 10 ms). If the file never appears, the text
  // stays empty and the first two checks fail.
  for (int turn = 0; turn < 1000 && !std::filesystem::exists(written); ++turn)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::stringstream seen;
  seen << std::ifstream(written).rdbuf();
  EXPECT_NE(seen.str().find("TOVIK_BRIDGE_TEST=given"), std::string::npos) << seen.str();
  // An ordinary inherited variable must still be there: otherwise an emptied environment would
  // also pass the check for the missing key.
  EXPECT_NE(seen.str().find("TOVIK_NATIVE_ENV_TEST=inherited"), std::string::npos) << seen.str();
  EXPECT_EQ(seen.str().find("DEEPSEEK_APP_TOKEN"), std::string::npos) << seen.str();
}

TEST_F(NativeChildEnvironment, TheDesktopsHelpersGetTheEnvironmentWithoutTheKey) {
  const std::optional<deskbridge::ChildOutput> output = deskbridge::runChildProgram("/usr/bin/env", {});
  ASSERT_TRUE(output);
  EXPECT_NE(output->standardOutput.find("TOVIK_NATIVE_ENV_TEST=inherited"), std::string::npos);
  EXPECT_EQ(output->standardOutput.find("DEEPSEEK_APP_TOKEN"), std::string::npos) << output->standardOutput;
}

}  // namespace native_child_environment_test
}  // namespace tovik
