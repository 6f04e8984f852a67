#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent_chat/blocks/chat_message_list.h"
#include "agent_chat/blocks/code_block.h"
#include "agent_chat/blocks/copy_button.h"
#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/blocks/thinking_block_widget.h"
#include "agent_chat/blocks/tool_chip.h"
#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/sections/home_backend_picker.h"
#include "agents/router/agent_backend_router.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/widgets/terminal/terminal_emulator.h"
#include "agent_chat/tests/chat_panel_fixture.h"
#include "base/text/base64.h"
#include "editor/core/debug/debug_view_finder.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/image.h"
#include "quillon/services/clipboard.h"
#include "quillon/transitions/fade_transition.h"
#include "render/builders/widgets/markdown/formula_view.h"

namespace tovik::agent_chat {
namespace chat_block_views_test {

using agents::AgentChatMessage;
using agents::AgentMessageRole;
using testing::ChatTestBackend;

class ChatBlockViewsTest : public testing::ChatPanelTest {
 protected:
  // The icons come from the interface project's icon font, as in the studio: a lookup of the
  // family before it is registered would leave later tests of the process without it.
  void SetUp() override {
    ASSERT_TRUE(quillon::FontRegistry::registerFontFile(
        std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/data/icons/lucide.ttf", icons::kFamily));
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  template <class View>
  int count() {
    return static_cast<int>(quillon::testing::elementsOf<View>(root()).size());
  }
  base::Json find(const std::string& key) { return base::parseJson(editor::debugFindView(root(), key, std::nullopt)); }
  void postText(ChatTestBackend& agent, const std::string& id, const std::string& text, bool streaming) {
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {std::make_shared<agents::AgentTextBlock>(id + "-text", text, streaming)});
    post(agent, id, options);
  }
  void advance(int milliseconds) {
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
      clock.advance(std::chrono::milliseconds(10));
      loop.runUntilIdle();
      host.pump();
    }
  }
  // A view alone in a page of a navigator, so that its menus open.
  void showAlone(quillon::ViewRef view) {
    host.render(quillon::SizedBox::shrink());
    host.pump();
    auto navigator = std::make_shared<quillon::Navigator>([view](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>(
          [view](quillon::BuildContext&) -> quillon::ViewRef { return view; });
    });
    host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(), navigator));
    settle();
  }
  static quillon::Element* keyedElement(quillon::Element& from, const std::string& key) {
    if (const auto* named = dynamic_cast<const quillon::ValueKey<std::string>*>(from.view().key().get()))
      if (named->value() == key) return &from;
    quillon::Element* found = nullptr;
    from.visitChildren([&](quillon::Element& child) {
      if (!found) found = keyedElement(child, key);
    });
    return found;
  }
  double caretOpacity() {
    quillon::Element* caret = keyedElement(root(), "chat.caret");
    EXPECT_NE(caret, nullptr);
    if (!caret) return -1;
    auto fades = quillon::testing::elementsOf<quillon::FadeTransition>(*caret);
    EXPECT_EQ(fades.size(), 1u);
    return fades.empty() ? -1 : static_cast<const quillon::FadeTransition&>(fades[0]->view()).opacity->value();
  }
};

TEST_F(ChatBlockViewsTest, AnEmptyChatSaysWhatTheAgentIsFor) {
  show(backend("deepseek"));
  EXPECT_TRUE(shows("Ask the agent to analyze or modify your TOVIK code"));
  show(backend("deepseek"), "ru");
  EXPECT_TRUE(shows("Ask the agent to analyze or modify your TOVIK code")) << "the same in Russian";
}

TEST_F(ChatBlockViewsTest, AStreamingTextEndsInACaretUnderItThatFadesInAndOutAndGoesWhenDone) {
  auto agent = backend("deepseek");
  show(agent);
  agent->setPhase("Working");
  postText(*agent, "a1", "", true);
  ASSERT_TRUE(present("chat.caret")) << "even under an empty text";
  postText(*agent, "a2", "Hello there", true);
  const base::Json text = base::parseJson(editor::debugFindView(root(), std::nullopt, std::string("Hello there")));
  const base::Json caret = find("chat.caret");
  ASSERT_TRUE(text["found"].get<bool>());
  EXPECT_GE(caret["y"].get<double>(), text["y"].get<double>() + text["h"].get<double>() - 1)
      << "on a line of its own";
  EXPECT_LE(caret["x"].get<double>(), text["x"].get<double>() + 1) << "at the left edge";
  // Linear from invisible to visible in 900 ms and back: two looks 900 ms apart add up to one.
  agent->conversation.erase(agent->conversation.begin());
  agent->publish();
  settle();
  const double first = caretOpacity();
  advance(900);
  EXPECT_NEAR(first + caretOpacity(), 1.0, 0.05);
  postText(*agent, "a2", "Hello there", false);
  agent->conversation.erase(agent->conversation.begin());
  agent->setPhase(std::nullopt);
  agent->publish();
  settle();
  EXPECT_FALSE(present("chat.caret"));
  // Its blink ends with it: a chat that has stopped streaming asks for no more frames.
  EXPECT_EQ(binding.scheduler().transientCallbackCount(), 0);
  EXPECT_FALSE(binding.scheduler().hasScheduledFrame());
  host.render(quillon::SizedBox::shrink());
  settle();
}

// The streaming tile draws a block at a time but reads the text whole, as the finished message does.
TEST_F(ChatBlockViewsTest, AStreamingReplyKeepsWhatFollowsABlankLineInItsListItem) {
  auto agent = backend("deepseek");
  show(agent);
  postText(*agent, "a1", "Intro.\n\n1. Run:\n\n   more of the item\n\n   ```sh\n   make\n   ```\n2. Next", true);
  const auto at = [&](const std::string& text) {
    return base::parseJson(editor::debugFindView(root(), std::nullopt, text));
  };
  const base::Json intro = at("Intro."), item = at("Run:"), more = at("more of the item"), code = at("make");
  ASSERT_TRUE(intro["found"].get<bool>() && item["found"].get<bool>() && more["found"].get<bool>() &&
              code["found"].get<bool>());
  EXPECT_EQ(more["x"].get<double>(), item["x"].get<double>()) << "the paragraph stays in its item";
  EXPECT_GT(code["x"].get<double>(), item["x"].get<double>()) << "the item's code block is inside the item";
  EXPECT_GT(item["x"].get<double>(), intro["x"].get<double>());
  EXPECT_TRUE(shows("2."));
}

// A long block builds only the lines in view, scrolls to the others, and copies them all.
TEST_F(ChatBlockViewsTest, ALongCodeBlockShowsItsFirstLinesScrollsToTheRestAndCopiesThemAll) {
  quillon::Clipboard::setData("");
  std::string code;
  for (int i = 1; i <= 11000; ++i) code += "line " + std::to_string(i) + " = value_" + std::to_string(i) + "\n";
  auto agent = backend("deepseek");
  show(agent);
  postText(*agent, "a1", "```py\n" + code + "```\n", false);
  EXPECT_TRUE(shows("line 1 = value_1"));
  EXPECT_FALSE(shows("line 11000 = value_11000")) << "a line far below is not built";
  EXPECT_LT(count<quillon::Text>(), 400) << "only the lines near the view are built";
  const base::Json box = find("chat.code.scroll");
  ASSERT_TRUE(box["found"].get<bool>());
  // The wheel over the box scrolls its lines (a mouse drag selects them).
  quillon::PointerData wheel;
  wheel.viewId = host.viewId();
  wheel.change = quillon::PointerChange::scroll;
  wheel.physicalX = box["x"].get<double>() + 40;
  wheel.physicalY = box["y"].get<double>() + box["h"].get<double>() / 2;
  wheel.scrollDeltaY = 450;
  host.binding().handlePointerDataPacket({{wheel}});
  settle();
  EXPECT_FALSE(shows("line 1 = value_1")) << "the box scrolled";
  EXPECT_TRUE(shows("line 30 = value_30"));
  tap("chat.code.copy");
  EXPECT_EQ(quillon::Clipboard::getData(), code.substr(0, code.size() - 1)) << "every line is copied";
}

TEST_F(ChatBlockViewsTest, ACodeBlockNamesItsLanguageAndItsButtonCopiesTheCodeForASecondAndAHalf) {
  quillon::Clipboard::setData("");
  auto agent = backend("deepseek");
  show(agent);
  postText(*agent, "a1", "Here:\n```cpp\nint x = 1;\n\n```\n", false);
  EXPECT_TRUE(shows("cpp"));
  EXPECT_TRUE(shows("Copy"));
  tap("chat.code.copy");
  EXPECT_EQ(quillon::Clipboard::getData(), "int x = 1;") << "one trailing line feed fewer";
  EXPECT_TRUE(shows("Copied"));
  advance(1000);
  tap("chat.code.copy");
  advance(1000);
  EXPECT_TRUE(shows("Copied")) << "the second press starts the 1.5 s again";
  advance(600);
  EXPECT_TRUE(shows("Copy"));
  postText(*agent, "a2", "```\nplain\n```", false);
  EXPECT_TRUE(shows("code")) << "a fence without a language";
}

TEST(ChatCodeBlockTextTest, OnlyOneTrailingLineFeedGoes) {
  EXPECT_EQ(codeBlockText("a\n\n"), "a\n");
  EXPECT_EQ(codeBlockText("a"), "a");
  EXPECT_EQ(codeBlockText(""), "");
}

TEST_F(ChatBlockViewsTest, AThinkingStripShowsItsPreviewAndItsWholeTextOnATap) {
  auto agent = backend("deepseek");
  show(agent);
  AgentChatMessage::Options options;
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {std::make_shared<agents::AgentThinkingBlock>("th1", "Check the title\nthen the colours", false)});
  post(*agent, "a1", options);
  EXPECT_TRUE(shows("Thinking"));
  EXPECT_TRUE(shows("Check the title then the colours"));
  tap("chat.thinking.th1");
  EXPECT_FALSE(shows("Check the title then the colours")) << "open, the strip shows the whole text instead";
  tap("chat.thinking.th1");
  EXPECT_TRUE(shows("Check the title then the colours"));
}

