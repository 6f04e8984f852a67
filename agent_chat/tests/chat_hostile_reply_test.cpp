#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/markdown/chat_markdown_reader.h"
#include "agent_chat/tests/chat_panel_fixture.h"
#include "base/files/file_system.h"
#include "base/text/utf8.h"
#include "quillon/services/clipboard.h"
#include "quillon/text/selection_atom.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/markdown/formula_layout.h"
#include "render/builders/widgets/markdown/formula_tex.h"
#include "render/builders/widgets/markdown/formula_view.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"
#include "render/builders/widgets/markdown/markdown_lazy_table.h"

namespace tovik::agent_chat {
namespace chat_hostile_reply_test {

using agents::AgentChatMessage;
using testing::ChatTestBackend;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

int depthOf(const render::FormulaList& list) {
  int deepest = 0;
  for (const render::FormulaNode& node : list) {
    int below = 0;
    for (const render::FormulaList& part : node.parts) below = std::max(below, depthOf(part));
    deepest = std::max(deepest, 1 + below);
  }
  return deepest;
}

// Keeps the warnings the log takes while it lives: the text layout drops text it cannot lay out
// with a warning. The log's writer is the process's, set once; it still prints every message.
class LoggedWarnings {
 public:
  LoggedWarnings() {
    static const bool installed = [] {
      g_log_set_writer_func(&LoggedWarnings::write, nullptr, nullptr);
      return true;
    }();
    (void)installed;
    active() = this;
  }
  ~LoggedWarnings() { active() = nullptr; }
  LoggedWarnings(const LoggedWarnings&) = delete;
  LoggedWarnings& operator=(const LoggedWarnings&) = delete;
  std::vector<std::string> messages;

 private:
  static LoggedWarnings*& active() {
    static LoggedWarnings* current = nullptr;
    return current;
  }
  static GLogWriterOutput write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    if (active() && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)))
      for (gsize i = 0; i < count; ++i)
        if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].length < 0)
          active()->messages.emplace_back(static_cast<const char*>(fields[i].value));
    return g_log_writer_default(level, fields, count, data);
  }
};

// A reply a model wrote is drawn by the chat on the interface thread: whatever it holds, the
// studio must draw it and go on.
class ChatHostileReplyTest : public testing::ChatPanelTest {
 protected:
  // Each reply in a conversation of its own, so that only it is shown.
  void reply(const std::string& text) {
    agent->conversation.clear();
    const std::string id = "r" + std::to_string(++replies_);
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {std::make_shared<agents::AgentTextBlock>(id + "-text", text, false)});
    post(*agent, id, options);
    drawn();
  }
  // The frames that show a long reply a part at a time, until none is asked for.
  void drawn() {
    for (int frame = 0; frame < 5000 && binding.scheduler().hasScheduledFrame(); ++frame) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
    loop.runUntilIdle();
  }
  int replies_ = 0;
  // The reply as it streams: a block that grows by each delta, then done.
  void stream(const std::vector<std::string>& deltas) {
    agent->conversation.clear();
    const std::string id = "r" + std::to_string(++replies_);
    std::string text;
    for (std::size_t i = 0; i <= deltas.size(); ++i) {
      const bool streaming = i < deltas.size();
      if (streaming) text += deltas[i];
      AgentChatMessage::Options options;
      options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
          {std::make_shared<agents::AgentTextBlock>(id + "-text", text, streaming)});
      agent->conversation.clear();
      post(*agent, id, options);
    }
    drawn();
  }
  std::vector<std::string> formulaSources() {
    std::vector<std::string> sources;
    for (quillon::Element* element :
         quillon::testing::elementsOf<render::FormulaView>(*host.binding().rootElement(host.viewId())))
      sources.push_back(static_cast<const render::FormulaView&>(element->view()).tex);
    return sources;
  }
  int formulas() {
    return static_cast<int>(
        quillon::testing::elementsOf<render::FormulaView>(*host.binding().rootElement(host.viewId())).size());
  }
  // Every run of text the chat shows, in order.
  std::string shownText() {
    std::string text;
    for (quillon::Element* element :
         quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId())))
      text += static_cast<const quillon::RichText&>(element->view()).text.toPlainText();
    return text;
  }
  // The text of the parts not built, which a selection across them takes.
  std::string keptText() {
    std::string text;
    for (quillon::Element* element :
         quillon::testing::elementsOf<quillon::SelectionAtom>(*host.binding().rootElement(host.viewId())))
      text += static_cast<const quillon::SelectionAtom&>(element->view()).text;
    return text;
  }
  std::shared_ptr<ChatTestBackend> agent = backend("deepseek");
};

