/*
 * Runs askFileChooserPortal against a fake portal in a separate process, started afresh for each
 * case. The process is told what to answer and where to log; the test waits for its "ready" line,
 * makes the request, waits for the process to end, and then compares the answer, the path and the
 * logged request. Once the last process has ended, the same request must report that no portal is
 * available.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/host/portal_file_chooser.h"

namespace tovik::editor {
namespace portal_fake_desktop_test {

// Runs only inside dbus-run-session with the fake portal program named (the CTest entry
// "editor_fake_desktop_portal" does both); the plain run of the binary skips it.
const char* fakePortalProgram() { return std::getenv("TOVIK_FAKE_PORTAL"); }

// The answer field is what the fake portal is told to reply, and asked is the single log line it
// should write about the request. The path is empty unless something was chosen.
struct FakePortalCase {
  const char* name;
  FileChooserRequest request;
  std::string answer;
  PortalChoice::Answer expected;
  std::optional<std::string> path;
  std::string asked;
};

TEST(FakeDesktopPortal, AnswersComeFromThePortalAloneAndForgedOnesAreIgnored) {
  if (!fakePortalProgram()) GTEST_SKIP() << "needs dbus-run-session and TOVIK_FAKE_PORTAL";
  // An https reply counts as cancelled, not unavailable: the portal did respond, but gave nothing
  // that can be used as a local path.
  const FakePortalCase cases[] = {
      {"save", {FileChooserRequest::Kind::save, "Save picture", "shot.png", std::nullopt},
       "file:///tmp/pictures/shot%20one.png", PortalChoice::Answer::chosen, "/tmp/pictures/shot one.png",
       "SaveFile title=Save picture name=shot.png directory=0"},
      {"folder", {FileChooserRequest::Kind::folder, "Open folder", "", std::string("/tmp")}, "file:///home/u/shop",
       PortalChoice::Answer::chosen, "/home/u/shop", "OpenFile title=Open folder name= directory=1"},
      {"cancel", {FileChooserRequest::Kind::save, "Save picture", "shot.png", std::nullopt}, "cancel",
       PortalChoice::Answer::cancelled, std::nullopt, "SaveFile title=Save picture name=shot.png directory=0"},
      {"not a local file", {FileChooserRequest::Kind::save, "Save", "a.png", std::nullopt},
       "https://example.com/a.png", PortalChoice::Answer::cancelled, std::nullopt,
       "SaveFile title=Save name=a.png directory=0"},
  };
  base::TempDir folder{"fake-portal"};
  for (const FakePortalCase& c : cases) {
    const std::string log = folder.file(std::string(c.name) + ".log");
    // The single quotes keep each argument whole in the shell; the log of the "not a local file"
    // case has spaces in its name.
    const std::string command = std::string(fakePortalProgram()) + " '" + c.answer + "' '" + log + "'";
    FILE* portal = ::popen(command.c_str(), "r");
    ASSERT_NE(portal, nullptr) << c.name;
    char line[32] = {};
    // Blocks until the process says it is ready. Asking sooner could find no portal on the bus and
    // give unavailable.
    ASSERT_NE(std::fgets(line, sizeof line, portal), nullptr) << c.name;
    ASSERT_EQ(std::string(line), "ready\n") << c.name;
    const PortalChoice choice = askFileChooserPortal(c.request);
    // Waits for the process to exit, so its log is complete when read below and it cannot answer
    // the next case's request.
    EXPECT_EQ(::pclose(portal), 0) << c.name;
    EXPECT_EQ(choice.answer, c.expected) << c.name;
    EXPECT_EQ(choice.path, c.path) << c.name;
    EXPECT_EQ(base::readFile(log), c.asked + "\n") << c.name;
  }
  // With the portal gone, the studio's own dialog is the one to ask.
  EXPECT_EQ(askFileChooserPortal(cases[0].request).answer, PortalChoice::Answer::unavailable);
}

}  // namespace portal_fake_desktop_test
}  // namespace tovik::editor
