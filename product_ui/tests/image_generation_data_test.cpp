#include <gtest/gtest.h>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

class ImageGenerationDataTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"image-data"};
  std::shared_ptr<editor::ImageGenerationController> controller;
  ProductDataDefinition definition = imageGenerationDataDefinition([this] { return controller; });

  void open(std::string prompt, std::optional<double> balance, int width = 1024, int height = 1024) {
    editor::ImageGenerationController::Opening opening;
    opening.session = std::make_shared<editor::ImageGenerationSession>(
        [](platform::ImageGenRequest) {
          platform::ImageGenResult result;
          result.text = "no";
          return base::makeReadyFuture(std::move(result));
        },
        "s", project.path(), prompt, "");
    opening.balance = [balance] { return balance; };
    opening.prompt = std::move(prompt);
    opening.targetWidth = width;
    opening.targetHeight = height;
    controller = std::make_shared<editor::ImageGenerationController>(std::move(opening));
  }
  TovikValue value(const std::string& name) const {
    ProductDataInputs inputs{{}, nullptr};
    const std::vector<TovikValue> values = definition.values(inputs);
    for (std::size_t i = 0; i < definition.outputs.size(); ++i)
      if (definition.outputs[i] == name) return values.at(i);
    ADD_FAILURE() << name;
    return {};
  }
};

TEST_F(ImageGenerationDataTest, WithoutADialogEverythingIsEmpty) {
  ASSERT_EQ(definition.outputs.size(), 24u);
  EXPECT_TRUE(value("prompt").isNone());
  EXPECT_TRUE(value("kinds").asList()->items.empty());
  EXPECT_EQ(value("price"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(value("seconds"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(value("canGenerate"), TovikValue(false));
}

TEST_F(ImageGenerationDataTest, PriceIsRoundedUpAndMissingCreditsStopTheGeneration) {
  open("a harbour", 2.0);
  // 1056 tokens at 8 ÷ 1.865 per thousand: 4.53 credits.
  EXPECT_EQ(value("price"), TovikValue(std::int64_t{5}));
  EXPECT_EQ(value("missing"), TovikValue(std::int64_t{3}));
  EXPECT_EQ(value("canGenerate"), TovikValue(false));
  EXPECT_EQ(value("seconds"), TovikValue(std::int64_t{14}));
  const TovikValue kindRows = value("kinds");
  const auto& kinds = kindRows.asList()->items;
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].asMap()->get("active"), TovikValue(true));
  EXPECT_EQ(kinds[1].asMap()->get("action"), TovikValue("imagegen:kind:photo"));
  EXPECT_TRUE(value("crop").isNone());

  open("   ", std::nullopt);
  EXPECT_TRUE(value("missing").isNone());
  EXPECT_EQ(value("canGenerate"), TovikValue(false));
  open("a harbour", std::nullopt, 1000, 1024);
  EXPECT_EQ(value("canGenerate"), TovikValue(true));
  const TovikValue crop = value("crop");
  ASSERT_FALSE(crop.isNone());
  EXPECT_EQ(crop.asMap()->get("any"), TovikValue(true));
}

TEST_F(ImageGenerationDataTest, AnAttemptWithoutAPictureHasNoPreviewAndNoRatio) {
  open("a harbour", std::nullopt);
  base::waitFor(controller->handleAction("imagegen:generate"));
  const TovikValue candidateRows = value("candidates");
  const auto& candidates = candidateRows.asList()->items;
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].asMap()->get("preview"), TovikValue(""));
  EXPECT_EQ(candidates[0].asMap()->get("produced"), TovikValue(false));
  EXPECT_TRUE(candidates[0].asMap()->get("ratio").isNone());
  EXPECT_EQ(candidates[0].asMap()->get("refusal"), TovikValue("no"));
  EXPECT_TRUE(value("showing").isNone());
  EXPECT_EQ(value("count"), TovikValue(std::int64_t{1}));
}

}  // namespace
}  // namespace tovik::product_ui