TEST_F(ChatHostileReplyTest, FormulasNestedTensOfThousandsDeepAreDrawnToTheBoundAndTheRestAsWritten) {
  const struct {
    const char* name;
    std::string tex;
  } cases[] = {
      {"nested groups", repeat("{", 20000) + "x" + repeat("}", 20000)},
      {"nested fractions", repeat("\\frac{", 20000) + "1" + repeat("}{2}", 20000)},
      {"nested roots", repeat("\\sqrt{", 20000) + "x" + repeat("}", 20000)},
      {"roots without braces", repeat("\\sqrt", 20000) + "x"},
      {"unclosed groups", repeat("{", 100000)},
      {"nested brackets", repeat("\\left(", 20000) + "x" + repeat("\\right)", 20000)},
      {"scripts on scripts", "x" + repeat("^{y", 20000) + repeat("}", 20000)},
      {"a chain of exponents", "x" + repeat("^1", 20000)},
      {"a chain of primes", "f" + repeat("'", 20000)},
  };
  show(agent);
  for (const auto& each : cases) {
    const render::FormulaList atoms = render::parseTexFormula(each.tex);
    EXPECT_LE(depthOf(atoms), 3 * render::kMaxFormulaDepth) << each.name;
    reply("Look:\n\n$$" + each.tex + "$$\n\nthe end.");
    EXPECT_EQ(formulas(), 1) << each.name;
    EXPECT_NE(shownText().find("the end."), std::string::npos) << each.name;
  }
  // What lies past the bound is drawn as its source, not dropped.
  const std::string deep = repeat("{", 200) + "tail" + repeat("}", 200);
  const render::FormulaBox box = render::layoutFormula(
      render::parseTexFormula(deep), 20, true, [](const std::string& text, render::FormulaFace, double size) {
        return 0.5 * size * static_cast<double>(text.size());
      });
  ASSERT_EQ(box.glyphs.size(), 1u);
  EXPECT_NE(box.glyphs[0].text.find("tail"), std::string::npos);
  EXPECT_EQ(box.glyphs[0].text.front(), '{');
}

TEST_F(ChatHostileReplyTest, ThePlaceholderCharactersInAReplyAreShownAsWritten) {
  const std::string open = "\xEE\x80\x80";   // U+E000
  const std::string close = "\xEE\x80\x81";  // U+E001
  show(agent);
  reply("Keep " + open + "0" + close + " and " + close + open + " here: $x^2$ done");
  EXPECT_EQ(formulas(), 1) << "the written characters name no formula";
  const std::string shown = shownText();
  EXPECT_NE(shown.find("Keep " + open + "0" + close + " "), std::string::npos) << shown;
  EXPECT_NE(shown.find("and " + close + open + " "), std::string::npos) << shown;
  EXPECT_NE(shown.find("done"), std::string::npos) << shown;

  // In code too: copied as written, they still name no formula.
  reply("Code `" + open + "9" + close + "` and $y$\n```\n" + open + "5" + close + "\n```\n");
  EXPECT_EQ(formulas(), 1) << "the written characters in code name no formula";
  EXPECT_NE(shownText().find(open + "9" + close), std::string::npos) << shownText();
  // Three backticks open no code span for the reader, which shows the rest as text.
  reply("Run ```x " + open + "7" + close + " ` and $y$");
  EXPECT_EQ(formulas(), 1);
  EXPECT_NE(shownText().find(open + "7" + close), std::string::npos) << shownText();

  reply("Only " + open + "1" + close + " without formulas");
  EXPECT_EQ(formulas(), 0);
  EXPECT_NE(shownText().find("Only " + open + "1" + close + " without formulas"), std::string::npos);
}

