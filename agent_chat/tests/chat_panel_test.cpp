#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/cards/clarification_card.h"
#include "agent_chat/cards/plan_approval_card.h"
#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/controllers/home_chat.h"
#include "agent_chat/message_rows.h"
#include "agent_chat/sections/agent_status_line.h"
#include "agent_chat/sections/chat_backend_picker.h"
#include "agent_chat/sections/chat_session_bar.h"
#include "agent_chat/sections/credits_notices.h"
#include "agent_chat/sections/home_composer_island.h"
#include "agent_chat/tests/chat_panel_fixture.h"
#include "agent_chat/tests/chat_test_backend.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chat/chat_composer_data_builder.h"
#include "editor/core/chat/chat_status_data_builder.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/debug/debug_view_finder.h"
#include "editor/host/editor_pasteboard.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/paragraph.h"
#include "quillon/painting/unwrapped_paragraphs.h"
#include "quillon/services/clipboard.h"
#include "quillon/services/file_drop.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageRole;
using testing::ChatTestBackend;

// A back end whose send path refuses the message.
class RefusingBackend : public ChatTestBackend {
 public:
  using ChatTestBackend::ChatTestBackend;
  base::Future<void> sendMessage(const std::string&,
                                 const std::optional<agents::AgentMessageContext>&) override {
    return base::makeFailedFuture<void>(
        std::make_exception_ptr(std::runtime_error("The agent is not configured")));
  }
};

using testing::ChatPanelTest;

TEST_F(ChatPanelTest, MirrorsTheConversationWhileAReplyStreamsAndAfter) {
  auto agent = backend("deepseek");
  show(agent);
  EXPECT_FALSE(shows("Thinking")) << "no status line while idle";
  agent->conversation.push_back(
      std::make_shared<AgentChatMessage>("u1", AgentMessageRole::user, "Make it blue"));
  agent->streamer.begin("a1");
  agent->streamer.appendText("b1", "Working");
  agent->setPhase("Thinking");
  settle();
  EXPECT_TRUE(shows("Thinking"));
  base::Json state = runtime->stateReport();
  EXPECT_EQ(state["rows"][1]["state"], "streaming");
  EXPECT_EQ(state["rows"][1]["blocks"][0]["text"], "Working");
  EXPECT_EQ(state["sendState"], "cancel");
  EXPECT_TRUE(shows("You"));
  EXPECT_TRUE(shows("DeepSeek"));

  agent->streamer.appendText("b1", " on it");
  agent->streamer.end();
  agent->setPhase(std::nullopt);
  settle();
  state = runtime->stateReport();
  EXPECT_EQ(state["rows"][1]["state"], "done");
  EXPECT_EQ(state["rows"][1]["text"], "Working on it");
  EXPECT_TRUE(state["phase"].is_null());
  EXPECT_EQ(state["sendState"], "send");
  EXPECT_EQ(state["backendIds"], base::parseJson(R"(["claude","deepseek"])"));
}

// A probe of a long chat gets each text's size and the last one's tail, the rest of every row as
// it is; the texts come whole only when asked for.
TEST_F(ChatPanelTest, TheStateGivesTheTextsSizesAndTheLastTailUnlessAskedForThemWhole) {
  auto agent = backend("deepseek");
  show(agent);
  const std::string reply = std::string(1 << 20, 'w') + " the end.";
  agent->conversation.push_back(std::make_shared<AgentChatMessage>("u1", AgentMessageRole::user, "Make it blue"));
  agent->streamer.begin("a1");
  agent->streamer.appendThinking("k1", "Long thought\nsecond line");
  agent->streamer.appendText("b1", reply);
  agent->streamer.end();
  settle();
  const base::Json whole = runtime->stateReport(editor::ChatStateTexts::whole);
  const base::Json sized = runtime->stateReport(editor::ChatStateTexts::sizes);
  ASSERT_EQ(sized["rows"].size(), 2u);
  const base::Json& row = sized["rows"][1];
  EXPECT_FALSE(row.contains("text"));
  EXPECT_EQ(row["size"], whole["rows"][1]["text"].get<std::string>().size());
  EXPECT_EQ(row["tail"], std::string(256 - 9, 'w') + " the end.");
  EXPECT_FALSE(sized["rows"][0].contains("tail")) << "only the last row has its tail";
  EXPECT_EQ(sized["rows"][0]["size"], 12);
  EXPECT_EQ(row["clarify"]["title"], "");
  for (const base::Json& block : row["blocks"]) {
    EXPECT_FALSE(block.contains("text")) << block.dump();
    EXPECT_FALSE(block.contains("preview")) << block.dump();
  }
  EXPECT_EQ(row["blocks"][0]["size"], 24);
  EXPECT_EQ(row["blocks"][1]["size"], reply.size());
  // Every other field is as the whole report has it.
  base::Json rest = whole;
  for (base::Json& each : rest["rows"]) {
    each.erase("text");
    each["clarify"]["title"] = "";
    for (base::Json& block : each["blocks"]) {
      block.erase("text");
      block.erase("preview");
    }
  }
  base::Json trimmed = sized;
  for (base::Json& each : trimmed["rows"]) {
    each.erase("size");
    each.erase("tail");
    for (base::Json& block : each["blocks"]) block.erase("size");
  }
  EXPECT_EQ(trimmed, rest);
  EXPECT_EQ(whole, runtime->stateReport()) << "whole by default";
}

TEST_F(ChatPanelTest, AFinishedToolGroupHidesOnceAnsweredAndATapShowsItsDetails) {
  auto agent = backend("deepseek");
  show(agent);
  auto input = std::make_shared<const base::Json>(base::Json{{"file_path", "screens/main.tovik"}});
  auto running = std::make_shared<agents::AgentToolUseBlock>("tool-1", "1", "tovik_read_file", input,
                                                             agents::AgentToolStatus::running);
  AgentChatMessage::Options options;
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>({running});
  post(*agent, "a1", options);
  EXPECT_TRUE(shows("read: main.tovik")) << "the group's line names its running call";
  tap("chat.tools.tool-1");
  EXPECT_EQ(chat->expandedBlocks(), ExpandedSet{"tool-1"});
  EXPECT_TRUE(present("chat.chip.tool-1")) << "a tap opens the chips";
  EXPECT_TRUE(shows("read"));

  auto done = running->copyWith(agents::AgentToolStatus::success,
                                std::make_shared<agents::AgentToolResultBlock>("res-1", "ok", false));
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {done, std::make_shared<agents::AgentTextBlock>("t1", "The title is **bigger** now.", false)});
  agent->conversation.back() = std::make_shared<AgentChatMessage>("a1", AgentMessageRole::agent, "", options);
  agent->publish();
  settle();
  EXPECT_FALSE(present("chat.tools.tool-1"));
  EXPECT_TRUE(runtime->stateReport()["rows"][0]["blocks"][0]["hidden"].get<bool>());
}

