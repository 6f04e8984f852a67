// Project files and form rules made to hurt: a manifest that is a device, a named pipe or a link
// out of the project, 100,000 domains, and values and patterns built to make matching blow up.
// The cases that could hang run in a child process under generous memory and CPU ceilings.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/tests/support/bounded_run.h"
#include "project/manifest/manifest_io.h"
#include "project/validators/tovik_validator.h"

namespace tovik::project {
namespace hostile_project_files_test {

// Throws instead of using a gtest macro, because a failure that gtest notes inside a child process
// stays in that process's memory.
void expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// /dev/zero never reaches an end of file, so a reader that followed the link and read to the end
// would grow until it hit the memory ceiling.
void manifestThatIsDevZero() {
  base::TempDir folder("hostile-manifest");
  std::filesystem::create_symlink("/dev/zero", folder.file("project.json"));
  bool refused = false;
  try {
    (void)readManifestFile(folder.path());
  } catch (const base::FileError&) {
    // Only a FileError counts as a refusal; another exception type leaves the case and fails it.
    refused = true;
  }
  expect(refused, "a link to a device should not be read");
}

void manifestThatIsAPipe() {
  base::TempDir folder("hostile-manifest");
  // Mode 0600 lets the owner read the pipe, so permissions can't be what causes the refusal.
  // Nobody opens the writing end, so an ordinary blocking open for reading would wait forever.
  expect(::mkfifo(folder.file("project.json").c_str(), 0600) == 0, "mkfifo failed");
  bool refused = false;
  try {
    (void)readManifestFile(folder.path());
  } catch (const base::FileError&) {
    refused = true;
  }
  expect(refused, "a named pipe should not be read");
}

void manyDomains() {
  base::TempDir folder("hostile-manifest");
  std::string text = "{\"domains\": [";
  // The remainder makes each name appear twice, 50,000 entries apart: i = 0 and i = 50000 both
  // give d0.example.com. Comparing each entry with all earlier ones would take billions of steps.
  for (int i = 0; i < 100000; ++i) text += (i ? ",\"d" : "\"d") + std::to_string(i % 50000) + ".example.com\"";
  base::writeFileAtomically(folder.file("project.json"), text + "]}");
  expect(readManifestFile(folder.path())->domains.size() == 50000, "each domain should be kept once");
}

// The first value fails only at its last character, which is where a matcher that can split the
// digits in many ways starts retrying. The second is a valid number of 200,001 characters, long
// enough to exhaust a stack that grows with each character.
void numericRuleOnLongDigits() {
  const TovikValidator& numeric = *findValidator("numeric");
  expect(numeric.check(std::string(4500, '7') + "x", {}, {}) == std::optional<std::string>("Enter a number"),
         "4,500 digits and an x is not a number");
  expect(numeric.check(std::string(100000, '7') + "." + std::string(100000, '1'), {}, {}) == std::nullopt,
         "a long number is a number");
}

void deeplyNestedPattern() {
  const TovikValidator& pattern = *findValidator("pattern");
  // The brackets balance, so the pattern is well formed and only its depth of 20,000 groups can be
  // the reason to reject it.
  const std::string source = std::string(20000, '(') + "a" + std::string(20000, ')');
  const std::optional<std::string> message = pattern.check(std::string("a"), {source}, {});
  // rfind with position 0 can match only at the start, so this is a prefix test. The check of
  // message comes first because nullopt would mean the value was accepted.
  expect(message && message->rfind("Invalid pattern: ", 0) == 0, "the nesting should make the pattern invalid");
}

TEST(HostileProjectFiles, EachCaseEndsWithinItsBounds) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"project.json linked to /dev/zero", manifestThatIsDevZero},
      {"project.json that is a named pipe", manifestThatIsAPipe},
      {"100,000 domains", manyDomains},
      {"numeric on 4,500 digits and an x", numericRuleOnLongDigits},
      {"a pattern of 20,000 nested groups", deeplyNestedPattern},
  };
  // One bounded run per case, so a crash or a hang in one still lets the others report under their
  // own name.
  for (const auto& [name, run] : cases) {
    EXPECT_EQ(bounded::runBounded(run, {.memoryMiB = 1024, .cpuSeconds = 60}), "ok") << name;
  }
}

TEST(HostileProjectFiles, ValidatorRulesKeepTheirAnswers) {
  const TovikValidator& numeric = *findValidator("numeric");
  // A sign, outer spaces and leading zeros are fine, and digits may be missing on one side of the
  // point, as in "+5." and ".5".
  for (const char* good : {"5", "-5", "+5.", ".5", " 12.25 ", "007"}) {
    EXPECT_EQ(numeric.check(std::string(good), {}, {}), std::nullopt) << good;
  }
  // At least one digit is needed; exponents, a second point, hex and inner spaces are refused.
  for (const char* bad : {".", "+", "1e5", "5..", "0x10", "1 2"}) {
    EXPECT_EQ(numeric.check(std::string(bad), {}, {}), "Enter a number") << bad;
  }
  // Nesting the regex engine accepts still compiles.
  const TovikValidator& pattern = *findValidator("pattern");
  // The counterpart of the 20,000 groups above: 200 levels must match as usual and not be taken
  // for an invalid pattern.
  EXPECT_EQ(pattern.check(std::string("a"), {std::string(200, '(') + "a" + std::string(200, ')')}, {}),
            std::nullopt);
}

TEST(HostileProjectFiles, AManifestLinkIsWrittenThroughOrRefused) {
  base::TempDir folder("hostile-manifest");
  std::filesystem::create_directories(folder.file("config"));
  base::writeFileAtomically(folder.file("config/real.json"), "{}");
  // The target is relative and resolves from the link's own directory, so it stays inside the
  // project.
  std::filesystem::create_symlink("config/real.json", folder.file("project.json"));
  ProjectManifest manifest;
  manifest.title = "Shop";
  writeManifestFile(folder.path(), manifest);
  // Replacing a file by renaming a new one over project.json would turn the link into a plain
  // file; the write has to land in config/real.json instead.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("project.json")));
  EXPECT_EQ(readManifestFile(folder.path())->title, "Shop");

  base::TempDir outside("hostile-outside");
  base::writeFileAtomically(outside.file("project.json"), "{}");
  // Removes the link and not its target; create_symlink would fail while the name still exists.
  std::filesystem::remove(folder.file("project.json"));
  std::filesystem::create_symlink(outside.file("project.json"), folder.file("project.json"));
  EXPECT_THROW(writeManifestFile(folder.path(), manifest), base::FileError);
  // A refused write must leave no trace: the link is still there, and the file outside still holds
  // its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("project.json")));
  EXPECT_EQ(base::readTextFile(outside.file("project.json")), "{}");
}

}  // namespace hostile_project_files_test
}  // namespace tovik::project