TEST(ChatThinkingPreviewTest, EightyUnitsShowWholeAndMoreAreCut) {
  const std::string eighty(80, 'a');
  EXPECT_EQ(thinkingPreview(eighty), eighty);
  EXPECT_EQ(thinkingPreview(eighty + "b"), eighty + "…");
  EXPECT_EQ(thinkingPreview("\n\n\n"), "");
  EXPECT_EQ(thinkingPreview(" one\ntwo "), "one two");
}

TEST_F(ChatBlockViewsTest, AToolGroupOpensIntoChipsAndAChipShowsItsCallsDetails) {
  auto agent = backend("claude");
  show(agent);
  auto read = std::make_shared<agents::AgentToolUseBlock>(
      "c1", "1", "mcp__studio__read_file",
      std::make_shared<const base::Json>(base::Json{{"file_path", "tovik/main.tovik"}}),
      agents::AgentToolStatus::success, std::make_shared<agents::AgentToolResultBlock>("r1", "Screen main", false));
  auto task = std::make_shared<agents::AgentToolUseBlock>(
      "c2", "2", "Task", std::make_shared<const base::Json>(base::Json{{"description", "look around"}}),
      agents::AgentToolStatus::running);
  AgentChatMessage::Options options;
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>({read, task});
  post(*agent, "a1", options);
  ASSERT_TRUE(present("chat.tools.c1")) << "closed, the group is one activity line";
  tap("chat.tools.c1");
  EXPECT_EQ(chat->expandedBlocks(), ExpandedSet{"c1"});
  EXPECT_TRUE(present("chat.chip.c1"));
  EXPECT_TRUE(present("chat.chip.c2"));
  EXPECT_TRUE(shows("read"));
  EXPECT_TRUE(shows("agent"));
  tap("chat.chip.c1");
  EXPECT_TRUE(present("chat.chip.dialog"));
  EXPECT_TRUE(shows("INPUT"));
  EXPECT_TRUE(shows("RESULT"));
}