TEST_F(ChatPanelTest, AConsentCardSpeaksRussianAndItsAnswerGoesToTheGate) {
  auto agent = backend("deepseek");
  show(agent, "ru");
  std::vector<std::string> answers;
  chat->decideConsent = [&answers](const std::string& id, bool approved) {
    answers.push_back(id + (approved ? " allowed" : " declined"));
  };
  AgentChatMessage::Options card;
  card.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "create", "/p/new", "Shop", "blank", std::nullopt});
  post(*agent, "c1", card);
  EXPECT_TRUE(shows("Создать проект?"));
  EXPECT_TRUE(shows("Имя: Shop · шаблон: blank"));
  tap("chat.consent.decline");
  EXPECT_EQ(answers, (std::vector<std::string>{"pc_1 declined"}));

  agent->conversation.back() = std::make_shared<AgentChatMessage>(
      "c1", AgentMessageRole::agent, "",
      AgentChatMessage::Options{.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
                                    card.projectConsent->copyWith("declined"))});
  agent->publish();
  settle();
  EXPECT_TRUE(shows("✕ Отменено"));
  EXPECT_FALSE(present("chat.consent.allow"));
}

TEST_F(ChatPanelTest, TheCardsSpeakEnglishInTheEnglishStudio) {
  auto agent = backend("claude");
  show(agent);
  AgentChatMessage::Options card;
  card.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "create", "/p/new", "Shop", "blank", std::nullopt});
  post(*agent, "c1", card);
  AgentChatMessage::Options plan;
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- bigger title", false, std::nullopt});
  post(*agent, "p1", plan);
  for (const char* text : {"Create the project?", "Name: Shop · template: blank", "Create and open", "Cancel",
                           "☰ Plan to approve", "Start the work", "Keep refining"})
    EXPECT_TRUE(shows(text)) << text;
  EXPECT_FALSE(shows("Создать проект?"));
}

TEST_F(ChatPanelTest, QuestionsAreAnsweredOnTheirCards) {
  auto agent = backend("deepseek");
  show(agent, "ru");
  AgentChatMessage::Options one;
  one.clarificationQuestions =
      agents::shareList<agents::AskQuestion>({{"Which colour?", {"Red", "Blue"}, false}});
  post(*agent, "q1", one);
  tap("chat.clarify.0.option.1");
  EXPECT_EQ(calls, std::vector<std::string>{"answers Blue"});
  EXPECT_TRUE(shows("✓ Отвечено")) << "a one-question card locks at its first answer";

  calls.clear();
  AgentChatMessage::Options three;
  three.clarificationQuestions = agents::shareList<agents::AskQuestion>(
      {{"Size?", {"S", "M"}, false}, {"Screens?", {"Home", "Cart"}, true}, {"Name?", {}, false}});
  post(*agent, "q2", three);
  tap("chat.clarify.1.option.1");
  tap("chat.clarify.1.done");
  tap("chat.clarify.submit");
  EXPECT_EQ(calls, std::vector<std::string>{"answers —|Cart|—"});
  EXPECT_EQ(groupAnswers(2, {{1, "x"}}), (std::vector<std::string>{"—", "x"}));
}

// The keyed views' report gives the shown part of a control in the message list: none once later
// messages push it out of sight, its middle where a tap reaches it while it shows.
TEST_F(ChatPanelTest, TheKeyedViewsReportCutsAControlToWhatTheListShows) {
  auto agent = backend("deepseek");
  show(agent);
  AgentChatMessage::Options card;
  card.clarificationQuestions =
      agents::shareList<agents::AskQuestion>({{"Which colour?", {"Red", "Blue"}, false}});
  post(*agent, "q1", card);
  auto reported = [this](const std::string& key) {
    const base::Json rows = base::parseJson(editor::keyedViewsOf(*host.binding().rootElement(host.viewId())));
    for (const base::Json& row : rows)
      if (row["key"] == key) return row;
    return base::Json();
  };
  const base::Json shown = reported("chat.clarify.0.option.1");
  ASSERT_TRUE(shown.is_object());
  const base::Json found = base::parseJson(editor::debugFindView(*host.binding().rootElement(host.viewId()),
                                                                 "chat.clarify.0.option.1", std::nullopt));
  EXPECT_EQ(shown["y"], found["y"]);
  EXPECT_EQ(shown["h"], found["h"]);
  for (int i = 0; i < 12; ++i)
    agent->conversation.push_back(std::make_shared<AgentChatMessage>(
        "u" + std::to_string(i), AgentMessageRole::user, "A question that takes room " + std::to_string(i)));
  agent->publish();
  settle();
  const base::Json hidden = reported("chat.clarify.0.option.1");
  ASSERT_TRUE(hidden.is_object());
  EXPECT_EQ(hidden["w"], 0.0);
  EXPECT_EQ(hidden["h"], 0.0);
  const base::Json composer = reported("chat.composer");
  EXPECT_GT(composer["h"].get<double>(), 0);
}

TEST_F(ChatPanelTest, APlanIsApprovedOrRefinedOnlyWithAText) {
  auto agent = backend("claude");
  show(agent, "ru");
  AgentChatMessage::Options plan;
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- bigger title", false, std::nullopt});
  post(*agent, "p1", plan);
  EXPECT_TRUE(shows("☰ План на согласование"));
  tap("chat.plan.refine");
  EXPECT_TRUE(shows("Опишите, что изменить — иначе агент не сможет доработать план"));
  EXPECT_TRUE(calls.empty());
  type("chat.plan.text", "also a subtitle");
  tap("chat.plan.refine");
  EXPECT_EQ(calls, std::vector<std::string>{"refine also a subtitle"});
  EXPECT_TRUE(shows("План дорабатывается"));

  EXPECT_EQ(localizedPlan("## Tasks\n### tasks  \n## Tasks to do", true),
            "## Задачи\n### Задачи\n## Tasks to do");
  EXPECT_EQ(localizedPlan("## Tasks", false), "## Tasks");
}

// A new message moves the tiles above it up by one; the plan card keeps the text typed into it.
TEST_F(ChatPanelTest, TextTypedIntoAPlanCardSurvivesANewMessage) {
  auto agent = backend("claude");
  show(agent);
  AgentChatMessage::Options plan;
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- bigger title", false, std::nullopt});
  post(*agent, "p1", plan);
  tap("chat.plan.text");
  host.typeText("also a subtitle");
  settle();
  EXPECT_FALSE(shows("You"));
  agent->conversation.push_back(
      std::make_shared<AgentChatMessage>("u2", AgentMessageRole::user, "And a footer, please"));
  agent->publish();
  settle();
  EXPECT_TRUE(shows("You")) << "the new message shows at the foot";
  tap("chat.plan.refine");
  EXPECT_EQ(calls, std::vector<std::string>{"refine also a subtitle"});
}

