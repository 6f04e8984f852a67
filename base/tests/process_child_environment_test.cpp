// The studio's own secret stays with the studio: a child inherits the environment without it,
// however it is started, and gets it only when its caller names it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/child_environment.h"
#include "base/process/launch_detached.h"
#include "base/process/pty_process.h"
#include "base/process/run_process.h"

using namespace std::chrono_literals;

namespace base {
namespace process_child_environment_test {

// The script in the last test spells this name out, so the two change together.
constexpr const char* kSecret = "DEEPSEEK_APP_TOKEN";

// Sets the secret beside an ordinary variable. Seeing the ordinary one in a child shows that the
// secret was left out on purpose, and not that the environment came through empty.
class ChildEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv(kSecret, "secret-of-the-studio", 1);
    ::setenv("TOVIK_CHILD_ENV_TEST", "inherited", 1);
  }
  void TearDown() override {
    ::unsetenv(kSecret);
    ::unsetenv("TOVIK_CHILD_ENV_TEST");
  }
  EventLoop loop;
};

TEST_F(ChildEnvironment, NoWayOfStartingAChildHandsItOn) {
  const std::string script = "env; echo end";
  // Children that end with their parent are covered too, since the secret must be missing for
  // either value of the option.
  for (const bool tied : {false, true}) {
    ProcessOptions options{.program = "/bin/sh", .arguments = {"-c", script}, .endsWithParent = tied};
    const std::string seen = waitFor(runProcess(options, 10s)).standardOutput;
    EXPECT_NE(seen.find("TOVIK_CHILD_ENV_TEST=inherited"), std::string::npos) << seen;
    EXPECT_EQ(seen.find(kSecret), std::string::npos) << (tied ? "tied: " : "") << seen;
  }

  PtyProcess terminal = PtyProcess::start({.program = "/bin/sh", .arguments = {"-c", script}});
  std::string shown;
  Promise<void> closed;
  // The callbacks refer to `shown` and `closed`, so both are declared before the subscription and
  // outlive it.
  auto subscription = terminal.output().listen([&](const std::string& chunk) { shown += chunk; }, {},
                                               [&] { closed.setValue(); });
  EXPECT_EQ(waitFor(terminal.exitCode()), 0);
  // The exit can be known while output is still unread, so the text is complete only once the
  // stream has closed.
  waitFor(closed.future());
  EXPECT_NE(shown.find("TOVIK_CHILD_ENV_TEST=inherited"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(kSecret), std::string::npos) << shown;

  TempDir folder("tovik-child-env");
  const std::string written = folder.file("env");
  // The child writes to a .part file and renames it. A rename within one folder is atomic, so once
  // the final name exists its content is complete.
  ASSERT_TRUE(launchDetached(
      "/bin/sh", {"-c", "env > '" + written + ".part' && mv '" + written + ".part' '" + written + "'"},
      {{"EXTRA", "given"}}));
  // The test holds no handle to wait on for a detached child, so it polls for the file, for about
  // 10 s at least before giving up.
  for (int turn = 0; turn < 1000 && !pathExists(written); ++turn) std::this_thread::sleep_for(10ms);
  const std::string detached = readFile(written);
  EXPECT_NE(detached.find("EXTRA=given"), std::string::npos) << detached;
  EXPECT_NE(detached.find("TOVIK_CHILD_ENV_TEST=inherited"), std::string::npos) << detached;
  EXPECT_EQ(detached.find(kSecret), std::string::npos) << detached;
}

TEST_F(ChildEnvironment, AChildThatIsNamedItGetsIt) {
  ProcessOptions options{.program = "/bin/sh", .arguments = {"-c", "echo \"$DEEPSEEK_APP_TOKEN\""}};
  // The dollar sign is expanded by the child's shell, so the printed value proves that the
  // variable really arrived.
  options.environment = withheldEnvironment();
  EXPECT_EQ(waitFor(runProcess(options, 10s)).standardOutput, "secret-of-the-studio\n");
  // The list and the map are separate ways to ask for the environment, and both must leave the
  // secret out.
  for (const std::string& entry : inheritableEnvironmentEntries())
    EXPECT_NE(environmentEntryName(entry), kSecret);
  EXPECT_FALSE(inheritableEnvironment().count(kSecret));
}

}  // namespace process_child_environment_test
}  // namespace base