TEST(ToolChipLookTest, TheShortNameChoosesLabelAndIcon) {
  const struct {
    const char* tool;
    const char* label;
    char32_t icon;
  } cases[] = {
      {"Task", "agent", icons::kBot},
      {"mcp__studio__take_screenshot", "shot", icons::kCamera},
      {"mcp__studio__read_file", "read", icons::kFileText},
      {"mcp__studio__list_files", "list", icons::kFolder},
      {"mcp__studio__update_config", "update", icons::kSliders},
      {"mcp__studio__tovik_inspect_tree", "inspect", icons::kWrench},
      {"tovik_get_state", "get", icons::kInfo},
  };
  for (const auto& each : cases) {
    const ToolChipLook look = toolChipLook(each.tool);
    EXPECT_EQ(look.label, each.label) << each.tool;
    EXPECT_EQ(look.icon, each.icon) << each.tool;
  }
}

TEST(ToolChipBadgeTest, RunningSpinsFailedCrossesAndEverythingElseIsChecked) {
  auto input = std::make_shared<const base::Json>(base::Json::object());
  auto made = [&](agents::AgentToolStatus status, std::shared_ptr<const agents::AgentToolResultBlock> result) {
    return agents::AgentToolUseBlock("c", "1", "Bash", input, status, std::move(result));
  };
  EXPECT_EQ(toolChipBadge(made(agents::AgentToolStatus::running, nullptr)), ToolChipBadge::spinner);
  EXPECT_EQ(toolChipBadge(made(agents::AgentToolStatus::needsApproval, nullptr)), ToolChipBadge::spinner);
  EXPECT_EQ(toolChipBadge(made(agents::AgentToolStatus::error, nullptr)), ToolChipBadge::cross);
  EXPECT_EQ(toolChipBadge(made(agents::AgentToolStatus::success,
                               std::make_shared<agents::AgentToolResultBlock>("r", "no", true))),
            ToolChipBadge::cross);
  EXPECT_EQ(toolChipBadge(made(agents::AgentToolStatus::awaitingUser, nullptr)), ToolChipBadge::check);
}