// In a narrow pane full of messages, the newest answer of a running turn starts empty and then
// shows its plan: the list stays at its foot, so the card's buttons show whole and take a tap.
TEST_F(ChatPanelTest, TheNewestCardStaysWholeAtTheFootWhileTheTurnRuns) {
  host.resize({195, 600}, 1.0);
  auto agent = backend("claude");
  show(agent);
  for (int i = 0; i < 6; ++i)
    agent->conversation.push_back(std::make_shared<AgentChatMessage>(
        "u" + std::to_string(i), AgentMessageRole::user, "A question that takes room " + std::to_string(i)));
  agent->setPhase("Thinking…");
  agent->conversation.push_back(std::make_shared<AgentChatMessage>("a1", AgentMessageRole::agent, ""));
  agent->publish();
  settle();
  AgentChatMessage::Options plan;
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- Make the title bigger", false, std::nullopt});
  agent->conversation.push_back(std::make_shared<AgentChatMessage>("a2", AgentMessageRole::agent, "", plan));
  agent->publish();
  settle();
  const base::Json rows = base::parseJson(editor::keyedViewsOf(*host.binding().rootElement(host.viewId())));
  // The button's whole height, which its label may wrap to in the narrow pane.
  double whole = 0;
  std::function<void(quillon::Element&)> find = [&](quillon::Element& element) {
    const auto* named =
        element.viewRef()
            ? dynamic_cast<const quillon::ValueKey<std::string>*>(element.viewRef()->key().get())
            : nullptr;
    if (named && named->value() == "chat.plan.approve")
      if (auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject()))
        whole = box->size().height;
    element.visitChildren(find);
  };
  find(*host.binding().rootElement(host.viewId()));
  EXPECT_GE(whole, 32.0);
  for (const base::Json& row : rows)
    if (row["key"] == "chat.plan.approve") {
      EXPECT_EQ(row["h"], whole) << "the button is cut";
    }
  tap("chat.plan.approve");
  EXPECT_EQ(calls, std::vector<std::string>{"approve plan"});
}

TEST_F(ChatPanelTest, TheSessionBarStartsANewChatAndTheListSwitches) {
  auto agent = backend("claude");
  const auto now = std::chrono::system_clock::now();
  agent->sessionList = {{"s1", "Blue title", now - std::chrono::minutes(5), false, "Make it blue", true},
                        {"s2", "", now - std::chrono::hours(30), false, std::nullopt, true},
                        {"s3", "Old", now - std::chrono::hours(3), true, std::nullopt, false}};
  agent->activeSession = "s1";
  show(agent);
  EXPECT_TRUE(shows("Blue title"));
  tap("chat.session.new");
  EXPECT_EQ(calls, (std::vector<std::string>{"abandon consent", "new session"}));
  calls.clear();
  tap("chat.sessions.toggle");
  EXPECT_TRUE(runtime->historyOpen());
  EXPECT_TRUE(shows("New Chat"));
  EXPECT_TRUE(shows("5m"));
  EXPECT_TRUE(shows("1d"));
  EXPECT_TRUE(shows("▸ Archive (1)"));
  tap("chat.sessions.archive");
  EXPECT_TRUE(shows("expired"));
  tap("chat.session.s3");
  EXPECT_TRUE(calls.empty()) << "an expired session has nothing to open";
  tap("chat.session.s2");
  EXPECT_EQ(calls, std::vector<std::string>{"switch s2"});
  EXPECT_FALSE(runtime->historyOpen());

  const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  const auto ru = editor_ui::lookupEditorLocalizationsByName("ru");
  EXPECT_EQ(en->chatSessionAge(std::chrono::seconds(90)), "just now");
  EXPECT_EQ(en->chatSessionAge(std::chrono::minutes(59)), "59m");
  EXPECT_EQ(en->chatSessionAge(std::chrono::minutes(23 * 60 + 59)), "23h");
  EXPECT_EQ(ru->chatSessionAge(std::chrono::hours(49)), "2 дн");
  EXPECT_EQ(ru->chatSessionAge(-std::chrono::minutes(5)), "только что");
}

TEST_F(ChatPanelTest, TheSessionListSpeaksRussian) {
  auto agent = backend("claude");
  const auto now = std::chrono::system_clock::now();
  agent->sessionList = {{"s2", "", now - std::chrono::hours(30), false, std::nullopt, true},
                        {"s3", "Old", now - std::chrono::hours(3), true, std::nullopt, false}};
  show(agent, "ru");
  tap("chat.sessions.toggle");
  EXPECT_TRUE(shows("Новый чат"));
  EXPECT_TRUE(shows("1 дн"));
  EXPECT_TRUE(shows("▸ Архив (1)"));
  tap("chat.sessions.archive");
  EXPECT_TRUE(shows("истёк"));
  EXPECT_FALSE(shows("New Chat"));
  EXPECT_FALSE(shows("expired"));
}

// The HTTP agent titles a session with its first prompt as sent, the model's editor context
// included: the person sees only what they wrote.
TEST_F(ChatPanelTest, ASessionTitledByItsPromptShowsNoEditorContext) {
  auto agent = backend("deepseek");
  const std::string sent = "Make it blue\n\n⟦editor-context⟧\nThe user attached their curre…";
  agent->sessionList = {{"s1", sent, std::nullopt, false, sent, true}};
  agent->activeSession = "s1";
  show(agent, "ru");
  tap("chat.sessions.toggle");
  EXPECT_TRUE(shows("Make it blue"));
  EXPECT_FALSE(shows(sent));
}

TEST_F(ChatPanelTest, ASessionIsRenamedAndDeletedThroughItsMenu) {
  auto agent = backend("claude");
  agent->sessionList = {{"s1", "Blue title", std::nullopt, false, std::nullopt, true}};
  show(agent, "ru");
  tap("chat.sessions.toggle");
  tap("chat.session.menu.s1");
  tapText("Переименовать");
  EXPECT_TRUE(shows("Переименовать чат"));
  host.typeText("  Red");
  tap("chat.rename.ok");
  EXPECT_EQ(calls, std::vector<std::string>{"rename s1 Blue title  Red"});

  calls.clear();
  tap("chat.session.menu.s1");
  tapText("Удалить");
  EXPECT_TRUE(shows("Удалить чат?"));
  tap("chat.delete.cancel");
  EXPECT_TRUE(calls.empty());
  tap("chat.session.menu.s1");
  tapText("Удалить");
  tap("chat.delete.ok");
  EXPECT_EQ(calls, std::vector<std::string>{"delete s1"});
}

