#include "agent_chat/controllers/chat_context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/message_rows.h"
#include "agent_chat/tests/chat_test_backend.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentMessageContext;

std::string lines(int count, const std::string& text = "line") {
  std::string joined;
  for (int i = 1; i <= count; ++i) joined += (i > 1 ? "\n" : "") + text + std::to_string(i);
  return joined;
}

TEST(ChatContextTest, SelectionSnippetsAreCutToTenLinesAndFiveHundredCharacters) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> snippet;
  };
  const std::vector<Case> cases{
      {lines(15), lines(10) + "\n…"},
      {lines(10), lines(10)},
      {std::string(600, 'x'), std::string(500, 'x') + "\n…"},
      {std::string(500, 'x'), std::string(500, 'x')},
      {"   \n  ", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& test : cases)
    EXPECT_EQ(truncateSnippet(test.text), test.snippet) << test.text.value_or("<none>");
}

// The reads answer at once, late, or never; a slow read loses only its own part.
class ChatContextGatherTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  ChatContextSources sources;
  std::vector<std::string> logged;

  static std::function<base::Future<std::optional<agent_tools::PreviewPick>>()> picked(agent_tools::PreviewPick pick) {
    return [pick] { return base::makeReadyFuture(std::optional<agent_tools::PreviewPick>(pick)); };
  }
  static std::function<std::optional<agent_tools::ActiveCodeSpot>()> editorShowing(
      std::string path, std::optional<agent_tools::CodeSelectionSpan> selection) {
    return [path, selection]() -> std::optional<agent_tools::ActiveCodeSpot> {
      return agent_tools::ActiveCodeSpot{path, selection};
    };
  }
  std::function<base::Future<std::optional<agent_tools::PreviewPick>>()> never() {
    return [this] {
      held.push_back(std::make_shared<base::Promise<std::optional<agent_tools::PreviewPick>>>());
      return held.back()->future();
    };
  }
  std::optional<AgentMessageContext> gather(ContextUse use = ContextUse::message) {
    base::Future<std::optional<AgentMessageContext>> result = gatherChatContext(sources, use);
    for (int step = 0; step < 40 && !result.isReady(); ++step) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(100));
    }
    loop.runUntilIdle();
    return result.get();
  }
  std::vector<std::shared_ptr<base::Promise<std::optional<agent_tools::PreviewPick>>>> held;

  void SetUp() override {
    sources.readsParts = true;
    sources.previewPick = picked(agent_tools::PreviewPick{"Title", "tovik/main.tovik", 7, 3});
    sources.codeEditor = editorShowing("tovik/main.tovik", agent_tools::CodeSelectionSpan{4, 0, 6, 0, "Text"});
    sources.previewState = []() -> std::optional<agent_tools::PreviewStateReport> {
      agent_tools::PreviewStateReport state;
      state.source = "tovik/main.tovik";
      state.preset = "iPhone SE";
      state.landscape = true;
      state.nothingToRender = "Nothing on screen";
      state.errors = {"bad colour"};
      state.warnings = {"slow"};
      return state;
    };
    sources.previewSource = []() -> std::optional<agent_tools::PreviewShownSource> {
      return agent_tools::PreviewShownSource{"tovik/main.tovik", "iPhone SE", true};
    };
    sources.diagnostics = [] { return std::vector<std::string>{"main.tovik:3 unknown element"}; };
    sources.locale = [] { return std::string("ru"); };
    sources.log = [this](const std::string& line) { logged.push_back(line); };
  }
};

TEST_F(ChatContextGatherTest, EveryPartIsReadAndLogged) {
  const std::optional<AgentMessageContext> context = gather();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->locale, "ru");
  ASSERT_TRUE(context->previewSelection);
  EXPECT_EQ(context->previewSelection->name, "Title");
  EXPECT_EQ(context->previewSelection->line, 7);
  ASSERT_TRUE(context->codeSelection);
  EXPECT_EQ(context->codeSelection->startLine, 4);
  EXPECT_EQ(context->codeSelection->text, "Text");
  EXPECT_EQ(context->activeFilePath, "tovik/main.tovik");
  ASSERT_TRUE(context->previewSource);
  EXPECT_EQ(context->previewSource->preset, "iPhone SE (landscape)");
  EXPECT_EQ(context->previewErrors, (std::vector<std::string>{"Nothing on screen", "bad colour", "slow"}));
  EXPECT_EQ(context->diagnostics, std::vector<std::string>{"main.tovik:3 unknown element"});
  EXPECT_FALSE(context->attachments);
  EXPECT_EQ(logged, std::vector<std::string>{"gathered preview=Title code=4-6 tab=main.tovik "
                                             "previewSrc=tovik/main.tovik previewErr=3 diagnostics=1"});
}