TEST_F(ChatBlockViewsTest, TheJumpButtonShowsPastEightyPixelsAndASendBringsTheNewestBack) {
  const auto wheelUp = [this] { wheelAt(240, 300, -300); };
  auto agent = backend("deepseek");
  for (int i = 0; i < 40; ++i)
    agent->conversation.push_back(
        std::make_shared<AgentChatMessage>("m" + std::to_string(i), AgentMessageRole::user, "Message " + std::to_string(i)));
  agent->publish();
  show(agent);
  EXPECT_FALSE(present("chat.jumpToLatest"));
  // The wheel turned up shows older messages: the reversed list's offset grows. (A mouse drag
  // selects text in the list instead.)
  wheelUp();
  settle();
  ASSERT_TRUE(present("chat.jumpToLatest"));
  tap("chat.jumpToLatest");
  settle();
  EXPECT_FALSE(present("chat.jumpToLatest"));

  wheelUp();
  settle();
  ASSERT_TRUE(present("chat.jumpToLatest"));
  chat->setDraft("One more");
  (void)chat->send();
  settle();
  settle();
  EXPECT_FALSE(present("chat.jumpToLatest")) << "after a send the list is back at the newest message";
}

TEST_F(ChatBlockViewsTest, AFormulaIsTypesetAndMoneyIsNot) {
  auto agent = backend("deepseek");
  show(agent);
  postText(*agent, "a1", "The area is $\\pi r^2$ and\n\n$$\\frac{a+b}{2}$$\n\nIt costs $5 and $6, `$x$` stays code.",
           false);
  EXPECT_EQ(count<render::FormulaView>(), 2) << "money and code are no formulas";
}

class FailingToStart : public ChatTestBackend {
 public:
  using ChatTestBackend::ChatTestBackend;
  base::Future<void> ensureRunning() override { throw std::runtime_error("no model server"); }
};

TEST_F(ChatBlockViewsTest, ABackEndThatFailsToStartIsOnlyLoggedAndThePanelWorksOn) {
  ::testing::internal::CaptureStderr();
  auto agent = backend<FailingToStart>("local");
  show(agent);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Lazy LLM spawn failed: no model server"), std::string::npos) << log;
  EXPECT_TRUE(shows("Ask the agent to analyze or modify your TOVIK code"));
}

TEST_F(ChatBlockViewsTest, CostShowsItsLineForFiveSeconds) {
  auto agent = backend("deepseek");
  agents::AgentLimitsSnapshot limits;
  limits.turns = 7;
  agent->limits = std::make_shared<const agents::AgentLimitsSnapshot>(limits);
  show(agent);
  (void)runtime->submit("/cost");
  settle();
  EXPECT_TRUE(shows("Session: $0.0000 across 7 turns"));
  advance(4000);
  EXPECT_TRUE(shows("Session: $0.0000 across 7 turns"));
  advance(1200);
  EXPECT_FALSE(shows("Session: $0.0000 across 7 turns"));
}


// However many names a card asks about, its question and buttons stay on screen; the names scroll.
TEST_F(ChatBlockViewsTest, ACardAboutAHundredThousandNamesKeepsItsQuestionAndButtonsOnScreen) {
  agents::AskQuestion question;
  question.question = "Allow these 100000 tools in this project?";
  question.options = {"Allow these tools", "Do not allow"};
  for (int i = 0; i < 100000; ++i) question.details.push_back("mcp__server__tool_" + std::to_string(i));
  const auto onScreen = [this](const std::string& text) {
    return base::parseJson(editor::debugFindView(root(), std::nullopt, text))["found"].get<bool>();
  };
  for (const bool document : {false, true}) {
    messageDocument = document;
    auto agent = backend("claude");
    show(agent);
    AgentChatMessage::Options options;
    options.clarificationQuestions = agents::shareList<agents::AskQuestion>({question});
    post(*agent, "card", options);
    const char* surface = document ? "the message document" : "the native tile";
    EXPECT_TRUE(onScreen("Allow these 100000 tools in this project?")) << surface;
    EXPECT_TRUE(onScreen("Allow these tools")) << surface;
    EXPECT_TRUE(onScreen("mcp__server__tool_0")) << surface;
    EXPECT_TRUE(present("chat.clarify.details")) << surface;
    EXPECT_EQ(keyedElement(root(), "chat.clarify.details") == nullptr, document) << "drawn by " << surface;
    EXPECT_FALSE(shows("mcp__server__tool_99999")) << surface << ": the last name is built only when scrolled to";
    host.render(quillon::SizedBox::shrink());
    settle();
  }
}

