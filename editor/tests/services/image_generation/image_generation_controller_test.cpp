/*
 * Drives ImageGenerationController by action strings and direct calls, over a real
 * ImageGenerationSession whose image service is a lambda in the fixture. A request passes from the
 * controller through the session to that lambda, which records the prompt and takes the next
 * queued answer or hands out the held future. A test therefore has to fill the queue or set the
 * promise before it generates. Pictures land in a temporary project and time moves by the fake
 * clock. The last test needs none of this and reads style blocks straight from theme files.
 */
#include "editor/services/image_generation/image_generation_controller.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/services/image_generation/image_style_block.h"

namespace tovik::editor {
namespace image_generation_controller_test {

using platform::ImageGenResult;

ImageGenResult pictureResult(double spent = 1.0) {
  ImageGenResult result;
  result.images.push_back({"png bytes", "image/png"});
  result.credits = platform::ImageGenCredits{spent, 40};
  return result;
}

// Text without a picture is what makes an attempt a refusal; the text becomes the candidate's
// refusal message.
ImageGenResult refusalResult() {
  ImageGenResult result;
  result.text = "I cannot draw that.";
  return result;
}

// Fits nothing: every picture comes back as it was, or rejected when its bytes say so.
base::Future<project::FittedImage> asGiven(std::vector<std::uint8_t> bytes, std::string mime,
                                           project::ImageBudget) {
  project::FittedImage fitted;
  fitted.inputBytes = static_cast<std::int64_t>(bytes.size());
  // The bytes are read here and counted above before the move below empties them. A rejected
  // picture keeps its input size but has no bytes to attach.
  fitted.outcome = std::string(bytes.begin(), bytes.end()) == "huge" ? project::ImageFitOutcome::rejected
                                                                     : project::ImageFitOutcome::untouched;
  if (fitted.outcome != project::ImageFitOutcome::rejected) fitted.bytes = std::move(bytes);
  fitted.mimeType = std::move(mime);
  return base::makeReadyFuture(std::move(fitted));
}

class ImageGenerationControllerTest : public ::testing::Test {
 protected:
  // Members are built in this order: the loop takes the clock, and the session further down takes
  // the project's path, so neither may move above what it uses.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"image-controller"};
  std::deque<ImageGenResult> answers;
  std::vector<std::string> sent;
  // While set, the next request waits for it.
  std::shared_ptr<base::Promise<ImageGenResult>> held;
  std::shared_ptr<ImageGenerationSession> session = std::make_shared<ImageGenerationSession>(
      [this](platform::ImageGenRequest request) {
        sent.push_back(request.prompt);
        // A held request uses up no queued answer. Without a held promise the queue must not be
        // empty, because front() on an empty deque is undefined.
        if (held) return held->future();
        ImageGenResult answer = answers.front();
        answers.pop_front();
        return base::makeReadyFuture(std::move(answer));
      },
      "2025-03-07T14-05-09", project.path(), "a café", "hero");

