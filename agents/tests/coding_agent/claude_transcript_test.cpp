/*
 * Checks how transcript lines of a coding agent become events, chat messages, sub-agent rows and
 * tool statuses. The parser tests feed JSON lines through parseLines with one shared context and
 * pick out event types with only; the replay tests go further and reduce a whole transcript to a
 * message list. The tailer and watcher tests write real files in a temporary folder and then poll,
 * so the order of write, start or skip, and poll is what each of them examines. The remaining
 * tests cover paths taken from the environment and the status that a tool result gives its call.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <string>
#include <vector>

#include "agents/coding_agent/claude_sidechannel_tailer.h"
#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/tool_result_status.h"
#include "agents/coding_agent/transcript_replay.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"

namespace tovik::agents {
namespace claude_transcript_test {

// Events come back in the order the parser emits them. There is no closing step after the last
// line, so whatever the parser still holds back at that point does not appear in the result. User
// messages are skipped unless the caller asks for them.
std::vector<ClaudeAgentEvent> parseLines(const std::vector<std::string>& lines,
                                         UserMessages users = UserMessages::skip) {
  std::vector<ClaudeAgentEvent> events;
  // One context serves all the lines. A fresh one for each line would lose the tool ids already
  // seen and the command still waiting for its output.
  TranscriptParserContext context;
  for (const std::string& line : lines) {
    parseTranscriptLine(
        line, context, [&](ClaudeAgentEvent event) { events.push_back(std::move(event)); }, users);
  }
  return events;
}

// Copies out the events that hold a T, keeping their order, so a test can count or index one kind
// without knowing what else was emitted between them.
template <class T>
std::vector<T> only(const std::vector<ClaudeAgentEvent>& events) {
  std::vector<T> picked;
  for (const ClaudeAgentEvent& event : events) {
    if (const T* typed = std::get_if<T>(&event)) picked.push_back(*typed);
  }
  return picked;
}

// The id t1 matters: the next test sends this record twice and expects one event from the pair.
const char* kToolUse =
    R"({"type":"assistant","message":{"content":[{"type":"tool_use","id":"t1","name":"Read","input":{"path":"a"}}]}})";

// The eight events are thinking start, thinking text, reply text, the tool use t1, A, B, usage and
// the raw line. The second t1 is dropped as a repeat, while A and B, which carry no id, must both
// survive: a missing id may not count as a duplicate.
TEST(TranscriptParserTest, AssistantRecordsGiveTextThinkingToolsOnceAndTheTurnEnd) {
  const auto events = parseLines({
      R"({"type":"assistant","message":{"model":"m1","content":[{"type":"thinking","thinking":"hmm"},{"type":"text","text":"Hi"}]}})",
      kToolUse,
      kToolUse,
      R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"A"},{"type":"tool_use","name":"B"}]}})",
      R"({"type":"assistant","message":{"model":"m1","content":[],"stop_reason":"end_turn","usage":{"input_tokens":5,"cache_read_input_tokens":2,"output_tokens":3}}})",
      "not json",
  });
  ASSERT_EQ(events.size(), 8u);
  EXPECT_TRUE(std::holds_alternative<ClaudeThinkingStartEvent>(events[0]));
  EXPECT_EQ(std::get<ClaudeThinkingDeltaEvent>(events[1]).thinking, "hmm");
  EXPECT_EQ(std::get<ClaudeTextDeltaEvent>(events[2]).text, "Hi");
  EXPECT_EQ(only<ClaudeToolUseEvent>(events).size(), 3u);
  const ClaudeUsageEvent usage = std::get<ClaudeUsageEvent>(events[6]);
  EXPECT_EQ(usage.stopReason, "end_turn");
  // Context is what went into the model: 5 input tokens plus 2 read from the cache. The 3 output
  // tokens are left out.
  EXPECT_EQ(usage.contextTokens(), 7);
  // A line that does not parse as JSON is passed on unchanged as a raw event, neither dropped nor
  // thrown as an error.
  EXPECT_EQ(std::get<ClaudeRawEvent>(events[7]).line, "not json");
}

// A command is held until its output arrives, so the first two records give one event. The name
// gains its slash and the arguments lose their outer spaces. When /b follows /a directly, /a is
// released without output; /b is released too, by one of the records after it, since parseLines
// does not flush.
TEST(TranscriptParserTest, LocalCommandsPairWithTheirOutputAndTasksReportTheirEnd) {
  const auto events = parseLines({
      R"({"type":"user","message":{"content":"<command-name>model</command-name><command-args> opus </command-args>"}})",
      R"({"type":"user","message":{"content":"<local-command-stdout>Set model to opus</local-command-stdout>"}})",
      R"({"type":"user","message":{"content":"<command-name>/a</command-name>"}})",
      R"({"type":"user","message":{"content":"<command-name>/b</command-name>"}})",
      R"({"type":"user","message":{"content":"<local-command-caveat>x</local-command-caveat>"}})",
      R"({"type":"user","message":{"content":"<task-notification><task-id>k1</task-id><task-id>k2</task-id></task-notification>"}})",
      R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t9","content":"<task_id>k3</task_id><status>running</status>"}]}})",
  });
  const auto commands = only<ClaudeLocalCommandEvent>(events);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].command, "/model");
  EXPECT_EQ(commands[0].args, "opus");
  EXPECT_EQ(commands[0].output, "Set model to opus");
  EXPECT_EQ(commands[1].command, "/a");
  EXPECT_FALSE(commands[1].output);
  EXPECT_EQ(commands[2].command, "/b");
  const auto finished = only<ClaudeSubagentFinishedEvent>(events);
  // Two ends come from one notification that lists k1 and k2. The tool result about k3 says
  // running, so it reports no end.
  ASSERT_EQ(finished.size(), 2u);
  // The notification carries no status, and an end without one counts as failed.
  EXPECT_TRUE(finished[0].failed);
  EXPECT_EQ(finished[1].taskId, "k2");
}

// The tool result holds two images in two different JSON shapes, and the event keeps the first,
// QUJD. In the skill listing a row counts when it starts with a dash, and its name stops at the
// colon, so "- commit: make a commit" gives commit and "not a skill" gives nothing.
TEST(TranscriptParserTest, ToolResultsSkillsAndServersAreRead) {
  const auto events = parseLines({
      R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t1","is_error":true,"content":[{"type":"text","text":"one"},{"type":"image","source":{"data":"QUJD","media_type":"image/png"}},{"type":"image","data":"REVG","mimeType":"image/jpeg"}]}]}})",
      R"({"type":"attachment","attachment":{"type":"skill_listing","content":"- commit: make a commit\n- review\nnot a skill"}})",
      R"({"type":"attachment","attachment":{"type":"mcp_instructions_delta","addedNames":["tovik-editor"]}})",
      R"({"type":"ai-title","title":"Blue title"})",
  });
  const auto results = only<ClaudeToolResultEvent>(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].content, "one");
  EXPECT_TRUE(results[0].isError);
  EXPECT_EQ(results[0].imageBase64, "QUJD");
  const auto statuses = only<ClaudeStatusEvent>(events);
  // Skills and servers arrive as separate status events, each filling its own optional field,
  // which is why the two are read from different entries below.
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(*statuses[0].skills, (std::vector<std::string>{"commit", "review"}));
  ASSERT_EQ(statuses[1].mcpServers->size(), 1u);
  EXPECT_EQ(only<ClaudeTitleEvent>(events)[0].title, "Blue title");
}

// The records mix line endings, and the last one has no newline at all, yet each must be read. The
// assistant records before the command form one reply, although a user record with tool results
// stands between them.
TEST(TranscriptReplayTest, AConversationBecomesMessagesWithNumberedIdsAndClosedBlocks) {
  const std::string transcript =
      R"({"type":"user","message":{"content":"Make it blue\n---\n[TOVIK editor context]\n- Active editor tab: a.tovik"}})"
      "\n"
      R"({"type":"assistant","message":{"content":[{"type":"text","text":"Look"}]}})"
      "\r\n"
      R"({"type":"assistant","message":{"content":[{"type":"tool_use","id":"t1","name":"Read","input":"a"}]}})"
      "\n"
      R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t1","content":"ok"},{"type":"tool_result","tool_use_id":"zz","content":"lost"}]}})"
      "\n"
      R"({"type":"assistant","message":{"content":[{"type":"text","text":"ing"},{"type":"text","text":" done"}],"model":"m2","stop_reason":"end_turn"}})"
      "\n"
      R"({"type":"user","message":{"content":"<command-name>/cost</command-name>"}})";
  const AgentMessageList messages = reduceReplay(transcript, std::nullopt);
  ASSERT_EQ(messages->size(), 3u);
  const AgentChatMessage& user = *(*messages)[0];
  EXPECT_EQ(user.id, "replay_1");
  // The editor context after the --- separator was added for the model and is cut from what the
  // chat shows.
  EXPECT_EQ(user.text, "Make it blue");
  // Messages and blocks draw ids from one counter: the user message takes 1, its block 2, and the
  // reply therefore starts at 3.
  EXPECT_EQ(user.blocks->at(0)->id, "replay_2");
  const AgentChatMessage& reply = *(*messages)[1];
  EXPECT_EQ(reply.id, "replay_3");
  EXPECT_EQ(reply.text, "Looking done");
  EXPECT_EQ(reply.agentModel, "m2");
  // The four blocks are the text "Look", the call t1, a result and the closing text. The result
  // for t1 is stored in the call's own block and adds none.
  ASSERT_EQ(reply.blocks->size(), 4u);
  const auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(reply.blocks->at(1));
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->status, AgentToolStatus::success);
  // Tool input is expected to be an object; the bare string "a" is wrapped under the key value.
  EXPECT_EQ((*tool->input)["value"], "a");
  // This is the result for zz, which matches no call in the transcript. It is kept as a block of
  // its own instead of being lost.
  EXPECT_TRUE(std::dynamic_pointer_cast<const AgentToolResultBlock>(reply.blocks->at(2)));
  const auto last = std::dynamic_pointer_cast<const AgentTextBlock>(reply.blocks->at(3));
  ASSERT_TRUE(last);
  // "ing" and " done" are neighbours and join into one block, while "Look" stays apart because the
  // call stands between them. The message text ignores such breaks, hence "Looking done".
  EXPECT_EQ(last->text, "ing done");
  EXPECT_FALSE(last->streaming);
  // The command is the last record and no output follows, so the end of the transcript has to
  // release it. It becomes a system message, not a user one.
  EXPECT_EQ((*messages)[2]->text, "/cost");
  EXPECT_EQ((*messages)[2]->role, AgentMessageRole::system);
  // An empty transcript gives an empty list, not a null pointer.
  EXPECT_TRUE(reduceReplay("", std::nullopt)->empty());
}

// Neighbouring pieces of one kind share a block, and a change of kind opens the next: "hm" and "m"
// make "hmm", but "again" comes after text and starts a third block. The message-wide thinkingText
// joins both thinking blocks with nothing between them.
TEST(TranscriptReplayTest, ThinkingAndTextPiecesJoinInTheirOwnBlocks) {
  const std::string transcript =
      R"({"type":"assistant","message":{"content":[{"type":"thinking","thinking":"hm"},{"type":"thinking","thinking":"m"}]}})"
      "\n"
      R"({"type":"assistant","message":{"content":[{"type":"text","text":"A"},{"type":"text","text":"B"}]}})"
      "\n"
      R"({"type":"assistant","message":{"content":[{"type":"thinking","thinking":"again"}]}})";
  const AgentMessageList messages = reduceReplay(transcript, std::nullopt);
  ASSERT_EQ(messages->size(), 1u);
  const AgentChatMessage& reply = *(*messages)[0];
  EXPECT_EQ(reply.text, "AB");
  EXPECT_EQ(reply.thinkingText, "hmmagain");
  ASSERT_EQ(reply.blocks->size(), 3u);
  const auto first = std::dynamic_pointer_cast<const AgentThinkingBlock>(reply.blocks->at(0));
  const auto text = std::dynamic_pointer_cast<const AgentTextBlock>(reply.blocks->at(1));
  const auto last = std::dynamic_pointer_cast<const AgentThinkingBlock>(reply.blocks->at(2));
  ASSERT_TRUE(first && text && last);
  EXPECT_EQ(first->text, "hmm");
  EXPECT_EQ(text->text, "AB");
  EXPECT_EQ(last->text, "again");
  // None of these records has a stop reason, so it is the end of the replay that must close the
  // last block.
  EXPECT_FALSE(first->streaming || text->streaming || last->streaming);
  EXPECT_EQ((std::vector<std::string>{reply.id, first->id, text->id, last->id}),
            (std::vector<std::string>{"replay_1", "replay_2", "replay_3", "replay_4"}));
}

// 200,000 tool uses with their results and text between them in one turn: a replay that copied
// the turn at each of them took many minutes; it now reads the transcript once.
TEST(TranscriptReplayTest, ATurnOfManyToolUsesReplaysInOnePass) {
  constexpr int kUses = 200'000;
  std::string transcript = std::string(R"({"type":"user","message":{"content":"Go"}})") + "\n";
  for (int i = 0; i < kUses; ++i) {
    const std::string id = "t" + std::to_string(i);
    transcript += R"({"type":"assistant","message":{"content":[{"type":"text","text":"."},{"type":"tool_use","id":")" +
                  id + R"(","name":"Read","input":{}}]}})" + std::string("\n");
    transcript += R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":")" + id +
                  R"(","content":"ok"}]}})" + std::string("\n");
  }
  const AgentMessageList messages = reduceReplay(transcript, std::nullopt);
  ASSERT_EQ(messages->size(), 2u);
  const AgentChatMessage& turn = *(*messages)[1];
  EXPECT_EQ(turn.text, std::string(kUses, '.'));
  // Two blocks for each use, a text and a call. The matching result lives inside the call's block;
  // a separate result block would make three.
  ASSERT_EQ(turn.blocks->size(), std::size_t(2 * kUses));
  int finished = 0;
  // Text blocks sit at the even places and calls at the odd ones, so the walk starts at 1 and
  // steps by 2.
  for (std::size_t i = 1; i < turn.blocks->size(); i += 2) {
    const auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(turn.blocks->at(i));
    if (tool && tool->status == AgentToolStatus::success && tool->result && tool->result->content == "ok")
      ++finished;
  }
  EXPECT_EQ(finished, kUses);
  // The text of the second use. It must be a single dot: the call before it closed the first text
  // block, so the dots join in the message text but not across blocks.
  const auto text = std::dynamic_pointer_cast<const AgentTextBlock>(turn.blocks->at(2));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, ".");
  EXPECT_FALSE(text->streaming);
}

// The end of the task names k1, while the call is known as t1. The metadata file in the folder
// named after the session links the two, so the test goes through replayTranscript, which is given
// the path. The launch message as a result leaves the call running, the end of the turn does not
// settle it, and the completed notification turns it to success.
TEST(TranscriptReplayTest, ABackgroundAgentStaysRunningUntilItsTaskEnds) {
  base::TempDir folder("tovik-replay");
  base::makeDirectories(folder.path() + "/s1/subagents");
  base::writeFileAtomically(folder.path() + "/s1/subagents/agent-k1.meta.json", R"({"toolUseId":"t1"})");
  base::writeFileAtomically(
      folder.path() + "/s1.jsonl",
      R"({"type":"assistant","message":{"content":[{"type":"tool_use","id":"t1","name":"Task","input":{}}]}})"
      "\n"
      R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t1","content":"Async agent launched successfully"}]}})"
      "\n"
      R"({"type":"assistant","message":{"content":[],"stop_reason":"end_turn"}})"
      "\n"
      R"({"type":"user","message":{"content":"<task-notification><task-id>k1</task-id><status>completed</status></task-notification>"}})"
      "\n");
  const AgentMessageList messages = replayTranscript(folder.path() + "/s1.jsonl");
  // The task notification arrives as a user record but adds no message to the chat.
  ASSERT_EQ(messages->size(), 1u);
  const auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>((*messages)[0]->blocks->at(0));
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->status, AgentToolStatus::success);
  EXPECT_TRUE(tool->result);
}

// The loop is never run: poll and stop deliver their events before they return, so the titles can
// be checked straight after each call.
TEST(TranscriptTailerTest, OnlyCompleteLinesFromTheOffsetAreParsedAndTheRestAtStop) {
  base::EventLoop loop;
  base::TempDir folder("tovik-tailer");
  const std::string path = folder.path() + "/s.jsonl";
  const std::string old = R"({"type":"ai-title","title":"old"})"
                          "\n";
  base::writeFileAtomically(path, old);
  // Starting at the size of the old text puts the tailer just behind it, so the title "old" is
  // never reported. Each later write keeps that text as a prefix, which keeps the offset valid.
  ClaudeSidechannelTailer tailer(path, old.size());
  std::vector<std::string> titles;
  base::StreamSubscription subscription = tailer.events().listen([&](const ClaudeAgentEvent& event) {
    if (const auto* title = std::get_if<ClaudeTitleEvent>(&event)) titles.push_back(title->title);
  });
  const std::string half = R"({"type":"ai-title",)";
  base::writeFileAtomically(path, old + half);
  tailer.poll();
  EXPECT_TRUE(titles.empty());
  base::writeFileAtomically(path, old + half +
                                      R"("title":"new"})"
                                      "\n"
                                      R"({"type":"ai-title","title":"last"})");
  // The first half of this line was already there at the previous poll and must be joined with the
  // rest. "last" has no newline yet, so it could still be growing and is held back.
  tailer.poll();
  EXPECT_EQ(titles, (std::vector<std::string>{"new"}));
  // Nothing more will be read after a stop, so the unfinished last line is parsed now even without
  // its newline.
  tailer.stop();
  EXPECT_EQ(titles, (std::vector<std::string>{"new", "last"}));
}

// Skipped to the end, inside a line or after one: nothing written before it is read, and the
// first line begun after it is.
TEST(TranscriptTailerTest, ASkipToTheEndReadsNothingBeforeItAndGoesOnFromTheNextWholeLine) {
  base::EventLoop loop;
  base::TempDir folder("tovik-tailer");
  const std::string path = folder.path() + "/s.jsonl";
  const auto title = [](const std::string& text) { return R"({"type":"ai-title","title":")" + text + "\"}\n"; };
  for (const bool insideALine : {true, false}) {
    SCOPED_TRACE(insideALine ? "inside a line" : "after a line");
    std::string file = title("before");
    base::writeFileAtomically(path, file);
    // Offset 0 and no poll before the skip: the title "before" is unread at that moment, and the
    // skip has to pass over it too.
    ClaudeSidechannelTailer tailer(path, 0);
    std::vector<std::string> titles;
    base::StreamSubscription subscription = tailer.events().listen([&](const ClaudeAgentEvent& event) {
      if (const auto* seen = std::get_if<ClaudeTitleEvent>(&event)) titles.push_back(seen->title);
    });
    file += title("unread") + (insideALine ? R"({"type":"ai-title",)" : "");
    base::writeFileAtomically(path, file);
    tailer.skipToEnd();
    // Inside a line, the skip lands behind the first half of the title "cut". Its second half
    // arrives afterwards and must be thrown away up to the newline, because on its own it is no
    // valid record. After a whole line there is nothing to throw away, and "after" must not be
    // lost.
    file += (insideALine ? R"("title":"cut"})" "\n" : "") + title("after");
    base::writeFileAtomically(path, file);
    tailer.poll();
    EXPECT_EQ(titles, std::vector<std::string>{"after"});
  }
}

// An agent that writes its transcript faster than the studio reads it: each read takes at most
// a quarter megabyte, the next goes on where it stopped, a character cut by a read included,
// and the text comes whole and in order.
TEST(TranscriptTailerTest, AReadTakesABoundedPieceAndTheNextGoOnWhereItStopped) {
  base::EventLoop loop;
  base::TempDir folder("tovik-tailer");
  const std::string path = folder.path() + "/s.jsonl";
  std::string file;
  std::string written;
  // Looks at the byte on each read boundary. UTF-8 continuation bytes have the form 10xxxxxx, so
  // if one stands there, the read that ends just before it has split a letter.
  const auto cutsACharacter = [&file] {
    for (std::size_t at = ClaudeSidechannelTailer::kReadBytes; at < file.size(); at += ClaudeSidechannelTailer::kReadBytes)
      if ((static_cast<unsigned char>(file[at]) & 0xC0) == 0x80) return true;
    return false;
  };
  // Texts of two-byte letters, the first one byte longer when no read would end inside a letter.
  for (const std::string lead : {"", "x"}) {
    file.clear();
    written.clear();
    for (int i = 0; file.size() < 1200 * 1024; ++i) {
      std::string text = (i == 0 ? lead : "") + "Слово " + std::to_string(i) + " ";
      for (int letter = 0; letter < 2000; ++letter) text += "ж";
      written += text;
      file += base::writeCompactJson(base::Json{
                  {"type", "assistant"}, {"message", {{"content", {{{"type", "text"}, {"text", text}}}}}}}) +
              "\n";
    }
    if (cutsACharacter()) break;
  }
  // Without a split letter the test would prove nothing about joining one. It would also end here
  // if the JSON writer escaped the letters as ASCII.
  ASSERT_TRUE(cutsACharacter());
  base::writeFileAtomically(path, file);
  ClaudeSidechannelTailer tailer(path, 0);
  std::string read;
  base::StreamSubscription subscription = tailer.events().listen([&](const ClaudeAgentEvent& event) {
    if (const auto* delta = std::get_if<ClaudeTextDeltaEvent>(&event)) read += delta->text;
  });
  tailer.poll();
  EXPECT_GT(read.size(), 0u);
  // One poll on a file several times the limit must stop at the limit instead of reading to the
  // end.
  EXPECT_LE(tailer.offset(), ClaudeSidechannelTailer::kReadBytes);
  int reads = 1;
  // The count starts at 1 for the poll above. The cap of 20 ends the loop if the offset ever stops
  // moving.
  for (; tailer.offset() < file.size() && reads < 20; ++reads) tailer.poll();
  // The file size divided by the read size, rounded up: at 256 KB a read, a little over 1,200 KB
  // takes 5. Reads that took much less than the limit would need more.
  EXPECT_EQ(reads, static_cast<int>((file.size() + ClaudeSidechannelTailer::kReadBytes - 1) /
                                    ClaudeSidechannelTailer::kReadBytes));
  EXPECT_EQ(read.size(), written.size());
  // Compared as a plain condition, so a failure prints the short message and not two texts of over
  // a megabyte.
  EXPECT_TRUE(read == written) << "the text came cut or out of order";
}

// A started tailer keeps up with an agent that writes far faster than a read a tick would take:
// 16 MB appended at once is all taken in order within a few seconds, the loop turning on
// meanwhile (its longest wait for a timer due every millisecond stays short).
TEST(TranscriptTailerTest, AStartedTailerKeepsUpWithAFastAgentWhileTheLoopTurnsOn) {
  base::EventLoop loop;
  base::TempDir folder("tovik-tailer");
  const std::string path = folder.path() + "/s.jsonl";
  base::writeFileAtomically(path, "");
  ClaudeSidechannelTailer tailer(path, 0);
  std::string written;
  std::string file;
  for (int i = 0; file.size() < (std::size_t{16} << 20); ++i) {
    std::string text = "Piece " + std::to_string(i) + " " + std::string(4000, 'w');
    written += text;
    file += base::writeCompactJson(base::Json{
                {"type", "assistant"}, {"message", {{"content", {{{"type", "text"}, {"text", text}}}}}}}) +
            "\n";
  }
  std::string read;
  base::StreamSubscription subscription = tailer.events().listen([&](const ClaudeAgentEvent& event) {
    if (const auto* delta = std::get_if<ClaudeTextDeltaEvent>(&event)) read += delta->text;
  });
  tailer.start();
  // A true append to the file the running tailer already follows, where the other tests replace
  // the content as a whole. All 16 MB are there before the loop first turns.
  std::FILE* out = std::fopen(path.c_str(), "ab");
  ASSERT_TRUE(out);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  const auto began = std::chrono::steady_clock::now();
  auto last = began;
  double longestWaitMs = 0;
  base::Timer watch = base::Timer::periodic(std::chrono::milliseconds(1), [&] {
    const auto now = std::chrono::steady_clock::now();
    // The timer is due 1 ms after its last run, so that millisecond is taken off: a gap of 21 ms
    // counts as a wait of 20.
    longestWaitMs = std::max(longestWaitMs, std::chrono::duration<double, std::milli>(now - last).count() - 1);
    last = now;
    // Ends the loop once as much text has come as was written, or after 30 seconds, so that a
    // stalled tailer fails the checks below and does not hang the test.
    if (read.size() >= written.size() || now - began > std::chrono::seconds(30)) loop.stop();
  });
  loop.run();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("16 MB of transcript taken in %.2f s; the loop's longest wait %.1f ms\n", took, longestWaitMs);
  // Taken 256 KB a poll every 100 ms, as on the loop alone, 16 MB needs 6.4 s whatever the machine.
  EXPECT_LT(took, 5.0) << "the chat fell behind the transcript";
  EXPECT_TRUE(read == written) << "the text came cut or out of order";
  EXPECT_LT(longestWaitMs, 100);
  tailer.dispose();
}

TEST(TranscriptLocationTest, TheConfigFolderAndProjectKeyFollowTheEnvironment) {
  // Copied into a string before HOME is changed, because setenv may invalidate the pointer that
  // getenv returned.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("CLAUDE_CONFIG_DIR", "", 1);
  ::setenv("HOME", "/home/someone", 1);
  // A variable that is set but empty counts as not set, so the folder falls back to .claude under
  // HOME.
  EXPECT_EQ(SessionRegistryStore::configDir(), "/home/someone/.claude");
  ::setenv("CLAUDE_CONFIG_DIR", "/cfg", 1);
  EXPECT_EQ(SessionRegistryStore::configDir(), "/cfg");
  // Characters other than ASCII letters and digits each become one dash: the colon and the
  // backslash after C give two.
  EXPECT_EQ(SessionRegistryStore::encodeProjectPath("C:\\Apps\\my app"), "C--Apps-my-app");
  // Counted in UTF-16 units, not bytes: é is one unit and gives one dash, the emoji is a surrogate
  // pair and gives two. Counting bytes would give two and four and lead to another folder name.
  EXPECT_EQ(SessionRegistryStore::encodeProjectPath("/a.b/é-x:y😀"), "-a-b---x-y--");
  const SessionRegistryStore store;
  // The folder does not exist, so the path is built from its text alone.
  EXPECT_EQ(store.transcriptPath("/no/such/folder", "s1"), "/cfg/projects/-no-such-folder/s1.jsonl");
  ::unsetenv("CLAUDE_CONFIG_DIR");
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace claude_transcript_test
}  // namespace tovik::agents

#include "agents/coding_agent/claude_subagent_watcher.h"

namespace tovik::agents {
namespace claude_transcript_test {

// Only sub-agents whose transcript appears after the start are shown. The key k1 comes from the
// file name, the type and call id from the metadata file, and the last tool and tokens from the
// transcript lines.
TEST(SubagentWatcherTest, NewSubAgentsShowTheirLastToolAndTokensUntilTheyEnd) {
  base::EventLoop loop;
  base::TempDir folder("tovik-subagents");
  const std::string dir = folder.path() + "/subagents";
  base::makeDirectories(dir);
  base::writeFileAtomically(dir + "/agent-old.jsonl", "{}\n");
  ClaudeSubagentWatcher watcher(dir);
  std::vector<SharedList<AgentSubagentStatus>> published;
  base::StreamSubscription subscription = watcher.changes().listen(
      [&](const SharedList<AgentSubagentStatus>& rows) { published.push_back(rows); });
  // Must stand between the old transcript and the new files: what exists at this moment is
  // remembered as old. The metadata for "old" written afterwards does not bring it back.
  watcher.start();
  base::writeFileAtomically(dir + "/agent-old.meta.json", R"({"agentType": "x"})");
  base::writeFileAtomically(dir + "/agent-k1.meta.json",
                            R"({"agentType": "tovik-knowledge", "description": "Ask", "toolUseId": "t1"})");
  base::writeFileAtomically(
      dir + "/agent-k1.jsonl",
      R"({"timestamp": "2026-12-01T10:00:00Z", "message": {"content": [{"type": "tool_use", "name": "Grep"}], "usage": {"output_tokens": 5}}})"
      "\n"
      R"({"message": {"usage": {"output_tokens": 7}}})"
      "\n"
      R"({"message": )");
  watcher.poll();
  const SharedList<AgentSubagentStatus> rows = watcher.current();
  ASSERT_EQ(rows->size(), 1u) << "the sub-agent that was there before the watch stays hidden";
  EXPECT_EQ(rows->at(0).key, "k1");
  EXPECT_EQ(rows->at(0).agentType, "tovik-knowledge");
  EXPECT_EQ(rows->at(0).toolUseId, "t1");
  // The second record names no tool, so the last one seen stays.
  EXPECT_EQ(rows->at(0).lastTool, "Grep");
  // The sum over the complete records, 5 + 7. The third line is still being written and is left
  // for a later poll.
  EXPECT_EQ(rows->at(0).outputTokens, 12);
  EXPECT_TRUE(rows->at(0).startedAt);
  watcher.markFinished("k1");
  // Finishing takes the row away at once, without another poll, and the listeners are sent the
  // emptied list as well.
  EXPECT_TRUE(watcher.current()->empty());
  EXPECT_TRUE(published.back()->empty());
}

}  // namespace claude_transcript_test
}  // namespace tovik::agents

namespace tovik::agents {

// Several cases differ in one input, to show that text, error flag and tool name decide together.
// The launch message means running for Task and Agent but success for Bash. "Which one?" waits for
// the user under ExitPlanMode and is a plain error under Bash, while "command failed" is an error
// even under ExitPlanMode.
TEST(ToolResultStatusTest, TheResultDecidesTheCallsStatus) {
  struct Case {
    const char* content;
    bool error;
    const char* tool;
    AgentToolStatus status;
  };
  // Declared before the cases because one of them keeps a pointer into this string.
  const std::string longFailure(90, 'x');
  const Case cases[] = {
      {"Async agent launched successfully (agentId: a1)", false, "Task", AgentToolStatus::running},
      {"Async agent launched successfully", false, "Agent", AgentToolStatus::running},
      {"Async agent launched successfully", false, "Bash", AgentToolStatus::success},
      {"done", false, "Bash", AgentToolStatus::success},
      {"  Claude requested permissions to use Write, but you haven't granted it yet.", true, "Write",
       AgentToolStatus::needsApproval},
      {longFailure.c_str(), true, "Bash", AgentToolStatus::error},
      {"Which one?", true, "ExitPlanMode", AgentToolStatus::awaitingUser},
      {"Which one?", true, "AskUserQuestion", AgentToolStatus::awaitingUser},
      {"Answer the question?", true, "Bash", AgentToolStatus::awaitingUser},
      {"exit now?", true, "Bash", AgentToolStatus::awaitingUser},
      {"Which one?", true, "Bash", AgentToolStatus::error},
      {"command failed", true, "ExitPlanMode", AgentToolStatus::error},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(toolStatusFromResult(test.content, test.error, test.tool), test.status)
        << test.content << " " << test.tool;
  }
}

}  // namespace tovik::agents
