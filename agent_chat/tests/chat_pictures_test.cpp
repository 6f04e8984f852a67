#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/chat_message_surface.h"
#include "agent_chat/controllers/chat_context.h"
#include "agent_chat/message_rows.h"
#include "agent_chat/tests/chat_panel_fixture.h"
#include "base/files/temp_dir.h"
#include "base/text/base64.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/image.h"
#include "quillon/views/layout_views.h"
#include "render/tests/document_ambient.h"
#include "render/tests/picture_compare.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageRole;

// The panel's pictures as the studio draws them: its documents read the interface project's
// theme and texts, and the icons come from its icon font.
class ChatPicturesTest : public testing::ChatPanelTest {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_TRUE(quillon::FontRegistry::registerFontFile(
        std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/data/icons/lucide.ttf", icons::kFamily));
  }
  // The documents leave the tree before their ambient goes.
  void TearDown() override {
    host.render(quillon::SizedBox::shrink());
    host.pump();
  }
  void showIn(std::shared_ptr<agents::AgentInterface> agent, const char* locale) {
    host.render(quillon::SizedBox::shrink());
    host.pump();
    ambient.reset();
    ambient = std::make_unique<render::testing::DocumentAmbient>(locale);
    show(std::move(agent), locale);
  }
  std::unique_ptr<render::testing::DocumentAmbient> ambient;
};

// Messages of a fixed time, so that the tiles' clocks read 09:30.
std::shared_ptr<AgentChatMessage> message(const std::string& id, AgentMessageRole role,
                                          const std::string& text, AgentChatMessage::Options options = {}) {
  options.timestamp = std::chrono::system_clock::from_time_t(1777887000);
  return std::make_shared<AgentChatMessage>(id, role, text, options);
}

// A PNG of a small screen: a bar above a lighter body.
std::string screenPng() {
  quillon::Image image = quillon::Image::create(200, 320);
  image.fill(quillon::Color(0xFFE8E4F8));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, quillon::Color(0xFF6938EF));
  const std::vector<uint8_t> png = image.encodePng();
  return base::encodeBase64(std::string(png.begin(), png.end()));
}

std::shared_ptr<agents::AgentToolUseBlock> call(const std::string& id, const std::string& tool,
                                                std::optional<std::string> picture = std::nullopt) {
  return std::make_shared<agents::AgentToolUseBlock>(
      id, id, tool, std::make_shared<const base::Json>(base::Json{{"file_path", "tovik/main.tovik"}}),
      agents::AgentToolStatus::success,
      std::make_shared<agents::AgentToolResultBlock>("r" + id, "ok", false, std::nullopt,
                                                     std::move(picture)));
}

// A finished exchange: the user's request, an answer with thinking, two tool calls and
// Markdown with code, then a second answer whose thinking is open and whose group shows chips.
void postConversation(ChatTestBackend& agent) {
  auto call = [](const std::string& id, const std::string& tool, const std::string& path) {
    return std::make_shared<agents::AgentToolUseBlock>(
        id, id, tool, std::make_shared<const base::Json>(base::Json{{"file_path", path}}),
        agents::AgentToolStatus::success,
        std::make_shared<agents::AgentToolResultBlock>("r" + id, "ok", false));
  };
  agent.conversation.push_back(message("u1", AgentMessageRole::user, "Make the title bigger"));
  AgentChatMessage::Options answer;
  answer.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {std::make_shared<agents::AgentThinkingBlock>("th1", "The title is in main.tovik.\nIt uses size 20.",
                                                    false),
       call("t1", "tovik_read_file", "tovik/main.tovik"), call("t2", "tovik_edit_file", "tovik/main.tovik"),
       std::make_shared<agents::AgentTextBlock>(
           "x1", "The title is **bigger** now:\n\n```\nText \"Hello\"\n  #style fontSize: 28\n```", false)});
  agent.conversation.push_back(message("a1", AgentMessageRole::agent, "The title is bigger now", answer));
  AgentChatMessage::Options second;
  second.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {std::make_shared<agents::AgentThinkingBlock>("th2", "Checking the colours.\nAll fine.", false),
       call("t3", "tovik_validate", "tovik/main.tovik"),
       std::make_shared<agents::AgentTextBlock>("x2", "", false)});
  agent.conversation.push_back(message("a2", AgentMessageRole::agent, "", second));
  agent.publish();
}