  // Controllers made in one test share the fixture's session. With no balance given, the callback
  // is still installed and answers nothing, while local leaves the callback out altogether.
  std::unique_ptr<ImageGenerationController> make(std::optional<double> balance = std::nullopt,
                                                  bool local = false) {
    ImageGenerationController::Opening opening;
    opening.session = session;
    if (!local) opening.balance = [balance] { return balance; };
    opening.normaliser = asGiven;
    opening.styleBlock = "Palette: #112233 (primary).";
    opening.prompt = "a café";
    return std::make_unique<ImageGenerationController>(std::move(opening));
  }
  // True means the controller took the verb, not that anything changed: an unknown kind or an
  // attempt that can't be selected also gives true.
  static bool act(ImageGenerationController& controller, const std::string& action) {
    return base::waitFor(controller.handleAction(action));
  }
  static void attach(ImageGenerationController& controller, const std::string& bytes,
                     const std::string& name) {
    base::waitFor(
        controller.attachReference(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name, "image/png"));
  }
};

TEST_F(ImageGenerationControllerTest, ActionsChooseGenerateAndAnswerOnlyForTheirOwnVerbs) {
  auto controller = make();
  EXPECT_FALSE(act(*controller, "chat:send"));
  EXPECT_FALSE(act(*controller, "imagegen:zoom"));
  EXPECT_TRUE(act(*controller, "imagegen:kind:photo"));
  // An unknown kind is taken as the controller's own verb, yet the photo chosen before it stays.
  EXPECT_TRUE(act(*controller, "imagegen:kind:painting"));
  EXPECT_EQ(controller->kind(), ImageKind::photo);
  EXPECT_TRUE(act(*controller, "imagegen:vendor:google"));
  EXPECT_EQ(controller->modelId(), "gemini-2.5-flash-image");
  EXPECT_TRUE(act(*controller, "imagegen:vendor:openAi"));
  // Decoded prompts: a JSON list's first text, text that is not JSON, and none.
  answers = {pictureResult(), pictureResult(), pictureResult()};
  EXPECT_TRUE(act(*controller, "imagegen:generate:[\"a red door\"]"));
  EXPECT_TRUE(act(*controller, "imagegen:generate:a blue door"));
  // Without a prompt in the action the last one is used again, which is why "a blue door" is sent
  // twice below. The style block is added to what is sent and doesn't pile up in the kept prompt.
  EXPECT_TRUE(act(*controller, "imagegen:generate"));
  EXPECT_EQ(sent, (std::vector<std::string>{"a red door\n\nPalette: #112233 (primary).",
                                            "a blue door\n\nPalette: #112233 (primary).",
                                            "a blue door\n\nPalette: #112233 (primary)."}));
  // 42 is valid JSON but neither a list nor plain text, and the list's null is no text, so both
  // decode to nothing.
  EXPECT_EQ(decodeGeneratePrompt("42"), std::nullopt);
  EXPECT_EQ(decodeGeneratePrompt("[null]"), std::nullopt);
}

TEST_F(ImageGenerationControllerTest, PriceBalanceAndProgressFollowTheChoiceAndTheClock) {
  auto poor = make(2.0);
  EXPECT_NEAR(poor->price(), 1056 * (8.0 / 1.865) / 1000, 1e-9);
  // The price comes to about 4.53 credits, so a balance of 2.0 is about 2.53 short. A balance of
  // 100.0, or no balance callback at all, leaves nothing missing.
  EXPECT_NEAR(*poor->missingCredits(), poor->price() - 2.0, 1e-9);
  EXPECT_FALSE(make(100.0)->missingCredits());
  EXPECT_FALSE(make(std::nullopt, true)->missingCredits());

  auto controller = make();
  // Set before generate() so that the request stays open while the clock is moved; setValue below
  // lets it finish.
  held = std::make_shared<base::Promise<ImageGenResult>>();
  int changes = 0;
  quillon::ListenerHandle listening = controller->addListener([&] { ++changes; });
  base::Future<std::optional<GenerationAttempt>> running = controller->generate();
  EXPECT_TRUE(controller->generating());
  // A second generation while one runs does nothing; the setters wait too.
  EXPECT_FALSE(base::waitFor(controller->generate()));
  controller->setKind(ImageKind::photo);
  EXPECT_EQ(controller->kind(), ImageKind::graphic);
  clock.advance(std::chrono::milliseconds(7200));
  // After 7.2 s the progress is 0.45. By 14.4 s it is empty although the request is still out, so
  // a caller must cope with no value during a run.
  EXPECT_NEAR(*controller->progress(), 0.45, 1e-9);
  // One change for the start and 28 within 7.2 s, about one each quarter second. The check is a
  // lower bound, so further notifications do no harm.
  EXPECT_GE(changes, 1 + 28);
  clock.advance(std::chrono::milliseconds(7200));
  EXPECT_FALSE(controller->progress());
  held->setValue(pictureResult());
  EXPECT_EQ(base::waitFor(running)->index, 1);
  EXPECT_FALSE(controller->generating());
  // Two more seconds must bring no change: the ticking has to end with the run, or listeners would
  // be called for an idle dialog.
  const int settled = changes;
  clock.advance(std::chrono::seconds(2));
  EXPECT_EQ(changes, settled);
}

TEST_F(ImageGenerationControllerTest, CandidatesShowTheLastPictureAndAFailedAttemptCannotBeSelected) {
  auto controller = make();
  answers = {pictureResult(), refusalResult()};
  act(*controller, "imagegen:generate");
  act(*controller, "imagegen:generate");
  const std::vector<ImageCandidate> candidates = controller->candidates();
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].preview, "imagegen-candidate-1");
  // The refused attempt keeps its place in the list but has no preview id, as there is no picture
  // to show.
  EXPECT_EQ(candidates[1].preview, "");
  EXPECT_EQ(candidates[1].refusal, std::optional<std::string>("I cannot draw that."));
  // Selecting attempt 2 is taken but changes nothing, so attempt 1 is still the one shown and is
  // what accept() keeps below.
  EXPECT_TRUE(act(*controller, "imagegen:select:2"));
  EXPECT_EQ(controller->showing()->index, 1);
  const std::optional<std::vector<std::uint8_t>> shown = controller->previewBytes("imagegen-candidate-1");
  ASSERT_TRUE(shown);
  EXPECT_EQ(std::string(shown->begin(), shown->end()), "png bytes");
  const std::optional<AcceptedImage> kept = base::waitFor(controller->accept());
  ASSERT_TRUE(kept);
  // The file name joins the session's purpose, "hero", with the extension for image/png.
  EXPECT_EQ(kept->path, "data/images/hero.png");
  EXPECT_TRUE(base::isFile(project.path() + "/data/images/hero.png"));
}

