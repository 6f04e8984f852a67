#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "agents/interface/agent_message_streamer.h"
#include "agents/interface/reply_text.h"

namespace tovik::agents {
namespace {

// Every value keeps its text whatever is appended later to it, to a copy or to a shorter copy,
// and the longest one grows in place.
TEST(ReplyTextTest, AValueKeepsItsTextWhateverIsAppendedAfterIt) {
  const ReplyText start("ab");
  const ReplyText longer = start.appended("cd");
  const ReplyText longest = longer.appended("ef");
  const ReplyText branch = longer.appended("XY");  // from a shorter copy: bytes of its own
  const ReplyText fromStart = start.appended("Q");
  const ReplyText none = ReplyText().appended("");
  ReplyText grown;
  for (const char* piece : {"x", "", "yz"}) grown += piece;
  const struct {
    const ReplyText& text;
    const char* expected;
  } cases[] = {{start, "ab"},    {longer, "abcd"}, {longest, "abcdef"}, {branch, "abcdXY"},
               {fromStart, "abQ"}, {none, ""},      {grown, "xyz"}};
  for (const auto& each : cases) EXPECT_EQ(each.text, each.expected);
  EXPECT_TRUE(longest.sharesBytesWith(longer));
  EXPECT_FALSE(branch.sharesBytesWith(longest));
  EXPECT_EQ(longest.data(), longer.data()) << "the longest value grew where it stood";
  EXPECT_TRUE(none.empty());
}

// How many bytes a delta wrote: its own, and the whole text again when the text moved.
class CopiedBytes {
 public:
  std::size_t after(const ReplyText& text) {
    const std::size_t copied = text.data() == data_ ? text.size() - size_ : text.size();
    data_ = text.data();
    size_ = text.size();
    return copied;
  }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Bytes written over the first and the last tenth of the deltas.
struct Tenths {
  std::size_t first = 0;
  std::size_t last = 0;
};

// A megabyte of text and of thinking streamed in 4 KB deltas: the bytes each delta writes into
// its block and into the message's joined text, over the first and the last tenth of the reply.
Tenths copiedPerDelta(bool thinking) {
  std::vector<AgentChatMessagePtr> messages;
  AgentMessageStreamer streamer(messages, [] {});
  streamer.begin("a1");
  const std::string delta(4096, thinking ? 't' : 'x');
  constexpr std::size_t kDeltas = 256;
  constexpr std::size_t kTenth = kDeltas / 10;
  static_assert(kTenth == 25);
  CopiedBytes block;
  CopiedBytes joined;
  Tenths copied;
  for (std::size_t i = 0; i < kDeltas; ++i) {
    if (thinking)
      streamer.appendThinking("th", delta);
    else
      streamer.appendText("tx", delta);
    const AgentChatMessage& message = *messages.back();
    const AgentMessageBlockPtr& grown = message.blocks->back();
    const ReplyText& text = thinking ? static_cast<const AgentThinkingBlock&>(*grown).text
                                     : static_cast<const AgentTextBlock&>(*grown).text;
    const std::size_t bytes = block.after(text) + joined.after(thinking ? *message.thinkingText : message.text);
    if (i < kTenth) copied.first += bytes;
    if (i >= kDeltas - kTenth) copied.last += bytes;
  }
  EXPECT_EQ((thinking ? *messages.back()->thinkingText : messages.back()->text).size(), kDeltas * delta.size());
  return copied;
}

TEST(ReplyTextTest, AStreamedDeltaCostsWhatItAddsFromTheFirstKilobyteToTheLastMegabyte) {
  for (const bool thinking : {false, true}) {
    SCOPED_TRACE(thinking ? "thinking" : "text");
    const Tenths copied = copiedPerDelta(thinking);
    EXPECT_LE(2 * copied.last, 3 * copied.first) << "first tenth " << copied.first << " B";
    // Into the block and into the message's text: twice its own bytes, not the reply.
    EXPECT_LE(copied.last, 25 * 2 * 4096u) << "last tenth";
  }
}

// With a tool call between them, the message's text is both pieces joined, in order.
TEST(ReplyTextTest, TheMessageTextJoinsTheTextOnEitherSideOfAToolCall) {
  std::vector<AgentChatMessagePtr> messages;
  AgentMessageStreamer streamer(messages, [] {});
  streamer.begin("a1");
  streamer.appendText("t1", "Before ");
  streamer.appendText("t1", "the call. ");
  streamer.startTool("tu", "call_1", "read_file", nullptr);
  streamer.appendText("t2", "After ");
  streamer.appendText("t2", "it.");
  streamer.end();
  EXPECT_EQ(messages.back()->text, "Before the call. After it.");
  EXPECT_EQ(static_cast<const AgentTextBlock&>(*messages.back()->blocks->back()).text, "After it.");
}

// A turn of many tool calls between pieces of text: starting, ending and stopping a call leave
// the message's text where it was, instead of joining every piece again for each call.
TEST(ReplyTextTest, ToolCallsCopyNoneOfTheTextAroundThem) {
  std::vector<AgentChatMessagePtr> messages;
  AgentMessageStreamer streamer(messages, [] {});
  streamer.begin("a1");
  const std::string piece(1024, 'x');
  CopiedBytes text;
  std::size_t copiedByCalls = 0;
  std::string expected;
  for (int call = 0; call < 200; ++call) {
    const std::string id = std::to_string(call);
    streamer.appendThinking("th" + id, "t");
    streamer.appendText("tx" + id, piece);
    expected += piece;
    text.after(messages.back()->text);
    streamer.startTool("tu" + id, "call_" + id, "read_file", nullptr);
    copiedByCalls += text.after(messages.back()->text);
    streamer.finishTool("call_" + id, nullptr, AgentToolStatus::success);
    copiedByCalls += text.after(messages.back()->text);
  }
  streamer.end();
  copiedByCalls += text.after(messages.back()->text);
  EXPECT_EQ(copiedByCalls, 0u);
  EXPECT_EQ(messages.back()->text, expected);
  EXPECT_EQ(*messages.back()->thinkingText, std::string(200, 't'));
  EXPECT_FALSE(isStreaming(*messages.back()));
}

}  // namespace
}  // namespace tovik::agents
