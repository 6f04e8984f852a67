/*
 * Renders the chat's live views in a headless host and checks the heights, texts, glyphs and slide
 * offsets that come out. A fake clock drives the event loop, so a test moves time itself: it
 * renders, runs the loop, advances the clock and pumps frames until an animation has reached the
 * wanted point, then reads the element tree from the host's root. Renders within one test go to
 * the same host, so a view's state carries over from one to the next and the order of the steps
 * matters. The last test compares a whole frame with a stored picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/stable_height.h"
#include "agent_chat/blocks/tool_activity_line.h"
#include "agent_chat/message_rows.h"
#include "agent_chat/sections/agent_status_line.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/text/utf8.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/font_registry.h"
#include "quillon/rendering/render_box.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::agent_chat {
namespace {

// The activity of each tool call of the message, in order.
std::vector<ToolActivity> chatLiveActivitiesOf(const agents::AgentChatMessage& message) {
  std::vector<ToolActivity> activities;
  // The block list is dereferenced unchecked, so the message must carry one. Blocks that are not
  // tool calls fail the cast and are skipped, which means an index here need not match the index
  // of the block.
  for (const agents::AgentMessageBlockPtr& block : *message.blocks)
    if (const auto* call = dynamic_cast<const agents::AgentToolUseBlock*>(block.get()))
      activities.push_back(toolActivityOfCall(*call));
  return activities;
}

// The trailing slash is needed, because file names are appended to this string directly.
const std::string kIcons = std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/data/icons/";

// The glyphs the chat draws are the icons of those names in the pinned package's own map.
TEST(ChatIconsTest, TheCodePointsAreThoseOfThePackagesMap) {
  const base::Json map = base::parseJson(base::readFile(kIcons + "lucide.codepoints.json"));
  // Each pair ties the package's name for an icon to the constant the chat draws. A glyph added to
  // the chat is covered here once it gets a pair of its own.
  const std::vector<std::pair<const char*, char32_t>> used{{"info", icons::kInfo},
                                                           {"loader-2", icons::kLoader},
                                                           {"refresh-cw", icons::kRefresh},
                                                           {"arrow-down", icons::kArrowDown},
                                                           {"arrow-up", icons::kArrowUp},
                                                           {"triangle-alert", icons::kAlert},
                                                           {"file-text", icons::kFileText},
                                                           {"file-plus", icons::kFilePlus},
                                                           {"pencil", icons::kPencil},
                                                           {"terminal", icons::kTerminal},
                                                           {"search", icons::kSearch},
                                                           {"camera", icons::kCamera},
                                                           {"bot", icons::kBot},
                                                           {"list-checks", icons::kListChecks},
                                                           {"wrench", icons::kWrench}};
  for (const auto& [name, codePoint] : used) {
    // An absent name ends the test here, so the lookup below reads a key that exists.
    ASSERT_TRUE(map.contains(name)) << name;
    EXPECT_EQ(map[name].get<std::uint32_t>(), static_cast<std::uint32_t>(codePoint)) << name;
  }
  // The interface project registers the font under the family the glyphs ask for.
  EXPECT_EQ(base::parseJson(base::readFile(kIcons + "icons.json"))["lucide"]["family"], icons::kFamily);
  // Activities may share a glyph: the knowledge activity takes the search icon, and the to-do
  // activity takes the wrench although a checklist icon is in the table above.
  EXPECT_EQ(icons::activityGlyph("chatActKnowledge"), icons::kSearch);
  EXPECT_EQ(icons::activityGlyph("chatActTodo"), icons::kWrench);
}

// A box whose height the test sets.
class Growing : public quillon::StatelessView {
 public:
  Growing(double height, bool growOnly) : height(height), growOnly(growOnly) {}
  double height;
  bool growOnly;
  quillon::ViewRef build(quillon::BuildContext&) const override {
    // Align stands between the 200 by 400 host and the measured view, whose height is expected to
    // be that of its content, such as 40, and not the host's 400. The key is what heightWith()
    // looks for, and it is the same in each build, so the wrapper is updated in place and keeps
    // its floor.
    return quillon::makeView<quillon::Align>(
        quillon::Alignment::topLeft(),
        std::make_shared<StableHeight>(quillon::makeView<quillon::SizedBox>(100.0, height), growOnly,
                                       quillon::makeValueKey(std::string("stable"))));
  }
};

class StableHeightTest : public ::testing::Test {
 protected:
  // The order of these members matters: the loop refers to the clock and the binding to the loop,
  // so each must be built after the one it uses. Destruction runs in reverse, with the host going
  // first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{200, 400}};

  // The wrapper's height once its 160 ms animation has settled.
  double heightWith(double child, bool growOnly) {
    // Rendering into the same host updates the wrapper of the previous call instead of starting a
    // fresh one. The result therefore depends on the earlier calls of the same test.
    host.render(std::make_shared<Growing>(child, growOnly));
    // Thirty frames of 16 ms make 480 ms, three times the length of the animation. The clock moves
    // before the pump, so the last frame is laid out at the full 480 ms.
    for (int frame = 0; frame < 30; ++frame) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
    // No box has a height of -1, so a tree without the key fails the caller's comparison instead
    // of passing by chance.
    double height = -1;
    // The lambda calls itself through this variable, which needs a named type: with auto it could
    // not be used in its own initializer.
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      // A view without a key, or with a key of another type, gives null here and is passed over.
      // The walk goes on into the children either way.
      const auto* key = dynamic_cast<const quillon::ValueKey<std::string>*>(element.view().key().get());
      if (key && key->value() == "stable")
        height = static_cast<quillon::RenderBox*>(element.findRenderObject())->size().height;
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return height;
  }
};

TEST_F(StableHeightTest, KeepsItsTallestHeightWhileTheFlagIsSetAndIgnoresHalfAPixel) {
  // These calls form one sequence. The first sets the floor to 40, and the later ones show when it
  // moves.
  EXPECT_DOUBLE_EQ(heightWith(40, true), 40);
  EXPECT_DOUBLE_EQ(heightWith(20, true), 40) << "shorter content keeps the floor";
  EXPECT_DOUBLE_EQ(heightWith(40.4, true), 40.4) << "the content itself is taller";
  EXPECT_DOUBLE_EQ(heightWith(20, true), 40) << "a growth of 0.4 did not raise the floor";
  // The growth is measured from the floor of 40 and not from the 40.4 shown before. That makes it
  // 0.6, enough to raise the floor, whereas 0.2 would not have been.
  EXPECT_DOUBLE_EQ(heightWith(40.6, true), 40.6);
  EXPECT_DOUBLE_EQ(heightWith(20, true), 40.6) << "a growth of 0.6 raised it";
  // Clearing the flag drops the floor of 40.6 at once, and the height then follows the content
  // down to 20 and to 10.
  EXPECT_DOUBLE_EQ(heightWith(20, false), 20) << "cleared, it shrinks to the content";
  EXPECT_DOUBLE_EQ(heightWith(10, false), 10);
}

TEST_F(StableHeightTest, TheLiveZoneFoldsAwayWhenTheTurnEnds) {
  auto zoneHeight = [this](std::optional<std::string> phase) {
    // The width is fixed at 200 and the height left open, so the zone decides its own height.
    // KeyedSubtree supplies the key to search for, since the zone is built without one.
    host.render(quillon::makeView<quillon::Align>(
        quillon::Alignment::topLeft(),
        quillon::makeView<quillon::SizedBox>(
            200.0, std::nullopt,
            quillon::makeView<quillon::KeyedSubtree>(
                std::make_shared<LiveActivityZone>(std::move(phase),
                                                   std::vector<agents::AgentSubagentStatus>{}, "DeepSeek"),
                quillon::makeValueKey(std::string("stable"))))));
    // The same 480 ms of settling as in heightWith(), so that the fold has ended before the height
    // is read.
    for (int frame = 0; frame < 30; ++frame) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
    double height = -1;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      const auto* key = dynamic_cast<const quillon::ValueKey<std::string>*>(element.view().key().get());
      if (key && key->value() == "stable")
        height = static_cast<quillon::RenderBox*>(element.findRenderObject())->size().height;
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return height;
  };
  // The first height is the yardstick for the second: a change of phrase must not make the zone
  // jump.
  const double working = zoneHeight("Thinking");
  EXPECT_GT(working, 10);
  EXPECT_DOUBLE_EQ(zoneHeight("Using tovik_read_file"), working);
  // Exactly 0 means that the keyed subtree is still in the tree but takes no room. Had it been
  // removed, the search would have returned -1.
  EXPECT_DOUBLE_EQ(zoneHeight(std::nullopt), 0);
}

// In the pane at its default width a long phrase gives way, cut with an ellipsis, and nothing of
// the line runs past the zone's right padding.
TEST_F(StableHeightTest, InANarrowPaneTheStatusPhraseIsCutAndTheLineStaysInside) {
  host.render(quillon::makeView<quillon::Align>(
      quillon::Alignment::topLeft(),
      quillon::makeView<quillon::SizedBox>(
          195.0, std::nullopt,
          std::make_shared<LiveActivityZone>("tool: mcp__studio__take_screenshot_of_the_whole_screen",
                                             std::vector<agents::AgentSubagentStatus>{}, "Claude"))));
  // The clock stands still here, because the test needs a finished layout and no animation.
  for (int frame = 0; frame < 3; ++frame) {
    loop.runUntilIdle();
    host.pump();
  }
  bool phraseSeen = false;
  for (quillon::Element* element :
       quillon::testing::elementsOf<quillon::Text>(*host.binding().rootElement(host.viewId()))) {
    const auto& text = static_cast<const quillon::Text&>(element->view());
    const auto* box = static_cast<quillon::RenderBox*>(element->findRenderObject());
    // The zone starts at x = 0, so a text's left edge plus its width is its right edge within the
    // pane. The limit is 195 less the padding of 6, which is 189, with 0.01 allowed for rounding.
    EXPECT_LE(box->localToGlobal({}).dx + box->size().width, 195 - 6 + 0.01) << text.data;
    // The phase is passed in as "tool: ..." and shown as a phrase starting with "Using ". Calling
    // rfind with position 0 tests for a prefix.
    if (text.data.rfind("Using ", 0) == 0) {
      phraseSeen = true;
      EXPECT_EQ(text.overflow, quillon::TextOverflow::ellipsis);
      EXPECT_EQ(text.style.fontStyle, quillon::FontStyle::italic);
    }
  }
  // Without this the test would also pass if the phrase were missing, since the checks inside the
  // branch would then not run.
  EXPECT_TRUE(phraseSeen);
}

// A tool group's line, with the rows the chat makes of its calls.
class ToolActivityLineTest : public ::testing::Test {
 protected:
  // As in the fixture above, each member must be declared after the one it refers to.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{360, 60}};

  static std::shared_ptr<agents::AgentToolUseBlock> call(const std::string& id, const std::string& tool,
                                                         agents::AgentToolStatus status,
                                                         const std::string& path = "") {
    // A call gets a result block when it has succeeded or failed; with any other status its result
    // is null. The error flag of the result follows the status, so the two cannot disagree.
    const bool ended = status == agents::AgentToolStatus::success || status == agents::AgentToolStatus::error;
    return std::make_shared<agents::AgentToolUseBlock>(
        id, id, tool, std::make_shared<const base::Json>(base::Json{{"file_path", path}}), status,
        ended ? std::make_shared<agents::AgentToolResultBlock>("r" + id, "",
                                                               status == agents::AgentToolStatus::error)
              : nullptr);
  }
  // Takes the calls through the same steps as a message: blocks, then activities, then the line.
  // Calling it again in one test updates the line already shown, which is how the slide from one
  // text to the next is set off. A short settleMs stops in the middle of that slide.
  void showCalls(std::vector<agents::AgentMessageBlockPtr> calls, int settleMs = 400) {
    agents::AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(std::move(calls));
    const agents::AgentChatMessage message("m", agents::AgentMessageRole::agent, "", options);
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<quillon::Align>(
            quillon::Alignment::topLeft(),
            std::make_shared<ToolActivityLine>(chatLiveActivitiesOf(message), nullptr))));
    advance(settleMs);
  }
  void advance(int ms) {
    // The clock moves after the pump and the bound is inclusive, so the last frame is drawn at ms
    // itself. For example, advance(400) pumps 41 frames, at 0, 10 and so on up to 400, and leaves
    // the clock at 410.
    for (int passed = 0; passed <= ms; passed += 10) {
      loop.runUntilIdle();
      host.pump();
      clock.advance(std::chrono::milliseconds(10));
    }
  }
  // Glyphs are texts too, so the icon comes first in the result and the label follows at index 1.
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (quillon::Element* element :
         quillon::testing::elementsOf<quillon::Text>(*host.binding().rootElement(host.viewId())))
      shown.push_back(static_cast<const quillon::Text&>(element->view()).data);
    return shown;
  }
  // How far below its place each sliding label is drawn, in fractions of its height.
  std::vector<double> slides() {
    // The list is empty when the line draws its label without a sliding wrapper, which differs
    // from one label resting at offset 0.
    std::vector<double> offsets;
    for (quillon::Element* element : quillon::testing::elementsOf<quillon::FractionalTranslation>(
             *host.binding().rootElement(host.viewId())))
      offsets.push_back(static_cast<const quillon::FractionalTranslation&>(element->view()).translation.dy);
    return offsets;
  }
  static std::string glyphText(char32_t codePoint) {
    return base::fromCodePoints(std::u32string_view(&codePoint, 1));
  }
};

TEST_F(ToolActivityLineTest, NamesTheRunningCallElseTheLastAndCountsTheRestAndTheFailures) {
  using Status = agents::AgentToolStatus;
  // The running call is in the middle, so neither the first nor the last place explains the
  // choice. The "+2" counts the two calls not named, and of the path just the file name is shown.
  showCalls({call("1", "tovik_read_file", Status::success, "tovik/a.tovik"),
             call("2", "tovik_edit_file", Status::running, "tovik/b.tovik"),
             call("3", "tovik_validate", Status::success, "tovik/c.tovik")});
  EXPECT_EQ(texts(), (std::vector<std::string>{glyphText(icons::kLoader), "edit: b.tovik", "+2"}));
  showCalls({call("1", "tovik_read_file", Status::success, "tovik/a.tovik"),
             call("2", "tovik_edit_file", Status::success, "tovik/b.tovik"),
             call("3", "tovik_read_file", Status::success, "tovik/c.tovik")});
  EXPECT_EQ(texts(), (std::vector<std::string>{glyphText(icons::kFileText), "read: c.tovik", "+2"}))
      << "ended, the last call with its own glyph";
  // The two counters differ: "+1" leaves out the call that is named, while the failure count of 2
  // includes it.
  showCalls({call("1", "tovik_edit_file", Status::error, "tovik/a.tovik"),
             call("2", "tovik_edit_file", Status::error, "tovik/b.tovik")});
  EXPECT_EQ(texts(), (std::vector<std::string>{glyphText(icons::kPencil), "edit: b.tovik", "+1",
                                               glyphText(icons::kAlert), "2"}));
  // The fallback drops the "chatAct" prefix and lowers the first letter of the rest. The bare
  // prefix would leave nothing, so it is returned whole.
  EXPECT_EQ(chatActivityPhrase("chatActKnowledge"), "knowledge") << "no strings: the key's own word";
  EXPECT_EQ(chatActivityPhrase("chatAct"), "chatAct");
}

TEST_F(ToolActivityLineTest, WhileACallRunsEachNewTextSlidesUpIntoPlace) {
  using Status = agents::AgentToolStatus;
  showCalls({call("1", "tovik_read_file", Status::running, "tovik/a.tovik")});
  EXPECT_EQ(slides(), std::vector<double>{0}) << "the first text is shown in place";
  // Stops halfway through the slide, while the old label and the new one are both in the tree.
  showCalls({call("1", "tovik_read_file", Status::success, "tovik/a.tovik"),
             call("2", "tovik_read_file", Status::running, "tovik/b.tovik")},
            kActivitySlideMs / 2);
  const std::vector<double> halfway = slides();
  ASSERT_EQ(halfway.size(), 2u) << "the old text leaves as the new one comes";
  for (double offset : halfway) {
    // Both labels must be visibly off their places, by more than 5 and less than 30 percent of
    // their height. An offset of 0 would mean that the slide had not started or was already over.
    EXPECT_GT(offset, 0.05);
    EXPECT_LT(offset, 0.3);
  }
  // With the half already passed, this goes well beyond the length of the slide, so the old label
  // is gone and one label rests at 0.
  advance(kActivitySlideMs);
  EXPECT_EQ(slides(), std::vector<double>{0});
  EXPECT_EQ(texts()[1], "read: b.tovik");
  // No call is running now, so the sliding wrapper itself disappears, and the list is empty
  // instead of holding a 0.
  showCalls({call("1", "tovik_read_file", Status::success, "tovik/a.tovik")});
  EXPECT_TRUE(slides().empty()) << "an ended group's text stands plainly";
}

// The live views with their icons, as the chat shows them on the dark theme.
TEST(ChatLiveViewsPicture, MatchesTheReviewedPicture) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  // The font has to be registered before the first layout, under the family the glyphs ask for.
  // Without it the icons could not match the picture, so the test stops here.
  ASSERT_TRUE(quillon::FontRegistry::registerFontFile(kIcons + "lucide.ttf", icons::kFamily));
  auto call = [](const std::string& id, const std::string& tool, agents::AgentToolStatus status,
                 const std::string& path) {
    return std::make_shared<agents::AgentToolUseBlock>(
        "b" + id, id, tool, std::make_shared<const base::Json>(base::Json{{"file_path", path}}), status,
        status == agents::AgentToolStatus::running
            ? nullptr
            : std::make_shared<agents::AgentToolResultBlock>("r" + id, "ok",
                                                             status == agents::AgentToolStatus::error));
  };
  agents::AgentChatMessage::Options done, running;
  // The first group has ended and its last call has failed, and the second is still running, so
  // the picture covers both states of the line. The running call has an empty path.
  done.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {call("1", "tovik_read_file", agents::AgentToolStatus::success, "tovik/main.tovik"),
       call("2", "tovik_edit_file", agents::AgentToolStatus::error, "tovik/cart.tovik")});
  running.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
      {call("3", "tovik_read_file", agents::AgentToolStatus::success, "tovik/main.tovik"),
       call("4", "Bash", agents::AgentToolStatus::running, "")});
  auto groupOf = [](const agents::AgentChatMessage& message) {
    return std::make_shared<ToolActivityLine>(chatLiveActivitiesOf(message), nullptr);
  };
  const agents::AgentChatMessage first("m1", agents::AgentMessageRole::agent, "", done);
  const agents::AgentChatMessage second("m2", agents::AgentMessageRole::agent, "", running);
  // One helper agent with a last tool and a token count, so that the first zone has more to draw
  // than its status line.
  std::vector<agents::AgentSubagentStatus> helpers(1);
  helpers[0].agentType = "explorer";
  helpers[0].lastTool = "Grep";
  helpers[0].outputTokens = 1250;
  quillon::ViewList lines{
      std::make_shared<LiveActivityZone>("Working 3s ↓ 2k 45.5 tok/s", helpers, "Claude"),
      std::make_shared<LiveActivityZone>("✻ Retrying in 8s · attempt 2/10",
                                         std::vector<agents::AgentSubagentStatus>{}, "DeepSeek"),
      groupOf(first), groupOf(second)};
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  quillon::HeadlessHost host({360, 200});
  host.render(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<quillon::ColoredBox>(
          quillon::Color(project::TovikColors::dark.backgroundPage),
          quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                            quillon::makeView<quillon::Column>(std::move(lines), config)))));
  // The fake clock is not advanced in this test, so anything animated is drawn at its starting
  // moment. That keeps the frame the same from run to run.
  for (int frame = 0; frame < 3; ++frame) {
    loop.runUntilIdle();
    host.pump();
  }
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/chat_live_views.png"));
}

}  // namespace
}  // namespace tovik::agent_chat
