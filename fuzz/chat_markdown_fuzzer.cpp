// A model's reply to the chat, as arbitrary bytes: the chat's Markdown reader on the whole reply
// and on every piece of it as it streams in, and the chat's views of the reply built and laid out
// after each delta and once it is done. A "\x1f" in the input cuts the stream there; a "\x1e"
// puts a tool call between two text blocks; a "\x1d" makes the rest of its delta the picture
// bytes of a tool call's result, drawn as the chat's thumbnail after the delta. No input may crash, hang, read blocks that the views
// cannot draw (nesting past the bound, a table row of another width than its header, a formula
// that is not there, text that is not UTF-8), or grow the reading time faster than the reply.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glib.h>

#include "agent_chat/blocks/block_renderer_registry.h"
#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/blocks/chat_message_list.h"
#include "agent_chat/blocks/code_lines.h"
#include "agent_chat/markdown/streamed_markdown.h"
#include "agents/interface/agent_message_streamer.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/text/base64.h"
#include "base/text/utf8.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"

namespace {

using namespace tovik;
using render::MarkdownNode;

// The reader draws deeper quotes and lists at this depth; a leaf sits one below.
constexpr int kMaxDepth = 25;
// Each delta reads the reply so far again, as the chat does, and the search grew its replies
// towards every cut it could make (a tenth of them at 64 deltas, each costing as much as forty
// plain replies); 16 cuts still stream every shape of reply, tool calls between them.
constexpr std::size_t kMaxDeltas = 16;
// Views are built after this many deltas at most, spread over the stream, and once it is done.
constexpr std::size_t kMaxFrames = 6;
// Under libFuzzer the two costly checks each take a share of the inputs, picked by their bytes: a
// reading-time pair takes as long as a thousand short replies and drawing the views as twenty, so
// drawing and timing every input held the search to a few dozen replies a second. The inputs that
// reach new views are kept and grown like any other, so the share still finds what the views do
// with them. Late in a long search the timed pairs and the drawn views still took half its time,
// so each takes half the share it had. The replay of `make test` draws every input.
#ifdef TOVIK_FUZZ_TIMED
constexpr std::size_t kTimedEvery = 4096;
constexpr std::size_t kDrawnEvery = 128;
#else
constexpr std::size_t kTimedEvery = 64;
constexpr std::size_t kDrawnEvery = 1;
#endif

void check(bool holds) {
  if (!holds) std::abort();
}

void checkSpans(const language::MdSpans& spans, std::size_t formulas) {
  for (const language::MdSpan& span : spans) {
    check(::base::isValidUtf8(span.text));
    if (span.href) check(::base::isValidUtf8(*span.href));
    if (formulas == 0) continue;
    for (const render::MarkdownPiece& piece : render::splitFormulaPlaceholders(span.text))
      check(piece.formula < static_cast<int>(formulas));
  }
}

void checkCode(const std::string& code) {
  check(::base::isValidUtf8(code));
  const tovik::agent_chat::CodeLines lines = tovik::agent_chat::splitCodeLines(code);
  check(lines.lines.size() == static_cast<std::size_t>(std::count(code.begin(), code.end(), '\n')) + 1);
  std::size_t at = 0;
  for (const auto& [start, end] : lines.lines) {
    check(start == at && start <= end && end <= code.size());
    at = end + 1;
  }
}

void checkBlocks(const render::MarkdownTree& blocks, std::size_t formulas, int depth) {
  check(blocks.empty() || depth <= kMaxDepth);
  for (const MarkdownNode& node : blocks) {
    checkSpans(node.spans, formulas);
    switch (node.kind) {
      case MarkdownNode::Kind::heading: check(node.level >= 1 && node.level <= 6); break;
      case MarkdownNode::Kind::code:
        check(::base::isValidUtf8(node.language));
        checkCode(node.code);
        break;
      case MarkdownNode::Kind::table:
        check(node.table.aligns.size() == node.table.header.size());
        for (const language::MdSpans& cell : node.table.header) checkSpans(cell, formulas);
        for (const std::vector<language::MdSpans>& row : node.table.rows) {
          check(row.size() == node.table.header.size());
          for (const language::MdSpans& cell : row) checkSpans(cell, formulas);
        }
        break;
      default: break;
    }
    checkBlocks(node.children, formulas, depth + 1);
  }
}

void checkRead(const std::string& markdown) {
  const render::MarkdownRead read = agent_chat::readChatMarkdownText(markdown);
  for (const render::MarkdownFormula& formula : read.formulas) check(::base::isValidUtf8(formula.tex));
  checkBlocks(read.blocks, read.formulas.size(), 1);
}

// A long reply is read as the chat reads it: cut at its blank lines, each stretch given to the
// Markdown library only within the bounds past which the library's own time grows too fast, the
// rest shown as text. Only a message of at most 64 KB is read whole, and no pair below is that short.
double secondsToRead(const std::string& markdown) {
  const auto start = std::chrono::steady_clock::now();
  agent_chat::StreamedMarkdown streamed(agent_chat::readChatMarkdownWithinBounds);
  streamed.update(markdown, true);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reply repeated to 128 KB and to 256 KB: a reader that is linear takes about twice as long
// for the second. A pattern that the reader handles in quadratic time shows as four times, long
// before a reply of that pattern freezes the studio for minutes; the bound keeps a busy machine's
// pause from counting. One input in kTimedEvery: a slow pattern recurs in the inputs the fuzzer
// grows from it.
// A pair that looks slow is read twice more and judged by each size's fastest reading: a fuzzer
// beside others on a loaded machine is paused now and then for longer than a reading takes.
void checkReadingTime(const std::string& reply) {
  if (reply.empty() || std::hash<std::string>()(reply) % kTimedEvery != 0) return;
  std::string half;
  while (half.size() < (std::size_t(1) << 17)) half += reply;
  const std::string whole = half + half;
  double once = secondsToRead(half);
  double twice = secondsToRead(whole);
  const auto slow = [&] { return twice > 0.5 && twice > 3.2 * once; };
  for (int again = 0; again < 2 && slow(); ++again) {
    once = std::min(once, secondsToRead(half));
    twice = std::min(twice, secondsToRead(whole));
  }
#ifdef TOVIK_FUZZ_TIMED
  if (slow()) std::abort();
#else
  (void)once;
  (void)twice;
#endif
}

// The studio's interface thread, once per process: a loop on a fake clock, the binding and a
// window without a display at the chat's width.
struct Window {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{480, 800}};
  std::shared_ptr<const agent_chat::BlockRendererRegistry> registry =
      std::make_shared<const agent_chat::BlockRendererRegistry>();

  void show(const std::vector<agents::AgentChatMessagePtr>& messages) {
    auto list = std::make_shared<agent_chat::ChatMessageList>(agents::shareList(messages));
    list->blockRegistry = registry;
    const project::TovikEditorTheme& theme = project::TovikEditorTheme::dark();
    host.setRootView(quillon::makeView<quillon::Theme>(
        theme.toThemeData(), quillon::makeView<quillon::ColoredBox>(quillon::Color(theme.colors.backgroundPage),
                                                                    std::move(list))));
    loop.runUntilIdle();
    clock.advance(std::chrono::milliseconds(16));
    host.pump();
  }
};

// A warning of the text layout (text that is not UTF-8, a layout past its limits) is a finding.
GLogWriterOutput abortOnWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  const GLogWriterOutput written = g_log_writer_default(level, fields, count, data);
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) std::abort();
  return written;
}

