/*
 * Sends image requests to ImageGenerationHandler, which opens a controller for each accepted one
 * and hands it to the presenter. The fixture's presenter stores the controller, the test acts on
 * it as the dialog would, and the outcome comes back through deliverJournal. That delivery happens
 * on the event loop, so a test runs the loop until idle before it reads the journals. The
 * handler's surroundings are lambdas over fixture fields, which lets a test change the project or
 * the mode between requests.
 */
#include "editor/services/image_generation/image_generation_handler.h"

#include <gtest/gtest.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "platform/client/image_gen/image_gen_config.h"

namespace tovik::editor {
namespace image_generation_handler_test {

// Keeps the bytes, but a picture whose bytes say "huge" is refused.
base::Future<project::FittedImage> fitAsGiven(std::vector<std::uint8_t> bytes, std::string mime,
                                              project::ImageBudget) {
  project::FittedImage fitted;
  fitted.inputBytes = static_cast<std::int64_t>(bytes.size());
  if (std::string(bytes.begin(), bytes.end()) == "huge") {
    // The outcome stays at the type's default here, and the tests rely on that counting as
    // refused. The reason is the text the journal prints beside the file's name.
    fitted.reason = "слишком большая";
    return base::makeReadyFuture(std::move(fitted));
  }
  fitted.outcome = project::ImageFitOutcome::untouched;
  fitted.bytes = std::move(bytes);
  fitted.mimeType = std::move(mime);
  return base::makeReadyFuture(std::move(fitted));
}

class ImageGenerationHandlerTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"image-handler"};
  base::TempDir home{"image-handler-home"};
  // A copy of the path that a test may empty to stand for no open project; the wiring reads it
  // anew on each call.
  std::string root = project.path();
  bool local = false;
  std::vector<std::pair<std::string, std::vector<std::string>>> journals;
  std::vector<std::shared_ptr<ImageGenerationController>> presented;
  // Declared last so that it is destroyed first, while the fields its lambdas reach through this
  // still exist.
  std::unique_ptr<ImageGenerationHandler> handler;

  void SetUp() override {
    ImageGenerationHandler::Wiring wiring;
    wiring.projectRoot = [this] { return root; };
    // Called by the handler for a client, so the value of local at that moment decides the mode of
    // the request being opened.
    wiring.client = [this] {
      return ImageGenerationHandler::Client{[](platform::ImageGenRequest) {
                                              platform::ImageGenResult result;
                                              result.images.push_back({"picture", "image/png"});
                                              result.credits = platform::ImageGenCredits{2.5, 10};
                                              return base::makeReadyFuture(std::move(result));
                                            },
                                            local};
    };
    wiring.balance = [] { return std::optional<double>(1.0); };
    wiring.deliverJournal = [this](std::string journal, std::vector<std::string> images) {
      journals.emplace_back(std::move(journal), std::move(images));
    };
    wiring.configStore = [this] { return platform::ImageGenConfigStore(home.path(), {}, "http://proxy"); };
    wiring.normaliser = fitAsGiven;
    // A fixed time makes the session id, and with it the archive folder, known in advance.
    wiring.now = [] { return std::string("2025-03-07T14-05-09"); };
    handler = std::make_unique<ImageGenerationHandler>(std::move(wiring));
    handler->presenter()->present = [this](std::shared_ptr<ImageGenerationController> controller,
                                           ImagePreviewReader) {
      presented.push_back(std::move(controller));
      // The future is ready at once, yet the handler goes on treating the dialog as open until the
      // controller is accepted or cancelled.
      return base::makeReadyFuture();
    };
  }

  // The answer as {"opened": true} or {"error"}; none without a project.
  std::optional<base::Json> call(agent_tools::ImageRequest request) {
    const auto reply = base::waitFor(handler->call(std::move(request)));
    if (!reply) return std::nullopt;
    if (const auto* error = std::get_if<agent_tools::StudioError>(&*reply))
      return base::Json{{"error", error->message}};
    return base::Json{{"opened", true}};
  }
  static agent_tools::ImageRequest asked(std::string prompt) {
    agent_tools::ImageRequest request;
    request.prompt = std::move(prompt);
    return request;
  }
  void write(const std::string& relative, const std::string& bytes) {
    const std::string path = root + "/" + relative;
    // The folders are made first because the file is written into them. The slash is sure to be
    // found, as the path is joined with one above.
    base::makeDirectories(path.substr(0, path.rfind('/')));
    base::writeFileAtomically(path, bytes);
  }
};

