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

std::string repeat(const std::string& piece, std::size_t times);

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

// Closed segments left unread while the reply streams are read when shown into what an eager
// read makes of them: blocks, a closed fence's code block, or plain pieces of a segment that came
// whole and is past the reader's bound. Taken 4 KB and 64 KB at a time.
TEST(StreamedMarkdownTest, ClosedSegmentsLeftUnreadAreReadWhenShownAsAnEagerReadReadsThem) {
  std::string code;
  while (code.size() < 20 * 1024) code += "let value = compute(value);\n";
  const std::string reply = mixedReply(96 * 1024) + "```rust\n" + code + "```\n\n" + repeat("![[]() ", 400) +
                            "\n\n" + repeat("word ", 10000) + "\n\n" + mixedReply(32 * 1024);
  for (const std::size_t step : {std::size_t(4096), std::size_t(64 * 1024)}) {
    CountingReader eagerCount, deferredCount;
    StreamedMarkdown eager(eagerCount.reader()), deferred(deferredCount.reader(), true);
    for (std::size_t at = step;; at += step) {
      const std::string_view part = std::string_view(reply).substr(0, std::min(at, reply.size()));
      eager.update(part);
      deferred.update(part);
      if (at >= reply.size()) break;
    }
    EXPECT_LT(*deferredCount.bytes, *eagerCount.bytes / 4) << step << ": closed segments were read as they closed";
    ASSERT_EQ(deferred.closed().size(), eager.closed().size()) << step;
    std::size_t unread = 0, plain = 0;
    for (std::size_t i = 0; i < eager.closed().size(); ++i) {
      unread += deferred.closed()[i]->unread ? 1 : 0;
      const auto read = StreamedMarkdown::readDeferred(deferredCount.reader(), deferred.closed()[i]);
      const MarkdownSegment& expected = *eager.closed()[i];
      ASSERT_EQ(bool(read->read), bool(expected.read)) << step << ": segment " << i;
      EXPECT_EQ(read->from, expected.from);
      EXPECT_EQ(read->to, expected.to);
      if (expected.read) {
        EXPECT_EQ(read->read->blocks, expected.read->blocks) << step << ": segment " << i;
        continue;
      }
      ++plain;
      EXPECT_EQ(read->code, expected.code);
      std::string shown, wanted;
      for (const auto& piece : read->plain) shown += *piece;
      for (const auto& piece : expected.plain) wanted += *piece;
      EXPECT_EQ(shown, wanted) << step << ": segment " << i;
    }
    EXPECT_GT(unread, eager.closed().size() / 2) << step;
    EXPECT_GT(plain, 0u) << step << ": a segment past the reader's bound";
  }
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

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string wideTable(std::size_t columns, std::size_t size, const std::vector<std::string>& cells) {
  std::string text = "|";
  for (std::size_t c = 0; c < columns; ++c) text += " h" + std::to_string(c) + " |";
  text += "\n|";
  for (std::size_t c = 0; c < columns; ++c) text += c % 3 == 1 ? ":-:|" : c % 3 == 2 ? "--:|" : "---|";
  text += "\n";
  for (std::size_t row = 0; text.size() < size; ++row) {
    text += "|";
    for (std::size_t c = 0; c < columns; ++c) text += " " + cells[(row + c) % cells.size()] + " |";
    text += "\n";
  }
  return text;
}

// A table too wide or too long for one read has its rows read as they come, each once: no delta
// gives the reader more than a few rows, and once it closes the table is the one a whole read makes,
// cell by cell, whatever its cells hold and however its rows end.
TEST(StreamedMarkdownTest, AWideOrLongTableIsReadRowByRowIntoTheTableAWholeReadMakes) {
  const std::vector<std::string> plain = {"0", "1", "22", "333"};
  const std::vector<std::string> marked = {"*em*", "**strong**", "`co|de`", "a \\| b", "[link](https://a.b)",
                                           "", "\\*not\\*", "x\\\\", "<b>", "![pic](p.png)", "~~~", "#"};
  const struct {
    const char* name;
    std::string reply;
  } cases[] = {
      {"2,000 columns of 200 KB", wideTable(2000, 200 * 1024, plain)},
      {"300 columns of marked cells", wideTable(300, 40 * 1024, marked)},
      {"20 columns of 100 KB", wideTable(20, 100 * 1024, marked)},
      {"rows short and long, CR LF, a backslash at the end and blank lines after",
       wideTable(300, 20 * 1024, plain) + "| only | two |\r\n|" + repeat(" x |", 350) + "\n| a | b\\\n\n  \n"},
  };
  for (const auto& each : cases) {
    CountingReader counting;
    StreamedMarkdown streamed(counting.reader());
    std::size_t most = 0;
    stream(streamed, each.reply, [&] { most = std::max(most, streamed.lastReadBytes()); });
    streamed.update(each.reply, true);
    EXPECT_LE(most, 2 * StreamedMarkdown::kOpenReadBytes + 8192) << each.name;
    EXPECT_LE(*counting.bytes, 3 * StreamedMarkdown::kOpenReadBytes) << each.name << ": the reader was given it whole";
    ASSERT_TRUE(streamed.open() && streamed.open()->read) << each.name << ": shown as plain text";
    const render::MarkdownTree shown = shownBlocks(streamed), whole = readChatMarkdown(each.reply);
    ASSERT_EQ(whole.size(), 1u) << each.name;
    ASSERT_EQ(whole.front().kind, render::MarkdownNode::Kind::table) << each.name;
    ASSERT_EQ(shown.size(), 1u) << each.name;
    const language::MdTable &got = shown.front().table, &want = whole.front().table;
    EXPECT_EQ(got.aligns, want.aligns) << each.name;
    EXPECT_EQ(got.header, want.header) << each.name;
    ASSERT_EQ(got.rows.size(), want.rows.size()) << each.name;
    for (std::size_t row = 0; row < want.rows.size(); ++row) ASSERT_EQ(got.rows[row], want.rows[row]) << each.name << ", row " << row;
  }
}

// A large table with more than rows in its stretch, a cell the reader would be slow on or a row
// too long for one frame is not read so: it shows as the rest of its kind do, plain past the
// reader's bound.
TEST(StreamedMarkdownTest, ALargeTableWithOtherLinesOrOverlongRowsIsNotReadAsATable) {
  const std::string table = wideTable(300, 40 * 1024, {"1", "2"});
  for (const std::string& reply : {table + "a line that is no row\n", table + "  \n  indented after a blank\n",
                                   table + "|" + repeat(" " + std::string(100, '[') + " |", 200) + "\n", table + "|" + repeat(" 1 |", 20000) + "\n"}) {
    StreamedMarkdown streamed(CountingReader().reader());
    stream(streamed, reply, [] {});
    streamed.update(reply, true);
    ASSERT_TRUE(streamed.open());
    EXPECT_FALSE(streamed.open()->read) << reply.substr(reply.size() - 40);
  }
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
