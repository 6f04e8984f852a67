/*
 * Calls the service's tools through callTool and checks the text or blocks they answer, while the
 * preview side is played by a fake session and a fake capturer. The screen test changes one
 * condition at a time on a single running service, so each different answer comes from that
 * change. The capture test sets its capturer once and then runs the service twice. In both, the
 * event loop is declared before the service and so outlives it.
 */
#include <gtest/gtest.h>

#include "agent_tools/studio/web_page_captures.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace embedded_mcp_preview_slots_test {

// An empty result becomes "", which matches none of the expected texts, so a call that gives
// nothing fails the comparison instead of dereferencing an empty optional.
std::string screenCheckText(EmbeddedMcpService& service) {
  std::optional<base::Json> result = base::waitFor(service.callTool("tovik_screen_check", base::Json::object()));
  return result ? (*result)["content"][0]["text"].get<std::string>() : "";
}

TEST(EmbeddedMcpPreviewSlots, TheScreenToolsReachThePanelsGuestOnlyWhileItIsRegisteredAndConnected) {
  base::EventLoop loop;
  base::TempDir project;
  StudioParts parts;
  EmbeddedMcpService service{parts};
  base::waitFor(service.start(0, project.path(), ""));
  EXPECT_EQ(screenCheckText(service),
            "**Error:** No live preview — open a project and start the preview to check the screen.");
  testing::FakePreviewSession session;
  // The session counts as enrolled for as long as this handle holds it; the reset further down
  // ends that while the session itself lives on.
  agent_tools::PreviewSessionRegistration registration = parts.previews().enroll(session);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
  // this text".
  EXPECT_EQ(screenCheckText(service).rfind("**Error:** No live preview", 0), 0u) << "a panel without a guest";
  session.guest = true;
  // One Text node whose "t" is empty: that is the single finding, and its index 0 shows up as e0.
  session.onScreenFacts = [] {
    return base::makeReadyFuture(
        base::parseJson(R"({"v": 1, "n": [{"i": 0, "n": "Text", "t": "", "w": 9, "h": 9}]})"));
  };
  EXPECT_EQ(screenCheckText(service),
            "## Screen check — 1 finding\n\nW empty_text e0 · Text renders an empty string — the binding produced nothing");
  // The panel's handler answers null when the preview answered nothing.
  session.onScreenFacts = [] { return base::makeReadyFuture(base::Json()); };
  EXPECT_EQ(screenCheckText(service).rfind("**Error:** The preview produced no screen facts.", 0), 0u);
  // The session still has its guest here, so the return to the first error is due to the
  // registration alone.
  registration.reset();
  EXPECT_EQ(screenCheckText(service).rfind("**Error:** No live preview", 0), 0u);
  base::waitFor(service.stop());
}

TEST(EmbeddedMcpPreviewSlots, BothCapturesReachTheirToolsAcrossARestart) {
  base::EventLoop loop;
  base::TempDir project;
  StudioParts parts;
  EmbeddedMcpService service{parts};
  // Answers the width it was asked and the picture.
  struct Captures final : agent_tools::WebPageCaptures {
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::FullPageCapture>> captureFullPage(
        std::optional<long long> width) override {
      // The width asked for is handed back inside the capture, so the 390 in the tool's sentence
      // shows that the argument travelled all the way here and back. With no width it would read
      // 0.
      return base::makeReadyFuture(std::optional<agent_tools::StudioReply<agent_tools::FullPageCapture>>(
          agent_tools::FullPageCapture{{137, 80}, static_cast<int>(width.value_or(0))}));
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<std::vector<std::uint8_t>>> captureComponent(
        agent_tools::ComponentCaptureRequest) override {
      return base::makeReadyFuture(std::optional<agent_tools::StudioReply<std::vector<std::uint8_t>>>(
          std::vector<std::uint8_t>{137, 80}));
    }
  };
  // Set before the first start and not again, so the second round passes only if stop() leaves the
  // captures in place.
  service.setPageCaptures(std::make_shared<Captures>());
  for (int run = 0; run < 2; ++run) {
    base::waitFor(service.start(0, project.path(), ""));
    const base::Json shot =
        *base::waitFor(service.callTool("tovik_screenshot_preview", {{"fullPage", true}, {"width", 390}}));
    EXPECT_EQ(shot["content"][1]["text"], "The whole page at 390 px wide, as a fresh visitor sees it.")
        << run;
    const base::Json component =
        *base::waitFor(service.callTool("tovik_preview_component", {{"source", "Text \"a\""}}));
    // The dump is cut to 200 characters to keep a long answer from flooding the failure message.
    EXPECT_EQ(component["isError"], false) << component.dump().substr(0, 200);
    EXPECT_EQ(component["content"][0]["type"], "image");
    base::waitFor(service.stop());
  }
}

}  // namespace embedded_mcp_preview_slots_test
}  // namespace tovik::editor
