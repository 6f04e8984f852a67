// Documents made to hurt the renderer: a broken expression, repeats inside repeats, very long
// length texts. The document must still render, with the failing element reported.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/tests/support/bounded_run.h"
#include "language/elements/tovik_root_element.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/register/tovik_register.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/tests/headless_document_fixture.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace hostile_documents_test {

class HostileDocumentTest : public testing::HeadlessDocumentTest {
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    tovikRenderHost().build.onError = [this](const TovikErrorInfo& info) { errors.push_back(info.message); };
    binding.onError = [this](const std::string& context, std::exception_ptr) { frameErrors.push_back(context); };
  }
  void TearDown() override {
    tovikRenderHost().build.onError = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  std::vector<std::string> errors;
  std::vector<std::string> frameErrors;
};

TEST_F(HostileDocumentTest, ABrokenExpressionLeavesTheRestOfTheDocument) {
  EXPECT_NO_THROW(show("Column\n  Text {a * * b}\n  Text \"still here\"\n", {300, 200}));
  bool shown = false;
  for (const quillon::RichText* text : views<quillon::RichText>()) {
    shown = shown || text->text.toPlainText() == "still here";
  }
  EXPECT_TRUE(shown);
  EXPECT_FALSE(errors.empty() && frameErrors.empty()) << "the failure should be reported";
  EXPECT_NO_THROW(host->pump());
}

TEST_F(HostileDocumentTest, NestedRepeatsShareTheDocumentBudget) {
  root = language::TovikElementParser::fromString(
      "Column\n  Repeat count: 10000\n    @item\n      Repeat count: 10000\n        @inner\n          Text \"x\"\n");
  const language::TovikElementPtr outer = root->children.at(0)->childElements().at(0);
  EXPECT_EQ(tovikRepeatCount(*outer), kTovikRepeatSafeItemLimit);
  // The inner repeat sits in the outer one's template, as each item's copy of it does.
  const language::TovikElementPtr itemTemplate = outer->childElements().at(0);
  const language::TovikElementPtr inner = itemTemplate->childElements().at(0);
  EXPECT_EQ(tovikExpandRepeat(inner).size(), std::size_t(kTovikRepeatTotalItemLimit / kTovikRepeatSafeItemLimit));
}

TEST_F(HostileDocumentTest, NestedRepeatsOfAThousandEachRenderWithinBoundsWithTheCutReported) {
  const auto render = [this] {
    show(
        "Column\n  Repeat count: 1000\n    @item\n      Column\n        Repeat count: 1000\n          "
        "@inner\n"
        "            Text \"x\"\n",
        {300, 200});
    // Each outer item's repeat gets ten items: ten thousand in all, as one repeat may make.
    if (!reported("count", "count of at most 10 items")) throw std::runtime_error("the cut was not reported");
    if (views<quillon::RichText>().size() != 10000) throw std::runtime_error("not ten thousand texts");
  };
  EXPECT_EQ(bounded::runBounded(render, {.memoryMiB = 1024, .cpuSeconds = 20}), "ok");
}

TEST(HostileLengths, LongTextsAreNoLengthsAndEndWithinBounds) {
  const auto run = [] {
    for (const std::string& text : {std::string(30000, '1') + "px", std::string(30000, '1') + "qq",
                                    "-" + std::string(30000, '.') + "vw"}) {
      (void)TovikValueParser::parseLength(language::TovikValue(text));
    }
    if (TovikValueParser::parseLength(language::TovikValue(std::string(30000, 'x'))))
      throw std::runtime_error("letters are no length");
  };
  EXPECT_EQ(bounded::runBounded(run, {.memoryMiB = 1024, .cpuSeconds = 60}), "ok");
  const std::vector<std::pair<std::string, std::optional<TovikLength>>> cases = {
      {"12px", TovikLength{12, TovikLengthUnit::px}},      {"-1.5vw", TovikLength{-1.5, TovikLengthUnit::vw}},
      {"50%", TovikLength{50, TovikLengthUnit::percent}},  {"3vmin", TovikLength{3, TovikLengthUnit::vmin}},
      {"1..2px", std::nullopt},                             {"px", std::nullopt},
      {"12pt", std::nullopt},                               {"--1px", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<TovikLength> got = TovikValueParser::parseLength(language::TovikValue(text));
    ASSERT_EQ(got.has_value(), expected.has_value()) << text;
    if (got) {
      EXPECT_EQ(got->value, expected->value) << text;
      EXPECT_EQ(got->unit, expected->unit) << text;
    }
  }
}

}  // namespace hostile_documents_test
}  // namespace tovik::render
