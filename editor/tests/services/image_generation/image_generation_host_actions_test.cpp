/*
 * Runs runImageGenerationHostAction for the actions that need something outside the controller: a
 * file chooser, the image viewer and the top-up dialog. The hosts are lambdas that answer from the
 * fixture or record the call, and a real controller supplies the references and pictures. The
 * place to open over is passed as a function, so it can turn out to be gone when it is asked for.
 * The returned flag says whether the action was taken, not whether anything opened.
 */
#include "editor/services/image_generation/image_generation_host_actions.h"

#include <gtest/gtest.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace image_generation_host_actions_test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

base::Future<project::FittedImage> asGiven(Bytes bytes, std::string mime, project::ImageBudget) {
  project::FittedImage fitted;
  fitted.inputBytes = static_cast<std::int64_t>(bytes.size());
  fitted.outcome = project::ImageFitOutcome::untouched;
  fitted.bytes = std::move(bytes);
  fitted.mimeType = std::move(mime);
  return base::makeReadyFuture(std::move(fitted));
}

// An open dialog's controller whose image service draws "drawn png" at once, a mounted view to
// act from, and hosts that record what they were asked to show.
class ImageGenerationHostActionsTest : public ::testing::Test {
 protected:
  // The view is mounted and pumped before any action, since act() needs its root element as the
  // context to open over.
  void SetUp() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    // Reads chosen when the action runs, so a test can alter the answer between two actions.
    hosts.chooseReference = [this](ImageGenerationPlace) { return base::makeReadyFuture(chosen); };
    hosts.showImage = [this](quillon::BuildContext&, Bytes bytes) { shown.push_back(std::move(bytes)); };
    hosts.showTopUp = [this](quillon::BuildContext&) { ++topUps; };
  }

  bool act(const std::string& action) {
    quillon::Element* root = host.binding().rootElement(host.viewId());
    // The root is looked up once, but gone is checked each time the place is asked for.
    return base::waitFor(runImageGenerationHostAction(controller, [this, root] { return gone ? nullptr : root; },
                                                      action, hosts));
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"image-host-actions"};
  quillon::HeadlessHost host{{200, 100}};
  // Built by a lambda called on the spot, after the clock, loop and project it depends on. Its
  // service has no queue, so a test may generate without preparing answers.
  std::shared_ptr<ImageGenerationController> controller = [this] {
    ImageGenerationController::Opening opening;
    opening.session = std::make_shared<ImageGenerationSession>(
        [](platform::ImageGenRequest) {
          platform::ImageGenResult result;
          result.images.push_back({"drawn png", "image/png"});
          return base::makeReadyFuture(std::move(result));
        },
        "2025-03-07T14-05-09", project.path(), "a harbour", "hero");
    opening.balance = [] { return std::optional<double>(100); };
    opening.normaliser = asGiven;
    opening.prompt = "a harbour";
    return std::make_shared<ImageGenerationController>(std::move(opening));
  }();
  ImageGenerationHosts hosts;
  std::optional<std::string> chosen;
  std::vector<Bytes> shown;
  int topUps = 0;
  // The dialog closed: its place answers nothing.
  bool gone = false;
};

TEST_F(ImageGenerationHostActionsTest, AddingAReferenceAttachesTheChosenFileAndACancelOrABadFileNothing) {
  const std::string picture = project.path() + "/harbour.png";
  base::writeFileAtomically(picture, "harbour png");
  struct Case {
    std::optional<std::string> chosen;
    std::size_t references;
  };
  // The rows share one controller and the count carries over from row to row, so the picture that
  // attaches has to come last.
  const Case cases[] = {{std::nullopt, 0}, {project.path() + "/missing.png", 0}, {picture, 1}};
  for (const Case& each : cases) {
    chosen = each.chosen;
    EXPECT_TRUE(act("imagegen:add-reference"));
    EXPECT_EQ(controller->referenceCount(), each.references) << each.chosen.value_or("cancelled");
  }
  ASSERT_EQ(controller->references().size(), 1u);
  // The label is the chosen path's last part, without its folders.
  EXPECT_EQ(controller->references()[0].label, "harbour.png");
  EXPECT_EQ(controller->referenceBytes(0), bytesOf("harbour png"));
}

TEST_F(ImageGenerationHostActionsTest, ZoomingShowsTheReferenceOrTheShownAttemptInTheViewer) {
  base::waitFor(controller->attachReference(bytesOf("first"), "first.png", "image/png"));
  base::waitFor(controller->attachReference(bytesOf("second"), "second.png", "image/png"));
  // Positions that name no reference, or are no number, are taken and show nothing.
  for (const char* action : {"imagegen:zoom-reference:2", "imagegen:zoom-reference:-1",
                             "imagegen:zoom-reference:1x", "imagegen:zoom-reference:", "imagegen:zoom"})
    EXPECT_TRUE(act(action)) << action;
  // With two references, 2 is past the end; "1x" shows that the whole text must be a number. Plain
  // zoom has no attempt to show yet.
  EXPECT_TRUE(shown.empty());
  // Positions count from zero, so 1 opens the second reference.
  EXPECT_TRUE(act("imagegen:zoom-reference:1"));
  ASSERT_TRUE(base::waitFor(controller->generate()).has_value());
  EXPECT_TRUE(act("imagegen:zoom"));
  EXPECT_EQ(shown, (std::vector<Bytes>{bytesOf("second"), bytesOf("drawn png")}));
  // With the place gone, both actions are still taken, so they aren't passed on elsewhere, but the
  // counts below must not move.
  gone = true;
  EXPECT_TRUE(act("imagegen:zoom"));
  EXPECT_TRUE(act("imagegen:topup"));
  EXPECT_EQ(shown.size(), 2u) << "nothing opens over a dialog that is gone";
  EXPECT_EQ(topUps, 0);
}

TEST_F(ImageGenerationHostActionsTest, TopUpOpensTheDialogAndOtherActionsOrNoDialogAreDeclined) {
  EXPECT_TRUE(act("imagegen:topup"));
  EXPECT_EQ(topUps, 1);
  // Declined here although it carries the same prefix: generating needs no host and is handled by
  // the controller's own handleAction.
  EXPECT_FALSE(act("imagegen:generate"));
  EXPECT_FALSE(act("chat:send"));
  controller = nullptr;
  // The same verb that was taken above is declined once there is no controller, and the top-up
  // dialog doesn't open.
  EXPECT_FALSE(act("imagegen:topup"));
  EXPECT_EQ(topUps, 1);
}

}  // namespace image_generation_host_actions_test
}  // namespace tovik::editor
