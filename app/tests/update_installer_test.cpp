/*
 * Checks both halves of installing an update against real files in temporary folders. The first
 * fixture gives the installer a callback that records the launch, so the argument list can be read
 * back. The second runs the real helper on shell scripts that stand for builds and judges the
 * outcome by the files those scripts write. The halves meet in the state folder, where a marker's
 * name carries the build number: the helper is told the marker paths, and an installer later reads
 * a failed one back.
 */
#include "app/update/update_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace tovik::app::update {
namespace update_installer_test {

struct Spawned {
  std::string program;
  std::vector<std::string> arguments;
};

class UpdateInstallerTest : public ::testing::Test {
 protected:
  // Each call makes a new installer running as build 7, so anything one call leaves for the next
  // has to lie in the state folder. The callback keeps the raw pointer, so the vector must outlive
  // the installer; null means nothing is recorded.
  UpdateInstaller installer(std::vector<Spawned>* spawned = nullptr) {
    return UpdateInstaller(InstallLayout::linuxDirectory(), state, 7, bundle,
                           [spawned](const std::string& program, const std::vector<std::string>& arguments) {
                             if (spawned) spawned->push_back({program, arguments});
                             return true;
                           });
  }
  // Must stay the first member, because the two paths below are built from it.
  base::TempDir work{"tovik-installer"};
  std::string bundle = work.file("bundle");
  std::string state = work.file("support/state");
};

TEST_F(UpdateInstallerTest, TheHelperCopyStartsWithTheFourteenArgumentsInOrder) {
  std::vector<Spawned> spawned;
  // The bundle folder does not exist yet, so the helper is missing. That has to be noticed before
  // anything is started and before the state folder is made.
  try {
    base::waitFor(installer(&spawned).applyAndRelaunch({9, work.file("updates/9/app")}));
    FAIL() << "started without a helper";
  } catch (const base::FileError& error) {
    EXPECT_EQ(error.reason(), "the bundle ships no updater helper");
    EXPECT_EQ(error.path(), bundle + "/tovik_updater");
  }
  EXPECT_TRUE(spawned.empty());
  EXPECT_FALSE(base::pathExists(state));

  base::makeDirectories(bundle);
  base::writeFileAtomically(bundle + "/tovik_updater", "#!/bin/sh\n");
  base::waitFor(installer(&spawned).applyAndRelaunch({9, work.file("updates/9/app")}));
  ASSERT_EQ(spawned.size(), 1u);
  // The helper replaces the folder given as --current, so it is started from a copy in a folder
  // outside the bundle, open to its owner only (0700).
  const std::string& copy = spawned[0].program;
  const std::string folder = copy.substr(0, copy.rfind('/'));
  EXPECT_EQ(copy.substr(copy.rfind('/')), "/tovik_updater");
  EXPECT_NE(folder.find("/tovik_update"), std::string::npos);
  EXPECT_NE(folder, bundle);
  EXPECT_EQ(base::statPath(folder)->permissions & 0777, 0700u);
  EXPECT_EQ(base::readFile(copy), "#!/bin/sh\n");
  // Seven options with one value each. The marker names carry the offered build 9, not the running
  // build 7.
  EXPECT_EQ(spawned[0].arguments,
            (std::vector<std::string>{"--pid", std::to_string(::getpid()), "--current", bundle, "--new",
                                      work.file("updates/9/app"), "--confirm", state + "/update-confirmed-9",
                                      "--failed", state + "/update-failed-9", "--timeout", "60", "--launch",
                                      bundle + "/tovik_studio"}));
  EXPECT_TRUE(base::isDirectory(state));
  // The installer leaves the copy's folder in place, so the test deletes it.
  base::removeAll(folder);
}

TEST_F(UpdateInstallerTest, FailedMarkersAreAnsweredOneAtATimeAndConfirmingMakesTheFolder) {
  // Without a state folder the answer is empty, not an error.
  EXPECT_FALSE(base::waitFor(installer().takeFailedBuild()));
  base::waitFor(installer().confirmRunning());
  EXPECT_TRUE(base::isFile(state + "/update-confirmed-7"));
  for (const char* name : {"update-failed-12", "update-failed-9", "update-failed-x"}) {
    base::writeFileAtomically(state + "/" + name, "");
  }
  // One call takes one marker: 12 is answered and the file for 9 waits for the next call. The name
  // ending in "x" holds no number, so it is never answered, yet it is gone at the end.
  EXPECT_EQ(base::waitFor(installer().takeFailedBuild()), 12);
  EXPECT_TRUE(base::isFile(state + "/update-failed-9"));
  EXPECT_EQ(base::waitFor(installer().takeFailedBuild()), 9);
  EXPECT_FALSE(base::waitFor(installer().takeFailedBuild()));
  EXPECT_FALSE(base::pathExists(state + "/update-failed-x"));
  EXPECT_TRUE(base::isFile(state + "/update-confirmed-7"));
}

// The real helper with stand-in builds: shell programs that write what they did.
class UpdateHelperTest : public ::testing::Test {
 protected:
  void program(const std::string& folder, const std::string& body) {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/tovik_studio", "#!/bin/sh\n" + body + "\n");
    ::chmod((folder + "/tovik_studio").c_str(), 0755);
  }
  // The child is reaped before its number is returned, so the helper is given a process that has
  // already ended. _exit keeps the child from running the test program's exit handlers.
  static int endedPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }
  // Blocks until the helper ends and returns its exit code, or -1 if the command did not exit
  // normally.
  int runHelper(std::int64_t build) {
    const std::string command = std::string(TOVIK_UPDATER_HELPER) + " --pid " + std::to_string(endedPid()) +
                                " --current " + current + " --new " + fresh + " --confirm " + confirm(build) +
                                " --failed " + failed(build) + " --timeout 2 --launch " + current +
                                "/tovik_studio";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A launched build may still be writing when the helper has returned, so the file is polled for
  // up to ten seconds.
  bool appears(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!base::pathExists(path) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return base::pathExists(path);
  }
  std::string confirm(std::int64_t build) const {
    return state + "/update-confirmed-" + std::to_string(build);
  }
  std::string failed(std::int64_t build) const { return state + "/update-failed-" + std::to_string(build); }

  base::TempDir work{"tovik-helper"};
  std::string current = work.file("install/studio");
  std::string fresh = work.file("updates/8/studio");
  std::string state = work.file("state");
};

TEST_F(UpdateHelperTest, ABuildThatConfirmsStaysAndTheOldOneIsGone) {
  program(current, "echo old > " + work.file("ran-old"));
  // The script writes its own trace first and then creates the empty confirm marker, so a
  // confirmed build has left "ran-new" behind.
  program(fresh, "echo new > " + work.file("ran-new") + "; : > " + confirm(8));
  base::makeDirectories(state);
  EXPECT_EQ(runHelper(8), 0);
  EXPECT_TRUE(appears(work.file("ran-new")));
  EXPECT_NE(base::readFile(current + "/tovik_studio").find("ran-new"), std::string::npos);
  EXPECT_FALSE(base::pathExists(current + ".previous"));
  EXPECT_FALSE(base::pathExists(fresh));
  EXPECT_FALSE(base::pathExists(failed(8)));
  EXPECT_FALSE(base::pathExists(work.file("ran-old")));
}

TEST_F(UpdateHelperTest, ABuildThatNeverConfirmsIsReplacedByTheOldOneWhichHearsOfItOnce) {
  program(current, "echo old > " + work.file("ran-old"));
  // Sleeps well past the helper's timeout of 2 and never writes the confirm marker.
  program(fresh, "echo new > " + work.file("ran-new") + "; sleep 30");
  base::makeDirectories(state);
  EXPECT_EQ(runHelper(8), 1);
  EXPECT_TRUE(appears(work.file("ran-new")));
  EXPECT_TRUE(appears(work.file("ran-old")));
  EXPECT_NE(base::readFile(current + "/tovik_studio").find("ran-old"), std::string::npos);
  EXPECT_FALSE(base::pathExists(current + ".previous"));
  // An installer of the old build, on the same state folder, finds the marker the helper wrote;
  // the second call shows that reading it used it up.
  UpdateInstaller installer(InstallLayout::linuxDirectory(), state, 7, current);
  EXPECT_EQ(base::waitFor(installer.takeFailedBuild()), 8);
  EXPECT_FALSE(base::waitFor(installer.takeFailedBuild()));
}

TEST_F(UpdateHelperTest, AnIncompleteCommandLineChangesNothing) {
  // Only two of the seven options are given; the exit code 2 differs from the 0 of a confirmed
  // build and the 1 of a rolled back one.
  const int status =
      std::system((std::string(TOVIK_UPDATER_HELPER) + " --pid 1 --current /x 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace update_installer_test
}  // namespace tovik::app::update