// Markdown made to nest without end or to make a reader backtrack is read and drawn all the same.
TEST_F(ChatHostileReplyTest, MarkdownNestedThousandsDeepOrFullOfOpenMarksIsDrawn) {
  const std::string cases[] = {
      repeat("> ", 5000) + "deep quote",
      repeat("- ", 5000) + "deep list",
      repeat("  ", 2000) + "1. " + repeat("  - ", 2000) + "deep items",
      repeat("[", 100000) + "x",
      repeat("*a ", 100000),
      repeat("_", 100000),
      repeat("`", 50000),
      repeat("[a](", 50000),
      repeat("<", 100000),
  };
  show(agent);
  for (const std::string& markdown : cases) {
    reply(markdown);
    EXPECT_FALSE(shownText().empty()) << markdown.substr(0, 40);
  }
}

// Past the layout's bound of one paragraph (256 KB) a paragraph is still laid out to its end, and
// of its pieces only those near the screen stay built: the rest keep their height and their text.
TEST_F(ChatHostileReplyTest, AParagraphOfAMegabyteIsLaidOutWholeAndBuiltNearTheScreen) {
  show(agent);
  std::size_t built = 0;
  std::string paragraph;
  const auto heightOf = [&](std::size_t bytes) {
    paragraph.clear();
    while (paragraph.size() < bytes) paragraph += "word" + std::to_string(paragraph.size() % 997) + " ";
    reply(paragraph);
    built = shownText().size();
    const auto blocks = quillon::testing::elementsOf<MarkdownWithCaret>(*host.binding().rootElement(host.viewId()));
    return blocks.size() == 1 ? static_cast<quillon::RenderBox*>(blocks[0]->findRenderObject())->size().height : 0.0;
  };
  const double eighth = heightOf(128 * 1024), whole = heightOf(1024 * 1024);
  ASSERT_GT(eighth, 0);
  EXPECT_GT(whole / eighth, 7.5) << "a megabyte is eight times as tall as its eighth";
  EXPECT_LT(built, 64u * 1024) << "a laid-out piece holds many times its bytes";
  // Beside the chat's own few words.
  EXPECT_NEAR(double(keptText().size() + built), double(paragraph.size()), 1024) << "the pieces not built keep their text";
}

// A delta lays out what it changed: the text already laid out stays so however long the reply
// grows, for a paragraph shown in plain pieces as for a reply of many read paragraphs.
TEST_F(ChatHostileReplyTest, ADeltaLaysOutAsMuchAtTheEndOfALongReplyAsNearItsStart) {
  const struct {
    const char* name;
    std::string piece;
  } shapes[] = {
      {"one paragraph", "word "},
      {"paragraphs", "A sentence of a paragraph with *some* marks.\n\n"},
  };
  show(agent);
  for (const auto& shape : shapes) {
    agent->conversation.clear();
    const std::string id = "long" + std::to_string(++replies_);
    std::string text;
    // The layouts of a 4 KB delta at 128 KB and at 512 KB.
    const auto layoutsOfDelta = [&](std::size_t upTo) {
      int layouts = 0;
      while (text.size() < upTo) {
        const std::size_t delta = text.size() + 4096;
        while (text.size() < delta) text += shape.piece;
        quillon::PipelineOwner& owner = *host.binding().pipelineOwner(host.viewId());
        const int before = owner.layoutCount;
        AgentChatMessage::Options options;
        options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
            {std::make_shared<agents::AgentTextBlock>(id + "-text", text, true)});
        agent->conversation.clear();
        post(*agent, id, options);
        layouts = owner.layoutCount - before;
      }
      return layouts;
    };
    const int early = layoutsOfDelta(64 * 1024), late = layoutsOfDelta(256 * 1024);
    EXPECT_LE(late, early + 20) << shape.name << ": " << early << " layouts for a delta at 64 KB, " << late
                                << " at 256 KB";
  }
}

