#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/tests/chat_test_backend.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chat/chat_composer_data_builder.h"
#include "editor/core/chat/chat_status_data_builder.h"

namespace tovik::agent_chat {
namespace {

using language::TovikValue;
using testing::ChatTestBackend;

// The composer's and the status line's outputs by name.
class ChatDataElementsTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::vector<std::string> journal;
  std::shared_ptr<ChatTestBackend> agent = std::make_shared<ChatTestBackend>("deepseek", journal);
  std::optional<double> balance;
  bool signedIn = true;
  std::shared_ptr<ChatPanelController> chat = std::make_shared<ChatPanelController>(
      agent, [this] { return balance; }, [this] { return signedIn; });

  TovikValue composer(const std::string& name, const ChatPanelController* from, bool russian = false) {
    const std::vector<TovikValue> values = editor::chatComposerValues(from, russian);
    for (std::size_t i = 0; i < std::size(editor::ChatComposerDataBuilder::kOutputs); ++i)
      if (editor::ChatComposerDataBuilder::kOutputs[i] == name) return values.at(i);
    ADD_FAILURE() << name;
    return {};
  }
  TovikValue composer(const std::string& name) { return composer(name, chat.get()); }
  TovikValue status(const std::string& name, const ChatPanelController* from) {
    const std::vector<TovikValue> values = editor::chatStatusValues(from);
    for (std::size_t i = 0; i < std::size(editor::ChatStatusDataBuilder::kOutputs); ++i)
      if (editor::ChatStatusDataBuilder::kOutputs[i] == name) return values.at(i);
    ADD_FAILURE() << name;
    return {};
  }
  static TovikValue field(const TovikValue& record, const std::string& key) {
    return record.asMap()->get(key);
  }
  static std::vector<std::string> texts(const TovikValue& list) {
    std::vector<std::string> out;
    for (const TovikValue& item : list.asList()->items) out.push_back(item.asText());
    return out;
  }
};

TEST_F(ChatDataElementsTest, WithoutAPanelEveryOutputIsItsEmptyValue) {
  EXPECT_EQ(composer("draft", nullptr), TovikValue(""));
  EXPECT_EQ(composer("queuedCount", nullptr), TovikValue(std::int64_t{0}));
  EXPECT_TRUE(composer("queued", nullptr).asList()->items.empty());
  EXPECT_EQ(composer("sendState", nullptr), TovikValue("send"));
  EXPECT_EQ(composer("blockedReason", nullptr), TovikValue(""));
  EXPECT_EQ(field(composer("modelPicker", nullptr), "visible"), TovikValue(false));
  EXPECT_TRUE(field(composer("permissionPicker", nullptr), "options").asList()->items.empty());
  EXPECT_EQ(field(composer("terminal", nullptr), "available"), TovikValue(false));
  EXPECT_EQ(field(composer("terminal", nullptr), "action"), TovikValue("chat:terminal:toggle"));
  EXPECT_EQ(composer("canAttach", nullptr), TovikValue(false));
  EXPECT_EQ(status("phase", nullptr), TovikValue(""));
  EXPECT_EQ(status("busy", nullptr), TovikValue(false));
  EXPECT_EQ(status("modelStatus", nullptr), TovikValue("notLoaded"));
  EXPECT_EQ(field(status("limits", nullptr), "state"), TovikValue("none"));
}

TEST_F(ChatDataElementsTest, TheComposerPublishesTheQueueMentionsCommandsAndRows) {
  agent->setPhase("Thinking");
  loop.runUntilIdle();
  for (const char* text : {"one", "two", "three"}) {
    chat->setDraft(text);
    (void)chat->send();
  }
  loop.runUntilIdle();
  chat->setDraft("typing");
  chat->setProjectFiles({"tovik/main.tovik"});
  chat->setContextChips({{"activeTab", "main.tovik", "chat:context:dismiss:activeTab"}});
  chat->setAttachments({{"red.png", "chat:attach:remove:0"}});
  EXPECT_EQ(composer("draft"), TovikValue("typing"));
  EXPECT_EQ(composer("queuedCount"), TovikValue(std::int64_t{3}));
  std::vector<std::string> removals;
  const TovikValue queued = composer("queued");
  for (const TovikValue& row : queued.asList()->items)
    removals.push_back(field(row, "text").asText() + " " + field(row, "removeAction").asText());
  EXPECT_EQ(removals, (std::vector<std::string>{"one chat:queued:remove:0", "two chat:queued:remove:1",
                                                "three chat:queued:remove:2"}));
  EXPECT_EQ(composer("sendState"), TovikValue("cancel"));
  EXPECT_EQ(texts(composer("files")), std::vector<std::string>{"@tovik/main.tovik"});
  EXPECT_EQ(field(composer("contextChips").asList()->items.at(0), "dismissAction"),
            TovikValue("chat:context:dismiss:activeTab"));
  EXPECT_EQ(field(composer("attachments").asList()->items.at(0), "name"), TovikValue("red.png"));
  EXPECT_NE(composer("queued").asList(), composer("queued").asList()) << "rows are built anew each time";
}

TEST_F(ChatDataElementsTest, ThePickersShowOnlyWithAChoice) {
  agent->modelList = {"deepseek-v4-flash"};
  agent->model = "deepseek-v4-flash";
  TovikValue models = composer("modelPicker");
  EXPECT_EQ(field(models, "visible"), TovikValue(false));
  ASSERT_EQ(field(models, "options").asList()->items.size(), 1u);
  const TovikValue flash = field(models, "options").asList()->items[0];
  EXPECT_EQ(field(flash, "label"), TovikValue("Flash"));
  EXPECT_EQ(field(flash, "sublabel"), TovikValue("Quick answer"));
  EXPECT_EQ(field(flash, "current"), TovikValue(true));
  EXPECT_EQ(field(flash, "action"), TovikValue("chat:model:deepseek-v4-flash"));
  EXPECT_TRUE(field(composer("permissionPicker"), "options").asList()->items.empty());

  agent->modelList = {"default", "sonnet", "deepseek-v4-pro"};
  agent->model = "sonnet";
  agent->responding = "claude-sonnet";
  agent->modeList = {"auto", "plan"};
  agent->mode = "plan";
  models = composer("modelPicker", chat.get(), true);
  EXPECT_EQ(field(models, "visible"), TovikValue(true));
  EXPECT_EQ(field(models, "activeLabel"), TovikValue("Sonnet"));
  EXPECT_EQ(field(models, "responding"), TovikValue("claude-sonnet"));
  EXPECT_EQ(field(field(models, "options").asList()->items[2], "sublabel"),
            TovikValue("Дольше, но точнее на сложных правках"));
  const TovikValue modes = composer("permissionPicker");
  EXPECT_EQ(field(modes, "visible"), TovikValue(true));
  EXPECT_EQ(field(modes, "active"), TovikValue("plan"));
  EXPECT_EQ(field(field(modes, "options").asList()->items[0], "action"), TovikValue("chat:permission:auto"));
  EXPECT_EQ(field(field(modes, "options").asList()->items[1], "current"), TovikValue(true));
}

TEST_F(ChatDataElementsTest, SendStateAndBlockedReasonFollowTheBillingCheck) {
  struct Case {
    const char* what;
    bool spends;
    bool signedIn;
    std::optional<double> balance;
    std::optional<agents::AgentBillingIssue> reported;
    const char* sendState;
    const char* reason;
  };
  using Issue = agents::AgentBillingIssue;
  const std::vector<Case> cases{
      {"no credits spent", false, false, 0.0, Issue::outOfCredits, "send", ""},
      {"signed out", true, false, 10.0, std::nullopt, "blocked", "signedOut"},
      {"a balance of 5 beats a stale report", true, true, 5.0, Issue::outOfCredits, "send", ""},
      {"balance 0", true, true, 0.0, std::nullopt, "blocked", "outOfCredits"},
      {"reported unavailable", true, true, 5.0, Issue::unavailable, "blocked", "unavailable"},
      {"no balance known", true, true, std::nullopt, std::nullopt, "send", ""},
  };
  for (const Case& c : cases) {
    agent->spends = c.spends;
    signedIn = c.signedIn;
    balance = c.balance;
    agent->billing = std::make_shared<const agents::AgentBillingSnapshot>(
        agents::AgentBillingSnapshot{std::nullopt, c.reported});
    EXPECT_EQ(composer("sendState"), TovikValue(c.sendState)) << c.what;
    EXPECT_EQ(composer("blockedReason"), TovikValue(c.reason)) << c.what;
    EXPECT_EQ(composer("spendsCredits"), TovikValue(c.spends)) << c.what;
  }
}

TEST_F(ChatDataElementsTest, TheStatusPublishesThePhaseAndTheContextUsage) {
  struct Case {
    std::optional<std::int64_t> tokens;
    std::int64_t size;
    double fraction;
    const char* state;
  };
  const std::vector<Case> cases{{16000, 20000, 0.8, "warning"},
                                {19000, 20000, 0.95, "exhausted"},
                                {10000, 20000, 0.5, "ok"},
                                {0, 20000, 0.0, "none"},
                                {500, 0, 0.0, "ok"},
                                {std::nullopt, 0, 0.0, "none"}};
  for (const Case& c : cases) {
    agents::AgentLimitsSnapshot limits;
    limits.costUsd = 1.5;
    if (c.tokens) limits.contextTokens = *c.tokens;
    limits.contextMax = c.size;
    agent->limits = c.tokens ? std::make_shared<const agents::AgentLimitsSnapshot>(limits) : nullptr;
    auto fresh = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
    const TovikValue record = status("limits", fresh.get());
    EXPECT_EQ(field(record, "state"), TovikValue(c.state)) << c.fraction;
    EXPECT_DOUBLE_EQ(field(record, "contextFraction").asDouble(), c.fraction);
    EXPECT_EQ(field(record, "costUsd"), TovikValue(0.0)) << "the money figure is not published";
  }
  agents::AgentLimitsSnapshot full;
  full.contextTokens = 19000;
  full.contextMax = 20000;
  agent->limits = std::make_shared<const agents::AgentLimitsSnapshot>(full);
  auto hidden = std::make_shared<ChatPanelController>(agent, nullptr, nullptr, [] { return false; });
  EXPECT_EQ(field(status("limits", hidden.get()), "state"), TovikValue("none"))
      << "no conversation, no figures";

  agent->setPhase("tool: Read");
  agent->setStatus(agents::AgentModelStatus::ready);
  loop.runUntilIdle();
  EXPECT_EQ(status("phase", chat.get()), TovikValue("tool: Read"));
  EXPECT_EQ(status("busy", chat.get()), TovikValue(true));
  EXPECT_EQ(status("modelStatus", chat.get()), TovikValue("ready"));
  const TovikValue permission = status("permission", chat.get());
  for (const char* key : {"id", "tool", "summary", "allowAction", "denyAction", "alwaysAction"})
    EXPECT_EQ(field(permission, key), TovikValue("")) << key;
}

}  // namespace
}  // namespace tovik::agent_chat