// A question, a plan and a consent, each with the decision given (none: open).
void postCards(ChatTestBackend& agent, std::optional<std::string> answer, std::optional<std::string> planned,
               std::optional<std::string> consented) {
  agent.conversation.clear();
  AgentChatMessage::Options question, plan, consent;
  question.clarificationQuestions =
      agents::shareList<agents::AskQuestion>({{"Which colour?", {"Red", "Blue"}, false}});
  question.clarificationAnswer = answer;
  if (answer) question.clarificationAnswers = agents::shareList<std::string>({*answer});
  plan.planProposal = std::make_shared<const agents::AgentPlanProposal>(
      agents::AgentPlanProposal{"## Tasks\n- Make the title bigger", false, planned});
  consent.projectConsent = std::make_shared<const agents::AgentProjectConsent>(
      agents::AgentProjectConsent{"pc_1", "create", "/p/new", "Shop", "blank", consented});
  agent.conversation.push_back(message("q1", AgentMessageRole::agent, "", question));
  agent.conversation.push_back(message("p1", AgentMessageRole::agent, "", plan));
  agent.conversation.push_back(message("c1", AgentMessageRole::agent, "", consent));
  agent.publish();
}

// Pictures of the panel as reviewed: a conversation with Markdown and code, thinking closed and
// open, a finished tool group as its line and as chips; then the cards, open and locked.
TEST_F(ChatPicturesTest, TheConversationAndItsCardsLookAsReviewed) {
  auto agent = backend("claude");
  showIn(agent, "en");
  ASSERT_TRUE(present("chat.composer"));
  postConversation(*agent);
  settle();
  (void)chat->handleAction("chat:thinking:th2");
  (void)chat->handleAction("chat:tools:t3");
  settle();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_conversation.png"));

  postCards(*agent, std::nullopt, "approved", std::nullopt);
  settle();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_cards.png"));
}

// The same exchange drawn by the message document, as a finished conversation shows, in both
// languages (the user's name differs); then the cards open, and locked once answered.
TEST_F(ChatPicturesTest, AFinishedConversationDrawnByTheMessageDocumentLooksAsReviewed) {
  messageDocument = true;
  for (const std::string locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    auto agent = backend("claude");
    showIn(agent, locale.c_str());
    postConversation(*agent);
    settle();
    (void)chat->handleAction("chat:thinking:th2");
    (void)chat->handleAction("chat:tools:t3");
    settle();
    const auto surfaces = chatMessageSurfacesUnder(*host.binding().rootElement(host.viewId()));
    EXPECT_EQ(surfaces.size(), 3u);
    for (const ChatMessageSurfaceFacts* surface : surfaces) EXPECT_FALSE(surface->failed());
    EXPECT_TRUE(render::testing::matchesReviewedPicture(
        host.frame(), "pictures/chat_document_conversation_" + locale + ".png"));
  }
  auto agent = backend("claude");
  showIn(agent, "en");
  for (const bool decided : {false, true}) {
    if (decided)
      postCards(*agent, "Blue", "approved", "approved");
    else
      postCards(*agent, std::nullopt, std::nullopt, std::nullopt);
    settle();
    EXPECT_TRUE(render::testing::matchesReviewedPicture(
        host.frame(),
        decided ? "pictures/chat_document_cards_locked.png" : "pictures/chat_document_cards_open.png"));
  }
}

// A screenshot splits its group: the read before it and the check after it keep their lines, and
// a picture that cannot be read says so.
TEST_F(ChatPicturesTest, AToolsPictureStandsAsAThumbnailBetweenItsGroups) {
  auto agent = backend("claude");
  showIn(agent, "en");
  AgentChatMessage::Options answer;
  answer.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {call("t1", "tovik_read_file"), call("t2", "mcp__studio__take_screenshot", screenPng()),
       call("t3", "tovik_validate"),
       std::make_shared<agents::AgentToolResultBlock>("r9", "", false, std::nullopt,
                                                      "bm90IGEgcGljdHVyZQ==")});
  agent->conversation.push_back(message("u1", AgentMessageRole::user, "Show me the screen"));
  agent->conversation.push_back(message("a1", AgentMessageRole::agent, "", answer));
  agent->publish();
  settle();
  EXPECT_TRUE(present("picture-t2"));
  EXPECT_TRUE(present("chat.tools.t1"));
  EXPECT_TRUE(present("chat.tools.t3")) << "the call after the picture is a group of its own";
  EXPECT_TRUE(shows("[unrenderable image]"));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_tool_picture.png"));
}

// Each author's avatar and name: the user's initial on the gradient, the studio's note with its
// icon under the user's name, and an agent of no brand by its role's initials, in Russian.
TEST_F(ChatPicturesTest, TheAuthorsAvatarsLookAsReviewed) {
  auto agent = backend("local");
  AgentChatMessage::Options vision;
  vision.agentRole = "vision";
  agent->conversation = {message("u1", AgentMessageRole::user, "Сделай заголовок крупнее"),
                         message("s1", AgentMessageRole::system, "Проект сохранён"),
                         message("a1", AgentMessageRole::agent, "Заголовок стал крупнее.", vision)};
  host.resize({480, 400}, 1.0);
  showIn(agent, "ru");
  agent->publish();
  settle();
  EXPECT_TRUE(shows("В")) << "the user's initial, upper-cased";
  EXPECT_TRUE(shows("Vi"));
  EXPECT_TRUE(shows("TOVIK AI · " + micromodelLabel("vision")));
  EXPECT_FALSE(shows("TOVIK AI")) << "the studio's note is under the user's name";
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_authors_ru.png"));
}