// A megabyte that comes at once, streaming or finished, is taken into the view within a few
// frames, as a stream of a megabyte a second needs, and each frame lays out only what lies near
// the screen: the rest stands as estimates, so no frame holds the studio for the whole of it. Its
// end is built once the reply's growth has been shown.
TEST_F(ChatHostileReplyTest, AMegabyteThatComesAtOnceIsShownInAFewFramesEachLayingOutOnlyItsEnd) {
  const struct {
    const char* name;
    std::string before, after;
  } shapes[] = {
      {"one paragraph", "word", " "},
      {"paragraphs", "Part ", ": a sentence of a paragraph with *some* marks and `code`.\n\n"},
  };
  show(agent);
  for (const auto& shape : shapes) {
    std::string reply, last;
    for (int i = 0; reply.size() < 1024 * 1024; ++i) reply += (last = shape.before + std::to_string(i)) + shape.after;
    for (const bool streaming : {true, false}) {
      agent->conversation.clear();
      const std::string id = std::string(streaming ? "streaming-" : "finished-") + std::to_string(++replies_);
      AgentChatMessage::Options options;
      options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
          {std::make_shared<agents::AgentTextBlock>(id + "-text", reply, streaming)});
      agent->conversation.push_back(std::make_shared<AgentChatMessage>(id, agents::AgentMessageRole::agent, "", options));
      agent->publish();
      std::size_t mostBuilt = 0;
      int steps = 0;
      bool shown = false;
      for (; steps < 1000 && !shown; ++steps) {
        loop.runUntilIdle();
        clock.advance(std::chrono::milliseconds(16));
        host.pump();
        const std::string built = shownText();
        mostBuilt = std::max(mostBuilt, built.size());
        shown = std::abs(double(built.size() + keptText().size()) - double(reply.size())) < 0.01 * double(reply.size());
      }
      const std::string what = std::string(shape.name) + (streaming ? ", streaming" : ", finished");
      EXPECT_TRUE(shown) << what << ": the reply is taken in";
      // A step draws two frames, the loop's and the pump's.
      EXPECT_LE(steps, 20) << what << ": taken in in " << steps << " steps";
      for (; steps < 1000 && binding.scheduler().hasScheduledFrame(); ++steps) {
        loop.runUntilIdle();
        clock.advance(std::chrono::milliseconds(16));
        host.pump();
        mostBuilt = std::max(mostBuilt, shownText().size());
      }
      EXPECT_NE(shownText().find(last + shape.after.substr(0, 2)), std::string::npos) << what << ": the end is built";
      EXPECT_LE(mostBuilt, 48u * 1024) << what << ": " << mostBuilt << " bytes of text built at once";
      drawn();
      EXPECT_NEAR(double(shownText().size() + keptText().size()), double(reply.size()), 0.01 * double(reply.size()))
          << what << ": the parts not built keep their text";
    }
  }
}

// A plain stretch streamed fast (5 to 11 deltas of 4 KB a frame, as a megabyte a second brings
// between two long frames) lays out in each frame only the text near its end: the text new or changed in a
// frame, and so shaped in it, stays within a couple of screens however much came, and the shown
// reply keeps up with the stream.
TEST_F(ChatHostileReplyTest, AFastStreamOfPlainTextLaysOutInEachFrameOnlyTheTextNearItsEnd) {
  const struct {
    const char* name;
    std::string start;
    std::string line;
  } shapes[] = {
      {"one paragraph", "", "Word of one long paragraph, written without a break. "},
      {"an unclosed fence", "```js\n", "const value = compute(value);\n"},
  };
  show(agent);
  for (const auto& shape : shapes) {
    agent->conversation.clear();
    const std::string id = "fast" + std::to_string(++replies_);
    std::string text = shape.start;
    std::multiset<std::string> before;
    std::size_t most = 0;
    for (int frame = 0; text.size() < 512 * 1024; ++frame) {
      for (int delta = 0; delta < 5 + frame % 7; ++delta) {
        const std::size_t end = text.size() + 4096;
        while (text.size() < end) text += shape.line;
        AgentChatMessage::Options options;
        options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
            {std::make_shared<agents::AgentTextBlock>(id + "-text", text, true)});
        agent->conversation.clear();
        post(*agent, id, options);
      }
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
      std::multiset<std::string> now;
      std::size_t laidOut = 0;
      for (quillon::Element* element :
           quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId()))) {
        std::string shown = static_cast<const quillon::RichText&>(element->view()).text.toPlainText();
        if (before.find(shown) == before.end()) laidOut += shown.size();
        now.insert(std::move(shown));
      }
      if (text.size() > 64 * 1024) most = std::max(most, laidOut);
      before = std::move(now);
      EXPECT_NE(shownText().find(text.substr(text.size() - 2 * shape.line.size())), std::string::npos)
          << shape.name << ": the frame did not show the stream's end at " << text.size();
    }
    EXPECT_LE(most, 6u * 1024) << shape.name << ": a frame laid out " << most << " bytes of text";
  }
}

