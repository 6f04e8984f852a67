#include "agent_chat/message_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "agents/interface/agent_message_block.h"
#include "base/json/json.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageBlockPtr;
using agents::AgentMessageRole;
using agents::AgentToolStatus;

AgentMessageBlockPtr text(const std::string& id, const std::string& body) {
  return std::make_shared<agents::AgentTextBlock>(id, body, false);
}

AgentMessageBlockPtr tool(const std::string& id, AgentToolStatus status,
                          const std::string& name = "tovik_read_file", bool resultError = false) {
  auto input = std::make_shared<const base::Json>(base::Json{{"file_path", "screens/home/main.tovik"}});
  std::shared_ptr<const agents::AgentToolResultBlock> result;
  if (status != AgentToolStatus::running)
    result = std::make_shared<agents::AgentToolResultBlock>("res-" + id, "done", resultError);
  return std::make_shared<agents::AgentToolUseBlock>(id, "call-" + id, name, input, status, result);
}

base::Json rowOf(std::vector<AgentMessageBlockPtr> blocks, const ExpandedSet& expanded = {}) {
  AgentChatMessage::Options options;
  options.blocks = agents::shareList(std::move(blocks));
  return chatMessageRow(AgentChatMessage("m1", AgentMessageRole::agent, "", options), expanded);
}

std::vector<std::string> kinds(const base::Json& row) {
  std::vector<std::string> out;
  for (const base::Json& block : row["blocks"]) out.push_back(block["kind"]);
  return out;
}

TEST(MessageRowsTest, ToolCallsBetweenTextsFormOneGroupThatHidesOnceAnswered) {
  const std::vector<AgentMessageBlockPtr> blocks{text("t1", "Looking"), tool("c1", AgentToolStatus::success),
                                                 tool("c2", AgentToolStatus::success),
                                                 tool("c3", AgentToolStatus::success), text("t2", "Done.")};
  const base::Json row = rowOf(blocks);
  EXPECT_EQ(kinds(row), (std::vector<std::string>{"text", "tools", "text"}));
  EXPECT_EQ(row["blockCount"], 3);
  const base::Json& group = row["blocks"][1];
  EXPECT_EQ(group["id"], "c1");
  EXPECT_EQ(group["tools"].size(), 3u);
  EXPECT_TRUE(group["hidden"].get<bool>());
  EXPECT_EQ(group.size(), 15u) << "twelve keys of every block row and three of a tools row";
  // The user expanded the message: its finished groups show again.
  EXPECT_FALSE(rowOf(blocks, {"m1"})["blocks"][1]["hidden"].get<bool>());
  EXPECT_TRUE(rowOf(blocks, {"c1"})["blocks"][1]["expanded"].get<bool>());
}

TEST(MessageRowsTest, AGroupStaysVisibleWhileItRunsWaitsFailsOrIsNotAnswered) {
  struct Case {
    const char* what;
    std::vector<AgentMessageBlockPtr> blocks;
    bool streaming;
    int errors;
  };
  const std::vector<Case> cases{
      {"trailing group", {text("t1", "a"), tool("c1", AgentToolStatus::success)}, false, 0},
      {"running call", {tool("c1", AgentToolStatus::running), text("t2", "b")}, true, 0},
      {"needs approval", {tool("c1", AgentToolStatus::needsApproval), text("t2", "b")}, false, 0},
      {"error status", {tool("c1", AgentToolStatus::error), text("t2", "b")}, false, 1},
      {"error result",
       {tool("c1", AgentToolStatus::success, "tovik_read_file", true), text("t2", "b")},
       false,
       1},
      {"blank answer", {tool("c1", AgentToolStatus::success), text("t2", "   ")}, false, 0},
  };
  for (const Case& c : cases) {
    const base::Json group = rowOf(c.blocks)["blocks"][0]["kind"] == "tools" ? rowOf(c.blocks)["blocks"][0]
                                                                             : rowOf(c.blocks)["blocks"][1];
    EXPECT_FALSE(group["hidden"].get<bool>()) << c.what;
    EXPECT_EQ(group["streaming"].get<bool>(), c.streaming) << c.what;
    EXPECT_EQ(group["errorCount"].get<int>(), c.errors) << c.what;
    EXPECT_EQ(group["tools"][0]["isError"].get<bool>(), c.errors > 0) << c.what;
  }
  const base::Json approval = rowOf({tool("c1", AgentToolStatus::needsApproval)})["blocks"][0]["tools"][0];
  EXPECT_TRUE(approval["running"].get<bool>());
  EXPECT_EQ(approval["status"], "needsApproval");
}