TEST_F(ChatPanelTest, TheBackEndPickerSwitchesThroughItsMenu) {
  auto agent = backend("claude");
  show(agent);
  EXPECT_TRUE(shows("Claude Code"));
  tap("chat.backend");
  tap("chat.backend.option.deepseek");
  EXPECT_EQ(switched, std::vector<std::string>{"deepseek"});
  EXPECT_EQ(agentModelLabel("deepseek-v4-flash"), "Flash");
  EXPECT_EQ(agentModelLabel("gpt"), "Gpt");
  EXPECT_EQ(agentModelLabel(""), "");
  ids = {"claude"};
  runtime->toggleHistory();
  settle();
  EXPECT_FALSE(present("chat.backend")) << "one back end leaves nothing to pick";
}

TEST(LocalSlashCommands, EachIsDescribedInBothLanguages) {
  const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  const auto ru = editor_ui::lookupEditorLocalizationsByName("ru");
  std::vector<std::string> described;
  for (const LocalSlashCommand& command : localSlashCommands())
    described.push_back(std::string(command.name) + ": " + ((*en).*command.description)() + " / " +
                        ((*ru).*command.description)());
  EXPECT_EQ(described, (std::vector<std::string>{
                           "clear: Start a new chat / Начать новый чат",
                           "compact: Compact Claude context / Сжать контекст Claude",
                           "context: Show Claude context / Показать контекст Claude",
                           "cost: Show session cumulative cost / Показать накопительную стоимость сессии"}));
}

TEST_F(ChatPanelTest, SlashCommandsRunLocallyOrGoToTheAgentAndTextsQueueWhileBusy) {
  auto agent = backend("claude");
  agent->limits =
      std::make_shared<const agents::AgentLimitsSnapshot>(agents::AgentLimitsSnapshot{.turns = 7});
  show(agent);
  type("chat.composer", "/clear all of it");
  type("chat.composer", "/compact keep the plan");
  type("chat.composer", "/review now");
  type("chat.composer", "/cost");
  EXPECT_EQ(calls, (std::vector<std::string>{"new session", "slash /compact", "slash /review now"}));
  EXPECT_TRUE(shows("Session: $0.0000 across 7 turns"));

  agent->setPhase("Working…");
  settle();
  type("chat.composer", "first");
  type("chat.composer", "second");
  EXPECT_EQ(runtime->stateReport()["queued"], base::parseJson(R"(["first","second"])"));
  EXPECT_TRUE(journal.empty());
  agent->setPhase(std::nullopt);
  settle();
  EXPECT_EQ(journal, std::vector<std::string>{"claude: send first"});
  agent->setPhase("Working…");
  settle();
  agent->setPhase(std::nullopt);
  settle();
  EXPECT_EQ(journal.back(), "claude: send second");
}

TEST_F(ChatPanelTest, AQueuedTextThatFailsReturnsToTheComposer) {
  auto agent = backend<RefusingBackend>("deepseek");
  show(agent);
  type("chat.composer", "hello");
  EXPECT_TRUE(shows("The agent is not configured"));
  EXPECT_EQ(runtime->stateReport()["sendError"], "The agent is not configured");
  EXPECT_EQ(chat->draft(), "") << "a direct send leaves the composer as the user left it";

  agent->setPhase("Working…");
  settle();
  type("chat.composer", "queued one");
  chat->setDraft("draft in progress");
  agent->setPhase(std::nullopt);
  settle();
  EXPECT_EQ(chat->draft(), "draft in progress\n\nqueued one");
}

TEST_F(ChatPanelTest, TheTerminalTogglesInPlaceOfTheMessagesAtThePanesSize) {
  auto agent = backend("claude");
  std::vector<std::string> sizes;
  std::string typed;
  agent->terminal = std::make_shared<agents::ClaudeTerminalSession>(
      [&typed](const std::string& bytes) { typed += bytes; },
      [&sizes](int rows, int columns) {
        sizes.push_back(std::to_string(rows) + "x" + std::to_string(columns));
      });
  show(agent);
  EXPECT_EQ(sizes, std::vector<std::string>{"50x400"}) << "wired at start, 400 columns by 50 rows";
  agent->terminal->publish("❯ ready\r\n");
  settle();
  EXPECT_EQ(runtime->stateReport()["terminalLines"], base::parseJson(R"(["❯ ready"])"));
  EXPECT_FALSE(present("chat.terminal"));
  tap("chat.terminal.toggle");
  EXPECT_TRUE(runtime->stateReport()["terminalOpen"].get<bool>());
  ASSERT_TRUE(present("chat.terminal"));
  ASSERT_EQ(sizes.size(), 2u) << "the pane's size in cells reaches the session";
  EXPECT_NE(sizes.back(), "50x400");

  tap("chat.backend");
  tap("chat.backend.option.deepseek");
  EXPECT_FALSE(chat->terminalOpen()) << "a switch of back end closes the terminal";
}

// A HOME of its own whose coding-agent configuration trusts nothing yet.
class TrustHome {
 public:
  TrustHome() {
    const char* previous = std::getenv("HOME");
    saved_ = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::unsetenv("USERPROFILE");
    ::setenv("HOME", home_.path().c_str(), 1);
    base::writeFileAtomically(home_.file(".claude.json"), R"({"projects": {}})");
  }
  ~TrustHome() {
    if (saved_) ::setenv("HOME", saved_->c_str(), 1);
  }

 private:
  base::TempDir home_{"chat-trust-home"};
  std::optional<std::string> saved_;
};

TEST(WorkspaceTrustActionTest, TrustedNeedsNothingEmptyIsGrantedAnythingElseIsAsked) {
  TrustHome home;
  base::TempDir root("chat-trust-folders");
  const std::string empty = root.file("empty"), hidden = root.file("hidden"), trusted = root.file("trusted");
  for (const std::string& folder : {empty, hidden, trusted}) base::makeDirectories(folder);
  base::writeFileAtomically(hidden + "/.env", "KEY=1");
  ASSERT_TRUE(agents::grantWorkspaceTrust(trusted));
  using editor::WorkspaceTrustAction;
  const std::vector<std::pair<std::string, WorkspaceTrustAction>> cases{
      {trusted, WorkspaceTrustAction::nothing},
      {empty, WorkspaceTrustAction::grant},
      {hidden, WorkspaceTrustAction::ask},
      {root.file("missing"), WorkspaceTrustAction::ask}};
  for (const auto& [folder, action] : cases)
    EXPECT_EQ(editor::trustActionForOpenProject(folder), action) << folder;
}