// A frame that shows a letter just typed while a reply streams fast takes only a delta's worth
// more of the reply, never none of it, and the frame after it shows the stream's end: the letter
// waits on a small layout and the shown reply keeps up.
TEST_F(ChatHostileReplyTest, ALettersFrameTakesLittleOfAFastReplyAndTheNextFrameTheRest) {
  const auto part = [](int i) {
    return "## Part " + std::to_string(i) + "\n\nSome *words* about part " + std::to_string(i) +
           ", with `code` and a [link](https://example.com/).\n\n- one\n- two\n  - nested\n\n```cpp\nint part = " +
           std::to_string(i) + ";\n```\n\n";
  };
  // The highest part whose heading a frame shows.
  const auto lastShown = [this] {
    int last = -1;
    const std::string shown = shownText();
    for (std::size_t at = shown.find("Part "); at != std::string::npos; at = shown.find("Part ", at + 5))
      last = std::max(last, std::atoi(shown.c_str() + at + 5));
    return last;
  };
  show(agent);
  const std::string id = "letters" + std::to_string(++replies_);
  std::string text;
  int parts = 0, letters = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // What a megabyte a second brings between two frames 28 ms apart.
    for (const std::size_t end = text.size() + 28 * 1024; text.size() < end;) text += part(parts++);
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {std::make_shared<agents::AgentTextBlock>(id + "-text", text, true)});
    agent->conversation.clear();
    agent->conversation.push_back(std::make_shared<AgentChatMessage>(id, agents::AgentMessageRole::agent, "", options));
    const int before = lastShown();
    const bool letter = frame % 3 == 2;
    agent->publish();
    loop.runUntilIdle();
    if (letter) binding.noteKeyPressed();
    // One frame, shown, as the window shows each.
    const int frames = binding.scheduler().frameCount();
    clock.advance(std::chrono::milliseconds(16));
    if (binding.scheduler().frameCount() == frames) host.pump();
    ASSERT_EQ(binding.scheduler().frameCount(), frames + 1);
    binding.noteFrameShown();
    const int after = lastShown();
    if (!letter) {
      EXPECT_EQ(after, parts - 1) << "frame " << frame << " shows the stream's end";
      continue;
    }
    ++letters;
    EXPECT_GT(after, before) << "the letter's frame " << frame << " takes some of the reply";
    EXPECT_LE((after - before) * part(after).size(), 5u * 1024) << "the letter's frame " << frame << " takes a delta";
  }
  EXPECT_GT(letters, 10);
}

