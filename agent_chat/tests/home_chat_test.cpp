#include "agent_chat/controllers/home_chat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agent_chat/tests/chat_test_backend.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_chat {
namespace {

using testing::ChatTestBackend;

// Staged files the test sets; a pick is noted.
class StagedFiles : public HomeAttachments {
 public:
  std::vector<std::string> staged;
  std::vector<std::string> noted;
  std::vector<std::string> paths() const override { return staged; }
  void pick() override { noted.push_back("pick"); }
  void remove(std::size_t index) override {
    noted.push_back("remove " + std::to_string(index));
    staged.erase(staged.begin() + static_cast<std::ptrdiff_t>(index));
    notifyListeners();
  }
};

class HomeChatTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::vector<std::string> journal;
  std::vector<std::string> calls;
  std::shared_ptr<ChatTestBackend> agent = [this] {
    auto backend = std::make_shared<ChatTestBackend>("deepseek", journal);
    backend->calls = &calls;
    return backend;
  }();
  std::shared_ptr<StagedFiles> files = std::make_shared<StagedFiles>();
  std::vector<std::string> started;
  std::vector<std::string> selected;
  HomeChat chat{{agent, [] { return std::optional<double>(); }, [] { return true; }, files,
                 [this](const std::string& prompt) { started.push_back(prompt); },
                 [this](const std::string& id) { selected.push_back(id); }}};

  void send(const std::string& text) {
    chat.controller()->setDraft(text);
    EXPECT_TRUE(chat.handleAction("chat:send"));
    loop.runUntilIdle();
  }
};

TEST_F(HomeChatTest, APromptStartsAGenerationASlashCommandGoesToTheAgentAndABoundPanelTakesBoth) {
  send("  A notes app ");
  EXPECT_EQ(started, std::vector<std::string>{"A notes app"});
  send("/compact");
  EXPECT_EQ(calls, std::vector<std::string>{"slash /compact"});
  EXPECT_EQ(started.size(), 1u);

  std::vector<std::string> panel;
  chat.bindPanel(ChatPanelBridge{[&](const std::string& text) {
                                   panel.push_back("send " + text);
                                   return base::makeReadyFuture();
                                 },
                                 [&](const std::string& action) {
                                   panel.push_back("action " + action);
                                   return false;
                                 }});
  EXPECT_TRUE(chat.controller()->showsConversation());
  EXPECT_FALSE(chat.handleAction("chat:attach")) << "the panel's answer is the answer";
  chat.controller()->setDraft("More screens");
  (void)chat.controller()->send();
  loop.runUntilIdle();
  EXPECT_EQ(panel, (std::vector<std::string>{"action chat:attach", "send More screens"}));
  EXPECT_EQ(started.size(), 1u);
  chat.bindPanel(std::nullopt);
  EXPECT_FALSE(chat.controller()->showsConversation());
  send("Another app");
  EXPECT_EQ(started.back(), "Another app");
}

TEST_F(HomeChatTest, StagedFilesShowAsRowsAndOnlyANumberRemovesOne) {
  files->staged = {"/home/u/.tovik/home/_draft/brief.pdf", "/tmp/logo.png"};
  const base::Json& rows = chat.controller()->attachments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["name"], "brief.pdf");
  EXPECT_EQ(rows[1]["removeAction"], "chat:attach:remove:1");
  EXPECT_TRUE(chat.controller()->canAttach());

  for (const char* action : {"chat:attach:remove:x", "chat:attach:remove:", "chat:attach:remove:-1"})
    EXPECT_TRUE(chat.handleAction(action)) << action;
  EXPECT_TRUE(files->noted.empty()) << "nothing but a number removes";
  EXPECT_TRUE(chat.handleAction("chat:attach:remove:0"));
  EXPECT_TRUE(chat.handleAction("chat:attach"));
  EXPECT_EQ(files->noted, (std::vector<std::string>{"remove 0", "pick"}));
  ASSERT_EQ(chat.controller()->attachments().size(), 1u) << "a change of the staged files publishes";
  EXPECT_EQ(chat.controller()->attachments()[0]["name"], "logo.png");
}

TEST_F(HomeChatTest, ABackEndActionSwitchesAndOtherActionsReachTheController) {
  EXPECT_TRUE(chat.handleAction("agent-backend:claude"));
  EXPECT_EQ(selected, std::vector<std::string>{"claude"});
  EXPECT_TRUE(chat.handleAction("chat:session:new"));
  EXPECT_EQ(calls, std::vector<std::string>{"new session"});
  EXPECT_FALSE(chat.handleAction("open-settings"));
}

}  // namespace
}  // namespace tovik::agent_chat
