/*
 * Covers the way from a store listing to an unpacked build: reading versions as numbers, choosing
 * an offer, timing the checks, finding the program in a folder and unpacking archives. The archive
 * tests work on real files, with the destination one level below the temporary folder so that
 * anything escaping it can be seen. Links are judged by linksUnder, which asks the file system
 * where they lead and so does not depend on the path-only reasoning of the unpacking code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/update/app_updater.h"
#include "app/update/extract_zip.h"
#include "app/update/install_layout.h"
#include "app/update/update_offer.h"
#include "app/update/update_schedule.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace tovik::app::update {
namespace update_offers_test {

// Spaces around the number, a sign and a hexadecimal prefix in either case are accepted: 0x1F is
// 16 + 15 = 31. A fraction, a bare prefix, trailing letters or a value too large for 64 bits give
// no build at all, not a partly read one.
TEST(BuildNumber, VersionsReadAsWholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> build;
  };
  for (const Case& c : std::vector<Case>{{" 42 ", 42},
                                         {"+7", 7},
                                         {"-3", -3},
                                         {"0x1F", 31},
                                         {"0X1f", 31},
                                         {"1.5", std::nullopt},
                                         {"", std::nullopt},
                                         {"0x", std::nullopt},
                                         {"12a", std::nullopt},
                                         {"99999999999999999999", std::nullopt}}) {
    EXPECT_EQ(parseBuildNumber(c.text), c.build) << c.text;
  }
}

TEST(BestOffer, TheHigherBuildThenTheEarlierVariantThenTheFirstListed) {
  // The license field only serves as a tag to tell the offers apart; bestOffer does not look at
  // it.
  auto offer = [](std::int64_t build, const char* variant, const char* source) {
    AvailableUpdate update{build, {}};
    update.artifact.variant = variant;
    update.artifact.license = source;
    return update;
  };
  const std::vector<std::string> variants{"linux-x64", "linux-any"};
  // Build 5 wins over 3 and 4 although its variant comes second in the list.
  EXPECT_EQ(bestOffer({offer(3, "linux-x64", "a"), offer(5, "linux-any", "b"), offer(4, "linux-x64", "c")},
                      variants)
                ->artifact.license,
            "b");
  // With equal builds the variant's position decides: linux-x64 is at 0 and linux-any at 1, so the
  // later offer takes over.
  EXPECT_EQ(bestOffer({offer(5, "linux-any", "a"), offer(5, "linux-x64", "b")}, variants)->artifact.license,
            "b");
  EXPECT_EQ(bestOffer({offer(5, "linux-x64", "first"), offer(5, "linux-x64", "second")}, variants)
                ->artifact.license,
            "first");
  EXPECT_FALSE(bestOffer({}, variants));
}

TEST(UpdateSchedule, DueAtOnceThenTwelveHoursAfterEachCheckAndAtOnceWhenTheClockGoesBack) {
  // Read once, so that the differences below are exact.
  const auto now = UpdateSchedule::Clock::now();
  const UpdateSchedule fresh;
  EXPECT_TRUE(fresh.isDue(now));
  // Two of the twelve hours have passed, which leaves ten; the moment the last one ends already
  // counts as due.
  const UpdateSchedule checked = fresh.checked(now - std::chrono::hours(2));
  EXPECT_EQ(checked.untilNext(now), std::chrono::hours(10));
  EXPECT_FALSE(checked.isDue(now));
  EXPECT_TRUE(checked.isDue(now + std::chrono::hours(10)));
  // With the last check an hour ahead of now, plain arithmetic would give a wait of thirteen
  // hours.
  EXPECT_TRUE(fresh.checked(now + std::chrono::hours(1)).isDue(now));  // the clock was set back
}

TEST(InstallLayout, TheProgramAtTheRootOrInTheFirstFolderThatHoldsIt) {
  base::TempDir folder{"tovik-layout"};
  const InstallLayout layout = InstallLayout::linuxDirectory();
  // A folder that does not exist and an empty one both give no application, without an error.
  EXPECT_FALSE(layout.applicationIn(folder.file("missing")));
  EXPECT_FALSE(layout.applicationIn(folder.path()));
  base::makeDirectories(folder.file("a-empty"));
  base::makeDirectories(folder.file("b"));
  base::makeDirectories(folder.file("c"));
  base::writeFileAtomically(folder.file("b/tovik_studio"), "b");
  base::writeFileAtomically(folder.file("c/tovik_studio"), "c");
  base::writeFileAtomically(folder.file("tovik_studio"), "root");
  // The program now lies in "b", in "c" and at the root. A folder inside goes before the root, "b"
  // comes before "c", and "a-empty" is passed over; the root is the answer only once both are
  // gone.
  EXPECT_EQ(layout.applicationIn(folder.path()), folder.file("b"));
  base::removeAll(folder.file("b"));
  base::removeAll(folder.file("c"));
  EXPECT_EQ(layout.applicationIn(folder.path()), folder.path());
  // These two only join paths; "/x" need not exist.
  EXPECT_EQ(layout.helperIn("/x"), "/x/tovik_updater");
  EXPECT_EQ(layout.executableIn("/x"), "/x/tovik_studio");
}

// Archives by the zip program, hostile ones by an independent writer (node's jszip).
class ExtractZipTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so that the node packages are in place when
  // hostileArchive starts its script.
  static void SetUpTestSuite() {
    const std::string node = std::string(TOVIK_SOURCE_DIR) + "/app/tests/node";
    ASSERT_EQ(std::system((std::string(TOVIK_SOURCE_DIR) + "/scripts/npm-ci-once.sh " + node).c_str()), 0);
  }
  // The entries are JSON passed inside single quotes on a shell command line, so they must not
  // contain a single quote. Every call writes to the same path, so unpack one archive before
  // asking for the next.
  std::string hostileArchive(const std::string& entries) {
    const std::string archive = work.file("hostile.zip");
    const std::string command = "node " + std::string(TOVIK_SOURCE_DIR) + "/app/tests/node/zip_peer.mjs " +
                                archive + " '" + entries + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return archive;
  }
  base::TempDir work{"tovik-unzip"};
  std::string out = work.file("out");
};

TEST_F(ExtractZipTest, ZipProgramArchiveUnpacksWithItsExecuteBitAndWithoutAppleDoubleDebris) {
  base::makeDirectories(work.file("src/app/__MACOSX"));
  base::writeFileAtomically(work.file("src/app/tovik_studio"), "program");
  ::chmod(work.file("src/app/tovik_studio").c_str(), 0755);
  base::writeFileAtomically(work.file("src/app/._tovik_studio"), "resource fork");
  base::writeFileAtomically(work.file("src/app/__MACOSX/._x"), "debris");
  base::writeFileAtomically(work.file("src/app/data.txt"), "data");
  // Zipped from inside "src", so that the entry names start with "app/".
  ASSERT_EQ(std::system(("cd " + work.file("src") + " && zip -qr ../a.zip app").c_str()), 0);
  unpackZip(work.file("a.zip"), out);
  EXPECT_EQ(base::readFile(out + "/app/tovik_studio"), "program");
  // 0100 is the owner's execute bit. The plain data file must not have it, which shows that the
  // mode is taken from each entry.
  EXPECT_TRUE(base::statPath(out + "/app/tovik_studio")->permissions & 0100);
  EXPECT_FALSE(base::statPath(out + "/app/data.txt")->permissions & 0100);
  EXPECT_FALSE(base::pathExists(out + "/app/._tovik_studio"));
  EXPECT_FALSE(base::pathExists(out + "/app/__MACOSX"));
}

// From the destination, "app/../../escaped2" goes into app, back out and then one level above. An
// absolute name is dropped, not placed under the destination. The "." in "app/./kept" is harmless,
// and the entry lands at "app/kept". Skipping is silent: the remaining entries are still unpacked.
TEST_F(ExtractZipTest, EntriesAndLinksLeavingTheDestinationAreSkipped) {
  const std::string archive = hostileArchive(R"([
    {"name": "../escaped", "content": "out"},
    {"name": "app/../../escaped2", "content": "out"},
    {"name": "/absolute", "content": "out"},
    {"name": "app/./kept", "content": "in"},
    {"name": "app/inside", "link": "kept"},
    {"name": "app/outside", "link": "../../escaped3"},
    {"name": "app/rooted", "link": "/etc/passwd"}])");
  unpackZip(archive, out);
  EXPECT_FALSE(base::pathExists(work.file("escaped")));
  EXPECT_FALSE(base::pathExists(work.file("escaped2")));
  EXPECT_FALSE(base::pathExists(out + "/absolute"));
  EXPECT_EQ(base::readFile(out + "/app/kept"), "in");
  EXPECT_TRUE(base::isSymlink(out + "/app/inside"));
  EXPECT_EQ(base::readFile(out + "/app/inside"), "in");
  EXPECT_FALSE(base::isSymlink(out + "/app/outside"));
  EXPECT_FALSE(base::isSymlink(out + "/app/rooted"));
}

// Every link under the folder, and whether where it leads stays inside the folder.
std::vector<std::pair<std::string, bool>> linksUnder(const std::string& folder) {
  namespace fs = std::filesystem;
  // Made canonical because the resolved targets are; a temporary folder that is itself reached
  // through a link would otherwise make every target look outside.
  const fs::path root = fs::canonical(folder);
  std::vector<std::pair<std::string, bool>> links;
  // The iterator does not descend into linked folders by default, so a loop of links cannot trap
  // it.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_symlink()) continue;
    // A link that cannot be followed (a loop) does not count as inside.
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(entry.path(), error);
    // Compares whole path components: the target is inside when all of the root's components
    // match, so a sibling such as "out2" does not pass for "out".
    const auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    links.emplace_back(entry.path().lexically_relative(root).string(), !error && rootEnd == root.end());
  }
  // Directory order is unspecified; sorting lets a test compare the whole list.
  std::sort(links.begin(), links.end());
  return links;
}

// In the third archive "s/up" goes through "s/e" to "s/d", whose target "." is "s" itself; the two
// ".." then lead to the destination and above it. In the fourth, "a" and "b" point at each other,
// so neither they nor "c" can be resolved.
TEST_F(ExtractZipTest, ALaterLinkCannotTurnAFolderAnEarlierOneClimbsThroughIntoAWayOut) {
  // "s/up" leads to the destination while "s/e" is a folder; once "s/e" is a link to "..", the
  // same target climbs two levels above it.
  for (const char* entries : {
           R"([{"name": "s/", "dir": true}, {"name": "s/up", "link": "e/../.."},
               {"name": "s/e", "link": ".."}, {"name": "s/f", "content": "x"}])",
           R"([{"name": "s/e/", "dir": true}, {"name": "s/up", "link": "e/../.."},
               {"name": "s/e", "link": ".."}])",
           R"([{"name": "s/up", "link": "e/../../x"}, {"name": "s/e", "link": "d"},
               {"name": "s/d", "link": "."}])",
           R"([{"name": "a", "link": "b"}, {"name": "b", "link": "a"}, {"name": "c", "link": "a/x"}])",
       }) {
    // What the previous archive left would otherwise be counted among this one's links.
    base::removeAll(out);
    unpackZip(hostileArchive(entries), out);
    // Only the links that were made are judged; an archive whose links are all dropped passes too.
    for (const auto& [link, inside] : linksUnder(out)) EXPECT_TRUE(inside) << link << " in " << entries;
  }
}

// "app/tool" is reached in three steps: bin/tool, current/bin/tool, v2/bin/tool. "app/v2/back"
// climbs to app, goes through "current" into v2, climbs again and ends in v2, the folder it stands
// in. Climbing is fine as long as no step leaves the destination.
TEST_F(ExtractZipTest, LinksThroughLinksOfTheArchiveStayWhenTheyLeadInside) {
  const std::string archive = hostileArchive(R"([
    {"name": "app/v2/bin/tool", "content": "tool", "mode": "755"},
    {"name": "app/current", "link": "v2"},
    {"name": "app/bin", "link": "current/bin"},
    {"name": "app/tool", "link": "bin/tool"},
    {"name": "app/v2/back", "link": "../current/../v2"}])");
  unpackZip(archive, out);
  EXPECT_EQ(base::readFile(out + "/app/tool"), "tool");
  EXPECT_EQ(base::readFile(out + "/app/v2/back/bin/tool"), "tool");
  EXPECT_EQ(linksUnder(out),
            (std::vector<std::pair<std::string, bool>>{
                {"app/bin", true}, {"app/current", true}, {"app/tool", true}, {"app/v2/back", true}}));
}

TEST_F(ExtractZipTest, NoArchiveIsAFileErrorNamingIt) {
  try {
    unpackZip(work.file("none.zip"), out);
    // Reached only when nothing was thrown; without it a silent return would pass the test.
    FAIL() << "no error";
  } catch (const base::FileError& error) {
    EXPECT_EQ(error.reason(), "no archive to unpack");
    EXPECT_EQ(error.path(), work.file("none.zip"));
  }
}

}  // namespace update_offers_test
}  // namespace tovik::app::update
