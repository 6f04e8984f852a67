/*
 * Drives a chat pane inside a headless host and checks what it paints, what its controller reports
 * and what reaches the agent. The test bodies change a scripted agent directly or act through taps
 * and keys, then settle so that queued work and a fresh frame have both run before they look at
 * the screen. The fixture owns the journal in which the agent records sends, so a message that
 * went out can be told from one that was dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/interface/agent_cards.h"
#include "agents/tests/scripted_backend.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/debug/debug_view_finder.h"
#include "editor/plugin/widgets/agent_chat/chat_pane.h"
#include "editor/plugin/widgets/agent_chat/chat_pane_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace chat_pane_test {

using agents::AgentChatMessage;
using agents::AgentMessageRole;
using agents::testing::ScriptedBackend;

// A back end whose send path refuses the message.
class RefusingBackend : public ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  // The error travels in the returned future instead of being thrown from the call, so the
  // controller has to pick it up where it handles the outcome of a send.
  base::Future<void> sendMessage(const std::string&, const std::optional<agents::AgentMessageContext>&) override {
    return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("The agent is not configured")));
  }
};

class ChatPaneTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  // Members are built in this order and destroyed in reverse: the clock exists before the loop
  // that is given it, and the loop before the binding that receives its address.
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{480, 700}};
  // Shared with the agents a test creates; a send appears as one entry, such as "claude: send
  // again".
  std::vector<std::string> journal;

  // The pane and the caller share one controller, so a test can compare the controller's rows and
  // state with what is on screen. The agent may be null, which the last test relies on.
  std::shared_ptr<ChatPaneController> show(std::shared_ptr<agents::AgentInterface> agent) {
    auto chat = std::make_shared<ChatPaneController>(std::move(agent));
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizations({"en", ""}),
                                                               std::make_shared<ChatPane>(chat))));
    return chat;
  }
  // The loop runs first so that changes made by queued tasks are already in place when the frame
  // is pumped. In the other order the frame could show the state from before those tasks.
  void settle() {
    loop.runUntilIdle();
    host.pump();
  }
  // Compares whole strings, not parts of them: a text view holding "Working▍" does not count as
  // showing "Working".
  bool shows(const std::string& text) {
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    for (quillon::Element* element : quillon::testing::elementsOf<quillon::Text>(root))
      if (static_cast<const quillon::Text&>(element->view()).data == text) return true;
    return false;
  }
  // Finds the composer by its debug id and taps the middle of its box: x 20 with width 100 gives
  // 70. The assertion leaves only this helper, so after a failure here the calling test still runs
  // on.
  void tapComposer() {
    const base::Json found = base::parseJson(
        debugFindView(*host.binding().rootElement(host.viewId()), "chat.composer", std::nullopt));
    ASSERT_TRUE(found["found"].get<bool>());
    host.tap({found["x"].get<double>() + found["w"].get<double>() / 2,
              found["y"].get<double>() + found["h"].get<double>() / 2});
    settle();
  }
  void enter() {
    host.pressKey(quillon::keys::enter);
    settle();
  }
};

TEST_F(ChatPaneTest, MirrorsTheConversationWhileAReplyStreamsAndAfter) {
  auto agent = std::make_shared<ScriptedBackend>("deepseek", journal);
  agent->setStatus(agents::AgentModelStatus::ready);
  std::shared_ptr<ChatPaneController> chat = show(agent);
  settle();
  EXPECT_TRUE(shows("deepseek · ready"));
  EXPECT_TRUE(chat->rows().empty());

  agent->conversation.push_back(std::make_shared<AgentChatMessage>("u1", AgentMessageRole::user, "Make it blue"));
  agent->streamer.begin("a1");
  agent->streamer.appendText("b1", "Working");
  agent->setPhase("Thinking");
  settle();
  // The row keeps the bare text and a streaming flag; the trailing cursor mark is seen only in the
  // painted text checked below.
  EXPECT_EQ(chat->rows(), (std::vector<ChatRow>{{"u1", "user", "Make it blue", false},
                                                {"a1", "agent", "Working", true}}));
  EXPECT_TRUE(shows("Make it blue"));
  EXPECT_TRUE(shows("Working▍"));
  EXPECT_TRUE(shows("deepseek · ready · Thinking"));

  // Using block id b1 again extends the same text, so "Working" and " on it" end up as one row
  // rather than two.
  agent->streamer.appendText("b1", " on it");
  agent->streamer.end();
  agent->setPhase(std::nullopt);
  settle();
  EXPECT_TRUE(shows("Working on it"));
  const base::Json state = chat->stateReport();
  // Index 1 is the agent's reply, since the user's message was added first.
  EXPECT_EQ(state["rows"][1], base::parseJson(R"({"id":"a1","role":"agent","text":"Working on it","streaming":false})"));
  EXPECT_TRUE(state["phase"].is_null());
  EXPECT_EQ(state["backend"], "deepseek");
  EXPECT_EQ(state["sendState"], "idle");
}

TEST_F(ChatPaneTest, AConsentCardAsksOnceAndItsAnswerGoesToTheGate) {
  auto agent = std::make_shared<ScriptedBackend>("deepseek", journal);
  std::shared_ptr<ChatPaneController> chat = show(agent);
  std::vector<std::string> answers;
  // Stands in for the gate: it records each decision but changes nothing in the conversation, so
  // the card stays undecided until the agent supplies a new message.
  chat->decideConsent = [&answers](const std::string& id, bool approved) {
    answers.push_back(id + (approved ? " allowed" : " declined"));
  };
  AgentChatMessage::Options card;
  card.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "clone", "/p/copy", std::nullopt, std::nullopt, std::nullopt});
  agent->conversation.push_back(std::make_shared<AgentChatMessage>("c1", AgentMessageRole::agent, "", card));
  agent->publish();
  settle();
  EXPECT_TRUE(shows("The agent asks to clone a repository into /p/copy."));
  EXPECT_EQ(chat->stateReport()["rows"][0]["consent"],
            base::parseJson(R"({"id":"pc_1","act":"clone","path":"/p/copy","decision":null})"));
  const base::Json decline = base::parseJson(
      debugFindView(*host.binding().rootElement(host.viewId()), "chat.consent.decline", std::nullopt));
  ASSERT_TRUE(decline["found"].get<bool>());
  host.tap({decline["x"].get<double>() + decline["w"].get<double>() / 2,
            decline["y"].get<double>() + decline["h"].get<double>() / 2});
  settle();
  EXPECT_EQ(answers, (std::vector<std::string>{"pc_1 declined"}));

  // A message with the same id c1 takes the old one's place, carrying a copy of the consent marked
  // as declined. The pane learns the outcome from this message.
  agent->conversation.back() = std::make_shared<AgentChatMessage>(
      "c1", AgentMessageRole::agent, "",
      AgentChatMessage::Options{.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
                                    card.projectConsent->copyWith("declined"))});
  agent->publish();
  settle();
  EXPECT_TRUE(shows("Declined"));
  // Once the card is decided, a further answer is turned down with false and the callback is not
  // run again, so the list keeps its single entry.
  EXPECT_FALSE(chat->answerConsent("pc_1", true));
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ChatPaneTest, EnterSendsTheTrimmedTextAndBlankTextSendsNothing) {
  auto agent = std::make_shared<ScriptedBackend>("claude", journal);
  std::shared_ptr<ChatPaneController> chat = show(agent);
  settle();
  tapComposer();
  enter();
  // The first Enter met an empty field and the next meets three spaces; neither may leave an entry
  // in the journal.
  host.typeText("   ");
  enter();
  EXPECT_TRUE(journal.empty());
  host.typeText("  make the title bigger ");
  enter();
  EXPECT_EQ(journal, std::vector<std::string>{"claude: send make the title bigger"});
  EXPECT_EQ(chat->sendState(), ChatSendState::idle);
  // The field is empty again and still has the keys.
  host.typeText("again");
  // There is no second tap on the composer, so this works only if focus survived the send. Text
  // left over from the previous message would make the journal entry longer.
  enter();
  EXPECT_EQ(journal.back(), "claude: send again");
}

TEST_F(ChatPaneTest, ARefusedSendIsReportedOnScreenAndInTheState) {
  auto agent = std::make_shared<RefusingBackend>("deepseek", journal);
  std::shared_ptr<ChatPaneController> chat = show(agent);
  settle();
  tapComposer();
  host.typeText("hello");
  enter();
  EXPECT_EQ(chat->sendState(), ChatSendState::failed);
  EXPECT_TRUE(shows("The agent is not configured"));
  // The chat state is merged into an existing JSON report under its own "chat" key, and keys
  // already there, such as "mode", must survive.
  const base::Json state = base::parseJson(withChatState(R"({"mode":"dev"})", *chat));
  EXPECT_EQ(state["mode"], "dev");
  EXPECT_EQ(state["chat"]["sendState"], "failed");
  EXPECT_EQ(state["chat"]["sendError"], "The agent is not configured");
}

TEST_F(ChatPaneTest, WithoutAnAgentThePaneSaysSoAndSendsNothing) {
  std::shared_ptr<ChatPaneController> chat = show(nullptr);
  settle();
  EXPECT_TRUE(shows("No agent"));
  EXPECT_FALSE(chat->send("hello"));
  // With no agent the rows are an empty array, not null, so readers of the report can go through
  // them without a special case.
  EXPECT_EQ(chat->stateReport()["rows"], base::Json::array());
}

}  // namespace chat_pane_test
}  // namespace tovik::editor