TEST_F(ChatContextGatherTest, TheChipsReadNeitherTheDiagnosticsNorThePreviewsProblems) {
  int diagnosticsRead = 0, previewStatesRead = 0;
  sources.diagnostics = [&diagnosticsRead] {
    ++diagnosticsRead;
    return std::vector<std::string>{"main.tovik:3 unknown element"};
  };
  sources.previewState = [&previewStatesRead, state = sources.previewState] {
    ++previewStatesRead;
    return state();
  };
  const std::optional<AgentMessageContext> chips = gather(ContextUse::chips);
  ASSERT_TRUE(chips);
  EXPECT_EQ(diagnosticsRead, 0);
  EXPECT_EQ(previewStatesRead, 0) << "the preview's state copies every problem of the guest";
  EXPECT_FALSE(chips->diagnostics);
  EXPECT_FALSE(chips->previewErrors);
  ASSERT_TRUE(chips->previewSource);
  EXPECT_EQ(chips->previewSource->preset, "iPhone SE (landscape)");
  EXPECT_EQ(chips->activeFilePath, "tovik/main.tovik");
  ASSERT_TRUE(chips->previewSelection);
  EXPECT_TRUE(gather()->diagnostics);
  EXPECT_EQ(diagnosticsRead, 1);
  EXPECT_EQ(previewStatesRead, 1);
}

// Keeps the context each message reached the agent with.
class ContextKeepingBackend : public testing::ChatTestBackend {
 public:
  using ChatTestBackend::ChatTestBackend;
  base::Future<void> sendMessage(const std::string&, const std::optional<AgentMessageContext>& context) override {
    sent.push_back(context);
    return base::makeReadyFuture();
  }
  std::vector<std::optional<AgentMessageContext>> sent;
};

TEST_F(ChatContextGatherTest, TheChipsKeepNoneOfThePreviewsProblemsAndEachMessageGathersThemAnew) {
  std::vector<std::string> journal;
  auto agent = std::make_shared<ContextKeepingBackend>("deepseek", journal);
  agent->setStatus(agents::AgentModelStatus::ready);
  auto chat = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  ChatPanelServices services;
  services.context = sources;
  auto runtime = std::make_shared<ChatPanelRuntime>(chat, services);
  runtime->start();
  const auto settle = [&](base::Future<void> done) {
    for (int step = 0; step < 40 && !done.isReady(); ++step) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(100));
    }
    loop.runUntilIdle();
    done.get();
  };
  settle(runtime->refreshContext());
  ASSERT_TRUE(runtime->lastContext());
  EXPECT_FALSE(runtime->lastContext()->previewErrors);
  const std::vector<editor::ChatContextChip> chips = contextChipRows(gather(), {});
  ASSERT_FALSE(chips.empty());
  EXPECT_EQ(chat->contextChips(), chips) << "every chip still shows";

  settle(runtime->submit("Fix the layout"));
  ASSERT_EQ(agent->sent.size(), 1u);
  ASSERT_TRUE(agent->sent[0]);
  EXPECT_EQ(agent->sent[0]->previewErrors, (std::vector<std::string>{"Nothing on screen", "bad colour", "slow"}));
  chat->dispose();
}

TEST_F(ChatContextGatherTest, AReadPastItsLimitOrWithAnErrorLosesOnlyItsPart) {
  sources.previewPick = never();
  sources.previewState = []() -> std::optional<agent_tools::PreviewStateReport> { return std::nullopt; };
  sources.codeEditor = editorShowing("tovik/main.tovik", std::nullopt);
  const std::optional<AgentMessageContext> context = gather();
  ASSERT_TRUE(context);
  EXPECT_FALSE(context->previewSelection) << "the inspector never answered within 1200 ms";
  EXPECT_FALSE(context->previewSource);
  EXPECT_FALSE(context->previewErrors);
  EXPECT_FALSE(context->codeSelection) << "no selection in the active file";
  EXPECT_EQ(context->activeFilePath, "tovik/main.tovik");
  EXPECT_EQ(clock.now().time_since_epoch() >= std::chrono::milliseconds(1200), true);
}

TEST_F(ChatContextGatherTest, WithoutTheStudiosPartsOnlyAWorkspaceIsSent) {
  sources = {};
  EXPECT_FALSE(gather());
  sources.workspace = [] {
    return std::optional<agents::WorkspaceContext>(agents::WorkspaceContext{"brandKit", "", {}});
  };
  EXPECT_FALSE(gather()) << "a workspace with neither title nor lines";
  sources.workspace = [] {
    return std::optional<agents::WorkspaceContext>(agents::WorkspaceContext{"brandKit", "Acme", {"blue"}});
  };
  const std::optional<AgentMessageContext> context = gather();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->workspace->title, "Acme");
  EXPECT_FALSE(context->locale);
}

