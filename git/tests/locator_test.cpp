#include <gtest/gtest.h>

#include <set>

#include "git/sidecar/git_sidecar_locator.h"

namespace tovik::git {
namespace {

TEST(GitSidecarLocator, SearchOrder) {
  std::set<std::string> files = {"/opt/studio/tovik_git"};
  auto exists = [&](const std::string& path) { return files.count(path) > 0; };
  EXPECT_EQ(resolveGitSidecar({}, "/opt/studio/tovik_studio", exists), "/opt/studio/tovik_git");
  // The variable alone decides, even when an engine lies beside the studio.
  EXPECT_EQ(resolveGitSidecar({{"TOVIK_GIT_BIN", " /missing "}}, "/opt/studio/tovik_studio", exists),
            std::nullopt);
  files.insert("/x/engine");
  EXPECT_EQ(resolveGitSidecar({{"TOVIK_GIT_BIN", " /x/engine\n"}}, "/opt/studio/tovik_studio", exists),
            "/x/engine");
  EXPECT_EQ(resolveGitSidecar({{"TOVIK_GIT_BIN", "  "}}, "/opt/studio/tovik_studio", exists),
            "/opt/studio/tovik_git");
}

TEST(GitSidecarLocator, DevelopmentCheckoutsUpToTwelveFoldersAbove) {
  std::set<std::string> files = {"/src/tools/tovik_git/CMakeLists.txt", "/src/build/app/tovik_git"};
  auto exists = [&](const std::string& path) { return files.count(path) > 0; };
  EXPECT_EQ(resolveGitSidecar({}, "/src/a/b/tovik_studio", exists), "/src/build/app/tovik_git");
  EXPECT_EQ(resolveGitSidecar({}, "/src/1/2/3/4/5/6/7/8/9/10/11/12/tovik_studio", exists), std::nullopt);
  files.erase("/src/build/app/tovik_git");
  EXPECT_EQ(resolveGitSidecar({}, "/src/a/tovik_studio", exists), std::nullopt);
}

}  // namespace
}  // namespace tovik::git
