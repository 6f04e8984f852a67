#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/chat_message_list.h"
#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/blocks/thinking_block_widget.h"
#include "agent_chat/blocks/tool_chip.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/font_registry.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::agent_chat {
namespace chat_block_pictures_test {

// The block views as a reviewer sees them, in the dark and the light studio themes: an answer
// with a code block, formulas and a link; a thinking strip; a row of chips, done and failed (the
// turning parts stay out, so the pictures hold still); and an empty chat.
class ChatBlockPicturesTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quillon::FontRegistry::registerFontFile(
        std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/data/icons/lucide.ttf", icons::kFamily));
  }
  const project::TovikEditorTheme& theme() const {
    return GetParam() ? project::TovikEditorTheme::light() : project::TovikEditorTheme::dark();
  }
  std::string name(const std::string& what) const {
    return "pictures/chat_" + what + (GetParam() ? "_light.png" : "_dark.png");
  }
  quillon::Image picture(quillon::ViewRef content, quillon::Size size) {
    quillon::HeadlessHost host{size};
    host.render(quillon::makeView<quillon::Theme>(
        theme().toThemeData(),
        quillon::makeView<quillon::ColoredBox>(
            quillon::Color(theme().colors.backgroundPage),
            quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), std::move(content)))));
    for (int frame = 0; frame < 3; ++frame) {
      loop.runUntilIdle();
      host.pump();
    }
    return host.frame();
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
};

std::shared_ptr<agents::AgentToolUseBlock> call(const std::string& id, const std::string& tool,
                                                agents::AgentToolStatus status, bool failed = false) {
  return std::make_shared<agents::AgentToolUseBlock>(
      id, id, tool, std::make_shared<const base::Json>(base::Json::object()), status,
      status == agents::AgentToolStatus::running ? nullptr
                                                 : std::make_shared<agents::AgentToolResultBlock>("r" + id, "", failed));
}

TEST_P(ChatBlockPicturesTest, TheBlocksOfAnAnswer) {
  const std::string answer =
      "The title grows with the **screen**, see [the guide](https://example.org/guide).\n\n"
      "```tovik\nText \"Hello\" size: 24\n```\n\n"
      "Its size is $s = 16 \\cdot \\sqrt{w}$ where\n\n$$w = \\frac{x_1 + x_2}{2}$$\n";
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.spacing = 10;
  quillon::ViewList blocks{
      std::make_shared<ThinkingBlockWidget>(std::make_shared<agents::AgentThinkingBlock>(
          "th", "The user wants the title to follow the width of the screen", false)),
      std::make_shared<TextBlockWidget>(std::make_shared<agents::AgentTextBlock>("t", answer, false)),
      std::make_shared<ToolChipsRow>(std::vector<ToolCallPtr>{
          call("1", "mcp__studio__read_file", agents::AgentToolStatus::success),
          call("2", "mcp__studio__take_screenshot", agents::AgentToolStatus::success),
          call("3", "tovik_edit_file", agents::AgentToolStatus::error, true),
          call("4", "Task", agents::AgentToolStatus::awaitingUser)})};
  EXPECT_TRUE(render::testing::matchesReviewedPicture(
      picture(quillon::makeView<quillon::Column>(std::move(blocks), config), {480, 560}), name("blocks")));
}

TEST_P(ChatBlockPicturesTest, AnEmptyChat) {
  EXPECT_TRUE(render::testing::matchesReviewedPicture(
      picture(std::make_shared<ChatMessageList>(agents::emptyList<agents::AgentChatMessagePtr>()), {360, 160}),
      name("empty")));
}

INSTANTIATE_TEST_SUITE_P(Themes, ChatBlockPicturesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace chat_block_pictures_test
}  // namespace tovik::agent_chat