TEST_F(ImageGenerationHandlerTest, AnswersWithoutAProjectAWindowOrWhileOneIsOpen) {
  root = "";
  // No project gives no answer at all, which is different from the error answers below.
  EXPECT_FALSE(call(asked("a cat")));
  root = project.path();
  // Without a window to present in, the request must fail before anything is set up: no
  // controller, no progress and no generations folder may remain.
  handler->presenter()->present = nullptr;
  EXPECT_EQ(*call(asked("a cat")), (base::Json{{"error", ImageGenerationHandler::kNotAvailable}}));
  EXPECT_FALSE(handler->controller());
  EXPECT_FALSE(handler->progress().value());
  EXPECT_FALSE(base::pathExists(root + "/.tovik/generations"));
  // Builds a fresh handler with its present function back in place, as the one above was cleared.
  SetUp();
  agent_tools::ImageRequest photo = asked("a cat");
  photo.photo = true;
  EXPECT_EQ(*call(photo), (base::Json{{"opened", true}}));
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0]->prompt(), "a cat");
  EXPECT_EQ(presented[0]->kind(), ImageKind::photo);
  // The first dialog hasn't been closed, so the second request gets an error and the presenter
  // isn't called again.
  EXPECT_EQ(*call(asked("a dog")), (base::Json{{"error", ImageGenerationHandler::kAlreadyOpen}}));
  EXPECT_EQ(presented.size(), 1u);
}

TEST_F(ImageGenerationHandlerTest, TakesTheFirstFourReadableReferencesAndNamesTheRefusedOnes) {
  for (const char* name : {"a", "b", "c", "d", "e"}) write(std::string("refs/") + name + ".png", name);
  write("refs/big.png", "huge");
  agent_tools::ImageRequest withReferences = asked("x");
  // The blank entry is dropped without taking a place. The missing file, the big one, "a" and "b"
  // fill the four places, which cuts off "c", "d" and "e". "b" shows that an absolute path works
  // as well as a relative one.
  withReferences.references = {"   ",        "refs/missing.png",   "refs/big.png",
                               "refs/a.png", root + "/refs/b.png", "refs/c.png",
                               "refs/d.png", "refs/e.png"};
  call(withReferences);
  ASSERT_EQ(presented.size(), 1u);
  const std::vector<ImageAttachment> references = presented[0]->references();
  // Four paths were kept before the fit: the missing one and the refused one count among them.
  ASSERT_EQ(references.size(), 2u);
  EXPECT_EQ(references[0].label, "a.png");
  EXPECT_EQ(references[1].label, "b.png");
  base::waitFor(presented[0]->handleAction("imagegen:cancel"));
  // The cancel ends the dialog, but its journal arrives through the loop, so the list would be
  // read too early without this.
  loop.runUntilIdle();
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_NE(journals[0].first.find(
                "\n\nNot attached (the vendor would refuse these):\n- refs/big.png — слишком большая"),
            std::string::npos);
  // Nothing was kept, so the journal goes out with no picture files.
  EXPECT_TRUE(journals[0].second.empty());
  // The next request without references starts bare.
  call(asked("y"));
  EXPECT_EQ(presented[1]->referenceCount(), 0u);
}

TEST_F(ImageGenerationHandlerTest, AKeptPictureGoesBackAsAJournalWithItsFileAndTheChoiceIsStored) {
  // The id for the fixed time is already taken by a folder, so the new session has to get "-2"
  // instead of writing into the older archive.
  base::makeDirectories(root + "/.tovik/generations/2025-03-07T14-05-09");
  agent_tools::ImageRequest hero = asked("a lighthouse");
  hero.purpose = "Landing hero";
  hero.width = 1200;
  hero.height = 675;
  call(hero);
  const std::shared_ptr<ImageGenerationController> controller = presented.at(0);
  EXPECT_EQ(controller->session().id(), "2025-03-07T14-05-09-2");
  ASSERT_TRUE(controller->balance());
  base::waitFor(controller->handleAction("imagegen:quality:good"));
  base::waitFor(controller->handleAction("imagegen:generate"));
  // One attempt was made, and 2.5 is the spending its result reported.
  EXPECT_EQ(*handler->progress().value(), (ImageGenerationProgress{false, 1, 2.5}));
  base::waitFor(controller->handleAction("imagegen:accept"));
  loop.runUntilIdle();
  EXPECT_FALSE(handler->controller());
  EXPECT_FALSE(handler->progress().value());
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_NE(journals[0].first.find("is ready at `data/images/landing-hero.png`"), std::string::npos);
  // The journal's text names the picture relative to the project, while the file list beside it
  // holds the full path.
  EXPECT_EQ(journals[0].second, std::vector<std::string>{root + "/data/images/landing-hero.png"});
  EXPECT_EQ(base::readFile(root + "/data/images/landing-hero.png"), "picture");
  // A new store over the same home folder reads the choice back, which shows that it reached the
  // disk and not just the controller.
  EXPECT_EQ(platform::ImageGenConfigStore(home.path(), {}, "").readQuality(), platform::ImageQuality::good);
  // In local mode no balance is shown, so nothing is ever missing.
  local = true;
  call(asked("again"));
  EXPECT_FALSE(presented.at(1)->balance());
  EXPECT_FALSE(presented.at(1)->missingCredits());
  EXPECT_EQ(presented.at(1)->quality(), platform::ImageQuality::good);
}

TEST(ImageSessionId, IsTheUtcSecondWithDashes) {
  // The last 309 seconds of this time are 5 minutes and 9 seconds past 14:00 UTC, hence 14-05-09.
  // The result must not depend on the machine's time zone, and it has to serve as a folder name.
  EXPECT_EQ(imageSessionIdAt(std::chrono::system_clock::from_time_t(1741356309)), "2025-03-07T14-05-09");
}

}  // namespace image_generation_handler_test
}  // namespace tovik::editor
