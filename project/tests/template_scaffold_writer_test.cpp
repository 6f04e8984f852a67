/*
 * Checks scaffold writing against real temporary folders: which relative paths are accepted, what
 * lands on disk, and when a plan is refused. A refusal has to come before the first write, so the
 * tests look at what is left on disk as well as at the exception.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "project/templates/scaffold_path.h"
#include "project/templates/scaffold_writer.h"

namespace tovik::project {
namespace {

TEST(ScaffoldPath, RefusesPathsThatCouldLeaveTheProject) {
  struct Row {
    const char* path;
    bool safe;
  };
  // Two dots are refused only as a whole path component: "..hidden/x" and "notes..txt" pass, while
  // "a/.." fails even though it stays inside the project.
  const Row rows[] = {
      {"project.json", true}, {"tovik/main.tovik", true},
      {"a//b/./c.txt", true}, {"..hidden/x", true},
      {"notes..txt", true},   {"", false},
      {"/etc/passwd", false}, {"../outside.txt", false},
      {"a/../../b", false},   {"a/..", false},
      {"..", false},          {"a\\b.txt", false},
      {"..\\evil", false},    {"C:/Windows/x", false},
      {"c:evil", false},
  };
  for (const Row& row : rows) EXPECT_EQ(isSafeScaffoldPath(row.path), row.safe) << row.path;
  // The explicit length 3 keeps the embedded NUL in the view; built from a plain C string, it
  // would end after "a".
  EXPECT_FALSE(isSafeScaffoldPath(std::string_view("a\0b", 3)));
}

TEST(ScaffoldWriter, WritesFoldersAndFiles) {
  base::TempDir root("scaffold");
  const std::string target = root.file("new");
  ScaffoldPlan plan;
  plan.files.push_back(ScaffoldFile::text("project.json", "{}\n"));
  plan.files.push_back(ScaffoldFile::text("tovik/screens/home.tovik", "Column\n"));
  // The zero byte in the middle would cut the content short if it were handled as a C string.
  plan.files.push_back(ScaffoldFile::binary("assets/logo.png", {0x89, 0x00, 0xFF}));
  writeScaffoldPlan(plan, target);
  EXPECT_EQ(base::readTextFile(target + "/project.json"), "{}\n");
  EXPECT_EQ(base::readTextFile(target + "/tovik/screens/home.tovik"), "Column\n");
  EXPECT_EQ(base::readFileBytes(target + "/assets/logo.png"), (std::vector<std::uint8_t>{0x89, 0x00, 0xFF}));

  // A folder that already holds a project is refused.
  EXPECT_THROW(writeScaffoldPlan(plan, target), base::FileError);
}

TEST(ScaffoldWriter, RefusesBeforeWritingAnything) {
  base::TempDir root("scaffold");
  const std::string target = root.file("new");
  for (const char* badPath : {"../escape.txt", "/tmp/abs.txt", "a\\b.txt", "D:/x.txt"}) {
    ScaffoldPlan plan;
    plan.files.push_back(ScaffoldFile::text("project.json", "{}\n"));
    // The bad path comes second, so a writer that checked each file just before writing it would
    // already have created project.json.
    plan.files.push_back(ScaffoldFile::text(badPath, "x"));
    EXPECT_THROW(writeScaffoldPlan(plan, target), base::FileError) << badPath;
    // The target is shared by the four rounds, so one refusal that left the folder behind would
    // also fail the later rounds.
    EXPECT_FALSE(base::pathExists(target)) << badPath;
  }
  // From inside "new", "../escape.txt" would resolve to this place in the root folder.
  EXPECT_FALSE(base::pathExists(root.file("escape.txt")));
}

TEST(ScaffoldWriter, NeverFollowsALinkOutOfTheTarget) {
  base::TempDir root("scaffold");
  base::TempDir outside("scaffold-outside");
  const std::string target = root.file("new");
  base::makeDirectories(target);
  ASSERT_EQ(::symlink(outside.path().c_str(), (target + "/tovik").c_str()), 0);
  // This link points to a file that does not exist, so an existence test that follows links would
  // report the place as free, and writing through it would create the outside file.
  ASSERT_EQ(::symlink(outside.file("stolen.json").c_str(), (target + "/data.json").c_str()), 0);

  for (const char* path : {"tovik/main.tovik", "data.json"}) {
    ScaffoldPlan plan;
    plan.files.push_back(ScaffoldFile::text("project.json", "{}\n"));
    plan.files.push_back(ScaffoldFile::text(path, "x"));
    EXPECT_THROW(writeScaffoldPlan(plan, target), base::FileError) << path;
  }
  EXPECT_TRUE(base::listDirectory(outside.path()).empty());
  // project.json is an ordinary path and first in the plan, so its absence shows that links are
  // looked for before anything is written.
  EXPECT_FALSE(base::pathExists(target + "/project.json"));
}

}  // namespace
}  // namespace tovik::project