// A reply that streams faster than its growth can be shown (a megabyte a second: 16 KB a frame)
// lies far below the screen as it comes. A frame asks where only the few parts near the screen
// lie, however many the reply has, and builds no part that the screen, moving on down the text,
// would have left before it shows: parts are built where the screen comes to rest, and the end
// once the reply has been shown whole.
TEST_F(ChatHostileReplyTest, AFastReplyAsksWhereFewPartsLieAndBuildsWhereTheScreenRests) {
  const struct {
    const char* name;
    std::function<std::string(int)> part;
    // What the chat shows of part i.
    std::function<std::string(int)> shown;
  } shapes[] = {
      {"paragraphs, headings, lists and code",
       [](int i) {
         return "## Part " + std::to_string(i) + "\n\nSome *words* about part " + std::to_string(i) +
                ", with `code` and a [link](https://example.com/).\n\n- one\n- two\n  - nested\n\n```cpp\nint part = " +
                std::to_string(i) + ";\n```\n\n";
       },
       [](int i) { return "int part = " + std::to_string(i) + ";"; }},
      {"one paragraph", [](int i) { return "Word " + std::to_string(i) + " of one long paragraph. "; },
       [](int i) { return "Word " + std::to_string(i) + " of"; }},
  };
  show(agent);
  for (const auto& shape : shapes) {
    const std::string id = "fast" + std::to_string(++replies_);
    std::string text;
    int parts = 0;
    std::set<const quillon::Element*> before;
    int mostPositions = 0;
    std::size_t mostNew = 0;
    while (text.size() < 768 * 1024) {
      for (const std::size_t end = text.size() + 16 * 1024; text.size() < end;) text += shape.part(parts++);
      AgentChatMessage::Options options;
      options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
          {std::make_shared<agents::AgentTextBlock>(id + "-text", text, true)});
      agent->conversation.clear();
      agent->conversation.push_back(std::make_shared<AgentChatMessage>(id, agents::AgentMessageRole::agent, "", options));
      agent->publish();
      quillon::PipelineOwner& owner = *host.binding().pipelineOwner(host.viewId());
      const int positions = owner.transformCount;
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
      std::set<const quillon::Element*> now;
      std::size_t added = 0;
      for (quillon::Element* element :
           quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId()))) {
        now.insert(element);
        added += !before.count(element);
      }
      before = std::move(now);
      if (text.size() < 256 * 1024) continue;
      mostPositions = std::max(mostPositions, owner.transformCount - positions);
      mostNew = std::max(mostNew, added);
    }
    EXPECT_LE(mostPositions, 150) << shape.name << ": positions asked in a frame";
    EXPECT_LE(mostNew, 60u) << shape.name << ": texts built in a frame";
    // The last delta, and the end of the turn.
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {std::make_shared<agents::AgentTextBlock>(id + "-text", text, false)});
    agent->conversation.clear();
    post(*agent, id, options);
    drawn();
    EXPECT_NE(shownText().find(shape.shown(parts - 1)), std::string::npos) << shape.name << ": the end is built once shown";
  }
}

// A long reply builds the views of only its parts near the screen, keeping the height of the
// others: the list scrolls to each part and builds it there, and selecting all of the reply copies
// all of it.
TEST_F(ChatHostileReplyTest, ALongReplyBuildsOnlyThePartsNearTheScreenAndCopiesThemAll) {
  quillon::Clipboard::setData("");
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "Paragraph " + std::to_string(i) + " of the reply.\n\n";
  show(agent);
  reply(text);
  const auto built = [this] {
    return quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId())).size();
  };
  EXPECT_NE(shownText().find("Paragraph 3000 of the reply."), std::string::npos);
  EXPECT_EQ(shownText().find("Paragraph 1 of the reply."), std::string::npos) << "the first part is far above";
  EXPECT_LT(built(), 700u) << "only the parts near the screen are built";
  // The wheel over the list up to the reply's start: each part is built as it comes near.
  std::size_t most = 0;
  for (int turn = 0; turn < 2000 && shownText().find("Paragraph 1 of the reply.") == std::string::npos; ++turn) {
    wheelAt(240, 300, -400);
    drawn();
    most = std::max(most, built());
  }
  EXPECT_NE(shownText().find("Paragraph 1 of the reply."), std::string::npos) << "the list scrolled to the start";
  EXPECT_EQ(shownText().find("Paragraph 2900 of the reply."), std::string::npos) << "a part far below was dropped";
  EXPECT_LT(most, 700u) << "parts scrolled past are dropped";
  host.tap({240, 300});
  settle();
  pressWithControl(quillon::keys::letter('a'));
  pressWithControl(quillon::keys::letter('c'));
  const std::string copied = quillon::Clipboard::getData().value_or("");
  for (int i = 1; i <= 3000; ++i)
    ASSERT_NE(copied.find("Paragraph " + std::to_string(i) + " of the reply."), std::string::npos) << i;
}

// Parts whose text reads far longer than it shows (links of long addresses) are estimated far
// taller than they are: the parts above them, made as estimates, come into the view as they are
// laid out, and are built there without a scroll.
TEST_F(ChatHostileReplyTest, PartsEstimatedTallerThanTheyShowLeaveNoUnbuiltGapInTheView) {
  std::string text;
  for (int i = 1; i <= 3000; ++i)
    text += "[Link " + std::to_string(i) + "](https://example.com/" + std::string(400, 'x') + ")\n\n";
  show(agent);
  reply(text);
  for (int i = 2990; i <= 3000; ++i)
    EXPECT_NE(shownText().find("Link " + std::to_string(i)), std::string::npos) << "link " << i << " is not built";
  EXPECT_EQ(shownText().find("Link 1 "), std::string::npos) << "the first part is far above";
}