TEST_F(ChatPanelTest, TheAgentIsAskedIntoTheFolderAndARefusalHoldsTheMessage) {
  TrustHome home;
  base::TempDir folder("chat-trust-project");
  base::writeFileAtomically(folder.file("main.tovik"), "Text \"hi\"");
  projectFolder = folder.path();
  auto agent = backend("deepseek");
  agent->logUi = true;
  show(agent);
  type("chat.composer", "Make it blue");
  EXPECT_TRUE(shows("Let the agent work in this folder?"));
  host.tap({4, 4});
  settle();
  EXPECT_TRUE(present("workspaceTrust.allow")) << "a tap outside does not answer";
  tap("workspaceTrust.notNow");
  EXPECT_TRUE(journal.empty()) << "nothing was sent";
  EXPECT_EQ(chat->draft(), "");
  EXPECT_TRUE(present("chat.trust.held"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "log ui Workspace not trusted — send held"), calls.end());
  tap("chat.composer");
  host.typeText("Wait");
  clock.advance(std::chrono::seconds(6));
  settle();
  EXPECT_FALSE(present("chat.trust.held")) << "the notice shows for 6 s";
  host.typeText("ing");
  settle();
  EXPECT_EQ(chat->draft(), "Waiting") << "the field kept the focus while the notice went";
  chat->setDraft("");
  settle();

  type("chat.composer", "Make it blue");
  tap("workspaceTrust.allow");
  EXPECT_EQ(journal, std::vector<std::string>{"deepseek: send Make it blue"});
  EXPECT_TRUE(agents::claudeTrustsWorkspace(folder.path()));
  type("chat.composer", "And the footer");
  EXPECT_FALSE(present("workspaceTrust.allow")) << "a trusted folder is not asked about again";
  EXPECT_EQ(journal.back(), "deepseek: send And the footer");
}

TEST_F(ChatPanelTest, TheTrustQuestionSpeaksRussian) {
  TrustHome home;
  base::TempDir folder("chat-trust-russian");
  base::writeFileAtomically(folder.file("main.tovik"), "Text \"hi\"");
  projectFolder = folder.path();
  show(backend("deepseek"), "ru");
  type("chat.composer", "Сделай синим");
  EXPECT_TRUE(shows("Разрешить агенту работать в этой папке?"));
  EXPECT_TRUE(
      shows("Агент сможет читать, менять и выполнять здесь файлы. Открывайте, только если знаете, откуда "
            "взялся этот проект."));
  tapText("Не сейчас");
  EXPECT_TRUE(
      shows("Агент не допущен в эту папку, поэтому сообщение не отправлено. Отправьте ещё раз, чтобы "
            "вопрос повторился."));
}

TEST_F(ChatPanelTest, ABillingIssueShowsTheCreditsNoticeAndBlocksSending) {
  auto agent = backend("deepseek");
  agent->spends = true;
  agent->billing = std::make_shared<const agents::AgentBillingSnapshot>(
      agents::AgentBillingSnapshot{0.0, agents::AgentBillingIssue::outOfCredits});
  show(agent);
  EXPECT_TRUE(present("chat.credits.notice"));
  std::string shown;
  for (const editor::ChromeSurfaceFacts* surface :
       editor::chromeSurfacesUnder(*host.binding().rootElement(host.viewId())))
    if (surface->shownDocumentPath() == "chrome/components/agent_credits_notice.tovik")
      shown = surface->shownKind();
  EXPECT_EQ(shown, "markup");
  EXPECT_FALSE(present("chat.credits.topup")) << "no billing to top up: the document got an empty action";
  EXPECT_FALSE(present("chat.credits.signin")) << "sign-in is offered only when signed out";
  EXPECT_EQ(runtime->stateReport()["billingIssue"], "outOfCredits");
  EXPECT_EQ(runtime->stateReport()["sendState"], "blocked");
  type("chat.composer", "Make it blue");
  EXPECT_TRUE(journal.empty()) << "a blocked send keeps its text";
  EXPECT_EQ(chat->draft(), "Make it blue");
  std::vector<std::string> opened;
  EXPECT_TRUE(handleCreditsNoticeAction("chat:credits:topup", nullptr, nullptr))
      << "taken without a callback";
  EXPECT_TRUE(handleCreditsNoticeAction("chat:auth:signin", nullptr, [&] { opened.push_back("sign in"); }));
  EXPECT_FALSE(handleCreditsNoticeAction("chat:send", nullptr, nullptr));
  EXPECT_EQ(opened, std::vector<std::string>{"sign in"});
}

TEST_F(ChatPanelTest, SignedOutTheNoticesButtonStartsTheSignIn) {
  auto agent = backend("deepseek");
  agent->spends = true;
  int signIns = 0;
  signIn = [&signIns] { ++signIns; };
  signedIn = false;
  show(agent);
  EXPECT_EQ(runtime->stateReport()["billingIssue"], "signedOut");
  tap("chat.credits.signin");
  EXPECT_EQ(signIns, 1);
}

TEST_F(ChatPanelTest, AnAgentThatCannotRunShowsTheSetUpBannerWhoseLinkOpensTheSetUp) {
  auto agent = backend("deepseek");
  show(agent);
  EXPECT_FALSE(shows("AI agent unavailable"));
  agent->setStatus(agents::AgentModelStatus::error);
  settle();
  EXPECT_TRUE(shows("AI agent unavailable"));
  tapText("How to set up →");
  EXPECT_TRUE(present("agentSetup.useHttp"));
  host.pressKey(quillon::keys::escape);
  settle();
  EXPECT_FALSE(present("agentSetup.useHttp")) << "Escape closes the set-up as it closes the other dialogs";
  tapText("How to set up →");
  EXPECT_TRUE(present("agentSetup.useHttp")) << "and it opens again";
  EXPECT_EQ(agentSetupAddress("local", "https://example.org"), std::nullopt);
  EXPECT_EQ(agentSetupAddress("other", "https://example.org"), "https://example.org");
}

TEST_F(ChatPanelTest, AMessageToAnAgentThatIsNotSetUpStaysInTheComposerAndAsksNothing) {
  TrustHome home;
  base::TempDir folder("chat-setup-project");
  base::writeFileAtomically(folder.file("main.tovik"), "Text \"hi\"");
  projectFolder = folder.path();
  auto agent = backend("claude");
  show(agent);
  agent->setStatus(agents::AgentModelStatus::error);
  settle();
  type("chat.composer", "Make it blue");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(chat->draft(), "Make it blue");
  EXPECT_FALSE(present("workspaceTrust.allow")) << "no agent can work in the folder yet";
  EXPECT_TRUE(runtime->stateReport()["heldForSetup"].get<bool>());
  EXPECT_TRUE(shows("Set up an agent"));
  EXPECT_TRUE(present("chat.setup.held"));
  agent->setStatus(agents::AgentModelStatus::ready);
  settle();
  EXPECT_FALSE(shows("Set up an agent")) << "a ready agent takes the notice away";
}

