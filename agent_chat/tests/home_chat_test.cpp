/*
 * Drives HomeChat through its action strings and checks where each one ends up: the start
 * callback, the scripted back end, a bound panel or the staged files. The callbacks and the back
 * end only append to vectors in the fixture, so a test acts and then compares those vectors. Work
 * that may finish later needs the event loop run before the comparison, which send() does itself
 * and other steps do by hand.
 */
#include "agent_chat/controllers/home_chat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agent_chat/tests/chat_test_backend.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_chat {
namespace {

using testing::ChatTestBackend;

// The order of the members matters. Initializers use members declared above them: agent needs
// journal and calls, files needs staging and picks, and chat needs agent and files. Destruction
// runs the other way, so chat is gone before the vectors its callbacks write to.
class HomeChatTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::vector<std::string> journal;
  std::vector<std::string> calls;
  // Built by a lambda called on the spot, because calls has to be set on the back end before chat
  // receives it.
  std::shared_ptr<ChatTestBackend> agent = [this] {
    auto backend = std::make_shared<ChatTestBackend>("deepseek", journal);
    backend->calls = &calls;
    return backend;
  }();
  base::TempDir staging{"home-chat"};
  std::vector<std::string> picks;
  // The picker answers with the test's file, noting that it was asked.
  std::shared_ptr<AttachmentController> files = std::make_shared<AttachmentController>(
      [this] { return staging.path(); },
      [this]() -> base::Future<std::vector<std::string>> {
        picks.push_back("pick");
        return base::makeReadyFuture(std::vector<std::string>{fileNamed("picked.txt")});
      });
  std::vector<std::string> started;
  std::vector<std::vector<agents::AttachmentRef>> startedWith;
  std::vector<std::string> selected;
  // The last two callbacks only record, so starting a prompt opens no conversation and choosing a
  // back end leaves agent in place.
  HomeChat chat{{agent, [] { return std::optional<double>(); }, [] { return true; }, files,
                 [this](const std::string& prompt, std::vector<agents::AttachmentRef> attachments) {
                   started.push_back(prompt);
                   startedWith.push_back(std::move(attachments));
                 },
                 [this](const std::string& id) { selected.push_back(id); }}};

  // Creates the file on first use with its own name as content; a later call with the same name
  // leaves the file untouched.
  std::string fileNamed(const std::string& name) {
    const std::string path = staging.path() + "/" + name;
    if (!base::isFile(path)) base::writeFileAtomically(path, name);
    return path;
  }

  void send(const std::string& text) {
    chat.controller()->setDraft(text);
    EXPECT_TRUE(chat.handleAction("chat:send"));
    loop.runUntilIdle();
  }
};

TEST_F(HomeChatTest, APromptStartsAGenerationASlashCommandGoesToTheAgentAndABoundPanelTakesBoth) {
  send("  A notes app ");
  EXPECT_EQ(started, std::vector<std::string>{"A notes app"});
  // The command arrives whole, slash included, and the unchanged size of started shows it did not
  // also begin a generation.
  send("/compact");
  EXPECT_EQ(calls, std::vector<std::string>{"slash /compact"});
  EXPECT_EQ(started.size(), 1u);

  std::vector<std::string> panel;
  // This panel answers false on purpose: a true could not be told apart from HomeChat handling the
  // action itself.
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
  // Sent through the controller rather than the fixture's send(), which goes through handleAction
  // and expects true.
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

TEST_F(HomeChatTest, StagedFilesShowAsRowsOnlyANumberRemovesOneAndThePromptTakesTheRest) {
  (void)files->addPaths({fileNamed("brief.pdf"), fileNamed("logo.png")});
  loop.runUntilIdle();
  // This reference is read only before the first removal; later checks ask the controller again.
  const std::vector<editor::ChatAttachmentChip>& rows = chat.controller()->attachments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "brief.pdf");
  // Row numbers in actions count from zero, so the second file carries 1.
  EXPECT_EQ(rows[1].removeAction, "chat:attach:remove:1");
  EXPECT_TRUE(chat.controller()->canAttach());

  // Malformed numbers still count as handled, so the result is true although nothing is removed.
  for (const char* action : {"chat:attach:remove:x", "chat:attach:remove:", "chat:attach:remove:-1"})
    EXPECT_TRUE(chat.handleAction(action)) << action;
  EXPECT_EQ(files->attachments().size(), 2u) << "nothing but a number removes";
  EXPECT_TRUE(chat.handleAction("chat:attach:remove:0"));
  ASSERT_EQ(chat.controller()->attachments().size(), 1u) << "a change of the staged files publishes";
  EXPECT_EQ(chat.controller()->attachments()[0].name, "logo.png");
  // After brief.pdf is removed, the picker adds picked.txt, which brings the list back to two with
  // logo.png first.
  EXPECT_TRUE(chat.handleAction("chat:attach"));
  loop.runUntilIdle();
  EXPECT_EQ(picks, std::vector<std::string>{"pick"});
  ASSERT_EQ(chat.controller()->attachments().size(), 2u);

  send("/context");
  EXPECT_EQ(files->attachments().size(), 2u) << "a slash command leaves the files staged";
  send("A shop");
  ASSERT_EQ(startedWith.size(), 1u);
  ASSERT_EQ(startedWith[0].size(), 2u) << "the new conversation gets the files";
  EXPECT_TRUE(startedWith[0][0].path.ends_with("/logo.png")) << startedWith[0][0].path;
  // The staged list is emptied once the prompt starts, but the files must stay on disk because the
  // new conversation holds their paths.
  EXPECT_TRUE(base::isFile(startedWith[0][1].path)) << "staged copies";
  EXPECT_TRUE(files->attachments().empty());
}

TEST_F(HomeChatTest, ABackEndActionSwitchesAndOtherActionsReachTheController) {
  EXPECT_TRUE(chat.handleAction("agent-backend:claude"));
  EXPECT_EQ(selected, std::vector<std::string>{"claude"});
  // The loop is not run here, so the back end must be called before handleAction returns.
  EXPECT_TRUE(chat.handleAction("chat:session:new"));
  EXPECT_EQ(calls, std::vector<std::string>{"new session"});
  EXPECT_FALSE(chat.handleAction("open-settings"));
}

}  // namespace
}  // namespace tovik::agent_chat
