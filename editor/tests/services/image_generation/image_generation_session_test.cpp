/*
 * Checks how ImageGenerationSession turns requests into numbered attempts, saves their pictures in
 * its archive and describes them in session.json and INDEX.md. The fixture's service takes one
 * queued function per request, which returns a result or throws, so a test queues as many as it
 * generates. Accepting an attempt puts its picture under data/images, named after the purpose. The
 * report becomes ready once the session is closed and no request is still running.
 */
#include "editor/services/image_generation/image_generation_session.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "platform/client/image_gen/image_gen_errors.h"

namespace tovik::editor {
namespace image_generation_session_test {

// A 2 × 3 PNG's first bytes: enough for its header to give the size.
std::string pngOf(int width, int height) {
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores each size as four bytes, highest first, so a width of 2 becomes 0, 0, 0, 2.
  for (int value : {width, height})
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xff);
  // These five bytes complete the header's fields. No checksum or pixels follow, so the result can
  // be measured but not drawn.
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

class ImageGenerationSessionTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"image-session"};
  // What the image model answers next, one per request; a function throws instead.
  std::deque<std::function<platform::ImageGenResult()>> answers;
  std::vector<std::string> prompts;
  std::vector<double> balances;
  // Initialised after the queue and the lists that its callbacks write to, and so destroyed before
  // them.
  std::unique_ptr<ImageGenerationSession> session = make("Hero banner!");

  std::unique_ptr<ImageGenerationSession> make(std::string purpose) {
    return std::make_unique<ImageGenerationSession>(
        [this](platform::ImageGenRequest request) {
          prompts.push_back(request.prompt);
          auto answer = answers.front();
          // Taken off the queue before it is called, so a function that throws is used up too and
          // the next request gets the next answer.
          answers.pop_front();
          return base::makeReadyFuture(answer());
        },
        "2025-03-07T14-05-09", project.path(), "a sunny café", std::move(purpose),
        [this](double balance) { balances.push_back(balance); });
  }
  static platform::ImageGenResult result(std::vector<platform::GeneratedImage> images, double spent,
                                         std::string text = "") {
    platform::ImageGenResult made;
    made.images = std::move(images);
    made.text = std::move(text);
    made.credits = platform::ImageGenCredits{spent, 40};
    made.requestId = "req-1";
    return made;
  }
  GenerationAttempt generate(std::vector<platform::ImageReference> references = {}) {
    return base::waitFor(
        session->generate("pix-2", "a café, warm light", std::move(references), "1024x1024"));
  }
  std::string archived(const std::string& name) { return base::readFile(session->archive() + "/" + name); }
};

TEST_F(ImageGenerationSessionTest, AttemptsNameTheirFilesByIndexAndTheManifestsSayWhatHappened) {
  answers.push_back([] { return result({{pngOf(2, 3), "image/png"}, {"gif bytes", "image/gif"}}, 1.2); });
  answers.push_back([] { return result({}, 0.1, "I cannot draw that."); });
  answers.push_back(
      []() -> platform::ImageGenResult { throw platform::ImageGenArgumentError("prompt is empty"); });
  answers.push_back([] { return result({{"jpeg", "image/jpg"}}, 1.0); });
  const GenerationAttempt first = generate({{"ref bytes", "image/png", "photos/shop.png"}});
  // Two pictures of attempt 1 become 01-1 and 01-2, while a lone picture, as in attempt 4, is
  // plain 04. The GIF type has no extension of its own here and falls back to .bin.
  EXPECT_EQ(first.files, (std::vector<std::string>{"01-1.png", "01-2.bin"}));
  EXPECT_EQ(first.width, 2);
  EXPECT_EQ(archived("01-2.bin"), "gif bytes");
  EXPECT_EQ(generate().refusal, std::optional<std::string>("I cannot draw that."));
  // The thrown argument error is recorded as attempt 3, which is why the next picture is numbered
  // 04.
  EXPECT_EQ(generate().error, std::optional<std::string>("prompt is empty"));
  EXPECT_EQ(generate().files, std::vector<std::string>{"04.jpg"});
  // Four requests report three balances, as the one that threw brought no credits.
  EXPECT_EQ(balances, (std::vector<double>{40, 40, 40}));
  // Archived references keep just the last part of their name, so "photos/shop.png" lands in
  // refs/shop.png. The second, having no usable name, is called by its position.
  session->keepReferences({{"ref bytes", "image/png", "photos/shop.png"}, {"x", "image/png", ".."}});
  session->close(true);

  // Both manifests are compared in full with stored files, so the id and all texts above must stay
  // fixed, and a change of format has to be made in those files too.
  EXPECT_EQ(archived("session.json"), base::readFile(std::string(TOVIK_SOURCE_DIR) +
                                                     "/editor/tests/data/image_generation/session.json"));
  EXPECT_EQ(archived("INDEX.md"),
            base::readFile(std::string(TOVIK_SOURCE_DIR) + "/editor/tests/data/image_generation/INDEX.md"));
  EXPECT_EQ(archived("refs/shop.png"), "ref bytes");
  EXPECT_EQ(archived("refs/ref-2"), "x") << "\"..\" never names the folder above";
}