TEST_F(ChatPanelTest, TheHeldNoticeGoesWithTheDraftItSaysIsKept) {
  TrustHome home;
  base::TempDir folder("chat-held-project");
  base::writeFileAtomically(folder.file("main.tovik"), "Text \"hi\"");
  projectFolder = folder.path();
  auto agent = backend("claude");
  show(agent);
  agent->setStatus(agents::AgentModelStatus::error);
  settle();
  type("chat.composer", "Make it blue");
  ASSERT_TRUE(present("chat.setup.held"));
  chat->setDraft("");
  settle();
  EXPECT_FALSE(present("chat.setup.held")) << "an empty box keeps no message";
  EXPECT_FALSE(runtime->stateReport()["heldForSetup"].get<bool>());
  agent->setStatus(agents::AgentModelStatus::ready);
  settle();
  EXPECT_TRUE(journal.empty()) << "nothing held is sent once the agent is set up";
}

TEST_F(ChatPanelTest, TheComposerDocumentCarriesTheDraftBothWays) {
  auto agent = backend("deepseek");
  show(agent);
  std::string shown;
  for (const editor::ChromeSurfaceFacts* surface :
       editor::chromeSurfacesUnder(*host.binding().rootElement(host.viewId())))
    if (surface->shownDocumentPath() == "chrome/components/chat/composer.tovik") shown = surface->shownKind();
  ASSERT_EQ(shown, "markup") << "the composer is the interface document, not its fallback";
  tap("chat.composer");
  host.typeText("Half a thought");
  settle();
  EXPECT_EQ(chat->draft(), "Half a thought") << "typing reaches the draft";
  chat->setDraft("Given back");
  settle();
  host.pressKey(quillon::keys::enter);
  settle();
  EXPECT_EQ(journal, std::vector<std::string>{"deepseek: send Given back"})
      << "the field showed the given draft";
  EXPECT_EQ(chat->draft(), "");
}

TEST(AgentStatusLineTest, ThePhaseIsReadIntoWordsAndFigures) {
  struct Case {
    std::string phase;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases{
      {"tool: Read", {"Using Read"}},
      {"Thinking", {"Thinking"}},
      {"thinking…", {"Thinking"}},
      {"Writing the screen…", {"Writing the screen"}},
      {"✻ Thinking… (12s · ↑ 1.2k · ↓ 340 tokens)", {"Thinking", "12s", "↓ 340", "↑ 1.2k"}},
      {"Working 3s ↓ 2k 45.5 tok/s", {"Thinking", "3s", "↓ 2k", "45.5 tok/s"}},
      {"✻ Retrying in 8s · attempt 2/10 ↑ 1.2k ↓ 300", {"Retrying", "8s", "attempt 2/10"}},
  };
  for (const Case& c : cases) EXPECT_EQ(agentStatusParts(readAgentPhase(c.phase)), c.parts) << c.phase;
  EXPECT_EQ(agentStatusBrand("claude"), "Claude");
  EXPECT_EQ(agentStatusBrand("local"), "Local LLM");
  EXPECT_EQ(agentStatusBrand("x"), "x");
  agents::AgentSubagentStatus subagent;
  subagent.agentType = "explorer";
  subagent.lastTool = "Read";
  const auto now = std::chrono::system_clock::now();
  subagent.startedAt = now - std::chrono::seconds(45);
  EXPECT_EQ(subagentLineText(subagent, now), "explorer · " + toolWordOf("Read") + " · 45s");
  subagent.outputTokens = 1250;
  EXPECT_EQ(subagentLineText(subagent, now), "explorer · " + toolWordOf("Read") + " · 45s")
      << "the tokens stand after their own glyph";
}

// The composer offers the agent's commands after "/" and the project's files after "@"; a tap
// puts the choice into the field.
TEST_F(ChatPanelTest, TheComposerSuggestsCommandsAndFilesToMention) {
  base::TempDir project;
  base::makeDirectories(project.path() + "/tovik");
  base::writeFileAtomically(project.path() + "/tovik/main.tovik", "Text \"Hi\"\n");
  base::writeFileAtomically(project.path() + "/tovik/cart.tovik", "Text \"Cart\"\n");
  auto agent = backend("claude");
  show(agent);
  agent->offerCommands({"review", "compact", "release-notes"});
  runtime->setProjectRoot(project.path());
  settle();
  tap("chat.composer");
  host.typeText("/re");
  settle();
  EXPECT_TRUE(shows("/review"));
  EXPECT_TRUE(shows("/release-notes"));
  EXPECT_FALSE(shows("/compact"));
  tap("chat.suggestion.command.1");
  EXPECT_EQ(chat->draft(), "/release-notes ");
  EXPECT_FALSE(present("chat.suggestion.command.0")) << "the list closes once a space follows";

  chat->setDraft("");
  settle();
  tap("chat.composer");
  host.typeText("Look at @car");
  settle();
  EXPECT_TRUE(shows("@tovik/cart.tovik"));
  EXPECT_FALSE(shows("@tovik/main.tovik"));
  tap("chat.suggestion.file.0");
  EXPECT_EQ(chat->draft(), "Look at @tovik/cart.tovik ");
  EXPECT_FALSE(present("chat.suggestion.file.0"));
}

// The home screen's composer: only the composer document while sending is open; signed out, the
// credits notice above it, whose sign-in button starts the sign-in; a send goes to the home chat.
TEST_F(ChatPanelTest, TheHomeIslandShowsTheNoticeWhileBlockedAndSendsThroughTheHomeChat) {
  auto agent = backend("deepseek");
  std::vector<std::string> started;
  auto home = std::make_shared<HomeChat>(
      HomeChat::Inputs{agent, [] { return std::optional<double>(); }, [this] { return signedIn; }, nullptr,
                       [&started](const std::string& prompt, std::vector<agents::AttachmentRef>) { started.push_back(prompt); },
                       nullptr});
  int signIns = 0;
  HomeIslandServices services;
  services.markup = interfaceDocument;
  services.signIn = [&signIns] { ++signIns; };
  const render::testing::ScopedBuilders builders(
      {std::make_shared<editor::ChatComposerDataBuilder>(),
       std::make_shared<editor::ChatStatusDataBuilder>()});
  host.render(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizations(quillon::Locale{"en", ""}),
          quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                            std::make_shared<HomeComposerIsland>(home, services)))));
  settle();
  EXPECT_TRUE(present("chat.composer"));
  EXPECT_FALSE(present("chat.credits.notice"));
  type("chat.composer", "A notes app");
  EXPECT_EQ(started, std::vector<std::string>{"A notes app"});

  agent->spends = true;
  signedIn = false;
  home->controller()->setDraft("x");
  settle();
  EXPECT_TRUE(present("chat.credits.notice"));
  EXPECT_TRUE(present("chat.composer"));
  tap("chat.credits.signin");
  EXPECT_EQ(signIns, 1);
}

