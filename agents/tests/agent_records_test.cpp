#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "agents/interface/agent_log_entry.h"
#include "agents/interface/agent_message_context.h"
#include "agents/interface/agent_state_records.h"
#include "agents/interface/ask_question.h"
#include "agents/interface/type_error.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

using base::parseJson;

TEST(AskQuestionTest, ParsesTrimmedQuestionsAndDropsEmptyOptions) {
  struct Case {
    const char* arguments;
    std::vector<std::string> expected;  // AskQuestion text forms
  };
  const std::vector<Case> cases = {
      {R"({"question": "  Which?  ", "options": [" a ", "", 3, true, null, {"k": [1]}], "multiSelect": true})",
       {"AskQuestion(Which?, options: [a, 3, true, null, {\"k\":[1]}], multiSelect: true)"}},
      {R"({"questions": [{"question": "One"}, {"question": "  "}, 7, {"question": "Two", "options": []}]})",
       {"AskQuestion(One, options: [], multiSelect: false)",
        "AskQuestion(Two, options: [], multiSelect: false)"}},
      // Not a list under "questions": the whole map is one question.
      {R"({"questions": "x", "question": "Alone"})", {"AskQuestion(Alone, options: [], multiSelect: false)"}},
      {R"({"questions": "x"})", {}},
      {R"(["question"])", {}},
      {R"({"question": null, "options": null})", {}},
  };
  for (const Case& each : cases) {
    std::vector<std::string> forms;
    for (const AskQuestion& question : AskQuestion::parseAll(parseJson(each.arguments)))
      forms.push_back(question.toString());
    EXPECT_EQ(forms, each.expected) << each.arguments;
  }
  EXPECT_FALSE(AskQuestion::tryParse(parseJson("3")));
}

TEST(AskQuestionTest, WrongKindsRaiseTypeErrors) {
  for (const char* arguments : {R"({"question": 3})", R"({"question": "q", "options": "a,b"})",
                                R"({"question": "q", "multiSelect": "yes"})",
                                R"({"questions": [{"question": "q", "options": {}}]})"}) {
    EXPECT_THROW(AskQuestion::parseAll(parseJson(arguments)), TypeError) << arguments;
  }
}

