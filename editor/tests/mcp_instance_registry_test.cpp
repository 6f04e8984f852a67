/*
 * Checks the port derived from a workspace path and the JSON file in which running studios are
 * listed. The registry test works on a file under a temporary home and reads it back after the
 * register, update and unregister calls, with the test process itself as the live studio.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "editor/core/agent_service/mcp_instance_registry.h"

namespace tovik::editor {
namespace mcp_instance_registry_test {

TEST(McpPortForWorkspace, BlankPathsGiveTheBasePortAndTrailingSeparatorsDoNotCount) {
  EXPECT_EQ(portForWorkspace(""), 7335);
  EXPECT_EQ(portForWorkspace("   "), 7335);
  EXPECT_EQ(portForWorkspace("/work/site//"), portForWorkspace("/work/site"));
  // Blanks around the path are dropped as well, and a trailing backslash counts as a separator.
  EXPECT_EQ(portForWorkspace(" /work/site\\ "), portForWorkspace("/work/site"));
  // The root, a plain path and a non-ASCII path must all land in the 64 ports from 7335 to 7398.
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
  // Both calls come from the same process, so the second replaces the first: one entry is left,
  // with port 7401.
  registerMcpInstance(file, {"/p", 7400, "t0"});
  registerMcpInstance(file, {"/p", 7401, "t1"});
  base::Json entries = base::parseJson(base::readTextFile(file));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["pid"], static_cast<long long>(::getpid()));
  EXPECT_EQ(entries[0]["mcpPort"], 7401);
  // The keys are compared as a sequence, so a changed order fails even when the same keys are
  // present.
  std::vector<std::string> keys;
  for (auto it = entries[0].begin(); it != entries[0].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "pid", "workspace", "startedAt", "version", "mcpPort", "token"}));
  struct stat status{};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask removes the file type bits. The file holds a token, so the owner alone may read and
  // write it.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  updateMcpInstanceWorkspace(file, "/q");
  EXPECT_EQ(base::parseJson(base::readTextFile(file))[0]["workspace"], "/q");
  unregisterMcpInstance(file);
  EXPECT_TRUE(base::parseJson(base::readTextFile(file)).empty());

  // A file whose pids are not all whole numbers counts as empty.
  base::writeFileAtomically(file, R"([{"id":"1","pid":"1"}])");
  // The old pid is the text "1" and not a number, so that entry is dropped and the new one stands
  // alone.
  registerMcpInstance(file, {"/p", 7400, "t"});
  EXPECT_EQ(base::parseJson(base::readTextFile(file)).size(), 1u);
}

}  // namespace mcp_instance_registry_test
}  // namespace tovik::editor
