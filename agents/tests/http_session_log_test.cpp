/*
 * Checks a conversation log stored as one JSON record per line, by writing it, reading it back and
 * damaging it. Creating a log and appending to it build up the file; `load` turns its lines into
 * the history and into the messages a panel shows, while `peek` gives a header, a count and a
 * short preview. The history keeps messages as they were recorded, but the panel view strips
 * editor context and folds tool results into the calls they answer. Broken or unknown lines are
 * skipped, so the rest of a conversation survives them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agents/http/session_log.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace http_session_log_test {

class SessionLogTest : public ::testing::Test {
 protected:
  // The fixture makes none of these folders, so a log created here has to make them itself.
  std::string file(const std::string& name = "ds_k3.jsonl") const {
    return folder.file(".tovik/deepseek/sessions/" + name);
  }
  base::TempDir folder{"tovik-session-log"};
};

TEST_F(SessionLogTest, AConversationWrittenAndRenamedLoadsBackWithItsPanelMessages) {
  SessionLog log = SessionLog::create(file(), "2026-01-02T03:04:05.000Z", "ds_k3", "deepseek-v4-flash");
  // The marked context block is there to show the difference between views: history and preview
  // keep it, the panel text drops it.
  log.appendMessage(UserMessage{"Make it blue\n\n⟦editor-context⟧\nactive file: main.tovik"},
                    {"/tmp/shot.png"});
  log.appendMessage(
      AssistantMessage{"Done.", "the theme", {ToolCall{"c1", "edit_file", "{\"path\":\"a\"}"}}});
  log.appendMessage(ToolMessage{"c1", "edited"});
  // No call has this id, so the result stays in the history but has no block to join in the panel.
  log.appendMessage(ToolMessage{"unknown", "ignored by the panel"});
  log.setTitle("Blue theme");
  const std::string written = base::readFile(file());
  // The inner `find` gives the first line break and the outer one the second, so this compares
  // exactly the first two lines. The header still has a null title after `setTitle`, so a title is
  // recorded later in the file and not by rewriting the first line.
  EXPECT_EQ(
      written.substr(0, written.find('\n', written.find('\n') + 1) + 1),
      R"({"v":1,"type":"meta","id":"ds_k3","model":"deepseek-v4-flash","created":"2026-01-02T03:04:05.000Z","title":null})"
      "\n"
      R"({"v":1,"type":"msg","role":"user","content":"Make it blue\n\n⟦editor-context⟧\nactive file: main.tovik",)"
      R"("attachments":["/tmp/shot.png"]})"
      "\n");

  const std::optional<SessionLog> loaded = SessionLog::load(file());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->meta(), (SessionMeta{"ds_k3", "deepseek-v4-flash", "2026-01-02T03:04:05.000Z",
                                         std::nullopt, "Blue theme"}));
  EXPECT_EQ(loaded->history(), log.history());
  EXPECT_EQ(loaded->history().size(), 4u);
  // Four records give two panel messages, because tool results do not become messages of their
  // own.
  ASSERT_EQ(loaded->messages().size(), 2u);
  const AgentChatMessage& user = *loaded->messages()[0];
  EXPECT_EQ(user.id, "r0");
  EXPECT_EQ(user.text, "Make it blue");
  ASSERT_EQ(user.attachments->size(), 1u);
  EXPECT_EQ(user.attachments->at(0).path, "/tmp/shot.png");
  const AgentChatMessage& agent = *loaded->messages()[1];
  EXPECT_EQ(agent.id, "r1");
  EXPECT_EQ(agent.role, AgentMessageRole::agent);
  EXPECT_EQ(agent.thinkingText, "the theme");
  // The tool call sits between two blocks whose ids come from the message id `r1`. The call and
  // its result take theirs from the call id: `c1` gives `tool-c1` and `res-c1`.
  ASSERT_EQ(agent.blocks->size(), 3u);
  EXPECT_EQ(agent.blocks->at(0)->id, "r1-t");
  const auto* use = dynamic_cast<const AgentToolUseBlock*>(agent.blocks->at(1).get());
  ASSERT_TRUE(use);
  EXPECT_EQ(use->id, "tool-c1");
  // The arguments were recorded as a string of JSON and are parsed for the panel.
  EXPECT_EQ(*use->input, base::Json({{"path", "a"}}));
  EXPECT_EQ(use->status, AgentToolStatus::success);
  ASSERT_TRUE(use->result);
  EXPECT_EQ(use->result->id, "res-c1");
  EXPECT_EQ(use->result->content, "edited");
  EXPECT_EQ(agent.blocks->at(2)->id, "r1-x");

  const std::optional<SessionPeek> peeked = SessionLog::peek(file());
  ASSERT_TRUE(peeked);
  // Counts every message record, tool results included, so it matches the history and not the
  // panel.
  EXPECT_EQ(peeked->messageCount, 4);
  EXPECT_EQ(peeked->meta.title, "Blue theme");
  EXPECT_EQ(peeked->preview, "Make it blue\n\n⟦editor-context⟧\nactive file: main.tovik");
}

TEST_F(SessionLogTest, ATornLastLineLosesOnlyItselfAndTheNextRecordStartsOnItsOwnLine) {
  SessionLog log = SessionLog::create(file(), "t", "ds_k3", "m");
  log.appendMessage(UserMessage{"first"});
  const std::string whole = base::readFile(file());
  // The last record stops inside a string and has no line break, as after an interrupted write.
  base::writeFileAtomically(file(), whole + R"({"v":1,"type":"msg","role":"assistant","content":"cut sh)");
  EXPECT_EQ(SessionLog::load(file())->history(), std::vector<ChatMessage>{UserMessage{"first"}});

  // Appending must first end the torn line. Otherwise the new record would be glued to the
  // fragment and both would be unreadable.
  SessionLog resumed = *SessionLog::load(file());
  resumed.appendMessage(UserMessage{"second"});
  EXPECT_EQ(SessionLog::load(file())->history(),
            (std::vector<ChatMessage>{UserMessage{"first"}, UserMessage{"second"}}));
  EXPECT_EQ(SessionLog::peek(file())->messageCount, 2);
}

TEST_F(SessionLogTest, OddRecordsAndMissingHeadersAreReadAsFarAsTheyGo) {
  base::makeDirectories(folder.file(".tovik/deepseek/sessions"));
  // One character over the 80 that a preview holds.
  const std::string preview81(81, 'a');
  // No header record, then blank lines, a number that is valid JSON but no object, and plain text.
  // The message records after them lack content, lack a tool name and arguments, or have an
  // unknown role or type.
  base::writeFileAtomically(
      file("ds_none.jsonl"),
      "\n  \n42\nnot json\n"
      R"({"v":1,"type":"msg","role":"user","content":")" +
          preview81 +
          "\"}\n"
          R"({"v":1,"type":"msg","role":"assistant"})"
          "\n"
          R"({"v":1,"type":"msg","role":"assistant","content":"  ","toolCalls":[{"id":"x"}]})"
          "\n"
          R"({"v":1,"type":"msg","role":"robot","content":"?"})"
          "\n"
          R"({"v":1,"type":"other"})"
          "\n");
  const std::optional<SessionLog> loaded = SessionLog::load(file("ds_none.jsonl"));
  ASSERT_TRUE(loaded);
  // Without a header the id is taken from the file name, less its extension.
  EXPECT_EQ(loaded->meta().id, "ds_none");
  EXPECT_EQ(loaded->meta().created, "");
  // The assistant record with neither content nor calls is left out. The one with blank content
  // stays for its call, whose missing name becomes empty and whose missing arguments become `{}`.
  EXPECT_EQ(loaded->history(),
            (std::vector<ChatMessage>{UserMessage{preview81},
                                      AssistantMessage{"  ", std::nullopt, {ToolCall{"x", "", "{}"}}}}));
  // The panel has three messages where the history has two, so an index into one list must not be
  // used on the other.
  ASSERT_EQ(loaded->messages().size(), 3u);
  EXPECT_EQ(loaded->messages()[1]->id, "r1");
  EXPECT_EQ(loaded->messages()[1]->text, "");
  EXPECT_EQ(loaded->messages()[2]->id, "r2");
  // `peek` needs the header that `load` can do without.
  EXPECT_EQ(SessionLog::peek(file("ds_none.jsonl")), std::nullopt);
  EXPECT_EQ(SessionLog::load(file("missing.jsonl")), std::nullopt);

  SessionLog titled = SessionLog::create(file("ds_p.jsonl"), "t", "ds_p", "m");
  titled.appendMessage(UserMessage{preview81});
  // 81 characters are cut to 80 plus an ellipsis, while exactly 80 below stay untouched.
  EXPECT_EQ(SessionLog::peek(file("ds_p.jsonl"))->preview, std::string(80, 'a') + "…");
  SessionLog exact = SessionLog::create(file("ds_q.jsonl"), "t", "ds_q", "m");
  exact.appendMessage(UserMessage{std::string(80, 'b')});
  EXPECT_EQ(SessionLog::peek(file("ds_q.jsonl"))->preview, std::string(80, 'b'));
}

}  // namespace http_session_log_test
}  // namespace tovik::agents
