/*
 * Checks the tool registry as a caller sees it: which names it lists and answers, what events a
 * call raises, and how a change of studio or workspace reaches the tools. Each test keeps an event
 * loop alive around the registry and waits for the calls on it. The studio tests swap a part of a
 * fake studio between calls, and the last test goes through the text invoker instead of calling
 * the registry directly.
 */
#include <gtest/gtest.h>

#include "agent_tools/mcp/agent_tool_invoker.h"
#include "agent_tools/mcp/tool_catalogue.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/scripted_git_control.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace tool_registry_test {

TEST(ToolRegistry, ListsInCatalogueOrderAndFindsOnlyExactNames) {
  base::EventLoop loop;
  ToolRegistry registry;
  std::vector<std::string> listed;
  for (const base::Json& definition : registry.definitions()) listed.push_back(definition["name"]);
  const std::vector<std::string>& order = advertisedToolOrder();
  // The cursor only moves forward, so the listed names must be a subsequence of the catalogue.
  // With a catalogue of a, b, c the list a, c passes, but c, a runs off the end looking for a.
  std::size_t at = 0;
  for (const std::string& name : listed) {
    while (at < order.size() && order[at] != name) ++at;
    ASSERT_LT(at, order.size()) << name << " out of catalogue order";
  }
  EXPECT_GT(registry.definitions().size(), 20u);
  // Wrong case, a trailing space, a missing prefix and a name this registry does not hold each
  // give an empty answer, not an error result.
  for (const char* name : {"TOVIK_GIT_STATUS", "tovik_git_status ", "git_status", "tovik_knowledge_begin"})
    EXPECT_FALSE(base::waitFor(registry.call(name, base::Json::object()))) << name;
}

TEST(ToolRegistry, AnnouncesStartAndEndAndNoEndWhenTheToolThrows) {
  base::EventLoop loop;
  ToolRegistry registry;
  std::vector<std::string> seen;
  auto subscription = registry.toolCallEvents().listen(
      [&](const ToolCallEvent& event) { seen.push_back((event.completed ? "end " : "start ") + event.name); });
  // The registry has no tool of this name, yet the call is still announced with both a start and
  // an end.
  base::waitFor(registry.call("tovik_knowledge_begin", base::Json::object()));
  // A number where the path should be text makes the tool throw, and the exception travels through
  // the wait to the caller. Only its start is announced.
  EXPECT_THROW(base::waitFor(registry.call("tovik_read_file", base::Json{{"path", 5}})), std::invalid_argument);
  // Lets the loop finish pending work before the comparison, so an end event arriving late would
  // be noticed.
  loop.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<std::string>{"start tovik_knowledge_begin", "end tovik_knowledge_begin",
                                            "start tovik_read_file"}));
}

TEST(ToolRegistry, APartOfTheStudioThatComesOrGoesReachesItsToolsAtTheirNextCall) {
  base::EventLoop loop;
  ToolRegistry registry;
  testing::FakeLiveStudio studio;
  auto text = [&](const char* name) {
    return (*base::waitFor(registry.call(name, base::Json::object())))["content"][0]["text"].get<std::string>();
  };
  EXPECT_EQ(text("tovik_git_status"), "**Error:** Git is not available — no editor is bound to these tools.");
  registry.setStudio(&studio);
  // A studio without git gives the same message as no studio at all.
  EXPECT_EQ(text("tovik_git_status"), "**Error:** Git is not available — no editor is bound to these tools.");
  // The script echoes the operation name as an error, so the text shows which operation each tool
  // asked for.
  testing::ScriptedGitControl git(
      [](const std::string& op) -> std::optional<base::Json> { return base::Json{{"error", "asked " + op}}; });
  // Only the studio's pointer changes, with no second setStudio, so the registry has to look at it
  // anew on each call.
  studio.gitControl = &git;
  EXPECT_EQ(text("tovik_git_status"), "**Error:** asked status");
  EXPECT_EQ(text("tovik_git_log"), "**Error:** asked log");
  studio.gitControl = nullptr;
  EXPECT_EQ(text("tovik_git_log"), "**Error:** Git is not available — no editor is bound to these tools.");
}

TEST(ToolRegistry, ANewWorkspaceMovesTheFileToolsAndTheInvokerAnswersAsText) {
  base::EventLoop loop;
  base::TempDir first;
  base::TempDir second;
  // The file exists only in the second folder, so finding it proves that the tools moved.
  base::writeFileAtomically(second.path() + "/main.tovik", "App");
  auto registry = std::make_shared<ToolRegistry>(first.path());
  const agents::AgentToolInvoker invoke = makeAgentToolInvoker(registry);
  EXPECT_EQ(base::waitFor(invoke("tovik_read_file", base::Json{{"path", "main.tovik"}})).text,
            "**Error:** File not found: main.tovik");
  // An empty workspace in between must not stop the next one from taking effect.
  registry->setWorkspace("");
  registry->setWorkspace(second.path());
  const agents::AgentToolInvocationResult read = base::waitFor(invoke("tovik_read_file", base::Json{{"path", "main.tovik"}}));
  EXPECT_EQ(read.text, "```tovik\nApp\n```");
  EXPECT_FALSE(read.isError);
  EXPECT_TRUE(base::waitFor(invoke("tovik_nothing", base::Json::object())).isError);
  // This drops the test's registry while the invoker lives on. The invoker does not keep it alive,
  // and it answers every name as unknown from then on, even one that worked before.
  registry.reset();
  EXPECT_EQ(base::waitFor(invoke("tovik_read_file", base::Json::object())).text, "Unknown tool: tovik_read_file");
}

}  // namespace tool_registry_test
}  // namespace tovik::agent_tools