TEST_F(ChatBlockViewsTest, APictureActionOfTheDocumentOpensTheViewerFromThePictureStore) {
  messageDocument = true;
  auto agent = backend("claude");
  show(agent);
  quillon::Image image = quillon::Image::create(40, 30);
  image.fill(quillon::Color(0xFF6938EF));
  const std::vector<uint8_t> png = image.encodePng();
  auto shot = std::make_shared<agents::AgentToolUseBlock>(
      "c1", "1", "mcp__studio__take_screenshot", std::make_shared<const base::Json>(base::Json::object()),
      agents::AgentToolStatus::success,
      std::make_shared<agents::AgentToolResultBlock>("r1", "", false, std::nullopt,
                                                     base::encodeBase64(std::string(png.begin(), png.end()))));
  AgentChatMessage::Options options;
  options.blocks = agents::shareList<agents::AgentMessageBlockPtr>({shot});
  post(*agent, "a1", options);
  ASSERT_TRUE(present("chat.doc.picture.c1")) << "the finished message is the document's";
  tap("chat.doc.picture.c1");
  EXPECT_TRUE(present("image-gallery-close"));
  host.pressKey(quillon::keys::escape);
  settle();
  EXPECT_FALSE(present("image-gallery-close"));

  // Closed and shown again: the picture is still found.
  host.render(quillon::SizedBox::shrink());
  settle();
  show(agent);
  tap("chat.doc.picture.c1");
  EXPECT_TRUE(present("image-gallery-close"));
}

TEST(ChatTerminalTest, TheChatsTerminalKeepsWhatScrollsOffItsTop) {
  editor::TerminalEmulator terminal(3, 20, kTerminalScrollbackLines);
  for (int line = 1; line <= 6; ++line) terminal.write("line " + std::to_string(line) + "\r\n");
  ASSERT_EQ(terminal.scrollbackLineCount(), 4);
  EXPECT_EQ(terminal.scrollbackLine(0), "line 1");
  EXPECT_EQ(terminal.scrollbackLine(3), "line 4");
  editor::TerminalEmulator small(2, 20, 2);
  for (int line = 1; line <= 6; ++line) small.write("line " + std::to_string(line) + "\r\n");
  ASSERT_EQ(small.scrollbackLineCount(), 2) << "the oldest go first";
  EXPECT_EQ(small.scrollbackLine(0), "line 4");
}

TEST_F(ChatBlockViewsTest, TheHomePickerLogsRemembersAndSwitchesAndHidesWithOneBackEnd) {
  base::TempDir home{"home-picker"};
  auto claude = backend("claude");
  auto deepseek = backend("deepseek");
  claude->logUi = true;
  auto router = std::make_shared<agents::AgentBackendRouter>(
      agents::AgentBackendRouter::Backends{{"claude", claude}, {"deepseek", deepseek}}, "claude");
  auto picker = std::make_shared<HomeBackendPicker>();
  picker->agent = [router] { return router; };
  picker->storePath = home.path() + "/.tovik/agent_backend";
  showAlone(picker);
  ASSERT_TRUE(present("chat.backend"));
  tap("chat.backend");
  tap("chat.backend.option.deepseek");
  EXPECT_EQ(router->activeBackendId(), "deepseek");
  EXPECT_EQ(base::readFile(picker->storePath), "deepseek");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "log ui Home backend picker: claude → deepseek"), calls.end());

  auto single = std::make_shared<agents::AgentBackendRouter>(
      agents::AgentBackendRouter::Backends{{"deepseek", backend("deepseek")}}, "deepseek");
  auto lonely = std::make_shared<HomeBackendPicker>();
  lonely->agent = [single] { return single; };
  showAlone(lonely);
  EXPECT_FALSE(present("chat.backend"));
}

}  // namespace chat_block_views_test
}  // namespace tovik::agent_chat