TEST_F(ImageGenerationSessionTest, AKeptPictureLandsUnderThePurposesStemAndClosingWithoutOneSaysSo) {
  answers.push_back([] { return result({{pngOf(2, 3), "image/png"}}, 2.3); });
  const GenerationAttempt attempt = generate();
  EXPECT_EQ(attempt.files, std::vector<std::string>{"01.png"});
  const std::optional<AcceptedImage> kept = base::waitFor(session->accept(attempt));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->path, "data/images/hero-banner.png");
  EXPECT_EQ(kept->width, 2);
  EXPECT_TRUE(session->attempts()[0].accepted);
  EXPECT_EQ(base::readFile(project.file("data/images/hero-banner.png")), pngOf(2, 3));
  const std::string index = archived("INDEX.md");
  EXPECT_NE(
      index.find("Spent: 2.30 credits (3 taken — the wallet moves in whole credits).\nKept attempt 1 as "
                 "`data/images/hero-banner.png`.\n"),
      std::string::npos)
      << index;
  // The exact 2.3 is rounded up to the 3 whole credits taken; the index shows both figures,
  // session.json the rounded one.
  EXPECT_EQ(base::parseJson(archived("session.json"))["creditsSpent"], 3);
  // An attempt made from nothing has no picture to keep, so accepting it gives no result.
  EXPECT_FALSE(base::waitFor(session->accept(GenerationAttempt{})));

  // No letter of this purpose can go into the file stem, so the name falls back to "generated-"
  // and the session id.
  session = make("Логотип");
  answers.push_back([] { return result({{"p", "image/png"}}, 0); });
  const std::optional<AcceptedImage> unnamed = base::waitFor(session->accept(generate()));
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->path, "data/images/generated-2025-03-07T14-05-09.png");

  session = make("");
  session->close();
  EXPECT_NE(archived("INDEX.md").find("No choice made yet.\n"), std::string::npos);
}

TEST_F(ImageGenerationSessionTest, TheReportWaitsForTheCloseAndTheGenerationInFlight) {
  auto pending = std::make_shared<base::Promise<platform::ImageGenResult>>();
  ImageGenerationSession slow([pending](platform::ImageGenRequest) { return pending->future(); }, "s1",
                              project.path(), "p", "");
  base::Future<base::Json> report = slow.report();
  (void)slow.generate("m", "p", {}, "1x1");
  // Lets the request get under way before the close, so that the close meets an attempt still in
  // flight.
  loop.runUntilIdle();
  slow.close();
  loop.runUntilIdle();
  EXPECT_FALSE(report.isReady()) << "the attempt in flight is still to come";
  pending->setValue(result({}, 0, ""));
  loop.runUntilIdle();
  ASSERT_TRUE(report.isReady());
  // The late result has neither picture nor text, yet it counts as an attempt and is in the
  // report.
  EXPECT_EQ(report.get()["attempts"].size(), 1u);
}

TEST(AcceptedImageWeight, KilobytesBelowAMebibyteAndMegabytesFromIt) {
  // Kilobytes are rounded to whole numbers: 1536 is 1.5 and reads "2 KB", and 1048575 rounds up to
  // "1024 KB". One byte more changes the unit, with one decimal.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 KB"}, {1536, "2 KB"}, {1048575, "1024 KB"}, {1048576, "1.0 MB"}, {3355443, "3.2 MB"}};
  for (const auto& [bytes, text] : cases) {
    AcceptedImage image;
    image.byteLength = bytes;
    EXPECT_EQ(image.readableWeight(), text) << bytes;
  }
}

TEST_F(ImageGenerationSessionTest, APictureThatCannotBeSavedKeepsTheAttemptItsCreditsAndThePicturesBefore) {
  answers.push_back([] { return result({{pngOf(2, 3), "image/png"}, {pngOf(4, 4), "image/png"}}, 1.5); });
  // A folder where the second picture goes: it cannot be written there.
  base::makeDirectories(session->archive() + "/01-2.png");
  const GenerationAttempt attempt = generate();
  // The first picture was written before the second failed, and it stays listed with the attempt.
  EXPECT_EQ(attempt.files, std::vector<std::string>{"01-1.png"});
  ASSERT_TRUE(attempt.error);
  // Finding the text at position 0 makes this a check of the beginning alone; what follows it is
  // the cause, which may differ between systems.
  EXPECT_EQ(attempt.error->rfind("Картинку не удалось сохранить в проект: ", 0), 0u) << *attempt.error;
  // The service had already answered and charged, so a failed save must not lose the spending, the
  // request id or the new balance.
  EXPECT_EQ(attempt.creditsSpent, 1.5);
  EXPECT_EQ(attempt.requestId, "req-1");
  ASSERT_EQ(session->attempts().size(), 1u);
  EXPECT_EQ(session->creditsSpent(), 1.5);
  EXPECT_EQ(balances, std::vector<double>{40});
  const base::Json saved = base::parseJson(archived("session.json"));
  // The 1.5 credits are rounded up to 2 in the manifest, while the session itself still reports
  // 1.5.
  EXPECT_EQ(saved["creditsSpent"], 2);
  EXPECT_EQ(saved["attempts"][0]["error"], *attempt.error);
  EXPECT_NE(archived("INDEX.md").find("| 1 | a café, warm light | pix-2 | 1024x1024 | failed — "),
            std::string::npos);
}

TEST_F(ImageGenerationSessionTest, AServiceFailureOtherThanTheTwoRecordedOnesPassesOnAndLeavesNoAttempt) {
  answers.push_back([]() -> platform::ImageGenResult { throw std::runtime_error("socket closed"); });
  // Unlike the argument error recorded in an earlier test, this one comes out through the future,
  // and the caller has to handle it.
  EXPECT_THROW(generate(), std::runtime_error);
  EXPECT_TRUE(session->attempts().empty());
}

}  // namespace image_generation_session_test
}  // namespace tovik::editor
