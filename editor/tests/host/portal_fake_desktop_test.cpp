/*
 * Checks askFileChooserPortal against a fake portal program that answers on a private session bus.
 * The test body runs twice: the outer run finds TOVIK_FAKE_PORTAL unset and starts its own binary
 * again under dbus-run-session, and the child, with the variable set, goes through the cases. For
 * each case the child starts the fake program, waits for its ready line, asks for a file, and
 * compares both the returned choice and the request the program logged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/fs/portal_file_chooser.h"

namespace tovik::editor {
namespace portal_fake_desktop_test {

// The cases run in a child of this test on a private session bus (dbus-run-session), with the
// fake portal program named in TOVIK_FAKE_PORTAL: no bus of the machine is asked.
const char* fakePortalProgram() { return std::getenv("TOVIK_FAKE_PORTAL"); }

// Runs this test again inside its own session bus; the child's exit status and output.
void runOnPrivateBus(const char* testName) {
  // readlink writes no terminator, so the buffer starts as zeros and its last byte is kept back to
  // end the string.
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  base::TempDir folder{"fake-portal-bus"};
  const std::string log = folder.file("child.log");
  // The filter limits the child to the calling test. A child that hangs is ended after 120
  // seconds, and that shows up below as a non-zero status.
  const std::string command = std::string("TOVIK_FAKE_PORTAL='") + TOVIK_FAKE_PORTAL_PROGRAM +
                              "' timeout 120 dbus-run-session -- '" + self +
                              "' --gtest_filter=FakeDesktopPortal." + testName + " >'" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << base::readFile(log);
}

// One request with what each side should see: `answer` is handed to the fake program, `expected`
// and `path` are compared with the returned choice, and `asked` with the line the program logs.
struct FakePortalCase {
  const char* name;
  FileChooserRequest request;
  std::string answer;
  PortalChoice::Answer expected;
  std::optional<std::string> path;
  std::string asked;
};

TEST(FakeDesktopPortal, AnswersComeFromThePortalAloneAndForgedOnesAreIgnored) {
  // The name must match this test's own name, because it becomes the child's filter; with another
  // name the child would not run these cases.
  if (!fakePortalProgram()) return runOnPrivateBus("AnswersComeFromThePortalAloneAndForgedOnesAreIgnored");
  // The save case also covers decoding: shot%20one.png in the answer comes back as "shot one.png"
  // in the path. An answer that is not a file address counts as cancelled and carries no path.
  const FakePortalCase cases[] = {
      {"save",
       {FileChooserRequest::Kind::save, "Save picture", "shot.png", std::nullopt},
       "file:///tmp/pictures/shot%20one.png",
       PortalChoice::Answer::chosen,
       "/tmp/pictures/shot one.png",
       "SaveFile title=Save picture name=shot.png directory=0"},
      {"folder",
       {FileChooserRequest::Kind::folder, "Open folder", "", std::string("/tmp")},
       "file:///home/u/shop",
       PortalChoice::Answer::chosen,
       "/home/u/shop",
       "OpenFile title=Open folder name= directory=1"},
      {"cancel",
       {FileChooserRequest::Kind::save, "Save picture", "shot.png", std::nullopt},
       "cancel",
       PortalChoice::Answer::cancelled,
       std::nullopt,
       "SaveFile title=Save picture name=shot.png directory=0"},
      {"picture",
       {FileChooserRequest::Kind::file,
        "Images",
        "",
        std::nullopt,
        {{"Images", {"png", "webp", "jpg", "jpeg"}}}},
       "file:///home/u/ref.png",
       PortalChoice::Answer::chosen,
       "/home/u/ref.png",
       "OpenFile title=Images name= directory=0 filters=Images:*.png,*.webp,*.jpg,*.jpeg"},
      {"not a local file",
       {FileChooserRequest::Kind::save, "Save", "a.png", std::nullopt},
       "https://example.com/a.png",
       PortalChoice::Answer::cancelled,
       std::nullopt,
       "SaveFile title=Save name=a.png directory=0"},
  };
  base::TempDir folder{"fake-portal"};
  for (const FakePortalCase& c : cases) {
    const std::string log = folder.file(std::string(c.name) + ".log");
    const std::string command = std::string(fakePortalProgram()) + " '" + c.answer + "' '" + log + "'";
    // Reading the first line holds the test until the program reports that it is ready. A request
    // sent earlier could find no portal and come back as unavailable.
    FILE* portal = ::popen(command.c_str(), "r");
    ASSERT_NE(portal, nullptr) << c.name;
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, portal), nullptr) << c.name;
    ASSERT_EQ(std::string(line), "ready\n") << c.name;
    const PortalChoice choice = askFileChooserPortal(c.request);
    // pclose waits for the program to end, so its log is complete before it is read and its portal
    // is gone before the next case starts another.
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