// A back end that writes its answer into the message's text, not into blocks, meets the same bound.
TEST_F(ChatHostileReplyTest, ALongReplyWrittenAsTheMessagesTextBuildsOnlyThePartsNearTheScreen) {
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "Paragraph " + std::to_string(i) + " of the reply.\n\n";
  show(agent);
  agent->conversation.clear();
  post(*agent, "plain", {}, text);
  drawn();
  EXPECT_NE(shownText().find("Paragraph 3000 of the reply."), std::string::npos);
  EXPECT_EQ(shownText().find("Paragraph 1 of the reply."), std::string::npos) << "the first part is far above";
  EXPECT_LT(quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId())).size(), 700u)
      << "only the parts near the screen are built";
}

// A table of 2,000 columns and 200 KB, streamed in 4 KB deltas, shows once done as a table of
// which only the cells near the screen are built.
TEST_F(ChatHostileReplyTest, AWideTableStreamedShowsAsATableOfOnlyTheCellsInView) {
  std::string table = "|";
  for (int c = 0; c < 2000; ++c) table += " h" + std::to_string(c) + " |";
  table += "\n|" + repeat("---|", 2000) + "\n";
  int rows = 0;
  for (; table.size() < 200 * 1024; ++rows) {
    table += "|";
    for (int c = 0; c < 2000; ++c) table += " " + std::to_string((c + rows) % 10) + " |";
    table += "\n";
  }
  std::vector<std::string> deltas;
  for (std::size_t at = 0; at < table.size(); at += 4096) deltas.push_back(table.substr(at, 4096));
  show(agent);
  stream(deltas);
  const auto tables = quillon::testing::elementsOf<render::LazyMarkdownTable>(*host.binding().rootElement(host.viewId()));
  ASSERT_EQ(tables.size(), 1u) << "shown as a table";
  const render::MarkdownTableLayout& layout = *static_cast<const render::LazyMarkdownTable&>(tables[0]->view()).layout;
  EXPECT_EQ(layout.columns(), 2000u);
  EXPECT_EQ(layout.rows, std::size_t(rows) + 1);
  EXPECT_NE(shownText().find("h0"), std::string::npos);
  EXPECT_EQ(shownText().find("h1999"), std::string::npos) << "the far columns are not built";
  EXPECT_LT(quillon::testing::elementsOf<quillon::RichText>(*host.binding().rootElement(host.viewId())).size(), 4000u);
  // The message published again, as the chat does on each change of the turn: the table is not
  // built and measured again.
  const quillon::View* built = &tables[0]->view();
  AgentChatMessage::Options options;
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {std::make_shared<agents::AgentTextBlock>("r" + std::to_string(replies_) + "-text", table, false)});
  agent->conversation.clear();
  post(*agent, "r" + std::to_string(replies_), options);
  drawn();
  const auto again = quillon::testing::elementsOf<render::LazyMarkdownTable>(*host.binding().rootElement(host.viewId()));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(&again[0]->view(), built);
}

// The replies the chat's fuzz target found (tests/data/fuzz_findings/), streamed at their cut
// marks ("\x1f") and then done: the layout is never handed text that is not UTF-8, which it would
// drop with a warning, and a formula keeps its letters whole.
TEST_F(ChatHostileReplyTest, RepliesTheFuzzerFoundAreDrawnWholeInUtf8) {
  const std::string folder = std::string(TOVIK_SOURCE_DIR) + "/agent_chat/tests/data/fuzz_findings";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  show(agent);
  for (const std::filesystem::path& file : files) {
    std::vector<std::string> deltas{""};
    for (const char c : base::readFile(file.string())) {
      if (c == '\x1f') deltas.emplace_back();
      else if (c != '\x1e') deltas.back() += c;
    }
    const LoggedWarnings warnings;
    stream(deltas);
    EXPECT_TRUE(warnings.messages.empty()) << file.filename() << ": " << warnings.messages.front();
    EXPECT_TRUE(base::isValidUtf8(shownText())) << file.filename();
    for (const std::string& tex : formulaSources()) {
      EXPECT_TRUE(base::isValidUtf8(tex)) << file.filename();
      const render::FormulaBox box = render::layoutFormula(
          render::parseTexFormula(tex), 16, true,
          [](const std::string& text, render::FormulaFace, double) { return double(text.size()); });
      for (const render::FormulaGlyph& glyph : box.glyphs)
        EXPECT_TRUE(base::isValidUtf8(glyph.text)) << file.filename() << ": " << tex;
    }
  }
}