Window& window() {
  static Window* made = [] {
    g_log_set_writer_func(abortOnWarning, nullptr, nullptr);
    return new Window;
  }();
  return *made;
}

// The reply's deltas, after which of them a tool call runs, and the picture its result carries.
struct Stream {
  std::vector<std::string> deltas{""};
  std::vector<bool> toolAfter{false};
  std::vector<std::optional<std::string>> pictures{std::nullopt};
};

Stream cutStream(std::string_view input) {
  Stream stream;
  for (const char c : input) {
    if ((c == '\x1f' || c == '\x1e') && stream.deltas.size() < kMaxDeltas) {
      stream.toolAfter.back() = stream.toolAfter.back() || c == '\x1e';
      stream.deltas.emplace_back();
      stream.toolAfter.push_back(false);
      stream.pictures.emplace_back();
    } else if (c == '\x1d' && !stream.pictures.back()) {
      stream.pictures.back().emplace();
      stream.toolAfter.back() = true;
    } else if (c != '\x1f' && c != '\x1e') {
      (stream.pictures.back() ? *stream.pictures.back() : stream.deltas.back()) += c;
    }
  }
  return stream;
}

std::shared_ptr<const agents::AgentToolResultBlock> toolResult(const std::string& id,
                                                               const std::optional<std::string>& picture) {
  std::optional<std::string> base64;
  if (picture) base64 = ::base::encodeBase64(*picture);
  return std::make_shared<const agents::AgentToolResultBlock>(id + "-result", "", false, std::nullopt,
                                                              std::move(base64));
}

}  // namespace

// Fontconfig keeps the patterns of its font caches behind offsets, which the leak check cannot
// follow: what it holds is not lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Stream stream = cutStream(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string reply;
  for (const std::string& delta : stream.deltas) reply += delta;
  checkReadingTime(reply);
  // Other bits of the hash than the timing's, so that the two shares are picked apart.
  const bool drawn = (std::hash<std::string>()(reply) >> 20) % kDrawnEvery == 0;

  Window* shown = drawn ? &window() : nullptr;
  std::vector<agents::AgentChatMessagePtr> messages;
  agents::AgentMessageStreamer streamer(messages, [] {});
  streamer.begin("reply");
  const std::size_t every = (stream.deltas.size() + kMaxFrames - 1) / kMaxFrames;
  int block = 0;
  std::string streamed;
  for (std::size_t i = 0; i < stream.deltas.size(); ++i) {
    streamer.appendText("text-" + std::to_string(block), stream.deltas[i]);
    streamed += stream.deltas[i];
    checkRead(streamed);
    if (stream.toolAfter[i]) {
      const std::string id = "tool-" + std::to_string(block);
      streamer.startTool(id, id, "read_file", std::make_shared<const base::Json>(base::Json::object()));
      streamer.finishTool(id, toolResult(id, stream.pictures[i]), agents::AgentToolStatus::success);
      ++block;
      streamed.clear();
    }
    if (shown && i % every == every - 1) shown->show(messages);
  }
  streamer.end();
  check(messages.size() == 1 && messages[0]->text == reply);
  if (!shown) return 0;
  shown->show(messages);
  // The next input starts from an empty window, as a new conversation does.
  shown->show({});
  return 0;
}
