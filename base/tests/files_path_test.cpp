/*
 * Checks the path helpers as work on text alone: no file is created, and the expected results
 * follow from the strings.
 */
#include <gtest/gtest.h>

#include "base/files/path.h"

namespace base {
namespace {

TEST(FilesPath, NormalizesLexically) {
  // A ".." cancels the name before it; with none left it stays in a relative path and vanishes at
  // the root. In "../a/../../b" the second ".." removes "a" and the third stays, giving "../../b".
  const std::pair<const char*, const char*> cases[] = {
      {"", "."},           {".", "."},    {"a//b/./c/", "a/b/c"},
      {"a/b/../c", "a/c"}, {"a/..", "."}, {"../a/../../b", "../../b"},
      {"/../a", "/a"},     {"/", "/"},    {"//x//", "/x"},
      {"./../.", ".."},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizePath(input), expected) << input;
}

TEST(FilesPath, JoinsAndSplits) {
  EXPECT_EQ(joinPath("/root/", "sub/file.txt"), "/root/sub/file.txt");
  EXPECT_EQ(joinPath("/root", ""), "/root");
  // An absolute child stays below the base.
  EXPECT_EQ(joinPath("/root", "/etc/passwd"), "/root/etc/passwd");
  EXPECT_EQ(joinPath("a", "../b"), "b");

  EXPECT_EQ(parentPath("a/b/c.txt"), "a/b");
  EXPECT_EQ(parentPath("a"), ".");
  EXPECT_EQ(parentPath("/a"), "/");
  EXPECT_EQ(parentPath("/"), "/");
  EXPECT_EQ(parentPath(".."), "../..");
  EXPECT_EQ(fileName("/a/b.tar.gz"), "b.tar.gz");
  EXPECT_EQ(fileName("/"), "");
  EXPECT_EQ(fileExtension("/a/b.tar.gz"), ".gz");
  // A leading dot marks a hidden name, not an extension.
  EXPECT_EQ(fileExtension("dir/.hidden"), "");
  EXPECT_EQ(fileExtension("noext"), "");
  EXPECT_TRUE(isAbsolutePath("/x"));
  EXPECT_FALSE(isAbsolutePath("x/y"));
}

TEST(FilesPath, RelativePathInside) {
  EXPECT_EQ(relativePathInside("/p", "/p/a/b"), "a/b");
  EXPECT_EQ(relativePathInside("/p/", "/p"), ".");
  // Whole components must match, so "/pq" is not below "/p". An empty result means "not inside",
  // while "." means the folder itself.
  EXPECT_EQ(relativePathInside("/p", "/pq/a"), "");
  EXPECT_EQ(relativePathInside("/p", "/p/../q"), "");
  EXPECT_EQ(relativePathInside("/", "/a"), "a");
  EXPECT_EQ(relativePathInside(".", "a/b"), "a/b");
  EXPECT_EQ(relativePathInside(".", "../a"), "");
  EXPECT_EQ(relativePathInside("/p", "p/a"), "");
}

}  // namespace
}  // namespace base
