/*
 * Checks that a relative path is accepted only if it stays below a root folder once links are
 * followed. The fixture builds a root with links that stay inside and links that lead out to a
 * second folder, and the tests compare resolveInsideRoot, which throws, with isInsideRoot, which
 * answers false. Accepted paths need not exist yet.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/files/temp_dir.h"

namespace base {
namespace {

class FilesRootPath : public testing::Test {
 protected:
  void SetUp() override {
    makeDirectories(root_.file("docs/sub"));
    writeFileAtomically(root_.file("docs/a.txt"), "a");
    makeDirectories(outside_.path());
    writeFileAtomically(outside_.file("secret.txt"), "s");
    link("docs/sub", "inner");        // a link that stays inside
    link(outside_.path(), "escape");  // a folder link out of the root
    link(outside_.file("secret.txt"), "docs/secret");
    // The target does not exist, so this link must be judged by where it points, not by what is
    // found there.
    link(outside_.file("not-yet"), "dangling");
  }

  // The target is stored as written, so a relative one is read from the link's own folder: "inner"
  // leads to docs/sub below the root.
  void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), root_.file(name).c_str()), 0) << name;
  }

  std::string root() const { return root_.path(); }

  TempDir root_{"root"};
  TempDir outside_{"outside"};
};

TEST_F(FilesRootPath, AcceptsPathsThatStayInside) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"docs/a.txt", "docs/a.txt"},
      {"docs/./sub/../a.txt", "docs/a.txt"},
      {"docs/new/deeper/file.txt", "docs/new/deeper/file.txt"},
      {"inner/x", "inner/x"},
  };
  for (const auto& [relative, expected] : cases) {
    // An empty expectation stands for the root itself, without a trailing slash.
    const std::string want = *expected ? root() + "/" + expected : root();
    EXPECT_EQ(resolveInsideRoot(root(), relative), want) << relative;
    EXPECT_TRUE(isInsideRoot(root(), want)) << relative;
  }
}

TEST_F(FilesRootPath, RefusesAbsoluteClimbingAndLinksOut) {
  const char* refused[] = {
      "/etc/passwd",    "..",          "../x",     "docs/../../x", "escape", "escape/secret.txt",
      "escape/new.txt", "docs/secret", "dangling", "dangling/x",
  };
  for (const char* relative : refused) {
    try {
      (void)resolveInsideRoot(root(), relative);
      ADD_FAILURE() << "accepted " << relative;
    } catch (const FileError& error) {
      EXPECT_EQ(error.errorNumber(), EACCES) << relative;
      // The error names the path as the caller gave it, not the joined one.
      EXPECT_EQ(error.path(), relative);
    }
  }
  EXPECT_FALSE(isInsideRoot(root(), root() + "/escape/secret.txt"));
  EXPECT_FALSE(isInsideRoot(root(), root() + "/../x"));
  EXPECT_FALSE(isInsideRoot(root(), outside_.path()));
  EXPECT_FALSE(isInsideRoot(root(), root() + "/dangling"));
  // A sibling whose name starts with the root's name is not inside it.
  EXPECT_FALSE(isInsideRoot(root(), root() + "-other/x"));
  // A root that is missing contains nothing, so this answers false where resolving throws.
  EXPECT_FALSE(isInsideRoot(root_.file("missing-root"), root_.file("missing-root/x")));
  EXPECT_THROW((void)resolveInsideRoot(root_.file("missing-root"), "x"), FileError);
}

TEST_F(FilesRootPath, RootGivenThroughALinkStillWorks) {
  TempDir other("alias");
  const std::string alias = other.file("root-alias");
  ASSERT_EQ(::symlink(root().c_str(), alias.c_str()), 0);
  // The result keeps the alias spelling, although links are followed for the check.
  EXPECT_EQ(resolveInsideRoot(alias, "docs/a.txt"), alias + "/docs/a.txt");
  EXPECT_THROW((void)resolveInsideRoot(alias, "escape/secret.txt"), FileError);
}

}  // namespace
}  // namespace base