TEST(ChatFormulaSourceTest, ABytePastUtf8InAFormulaIsReadAsTheReplacementCharacter) {
  const render::MarkdownWithFormulas out = render::extractMarkdownFormulas("Costs $w = \x8b$ here, $\xc3\xa9$");
  ASSERT_EQ(out.formulas.size(), 2u);
  EXPECT_EQ(out.formulas[0].tex, "w = \xEF\xBF\xBD");
  EXPECT_EQ(out.formulas[1].tex, "\xc3\xa9") << "a whole letter stays as written";
}

// The table scan rereads the paragraph above each row of dashes it meets: a reply of more such
// rows than a real one has reads its tables as written text (the cost is in the benchmarks).
TEST(ChatMarkdownTableBoundTest, TablesReadUpToAHundredDelimiterRowsAndPastThemAsText) {
  const std::string table = "| a | b |\n|---|:-:|\n| 1 | 2 |\n\n";
  const auto tables = [](const std::string& markdown) {
    int count = 0;
    for (const render::MarkdownNode& node : readChatMarkdown(markdown))
      count += node.kind == render::MarkdownNode::Kind::table;
    return count;
  };
  EXPECT_EQ(tables(repeat(table, 100)), 100);
  EXPECT_EQ(tables(repeat(table, 101)), 0);
  EXPECT_EQ(tables(repeat("---\n", 100) + table), 0) << "a rule may be a delimiter row too";
  const render::MarkdownTree text = readChatMarkdown(repeat("a\n|:-:|\n", 200));
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].kind, render::MarkdownNode::Kind::paragraph);
  // Every line ending the reader knows ends a line for the count too, and every blank the
  // extension skips leaves a row of dashes a row of dashes.
  const struct {
    const char* name;
    std::string table;
    std::string rows;
  } endings[] = {
      {"carriage returns", "| a | b |\r|---|:-:|\r| 1 | 2 |\r\r", "a |\r|:-:\r"},
      {"both", "| a | b |\r\n|---|:-:|\r\n| 1 | 2 |\r\n\r\n", "a |\r\n|:-:\r\n"},
      {"a return inside a line feed's line", "| a | b |\n|---|:-:|\n| 1 | 2 |\n\n", "a |\n|:-:\r|x\n"},
      {"tabs and feeds", "| a | b |\n|\v---\f|:-:|\n| 1 | 2 |\n\n", "a |\n|\v:-:\f|\n"},
  };
  for (const auto& each : endings) {
    EXPECT_EQ(tables(repeat(each.table, 100)), 100) << each.name;
    EXPECT_EQ(tables(repeat(each.table, 101)), 0) << each.name;
    const render::MarkdownTree rows = readChatMarkdown(repeat(each.rows, 200));
    ASSERT_EQ(rows.size(), 1u) << each.name;
    EXPECT_EQ(rows[0].kind, render::MarkdownNode::Kind::paragraph) << each.name;
  }
}

TEST(ChatFormulaSourceCostTest, DollarsAndPricesOnOneLongLineStayText) {
  std::string dollars = repeat("$ ", 1000) + "and $a$ " + repeat("$5 ", 1000);
  const render::MarkdownWithFormulas out = render::extractMarkdownFormulas(dollars);
  ASSERT_EQ(out.formulas.size(), 1u);
  EXPECT_EQ(out.formulas[0].tex, "a");
  EXPECT_EQ(render::extractMarkdownFormulas(repeat("$1 and $2, ", 500)).formulas.size(), 0u);
}

}  // namespace chat_hostile_reply_test
}  // namespace tovik::agent_chat
