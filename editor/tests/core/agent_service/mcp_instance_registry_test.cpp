/*
 * Checks the port chosen for a workspace path and the JSON file in which running instances list
 * themselves. Registering, updating and unregistering all work on the entry of the calling
 * process, so one test process can replace, change and remove its own entry in turn. The last test
 * puts symbolic links where the folder, the list or its lock belong and checks both the refusal
 * and the untouched target. All files live in temporary folders.
 */
#include "editor/core/agent_service/mcp_instance_registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::editor {
namespace mcp_instance_registry_test {

TEST(McpPortForWorkspace, BlankPathsGiveTheBasePortAndTrailingSeparatorsDoNotCount) {
  EXPECT_EQ(portForWorkspace(""), 7335);
  EXPECT_EQ(portForWorkspace("   "), 7335);
  EXPECT_EQ(portForWorkspace("/work/site//"), portForWorkspace("/work/site"));
  // Surrounding spaces and a trailing backslash are dropped as well as slashes; the literal ends
  // in one backslash and a space.
  EXPECT_EQ(portForWorkspace(" /work/site\\ "), portForWorkspace("/work/site"));
  // The range is 64 ports wide, 7335 to 7398. The root path, which is nothing but a separator, and
  // a path outside ASCII must fall inside it too.
  for (const char* path : {"/", "/work/site", "/p/другой"}) {
    EXPECT_GE(portForWorkspace(path), 7335) << path;
    EXPECT_LE(portForWorkspace(path), 7398) << path;
  }
}

TEST(McpInstanceRegistry, KeepsOneOwnerOnlyEntryPerLiveStudioWithTheTokenLast) {
  base::TempDir home;
  const std::string file = home.path() + "/.tovik_mcp/instances.json";
  base::makeDirectories(home.path() + "/.tovik_mcp");
  // An entry of a process that has ended goes at the next write.
  base::writeFileAtomically(file, R"([{"id":"999999999","pid":999999999,"workspace":"/old"}])");
  // Both calls come from the same pid, so the second replaces the first: of the old entry, 7400
  // and 7401, only 7401 is left.
  registerMcpInstance(file, {"/p", 7400, "t0"});
  registerMcpInstance(file, {"/p", 7401, "t1"});
  base::Json entries = base::parseJson(base::readTextFile(file));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["pid"], static_cast<long long>(::getpid()));
  EXPECT_EQ(entries[0]["mcpPort"], 7401);
  std::vector<std::string> keys;
  // Compared as a list, so the order of the keys counts as well as their names.
  for (auto it = entries[0].begin(); it != entries[0].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "pid", "workspace", "startedAt", "version", "mcpPort", "token"}));
  struct stat status{};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask leaves only the permission bits. 0600 lets just the owner read the file, which holds
  // the token.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  updateMcpInstanceWorkspace(file, "/q");
  EXPECT_EQ(base::parseJson(base::readTextFile(file))[0]["workspace"], "/q");
  unregisterMcpInstance(file);
  EXPECT_TRUE(base::parseJson(base::readTextFile(file)).empty());

  // A file whose pids are not all whole numbers counts as empty.
  base::writeFileAtomically(file, R"([{"id":"1","pid":"1"}])");
  // The pid "1" is a string, so the old entry is discarded with its list and the size is 1, not 2.
  registerMcpInstance(file, {"/p", 7400, "t"});
  EXPECT_EQ(base::parseJson(base::readTextFile(file)).size(), 1u);
}

TEST(McpInstanceRegistry, ALinkOutInPlaceOfTheFolderOrItsFilesIsRefusedAndNothingIsWrittenThrough) {
  base::TempDir root;
  const std::string outside = root.path() + "/outside";
  base::makeDirectories(outside);
  ::chmod(outside.c_str(), 0755);
  const std::string home = root.path() + "/home";
  base::makeDirectories(home);
  const std::string folder = home + "/.tovik_mcp";
  const std::string file = folder + "/instances.json";
  // The folder itself a link.
  ASSERT_EQ(::symlink(outside.c_str(), folder.c_str()), 0);
  // A refusal alone is not enough: the folder behind the link must also stay empty and keep its
  // mode. It was set to 0755 beforehand so that tightening it to owner-only would show.
  EXPECT_THROW(registerMcpInstance(file, {"/p", 7400, "secret-token"}), base::FileError);
  EXPECT_TRUE(base::listDirectory(outside).empty());
  struct stat status {};
  ASSERT_EQ(::stat(outside.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755u) << "the link's target was chmodded";
  // The file, or its lock, a link out of a real folder.
  ASSERT_EQ(::unlink(folder.c_str()), 0);
  // unlink took away the link and not its target, so a real folder can now be made under the same
  // name.
  base::makeDirectories(folder);
  // Each round links one of the two names to a readable file outside, and removes the link again
  // so that the next round tests the other name alone.
  for (const std::string& linked : {file, file + ".lock"}) {
    const std::string target = outside + "/" + base::fileName(linked);
    base::writeFileAtomically(target, "theirs");
    ::chmod(target.c_str(), 0644);
    ::unlink(linked.c_str());
    ASSERT_EQ(::symlink(target.c_str(), linked.c_str()), 0);
    EXPECT_THROW(registerMcpInstance(file, {"/p", 7400, "secret-token"}), base::FileError) << linked;
    EXPECT_EQ(base::readFile(target), "theirs") << linked;
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u) << linked;
    ASSERT_EQ(::unlink(linked.c_str()), 0);
  }
  // With the links gone the same call succeeds, so the refusals came from the links and left
  // nothing behind that blocks a later registration.
  registerMcpInstance(file, {"/p", 7400, "t"});
  EXPECT_EQ(base::parseJson(base::readTextFile(file)).size(), 1u);
}

}  // namespace mcp_instance_registry_test
}  // namespace tovik::editor