// The home screen's panel over the home chat's controller: bound, it shows no composer of its own,
// the island's message goes through the panel to the agent (not into a home generation) and the
// panel's composer rows stand; gone, the home chat sends and publishes its own rows again.
TEST_F(ChatPanelTest, TheHomeIslandSendsThroughTheBoundPanelAndAloneThroughTheHomeChat) {
  auto agent = backend("deepseek");
  std::vector<std::string> started;
  auto home = std::make_shared<HomeChat>(HomeChat::Inputs{
      agent, [] { return std::optional<double>(); }, [] { return true; }, nullptr,
      [&started](const std::string& prompt, std::vector<agents::AttachmentRef>) { started.push_back(prompt); },
      nullptr});
  base::TempDir folder("home-panel");
  base::makeDirectories(folder.path() + "/tovik");
  base::writeFileAtomically(folder.path() + "/tovik/main.tovik", "Text \"hi\"\n");
  ChatPanelServices services;
  services.markup = interfaceDocument;
  runtime = std::make_shared<ChatPanelRuntime>(home->controller(), services);
  runtime->start(false);
  runtime->setProjectRoot(folder.path());
  auto panel = std::make_shared<ChatPanelWidget>(home->controller(), runtime);
  panel->embedded = true;
  panel->onBridge = [home](std::optional<ChatPanelBridge> bridge) { home->bindPanel(std::move(bridge)); };
  HomeIslandServices island;
  island.markup = interfaceDocument;
  const render::testing::ScopedBuilders builders(
      {std::make_shared<editor::ChatComposerDataBuilder>(),
       std::make_shared<editor::ChatStatusDataBuilder>()});
  auto screen = [&](bool withPanel) {
    quillon::ViewList column;
    if (withPanel) column.push_back(quillon::makeView<quillon::Expanded>(panel));
    column.push_back(std::make_shared<HomeComposerIsland>(home, island));
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizations(quillon::Locale{"en", ""}),
            quillon::makeView<quillon::Column>(column))));
    settle();
  };
  screen(true);
  ASSERT_TRUE(home->panelBound());
  EXPECT_FALSE(present("chat.composerArea")) << "the island is the bound panel's composer";
  type("chat.composer", "More screens");
  EXPECT_EQ(journal, std::vector<std::string>{"deepseek: send More screens"});
  EXPECT_TRUE(started.empty()) << "a bound panel's message is no home generation";
  EXPECT_EQ(home->controller()->projectFiles(), std::vector<std::string>{"tovik/main.tovik"});

  screen(false);
  EXPECT_FALSE(home->panelBound());
  EXPECT_TRUE(home->controller()->projectFiles().empty()) << "the home chat's own rows again";
  type("chat.composer", "A shop");
  EXPECT_EQ(started, std::vector<std::string>{"A shop"});
  EXPECT_EQ(journal.size(), 1u);
}

// The composer's model picker lists the agent's models; a choice sets the agent's model.
TEST_F(ChatPanelTest, TheComposersModelPickerSetsTheAgentsModel) {
  auto agent = backend("claude");
  agent->modelList = {"default", "sonnet", "opus"};
  show(agent);
  tap("chat.model");
  ASSERT_TRUE(shows("Opus"));
  EXPECT_TRUE(shows("Sonnet"));
  tap("chat.model.option.opus");
  EXPECT_EQ(journal.back(), "claude: model opus");
  EXPECT_FALSE(shows("Sonnet")) << "a choice closes the list";
}

TEST_F(ChatPanelTest, WithoutAnAgentThePanelSaysSo) {
  show(nullptr);
  EXPECT_TRUE(shows("ML Agent plugin not available"));
  EXPECT_EQ(runtime->stateReport()["rows"], base::Json::array());
}

}  // namespace
}  // namespace tovik::agent_chat

namespace tovik::agent_chat {
namespace {

// A clipboard that holds a file, or nothing.
class FakePasteboard : public editor::EditorPasteboard {
 public:
  std::optional<std::string> file;
  int asked = 0;
  base::Future<std::optional<std::string>> fileFromClipboard() override {
    ++asked;
    return base::makeReadyFuture(file);
  }
};

// Keeps the attachments each message reached the agent with.
class AttachmentsBackend : public ChatTestBackend {
 public:
  using ChatTestBackend::ChatTestBackend;
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<agents::AgentMessageContext>& context) override {
    std::vector<std::string> paths;
    if (context && context->attachments)
      for (const agents::AttachmentRef& ref : *context->attachments) paths.push_back(ref.path);
    sent.emplace_back(text, paths);
    return base::makeReadyFuture();
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> sent;
};

class ChatAttachmentsTest : public ChatPanelTest {
 protected:
  base::TempDir project{"chat-project"};
  base::TempDir desktop{"chat-desktop"};
  std::shared_ptr<FakePasteboard> clipboard = std::make_shared<FakePasteboard>();
  std::shared_ptr<AttachmentsBackend> agent;

