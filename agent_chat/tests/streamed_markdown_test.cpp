#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agent_chat/markdown/chat_markdown_reader.h"
#include "agent_chat/markdown/streamed_markdown.h"

namespace tovik::agent_chat {
namespace streamed_markdown_test {

// The chat's reader, counting what it is given.
struct CountingReader {
  std::shared_ptr<std::size_t> bytes = std::make_shared<std::size_t>(0);
  StreamedMarkdown::Reader reader() const {
    return [bytes = bytes](std::string_view text) -> std::optional<render::MarkdownRead> {
      *bytes += text.size();
      return readChatMarkdownWithinBounds(text);
    };
  }
};

std::string mixedReply(std::size_t size) {
  std::string reply;
  for (int i = 0; reply.size() < size; ++i) {
    reply += "## Step " + std::to_string(i) + "\n\nSome *words* about step " + std::to_string(i) + ".\n\n";
    reply += "- one\n- two\n\n```cpp\nint x = " + std::to_string(i) + ";\n\nint y = x;\n```\n\n";
    // Few tables: a whole read of more than a hundred reads none.
    if (i % 200 == 0) reply += "| a | b |\n|---|---|\n| 1 | 2 |\n\n";
  }
  return reply;
}

// Grows the reply 4 KB at a time; calls `each` after every delta.
template <class Each>
void stream(StreamedMarkdown& streamed, const std::string& reply, Each each, std::size_t from = 0) {
  for (std::size_t at = from + 4096;; at += 4096) {
    streamed.update(std::string_view(reply).substr(0, std::min(at, reply.size())));
    each();
    if (at >= reply.size()) return;
  }
}

render::MarkdownTree shownBlocks(const StreamedMarkdown& streamed) {
  render::MarkdownTree blocks;
  for (const auto& segment : streamed.closed()) blocks.insert(blocks.end(), segment->read->blocks.begin(), segment->read->blocks.end());
  if (streamed.open()) blocks.insert(blocks.end(), streamed.open()->read->blocks.begin(), streamed.open()->read->blocks.end());
  return blocks;
}

// A megabyte in 4 KB deltas: each delta gives the reader what the open segment holds and at most
// one segment that just closed, as much at the last delta as at the first, and the blocks shown
// are those of the whole reply read at once.
TEST(StreamedMarkdownTest, EachDeltaReadsOnlyTheOpenSegmentAndTheBlocksMatchAWholeRead) {
  const std::string reply = mixedReply(1 << 20);
  CountingReader counting;
  StreamedMarkdown streamed(counting.reader());
  std::size_t most = 0;
  stream(streamed, reply, [&] { most = std::max(most, streamed.lastReadBytes()); });
  EXPECT_LE(most, 2 * StreamedMarkdown::kOpenReadBytes);
  EXPECT_LE(*counting.bytes, 3 * reply.size()) << "the reader was given the reply again and again";
  const render::MarkdownTree shown = shownBlocks(streamed), whole = readChatMarkdown(reply);
  ASSERT_EQ(shown.size(), whole.size());
  for (std::size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], whole[i]) << "block " << i << " of kind " << int(whole[i].kind);
}

// A closed segment is the same object, and so keeps its views, however much comes after it.
TEST(StreamedMarkdownTest, ClosedSegmentsStayTheSameObjectsAsTheReplyGrows) {
  const std::string reply = mixedReply(256 * 1024);
  StreamedMarkdown streamed(CountingReader().reader());
  streamed.update(std::string_view(reply).substr(0, 8192));
  ASSERT_FALSE(streamed.closed().empty());
  const std::vector<std::shared_ptr<const MarkdownSegment>> first = streamed.closed();
  stream(streamed, reply, [] {}, 8192);
  ASSERT_GE(streamed.closed().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(streamed.closed()[i], first[i]) << i;
}

// Blank lines inside a fence, an indented continuation of a list item and a paragraph's lazy
// lines are no places to cut: each stays one block as a whole read makes it.
TEST(StreamedMarkdownTest, NoCutInsideAFenceOrAListItem) {
  const std::string reply =
      "```\nint a;\n\nint b;\n```\n\n- item\n\n  more of the item\n\nlast\nlazy line";
  StreamedMarkdown streamed(CountingReader().reader());
  for (std::size_t at = 1; at <= reply.size(); ++at) streamed.update(std::string_view(reply).substr(0, at));
  EXPECT_EQ(shownBlocks(streamed), readChatMarkdown(reply));
}

// A paragraph of a megabyte and an unclosed fence of a megabyte are never given to the reader
// past its bound: they show as plain pieces, and a delta keeps all pieces but the last.
TEST(StreamedMarkdownTest, OversizedSegmentsShowAsPlainPiecesThatStay) {
  for (const std::string& head : {std::string(), std::string("```text\n")}) {
    std::string reply = head;
    while (reply.size() < (1u << 20)) reply += head.empty() ? "![[]() words and more words " : "a line of code\n";
    CountingReader counting;
    StreamedMarkdown streamed(counting.reader());
    std::shared_ptr<const std::string> firstPiece;
    std::size_t most = 0;
    stream(streamed, reply, [&] {
      most = std::max(most, streamed.lastReadBytes());
      if (!streamed.open() || streamed.open()->read) return;
      if (!firstPiece) firstPiece = streamed.open()->plain.front();
      EXPECT_EQ(streamed.open()->plain.front(), firstPiece);
    });
    EXPECT_LE(most, StreamedMarkdown::kOpenReadBytes + 4096);
    ASSERT_TRUE(streamed.open() && !streamed.open()->read);
    EXPECT_EQ(streamed.open()->code, !head.empty());
    std::string shown;
    for (const auto& piece : streamed.open()->plain) shown += *piece;
    EXPECT_EQ(shown, reply);
  }
}

// A fence of a megabyte that closes shows as its code block, with its language and every line,
// without going through the reader.
TEST(StreamedMarkdownTest, AFenceOfAMegabyteThatClosesIsItsCodeBlock) {
  std::string code;
  while (code.size() < (1u << 20)) code += "let value = compute(value);\n";
  const std::string reply = "```rust\n" + code + "```\n";
  StreamedMarkdown streamed(CountingReader().reader());
  stream(streamed, reply, [] {});
  streamed.update(reply, true);
  ASSERT_TRUE(streamed.open() && streamed.open()->read);
  ASSERT_EQ(streamed.open()->read->blocks.size(), 1u);
  const render::MarkdownNode& block = streamed.open()->read->blocks.front();
  EXPECT_EQ(block.kind, render::MarkdownNode::Kind::code);
  EXPECT_EQ(block.language, "rust");
  EXPECT_EQ(block.code, code);
}

// A text that is not the last one grown is read afresh.
TEST(StreamedMarkdownTest, AnotherTextStartsOver) {
  StreamedMarkdown streamed(CountingReader().reader());
  streamed.update("# One\n\nfirst\n\nsecond");
  streamed.update("# Two\n\nother");
  EXPECT_EQ(shownBlocks(streamed), readChatMarkdown("# Two\n\nother"));
}

}  // namespace streamed_markdown_test
}  // namespace tovik::agent_chat