TEST_F(ImageGenerationControllerTest, ReferencesStopAtFourAndMoveUpWhenOneIsRemoved) {
  auto controller = make();
  for (const char* name : {"a", "b", "c"})
    attach(*controller, std::string("bytes ") + name, std::string("refs/") + name + ".png");
  // The fit rejects this one, so it takes none of the four places and the count stays at three.
  attach(*controller, "huge", "big.png");
  EXPECT_EQ(controller->referenceCount(), 3u);
  EXPECT_EQ(controller->references()[0].label, "a.png");
  // "x" is no position: the action is taken and removes nothing. The next line removes "a", which
  // leaves "b" and "c".
  EXPECT_TRUE(act(*controller, "imagegen:remove-reference:x"));
  EXPECT_TRUE(act(*controller, "imagegen:remove-reference:0"));
  const std::vector<ImageAttachment> left = controller->references();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].label, "b.png");
  // Preview ids follow the current position, so "imagegen-ref-0" now gives the bytes of "b". An id
  // kept from before a removal would name another picture.
  const std::optional<std::vector<std::uint8_t>> first = controller->previewBytes("imagegen-ref-0");
  EXPECT_EQ(std::string(first->begin(), first->end()), "bytes b");
  attach(*controller, "d", "");
  attach(*controller, "e", "");
  // A reference without a name is labelled by its place counted from one, so index 3 reads
  // "reference 4".
  EXPECT_EQ(controller->references()[3].label, "reference 4");
  EXPECT_FALSE(controller->canAttachReference());
  attach(*controller, "f", "");
  EXPECT_EQ(controller->referenceCount(), 4u);
  project::FittedImage shrunk;
  shrunk.outcome = project::ImageFitOutcome::resized;
  shrunk.inputBytes = 3355443;
  shrunk.bytes.resize(1468006);
  // Sizes are divided by 1048576 and written with a decimal comma: 3355443 gives 3,2 and 1468006
  // gives 1,4.
  EXPECT_EQ(referenceNote(shrunk), "3,2 → 1,4 МБ");
}

TEST_F(ImageGenerationControllerTest, ClosingWithoutAnAttemptCancelsAndAfterAFailureLeavesNoChoice) {
  // The temporary controller lives to the end of this statement. Closing it before any attempt
  // marks the shared session as cancelled.
  make()->close();
  EXPECT_TRUE(session->cancelled());
  EXPECT_NE(session->indexMarkdown().find("Nothing was kept."), std::string::npos);
  // The session is replaced before make() runs, since make() hands over whichever session the
  // fixture holds at that moment.
  session = std::make_shared<ImageGenerationSession>(
      [](platform::ImageGenRequest) { return base::makeReadyFuture(refusalResult()); }, "s2", project.path(),
      "x", "");
  auto controller = make();
  act(*controller, "imagegen:generate");
  act(*controller, "imagegen:cancel");
  // One attempt was made, though refused, so the same cancel action no longer counts as cancelling
  // the session; the index reports an open choice instead.
  EXPECT_FALSE(session->cancelled());
  EXPECT_NE(session->indexMarkdown().find("No choice made yet."), std::string::npos);
}

TEST(ImageStyleBlock, TheBrandKitThemeWinsAndOnlyHashColoursCount) {
  base::TempDir root{"image-style"};
  base::makeDirectories(root.path() + "/data/theme/brandkit");
  base::writeFileAtomically(root.path() + "/data/theme/light.json", R"({"colors": {"primary": "#abcdef"}})");
  EXPECT_EQ(ImageStyleBlock::read(root.path()).line(), "Palette: #ABCDEF (primary).");
  base::writeFileAtomically(
      root.path() + "/data/theme/brandkit/light.json",
      R"({"colors": {"border": "#ff102030", "primary": "102030", "accent": " #0a0b0c "}})");
  // The eight-digit "#ff102030" loses its first two digits, the accent loses its spaces, and the
  // primary is skipped for want of a hash. The colours are listed in another order than in the
  // file.
  EXPECT_EQ(ImageStyleBlock::read(root.path()).line(), "Palette: #0A0B0C (accent), #102030 (border).");
  base::writeFileAtomically(root.path() + "/data/theme/brandkit/light.json", "{broken");
  // A brand kit file that can't be parsed counts as absent, so the plain theme's colour is back.
  EXPECT_EQ(ImageStyleBlock::read(root.path()).line(), "Palette: #ABCDEF (primary).");
  EXPECT_EQ(ImageStyleBlock::read(root.path() + "/none").line(), "");
}

}  // namespace image_generation_controller_test
}  // namespace tovik::editor
