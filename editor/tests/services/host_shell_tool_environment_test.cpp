// The agents' shell tool runs commands with the studio's environment, but never with the HTTP
// agent's key that the studio itself holds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/host_shell_tool.h"

namespace tovik::editor {
namespace host_shell_tool_environment_test {

TEST(HostShellTool, ACommandSeesTheEnvironmentWithoutTheAgentsKey) {
  base::EventLoop loop;
  base::TempDir root("tovik-shell-env");
  ::setenv("DEEPSEEK_APP_TOKEN", "secret-of-the-studio", 1);
  ::setenv("TOVIK_SHELL_ENV_TEST", "inherited", 1);
  const agents::AgentToolInvocationResult result = base::waitFor(runShellHostTool(root.path(), "env"));
  ::unsetenv("DEEPSEEK_APP_TOKEN");
  ::unsetenv("TOVIK_SHELL_ENV_TEST");
  EXPECT_NE(result.text.find("TOVIK_SHELL_ENV_TEST=inherited"), std::string::npos) << result.text;
  EXPECT_EQ(result.text.find("DEEPSEEK_APP_TOKEN"), std::string::npos) << result.text;
  EXPECT_EQ(result.text.find("secret-of-the-studio"), std::string::npos);
}

}  // namespace host_shell_tool_environment_test
}  // namespace tovik::editor
