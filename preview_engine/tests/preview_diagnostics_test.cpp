#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "language/expression/tovik_expression_context.h"
#include "preview_engine/client/preview_diagnostics.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_coercion.h"

namespace tovik::preview_engine {
namespace preview_diagnostics_test {

using quillon::EncodableMap;
using quillon::EncodableValue;

struct SentEvent {
  std::string kind;
  EncodableValue data;
};

// Sends into a list; "the next frame" comes when the test says so.
class PreviewDiagnosticsFixture : public ::testing::Test {
 protected:
  PreviewDiagnostics diagnostics{PreviewDiagnostics::Setup{
      [this](const std::string& kind, EncodableMap data) { sent.push_back({kind, std::move(data)}); },
      [this](std::function<void()> callback) { frameCallbacks.push_back(std::move(callback)); },
      [] { return std::string("/p"); }}};
  void endFrame() {
    auto callbacks = std::move(frameCallbacks);
    for (auto& callback : callbacks) callback();
  }
  std::vector<SentEvent> sent;
  std::vector<std::function<void()>> frameCallbacks;
};

TEST_F(PreviewDiagnosticsFixture, PlacesAreProjectRelativeWithTheLineWhenTheTextIsKnown) {
  diagnostics.sources().set("/p/tovik/main.tovik", "A\nB\nC\n");
  EXPECT_EQ(diagnostics.errorLineFor("/p/tovik/main.tovik", 4), "tovik/main.tovik:3");
  EXPECT_EQ(diagnostics.errorLineFor("/p/tovik/main.tovik", 99), "tovik/main.tovik");
  EXPECT_EQ(diagnostics.errorLineFor("/elsewhere/x.tovik", 0), "/elsewhere/x.tovik");
  EXPECT_EQ(diagnostics.errorLineFor("card", std::nullopt), "card.tovik");
}

TEST_F(PreviewDiagnosticsFixture, CoercionsOfOneFrameGoOutInOneWarningAfterTheParseWarnings) {
  diagnostics.resetDataDiagnostics({"Import 'header' not found"}, "/p/tovik/main.tovik");
  for (int i = 0; i < 10; ++i) {
    render::TovikParamCoercion coercion{std::string("width"), "double", std::string("x") + std::to_string(i),
                                        std::string("Box"), std::nullopt, std::nullopt};
    diagnostics.onParamCoerced(coercion);
  }
  diagnostics.onParamCoerced({int64_t(0), "int", true, std::nullopt, std::nullopt, std::nullopt});
  diagnostics.onStringsKeyMissing("title", "ru");
  EXPECT_TRUE(sent.empty());
  endFrame();
  ASSERT_EQ(sent.size(), 1u);
  const auto& messages = *sent[0].data.find("messages")->get<quillon::EncodableList>();
  ASSERT_EQ(messages.size(), 13u);
  EXPECT_EQ(messages[0], EncodableValue("Import 'header' not found"));
  EXPECT_EQ(messages[1], EncodableValue("Data: Box · param \"width\" expected double, got \"x0\" → default"));
  EXPECT_EQ(messages[11], EncodableValue("Data: param \"0\" expected int, got bool → default"));
  EXPECT_EQ(messages[12], EncodableValue("Missing translation key 'title' (locale ru)"));
  EXPECT_EQ(*sent[0].data.find("file"), EncodableValue("/p/tovik/main.tovik"));
}

TEST_F(PreviewDiagnosticsFixture, AFailingExpressionIsReportedOncePerRenderAndOverflowIsNot) {
  const language::TovikExpressionEvalError failure{"a . b", "no member b", std::string("/p/main.tovik"), 3};
  for (int i = 0; i < 100; ++i) diagnostics.onExpressionError(failure);
  diagnostics.onToolkitError("A RenderFlex overflowed by 3 pixels");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(*sent[0].data.find("runtime"), EncodableValue(true));
  EXPECT_EQ(*sent[0].data.find("offset"), EncodableValue(int64_t(3)));
  diagnostics.beginRender();
  diagnostics.onExpressionError(failure);
  diagnostics.onExpressionDegrade({"a + 1", "missing number", std::nullopt, std::nullopt});
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(*sent[2].data.find("code"), EncodableValue("expr_degraded"));
  EXPECT_EQ(sent[2].data.find("file"), nullptr);
}

TEST_F(PreviewDiagnosticsFixture, AnElementThatFailsNamesItselfAndItsPlace) {
  diagnostics.sources().set("/p/main.tovik", "A\nBogus\n");
  render::TovikErrorInfo info;
  info.elementName = "Bogus";
  info.message = "Unknown builder: Bogus";
  info.sourceFile = "/p/main.tovik";
  info.sourceOffset = 2;
  EXPECT_NE(diagnostics.previewErrorWidget(info), nullptr);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, EncodableValue(EncodableMap{{"message", "Element \"Bogus\" at main.tovik:2: Unknown builder: Bogus"},
                                                      {"element", "Bogus"},
                                                      {"location", "main.tovik:2"},
                                                      {"file", "/p/main.tovik"},
                                                      {"offset", int64_t(2)}}));
}

TEST(PreviewDegradeObserverMessages, MissingImportsComeBeforeUndefinedMacros) {
  PreviewSources sources;
  PreviewDegradeObserver observer(sources);
  observer.onUnresolvedMacro("card");
  observer.onMissingImport("header");
  observer.onMissingImport("header");
  EXPECT_EQ(observer.messages(),
            (std::vector<std::string>{"Import 'header' not found", "Macro 'card' is not defined (missing import?)"}));
}

}  // namespace preview_diagnostics_test
}  // namespace tovik::preview_engine