TEST(AskQuestionTest, AnOptionNestedVeryDeepIsWrittenWithoutExhaustingTheStack) {
  const int depth = 100000;
  // Built by hand: the reader refuses documents nested this deep.
  base::Json deep = base::Json::array();
  for (int level = 1; level < depth; ++level) {
    base::Json outer = base::Json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  base::Json arguments = base::Json::object();
  arguments["question"] = "Deep?";
  arguments["options"] = base::Json::array();
  arguments["options"].push_back(std::move(deep));
  const std::optional<AskQuestion> question = AskQuestion::tryParse(arguments);
  ASSERT_TRUE(question);
  ASSERT_EQ(question->options.size(), 1u);
  EXPECT_EQ(question->options[0].size(), 2u * depth);
}

TEST(AgentChatMessageTest, DefaultsAndCopiesShareTheirParts) {
  const auto before = std::chrono::system_clock::now();
  AgentChatMessage::Options options;
  options.clarificationQuestions = shareList<AskQuestion>({{"Q1", {}, false}, {"Q2", {}, false}});
  options.clarificationAnswers = shareList<std::string>({"a"});
  options.clarificationTicks = shareList<std::string>({"t"});
  options.agentRole = "brain";
  const AgentChatMessage card("m1", AgentMessageRole::agent, "", options);
  EXPECT_TRUE(card.blocks->empty());
  EXPECT_TRUE(card.attachments->empty());
  EXPECT_GE(card.timestamp, before);
  EXPECT_LE(card.timestamp, std::chrono::system_clock::now());

  const auto same = card.copyWith({});
  EXPECT_NE(same.get(), &card);
  EXPECT_EQ(same->blocks, card.blocks);
  EXPECT_EQ(same->clarificationQuestions, card.clarificationQuestions);
  EXPECT_EQ(same->attachments, card.attachments);
  EXPECT_EQ(same->timestamp, card.timestamp);

  const auto locked = card.copyWith({.clarificationAnswer = "—", .text = "t"});
  EXPECT_EQ(locked->clarificationAnswer, "—");
  EXPECT_EQ(locked->text, "t");
  EXPECT_EQ(locked->clarificationQuestions, card.clarificationQuestions);
  EXPECT_EQ(locked->clarificationAnswers, card.clarificationAnswers);
  EXPECT_EQ(locked->clarificationTicks, card.clarificationTicks);
  EXPECT_EQ(locked->agentRole, "brain");
  // Absent arguments never clear a field.
  EXPECT_EQ(locked->copyWith({.agentModel = "m"})->clarificationAnswer, "—");
}

TEST(AgentChatMessageTest, BlockCopiesKeepTheirIdentity) {
  const AgentTextBlock text("b1", "Hel", true);
  const auto grown = text.copyWith(true, "Hello");
  EXPECT_EQ(grown->id, "b1");
  EXPECT_EQ(grown->text, "Hello");
  EXPECT_EQ(grown->copyWith(false)->text, "Hello");
  const AgentToolUseBlock use("b2", "call_1", "read_file",
                              std::make_shared<const base::Json>(parseJson(R"({"p":1})")),
                              AgentToolStatus::running);
  const auto result = std::make_shared<const AgentToolResultBlock>("r1", "ok", false);
  const auto done = use.copyWith(AgentToolStatus::success, result);
  EXPECT_EQ(done->input, use.input);
  EXPECT_EQ(done->result, result);
  EXPECT_EQ(done->copyWith(AgentToolStatus::error)->result, result);
  EXPECT_THROW(AgentToolUseBlock("b3", "c", "t", std::make_shared<const base::Json>(parseJson("[1]")),
                                 AgentToolStatus::running),
               std::invalid_argument);
}

TEST(AgentRecordsTest, AttachmentImagesAndLogEntryOrder) {
  struct Case {
    AttachmentRef attachment;
    bool image;
  };
  for (const Case& each : std::vector<Case>{{{"/a/SHOT.PNG", std::nullopt}, true},
                                            {{"/a/SHOT.PNG", "application/pdf"}, false},
                                            {{"/a/notes.txt", "image/webp"}, true},
                                            {{"/a/notes.svg.txt", std::nullopt}, false},
                                            {{"/a/logo.Svg", std::nullopt}, true}}) {
    EXPECT_EQ(each.attachment.isImage(), each.image) << each.attachment.path;
  }
  const AgentLogEntry entry(AgentLogLevel::info, "Model: opus", "config");
  EXPECT_EQ(entry.category, "config");
  EXPECT_EQ(entry.message, "Model: opus");
}

TEST(AgentContextTest, EmptinessIgnoresTheLocaleAndEmptyParts) {
  AgentMessageContext context;
  context.locale = "ru";
  EXPECT_TRUE(context.isEmpty());
  context.workspace = WorkspaceContext{"brandkit", "", {}};
  context.activeFilePath = "";
  context.attachments.emplace();
  context.previewErrors.emplace();
  context.diagnostics.emplace();
  EXPECT_TRUE(context.isEmpty());

  AgentMessageContext workspaceOnly;
  workspaceOnly.workspace = WorkspaceContext{"brandkit", "Brand Kit: Untitled", {}};
  EXPECT_TRUE(workspaceOnly.isNotEmpty());
  EXPECT_TRUE(workspaceOnly.without({.workspace = true}).isEmpty());

  AgentMessageContext full;
  full.locale = "en";
  full.activeFilePath = "/p/main.tovik";
  full.codeSelection = CodeSelectionContext{"/p/main.tovik", 1, 2, "x"};
  full.previewErrors = std::vector<std::string>{"overflow"};
  const AgentMessageContext trimmed = full.without({.activeFile = true, .codeSelection = true});
  EXPECT_FALSE(trimmed.activeFilePath);
  EXPECT_FALSE(trimmed.codeSelection);
  EXPECT_EQ(trimmed.locale, "en");
  EXPECT_TRUE(trimmed.isNotEmpty());
  const AgentMessageContext attached = full.copyWith(std::vector<AttachmentRef>{{"/a.png", std::nullopt}});
  EXPECT_EQ(attached.attachments->size(), 1u);
  EXPECT_EQ(attached.activeFilePath, full.activeFilePath);
}

TEST(AgentStateRecordsTest, LimitsAndBillingCopies) {
  AgentLimitsSnapshot limits;
  EXPECT_EQ(limits.turns, 0);
  EXPECT_FALSE(limits.cacheHitRate);
  EXPECT_FALSE(limits.contextMax);
  limits.contextTokens = 500;
  limits.costUsd = 2.0;
  limits.inputTokens = 9;
  EXPECT_EQ(limits.copyWith(3).contextTokens, 500);
  EXPECT_EQ(limits.copyWith(3).costUsd, 0.0);
  EXPECT_EQ(limits.copyWith(3).inputTokens, 9);
  EXPECT_EQ(limits.copyWith(3, 800).contextTokens, 800);

  const AgentBillingSnapshot billing{12.5, AgentBillingIssue::signedOut};
  EXPECT_FALSE(billing.copyWith({.clearIssue = true, .issue = AgentBillingIssue::outOfCredits}).issue);
  EXPECT_EQ(billing.copyWith({.issue = AgentBillingIssue::outOfCredits}).issue,
            AgentBillingIssue::outOfCredits);
  EXPECT_EQ(billing.copyWith({.balance = 3.0}).issue, AgentBillingIssue::signedOut);
  EXPECT_EQ(billing.toString(), "AgentBillingSnapshot(balance: 12.5, issue: AgentBillingIssue.signedOut)");
  EXPECT_EQ(AgentBillingSnapshot{}.toString(), "AgentBillingSnapshot(balance: null, issue: null)");
}

TEST(AgentStateRecordsTest, SubagentStatusesCompareAndHashOverAllFields) {
  const AgentSubagentStatus base{
      "k", "agent", "t1", "d", std::chrono::system_clock::time_point(std::chrono::seconds(5)), "Read", 10};
  AgentSubagentStatus same = base;
  EXPECT_EQ(same, base);
  EXPECT_EQ(std::hash<AgentSubagentStatus>{}(same), std::hash<AgentSubagentStatus>{}(base));
  std::vector<AgentSubagentStatus> changed(7, base);
  changed[0].key = "k2";
  changed[1].agentType = "explore";
  changed[2].toolUseId.reset();
  changed[3].description = "e";
  changed[4].startedAt.reset();
  changed[5].lastTool = "Write";
  changed[6].outputTokens = 11;
  std::unordered_set<AgentSubagentStatus> set{base};
  for (const AgentSubagentStatus& other : changed) {
    EXPECT_NE(other, base);
    EXPECT_FALSE(set.contains(other));
  }
}

}  // namespace
}  // namespace tovik::agents