TEST(ChatContextChipsTest, ChipsNameTheirPartsAndADismissalHoldsUntilThePartChanges) {
  AgentMessageContext context;
  context.workspace = agents::WorkspaceContext{"brandKit", "", {"a", "b"}};
  context.previewSelection = agents::PreviewSelectionContext{"Title", "tovik/main.tovik", std::nullopt, 2};
  context.codeSelection = agents::CodeSelectionContext{"tovik/main.tovik", 4, 6, "Text"};
  context.activeFilePath = "tovik/main.tovik";
  context.previewSource = agents::PreviewSourceContext{"tovik/main.tovik", "iPhone SE"};
  EXPECT_EQ(chatContextChipsJson(contextChipRows(context, {})), base::parseJson(R"json([
    {"kind": "workspace", "label": "", "dismissAction": "chat:context:dismiss:workspace"},
    {"kind": "previewSelection", "label": "Title · main.tovik:?", "dismissAction": "chat:context:dismiss:previewSelection"},
    {"kind": "codeSelection", "label": "main.tovik:4-6", "dismissAction": "chat:context:dismiss:codeSelection"},
    {"kind": "previewSource", "label": "tovik/main.tovik · iPhone SE (375×667)", "dismissAction": "chat:context:dismiss:previewSource"}
  ])json"))
      << "the active tab in the selection's file adds no chip";
  EXPECT_EQ(contextSignature(context, ContextChipKind::workspace), "brandKit||2");

  DismissedChips dismissed{
      {ContextChipKind::codeSelection, *contextSignature(context, ContextChipKind::codeSelection)},
      {ContextChipKind::activeTab, *contextSignature(context, ContextChipKind::activeTab)}};
  const AgentMessageContext sent = applyDismissed(context, dismissed);
  EXPECT_FALSE(sent.codeSelection);
  EXPECT_FALSE(sent.activeFilePath);
  EXPECT_TRUE(sent.previewSelection);
  EXPECT_EQ(contextChipRows(context, dismissed).size(), 3u);

  context.codeSelection->endLine = 9;
  EXPECT_TRUE(applyDismissed(context, dismissed).codeSelection) << "a new selection comes back";
  EXPECT_EQ(contextChipRows(context, dismissed).size(), 4u);
  EXPECT_EQ(contextChipKindNamed("activeTab"), ContextChipKind::activeTab);
  EXPECT_FALSE(contextChipKindNamed("other"));
}

TEST(ChatContextChipsTest, ThePreviewsOwnNamesFollowTheInterfaceLanguageAndTheUsersNamesStay) {
  const ContextChipWords russian{"Активная вкладка", "Адаптивный", "Свой размер", "ландшафт"};
  struct Case {
    std::optional<std::string> source, preset;
    std::string english, inRussian;
  };
  const std::vector<Case> cases{
      {"Active tab", "Responsive", "Active tab · Responsive", "Активная вкладка · Адаптивный"},
      {"Active tab", "Custom", "Active tab · Custom", "Активная вкладка · Свой размер"},
      {std::nullopt, "Responsive", "Responsive", "Адаптивный"},
      {"Active tab", std::nullopt, "Active tab", "Активная вкладка"},
      // A configuration named like a preset keeps its name; a device reads as the preview's menu
      // names it, with its size; a turned device says so.
      {"Responsive", "iPhone SE", "Responsive · iPhone SE (375×667)", "Responsive · iPhone SE (375×667)"},
      {"web", "Custom (landscape)", "web · Custom (landscape)", "web · Свой размер (ландшафт)"},
      {"web", "iPhone SE (landscape)", "web · iPhone SE (375×667) (landscape)", "web · iPhone SE (375×667) (ландшафт)"},
      {"web", "TV 4K", "web · TV 4K (3840×2160)", "web · TV 4K (3840×2160)"},
  };
  for (const Case& each : cases) {
    AgentMessageContext context;
    context.previewSource = agents::PreviewSourceContext{each.source, each.preset};
    EXPECT_EQ(contextChipLabel(context, ContextChipKind::previewSource), each.english);
    EXPECT_EQ(contextChipLabel(context, ContextChipKind::previewSource, russian), each.inRussian);
    EXPECT_EQ(contextChipRows(context, {}, russian)[0].label, each.inRussian);
  }
}

}  // namespace
}  // namespace tovik::agent_chat