  void SetUp() override {
    attachments = std::make_shared<AttachmentController>([this] { return project.path(); });
    pasteboard = clipboard;
    agent = backend<AttachmentsBackend>("deepseek");
    show(agent);
  }
  std::string file(const std::string& name) {
    const std::string path = desktop.file(name);
    std::FILE* out = std::fopen(path.c_str(), "w");
    std::fputs(name.c_str(), out);
    std::fclose(out);
    return path;
  }
  std::string composerText() { return chat->draft(); }
};

TEST_F(ChatAttachmentsTest, ControlVAttachesAClipboardFileElsePastesItsText) {
  quillon::Clipboard::setData("from the clipboard");
  clipboard->file = file("shot.png");
  tap("chat.composer");
  pressWithControl(quillon::keys::letter('v'));
  ASSERT_EQ(attachments->attachments().size(), 1u);
  EXPECT_EQ(attachments->attachments()[0].path, desktop.file("shot.png"));
  EXPECT_TRUE(shows("shot.png")) << "the composer shows the file as a chip";
  EXPECT_EQ(composerText(), "") << "a pasted file types no text";
  EXPECT_EQ(runtime->stateReport()["attachments"][0]["removeAction"], "chat:attach:remove:0");

  clipboard->file.reset();
  host.typeText("Look at ");
  pressWithControl(quillon::keys::letter('v'));
  EXPECT_EQ(composerText(), "Look at from the clipboard");
  EXPECT_EQ(attachments->attachments().size(), 1u);
  EXPECT_EQ(clipboard->asked, 2);

  tap("chat.attachment.0.remove");
  EXPECT_TRUE(attachments->attachments().empty());
  EXPECT_FALSE(shows("shot.png"));
}

TEST_F(ChatAttachmentsTest, FilesDroppedOnThePanelAreAttachedAndFoldersAreNot) {
  const std::string shot = file("shot.png");
  quillon::FileDrop::dispatch({240, 300}, {desktop.path()});
  quillon::FileDrop::dispatch({900, 300}, {shot});
  settle();
  EXPECT_TRUE(attachments->attachments().empty()) << "a folder, and a drop beside the panel";
  quillon::FileDrop::dispatch({240, 300}, {desktop.path(), shot, desktop.file("gone.png")});
  settle();
  ASSERT_EQ(attachments->attachments().size(), 1u);
  EXPECT_EQ(attachments->attachments()[0].path, shot);
}

TEST_F(ChatAttachmentsTest, ASendStagesTheFilesAndANewChatPurgesAllButTheQueued) {
  (void)attachments->addPaths({file("brief.txt")});
  settle();
  type("chat.composer", "Use the brief");
  ASSERT_EQ(agent->sent.size(), 1u);
  EXPECT_EQ(agent->sent[0].first, "Use the brief");
  ASSERT_EQ(agent->sent[0].second.size(), 1u);
  const std::string staged = agent->sent[0].second[0];
  EXPECT_EQ(staged.rfind(project.file(".tovik/attachments/"), 0), 0u) << staged;
  EXPECT_TRUE(std::filesystem::exists(staged));
  EXPECT_TRUE(attachments->attachments().empty());

  // A file alone is a message; one sent during a turn waits with its staged copy.
  agent->setPhase("Thinking");
  settle();
  (void)attachments->addPaths({file("later.png")});
  settle();
  tap("chat.composer");
  host.pressKey(quillon::keys::enter);
  settle();
  ASSERT_EQ(agent->sent.size(), 1u);
  ASSERT_EQ(runtime->queue(), std::vector<std::string>{""});

  tap("chat.session.new");
  EXPECT_FALSE(std::filesystem::exists(staged)) << "the sent message's copy is purged";
  agent->setPhase(std::nullopt);
  settle();
  ASSERT_EQ(agent->sent.size(), 2u);
  ASSERT_EQ(agent->sent[1].second.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(agent->sent[1].second[0])) << "the queued message's copy stays";
}

}  // namespace
}  // namespace tovik::agent_chat

namespace tovik::agent_chat {
namespace {

// The studio's chat pane starts 195 px wide: the composer's tools wrap before Send or Stop is cut.
TEST_F(ChatPanelTest, AtTheDefaultPaneWidthSendAndStopStayWhole) {
  base::TempDir project("chat-narrow");
  attachments = std::make_shared<AttachmentController>([&project] { return project.path(); });
  auto agent = backend("claude");
  agent->terminal =
      std::make_shared<agents::ClaudeTerminalSession>([](const std::string&) {}, [](int, int) {});
  host.resize({195, 800}, 1.0);
  show(agent);
  auto rectOf = [this](const std::string& key) {
    return base::parseJson(
        editor::debugFindView(*host.binding().rootElement(host.viewId()), key, std::nullopt));
  };
  for (const char* phase : {"", "Working…"}) {
    if (*phase) agent->setPhase(phase);
    settle();
    for (const char* key : {"chat.send", "chat.terminal.toggle", "chat.attach", "chat.backend"}) {
      const base::Json found = rectOf(key);
      ASSERT_TRUE(found["found"].get<bool>()) << key;
      EXPECT_GT(found["w"].get<double>(), 20) << key;
      EXPECT_LE(found["x"].get<double>() + found["w"].get<double>(), 195 - 12 + 0.5) << key << " " << phase;
    }
  }
  EXPECT_TRUE(shows("Stop"));
}

// A card's buttons stay side by side while their labels fit, and stand one under the other with
// wrapping labels in the narrow default pane, so that every label shows whole.
TEST_F(ChatPanelTest, TheCardsButtonsStackWhenTheirLabelsCannotFitSideBySide) {
  auto agent = backend("claude");
  AgentChatMessage::Options plan, consent;
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- Make the title bigger", false, std::nullopt});
  consent.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "create", "/p/new", "Shop", "blank", std::nullopt});
  agent->conversation = {std::make_shared<AgentChatMessage>("c1", AgentMessageRole::agent, "", consent),
                         std::make_shared<AgentChatMessage>("p1", AgentMessageRole::agent, "", plan)};
  auto rectOf = [this](std::optional<std::string> key, std::optional<std::string> text) {
    return base::parseJson(editor::debugFindView(*host.binding().rootElement(host.viewId()), key, text));
  };
  // One line of the label at its natural width, in the buttons' text style.
  auto natural = [](const std::string& label) {
    quillon::ParagraphStyle style;
    style.softWrap = false;
    style.maxLines = 1;
    style.textDirection = quillon::TextDirection::ltr;
    quillon::TextStyle text;
    text.fontSize = 12;
    text.fontWeight = quillon::FontWeight{500};
    auto paragraph = quillon::unwrappedParagraph(quillon::TextSpan{label, text, {}}, style);
    return std::make_pair(paragraph->maxIntrinsicWidth(), paragraph->height());
  };
  const struct {
    double width;
    bool stacked;
    const char* first;
    const char* second;
  } cases[] = {
      {195, true, "chat.plan.approve", "chat.plan.refine"},
      {195, true, "chat.consent.allow", "chat.consent.decline"},
      {900, false, "chat.plan.approve", "chat.plan.refine"},
      {900, false, "chat.consent.allow", "chat.consent.decline"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::to_string(int(each.width)) + " " + each.first);
    host.resize({each.width, 1200}, 1.0);
    show(agent, "ru");
    agent->setPhase("Waiting…");
    agent->publish();
    settle();
    const base::Json first = rectOf(each.first, std::nullopt), second = rectOf(each.second, std::nullopt);
    ASSERT_TRUE(first["found"].get<bool>() && second["found"].get<bool>());
    EXPECT_EQ(second["y"].get<double>() > first["y"].get<double>(), each.stacked);
  }
  host.resize({195, 1200}, 1.0);
  show(agent, "ru");
  agent->setPhase("Waiting…");
  agent->publish();
  settle();
  for (const char* label :
       {"Создать и открыть", "Отмена", "Приступить к выполнению", "Продолжить доработку"}) {
    const base::Json shown = rectOf(std::nullopt, std::string(label));
    ASSERT_TRUE(shown["found"].get<bool>()) << label;
    const auto [width, line] = natural(label);
    EXPECT_TRUE(shown["w"].get<double>() >= width - 0.5 || shown["h"].get<double>() > 1.5 * line)
        << label << " is cut: " << shown.dump();
  }
}

}  // namespace
}  // namespace tovik::agent_chat
