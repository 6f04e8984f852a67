/*
 * Exercises handing a file or an address over to the desktop's opener, with a small shell script
 * standing in for xdg-open. The fixture puts that script first on PATH, and the script appends
 * each argument it gets to a text file, so a test compares what was opened with what was reported
 * on stderr. Further tests cover the private folder: how names are cleaned, which kinds are
 * refused, which permissions result and how long the folder lives. The last one checks the anchor
 * rectangle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/handover/hand_over_file.h"
#include "app/host/tovik_app_host.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/process.h"
#include "quillon/views/binding.h"

namespace tovik::app {
namespace hand_over_test {

class HandOverTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so bin exists and savedPath already holds the PATH
  // that the destructor puts back.
  HandOverTest() {
    const std::string script = bin.file("xdg-open");
    base::writeFileAtomically(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + bin.file("opened") + "\"\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
  }
  ~HandOverTest() override {
    ::setenv("PATH", savedPath.c_str(), 1);
  }

  // The list grows over all hand-overs of one test. An absent file means the opener never ran and
  // reads as empty.
  std::string opened() const {
    return base::pathExists(bin.file("opened")) ? base::readFile(bin.file("opened")) : "";
  }
  std::string handOver(render::TovikFileRequest request) {
    ::testing::internal::CaptureStderr();
    base::waitFor(handOverFile(std::move(request)));
    return ::testing::internal::GetCapturedStderr();
  }

  // The declaration order matters: members go in reverse, so the scope ends before the host it
  // refers to is destroyed.
  TovikAppHost appHost;
  const TovikAppHostScope appHostInScope{appHost};
  base::EventLoop loop;
  base::TempDir bin{"tovik-handover-bin"};
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
};

// The first request carries both bytes and an address; the address is opened and x.bin is never
// written.
TEST_F(HandOverTest, AddressesAreOpenedAndWinOverBytes) {
  EXPECT_EQ(handOver({std::vector<std::uint8_t>{1, 2}, "https://example.com/a?b=1", "x.bin",
                      "application/octet-stream"}),
            "");
  EXPECT_EQ(handOver({std::nullopt, "mailto:someone@example.com", "", ""}), "");
  EXPECT_EQ(opened(), "https://example.com/a?b=1\nmailto:someone@example.com\n");
  EXPECT_FALSE(base::pathExists(FileHandOver::folder() + "/x.bin"));
}

// The first two addresses are refused with a report, while the next two, like empty bytes, are
// dropped without one. In no case does the opener run.
TEST_F(HandOverTest, OtherSchemesAndUnparsableAddressesOpenNothing) {
  EXPECT_THAT(handOver({std::nullopt, "file:///etc/passwd", "", ""}),
              ::testing::HasSubstr("refused to open"));
  EXPECT_THAT(handOver({std::nullopt, "custom-app://open?x=1", "", ""}), ::testing::HasSubstr("refused to open"));
  EXPECT_EQ(handOver({std::nullopt, "javascript:alert(1)", "", ""}), "");
  EXPECT_EQ(handOver({std::nullopt, "http://[::1", "", ""}), "");
  EXPECT_EQ(handOver({std::vector<std::uint8_t>{}, std::nullopt, "empty.txt", "text/plain"}), "");
  EXPECT_EQ(opened(), "");
}

TEST_F(HandOverTest, BytesLandDirectlyInThePrivateFolder) {
  // Both kinds of slash separate folders, so only report.txt, the part after the last one, is
  // kept.
  EXPECT_EQ(handOver({std::vector<std::uint8_t>{'h', 'i'}, std::nullopt, "../../etc\\sub/report.txt",
                      "text/plain"}),
            "");
  const std::string path = FileHandOver::folder() + "/report.txt";
  EXPECT_EQ(base::readFile(path), "hi");
  EXPECT_EQ(opened(), path + "\n");
  EXPECT_EQ(base::statPath(FileHandOver::folder())->permissions, 0700u);
  // A fresh folder of this process in the user's cache, not a shared temporary one.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const std::string cacheFolder =
      (cache && cache[0] == '/' ? std::string(cache) : std::string(std::getenv("HOME")) + "/.cache") +
      "/tovik/";
  EXPECT_EQ(FileHandOver::folder().rfind(cacheFolder + "handover-", 0), 0u) << FileHandOver::folder();
  EXPECT_EQ(base::statPath(cacheFolder)->permissions & 077u, 0u);
  // Leading dots and dashes and trailing dots go, and a name left empty becomes "file": "a/.." is
  // cut to "..", then to nothing. Shell and control characters turn into underscores, while
  // parentheses, spaces and Cyrillic letters stay.
  const std::pair<const char*, const char*> names[] = {
      {"", "file"},
      {".", "file"},
      {"..", "file"},
      {"a/..", "file"},
      {".bashrc", "bashrc"},
      {"--help", "help"},
      {"a;b|c$(x).txt", "a_b_c_(x).txt"},
      {"line\nbreak\t.txt", "line_break_.txt"},
      {"Отчёт 1.pdf", "Отчёт 1.pdf"},
      {"dots...", "dots"},
  };
  for (const auto& [name, safe] : names) EXPECT_EQ(FileHandOver::fileNameFor(name), safe) << name;
  // The 304 bytes are cut to 120.
  EXPECT_EQ(FileHandOver::fileNameFor(std::string(300, 'a') + ".txt").size(), 120u);
}

TEST_F(HandOverTest, KindsThatLaunchProgramsAreRefusedAndNothingIsMadeExecutable) {
  for (const base::DirectoryEntry& entry : base::listDirectory(FileHandOver::folder()))
    base::removeAll(FileHandOver::folder() + "/" + entry.path);
  const std::vector<std::uint8_t> text{'h', 'i'};
  // The ending is compared without regard to case, as tool.PY shows, and after trailing dots and
  // spaces are gone, so "run.sh. " counts as run.sh. The harmless ending of notes.txt doesn't help
  // it, because its bytes start with "#!".
  const std::pair<const char*, std::vector<std::uint8_t>> refused[] = {
      {"launcher.desktop", text}, {"setup.sh", text}, {"tool.PY", text},  {"app.jar", text},
      {"app.AppImage", text},     {"game.exe", text}, {"run.sh. ", text}, {"notes.txt", {'#', '!', '/'}},
  };
  for (const auto& [name, bytes] : refused) {
    const std::string report = handOver({bytes, std::nullopt, name, "text/plain"});
    EXPECT_THAT(report, ::testing::HasSubstr(std::string("[file] не удалось отдать ") + name + ": "));
    EXPECT_THAT(report, ::testing::HasSubstr("launches a program")) << name;
  }
  EXPECT_EQ(opened(), "");
  EXPECT_TRUE(base::listDirectory(FileHandOver::folder()).empty());

  // A file made executable since it was handed over is not left so by the next hand-over.
  EXPECT_EQ(handOver({text, std::nullopt, "data.bin", ""}), "");
  const std::string path = FileHandOver::folder() + "/data.bin";
  // The second hand-over replaces the file under the same name, and its mode must come back as
  // 0600, not the 0755 set here.
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
  EXPECT_EQ(handOver({text, std::nullopt, "data.bin", ""}), "");
  EXPECT_EQ(base::statPath(path)->permissions, 0600u);
  base::removePath(path);
}

// With bytes the failure ends as a line on stderr and the future completes; with an address it
// comes out of the future as a ProcessError.
TEST_F(HandOverTest, LauncherFailuresAreReportedForBytesAndRaisedForAddresses) {
  appHost.fileLauncher = bin.file("missing-launcher");
  EXPECT_THAT(handOver({std::vector<std::uint8_t>{1}, std::nullopt, "a.bin", ""}),
              ::testing::HasSubstr("[file] не удалось отдать a.bin: "));
  EXPECT_THROW(base::waitFor(handOverFile({std::nullopt, "https://example.com", "", ""})),
               base::ProcessError);
}

TEST(HandOverFolder, EachHostMakesItsOwnOnFirstUseAndRemovesItWhenItGoes) {
  auto host = std::make_unique<TovikAppHost>();
  std::string folder;
  std::string otherFolder;
  {
    const TovikAppHostScope hostInScope(*host);
    folder = FileHandOver::folder();
    EXPECT_EQ(FileHandOver::folder(), folder);
    TovikAppHost other;
    const TovikAppHostScope otherInScope(other);
    otherFolder = FileHandOver::folder();
    EXPECT_NE(otherFolder, folder);
  }
  // The inner scope ended first and then its host, which took its folder along; the outer host's
  // folder is untouched.
  EXPECT_FALSE(base::pathExists(otherFolder));
  EXPECT_TRUE(base::pathExists(folder));
  // hostInScope is already gone here, so no scope still refers to the host being destroyed.
  host.reset();
  EXPECT_FALSE(base::pathExists(folder));
}

// The anchor is a 1 by 1 square around the centre in logical pixels: 2000x1000 at ratio 2 is
// 1000x500, its centre is (500, 250), and half a pixel each way gives 499.5 to 500.5 and 249.5 to
// 250.5.
TEST(HandOverAnchor, CentresOnTheFirstViewOrTheHeadlessSize) {
  const quillon::Rect headless = FileHandOver::anchorFor(nullptr);
  EXPECT_EQ(headless, quillon::Rect::fromLTRB(199.5, 399.5, 200.5, 400.5));
  quillon::PlatformViewMetrics view;
  view.physicalSize = quillon::Size(2000, 1000);
  view.devicePixelRatio = 2;
  EXPECT_EQ(FileHandOver::anchorFor(&view), quillon::Rect::fromLTRB(499.5, 249.5, 500.5, 250.5));
}

}  // namespace hand_over_test
}  // namespace tovik::app