// The files sent with a message stand under its bubble: a picture on disk leads with its
// thumbnail, one that does not decode with an empty square, and a picture gone from the disk and
// any other file with their names alone.
TEST_F(ChatPicturesTest, TheFilesSentWithAMessageLookAsReviewed) {
  base::TempDir project("chat-sent-files");
  const std::string shot = project.file("screen.png");
  const std::string broken = project.file("broken.png");
  const std::string notes = project.file("notes.txt");
  const std::optional<std::string> screen = base::decodeBase64(screenPng());
  ASSERT_TRUE(screen);
  base::writeFileAtomically(shot, *screen);
  base::writeFileAtomically(broken, "not a picture");
  base::writeFileAtomically(notes, "notes");
  AgentChatMessage::Options sent;
  sent.attachments = agents::shareList<agents::AttachmentRef>({{shot, std::nullopt},
                                                               {broken, std::nullopt},
                                                               {project.file("gone.png"), std::nullopt},
                                                               {notes, "text/plain"}});
  auto agent = backend("claude");
  agent->conversation = {message("u1", AgentMessageRole::user, "Match these", sent)};
  host.resize({480, 320}, 1.0);
  showIn(agent, "en");
  agent->publish();
  settle();
  for (const char* name : {"screen.png", "broken.png", "gone.png", "notes.txt"})
    EXPECT_TRUE(shows(name)) << name;
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_sent_files.png"));
}

// The session bar with the list open, its archive too, in both languages.
TEST_F(ChatPicturesTest, TheSessionBarAndListLookAsReviewed) {
  for (const char* locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    auto agent = backend("claude");
    const auto now = std::chrono::system_clock::now();
    agent->sessionList = {{"s1", "Blue title", now - std::chrono::minutes(5), false, "Make it blue", true},
                          {"s2", "", now - std::chrono::hours(30), false, std::nullopt, true},
                          {"s3", "Old", now - std::chrono::hours(3), true, std::nullopt, false}};
    agent->activeSession = "s1";
    host.resize({480, 400}, 1.0);
    showIn(agent, locale);
    tap("chat.sessions.toggle");
    tap("chat.sessions.archive");
    EXPECT_TRUE(render::testing::matchesReviewedPicture(
        host.frame(), std::string("pictures/chat_sessions_") + locale + ".png"));
  }
}

// The notice over the composer while the chat cannot send: out of credits with a top-up, and
// signed out with the sign-in, in both languages.
TEST_F(ChatPicturesTest, TheCreditsNoticeLooksAsReviewed) {
  signIn = [] {};
  const struct {
    const char* locale;
    agents::AgentBillingIssue issue;
    const char* file;
  } cases[] = {{"en", agents::AgentBillingIssue::outOfCredits, "pictures/chat_credits_out_en.png"},
               {"ru", agents::AgentBillingIssue::outOfCredits, "pictures/chat_credits_out_ru.png"},
               {"en", agents::AgentBillingIssue::signedOut, "pictures/chat_credits_signed_out_en.png"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    signedIn = each.issue != agents::AgentBillingIssue::signedOut;
    auto agent = backend("deepseek");
    agent->spends = true;
    agent->billing =
        std::make_shared<const agents::AgentBillingSnapshot>(agents::AgentBillingSnapshot{0.0, each.issue});
    host.resize({480, 240}, 1.0);
    showIn(agent, each.locale);
    ASSERT_TRUE(present("chat.credits.notice"));
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), each.file));
  }
}

// The composer with two waiting files and the context's chips, a queued message and the back-end
// picker under it.
TEST_F(ChatPicturesTest, TheComposerWithAttachmentsAndChipsLooksAsReviewed) {
  base::TempDir project("chat-pictures");
  attachments = std::make_shared<AttachmentController>([&project] { return project.path(); });
  auto agent = backend("claude");
  host.resize({480, 360}, 1.0);
  showIn(agent, "en");
  const std::string brief = project.file("brief.txt");
  const std::string shot = project.file("screen-with-a-rather-long-name.png");
  base::writeFileAtomically(brief, "brief");
  base::writeFileAtomically(shot, "shot");
  (void)attachments->addPaths({brief, shot});
  settle();
  agents::AgentMessageContext context;
  context.codeSelection = agents::CodeSelectionContext{"tovik/main.tovik", 4, 6, "Text"};
  context.previewSource = agents::PreviewSourceContext{"tovik/main.tovik", "iPhone SE"};
  chat->setContextChips(contextChipRows(context, {}));
  settle();
  ASSERT_TRUE(shows("brief.txt"));
  ASSERT_TRUE(shows("main.tovik:4-6"));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_composer.png"));
}

}  // namespace
}  // namespace tovik::agent_chat