TEST(MessageRowsTest, TheVocabularyJudgesTheToolByItsLastPart) {
  struct Case {
    std::string name, actKey, kind;
  };
  const std::vector<Case> cases{
      {"tovik_read_file", "chatActRead", "read"},
      {"mcp__tovik__tovik_schema", "chatActSchema", "schema"},
      {"tovik_screenshot_preview", "chatActShot", "shot"},
      {"tovik_browser_screenshot", "chatActShot", "shot"},
      {"tovik_preview_component", "chatActShot", "preview"},
      {"tovik_preview_records", "chatActPreview", "preview"},
      {"tovik_list_templates", "chatActProject", "list"},
      {"tovik_list_macros", "chatActProject", "list"},
      {"tovik_knowledge_ask", "chatActKnowledge", "other"},
      {"Task", "chatActAgent", "agent"},
      {"Bash", "chatActBash", "bash"},
      {"Glob", "chatActList", "search"},
      {"tovik_git_clone", "chatActOther", "other"},
      {"tovik_ask_user", "chatActAsk", "other"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolActivityOf(c.name, base::Json::object()).first, c.actKey) << c.name;
    EXPECT_EQ(toolKindOf(c.name), c.kind) << c.name;
  }
  EXPECT_EQ(toolWordOf("tovik_read_file"), "read");
  EXPECT_EQ(toolWordOf("mcp__x__tovik-git-clone"), "git");
}

TEST(MessageRowsTest, TheSubjectTakesTheFirstUsableKeyShortened) {
  EXPECT_EQ(toolSubjectOf({{"file_path", "a/b/main.tovik"}}), "main.tovik");
  EXPECT_EQ(toolSubjectOf({{"description", "  "}, {"query", "colors"}}), "colors");
  EXPECT_EQ(toolSubjectOf({{"names", {"a", "", "b", "c", "d"}}}), "a, b, …");
  EXPECT_EQ(toolSubjectOf({{"names", {"a", "b"}}}), "a, b");
  EXPECT_EQ(toolSubjectOf({{"command", "line one\nline two"}}), "line one line two");
  const std::string sixty(60, 'x');
  EXPECT_EQ(toolSubjectOf({{"prompt", sixty}}), std::string(47, 'x') + "…");
  EXPECT_EQ(toolSubjectOf({{"id", 42}}), "42");
  EXPECT_EQ(toolSubjectOf(base::Json::object()), "");
}

TEST(MessageRowsTest, CardsAndAttachmentsGiveTheirRowsWithEveryKey) {
  AgentChatMessage::Options options;
  options.clarificationQuestions = agents::shareList<agents::AskQuestion>(
      {{"Which colour?", {"Red", "Blue"}, false}, {"Which screens?", {"Home"}, true}});
  options.clarificationAnswers = agents::shareList<std::string>({"Red"});
  options.attachments = agents::shareList<agents::AttachmentRef>(
      {{"C:\\shots\\Shot.PNG", std::nullopt}, {"notes.txt", std::nullopt}});
  const base::Json row =
      chatMessageRow(AgentChatMessage("q1", AgentMessageRole::agent, "Two things", options), {});
  const base::Json& clarify = row["clarify"];
  EXPECT_EQ(clarify["step"], 1);
  EXPECT_EQ(clarify["total"], 2);
  EXPECT_EQ(clarify["pairs"], base::parseJson(R"([{"title":"Which colour?","answer":"Red"}])"));
  EXPECT_EQ(clarify["questions"][0]["options"], base::parseJson(R"(["Red","Blue","Type something."])"));
  EXPECT_EQ(clarify["stepAction"], "chat:clarify:step:q1:");
  for (const char* key : {"selectAction", "textAction", "toggleAction", "submitAction"})
    EXPECT_EQ(clarify[key], "") << key;
  EXPECT_EQ(row["attachments"], base::parseJson(R"([{"name":"Shot.PNG","imageSrc":"chat-image/att-q1-0"},
                                                      {"name":"notes.txt","imageSrc":""}])"));
  EXPECT_EQ(row["plan"],
            base::parseJson(
                R"({"markdown":"","isCreate":false,"decision":"","approveAction":"","refineAction":""})"));
  EXPECT_EQ(row["consent"]["approveAction"], "");

  AgentChatMessage::Options consent;
  consent.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "clone", "/p/demo", std::nullopt, std::nullopt, std::nullopt});
  const base::Json card =
      chatMessageRow(AgentChatMessage("c1", AgentMessageRole::agent, "", consent), {}, "deepseek");
  EXPECT_EQ(card["consent"]["approveAction"], "chat:consent:yes:pc_1");
  EXPECT_EQ(card["consent"]["declineAction"], "chat:consent:no:pc_1");
  EXPECT_EQ(card["consent"]["agent"], "deepseek");
}

TEST(MessageRowsTest, LabelsOfModelsAndRoles) {
  EXPECT_EQ(chatModelLabel("claude-sonnet-4-5-20250929"), "Sonnet 4.5");
  EXPECT_EQ(chatModelLabel("claude-opus-4"), "Opus 4");
  EXPECT_EQ(chatModelLabel("claude-instant"), "claude-instant");
  EXPECT_EQ(chatModelLabel("deepseek-v4-flash"), "deepseek-v4-flash");
  EXPECT_EQ(micromodelLabel("vision"), "Vision");
  EXPECT_EQ(micromodelLabel(""), "AI");
  EXPECT_EQ(micromodelLabel("scout"), "Scout");
}

}  // namespace
}  // namespace tovik::agent_chat
