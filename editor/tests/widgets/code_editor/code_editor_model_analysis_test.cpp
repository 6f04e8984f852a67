// The model-assisted review of the open document: asked 2 s after the person last changed the
// text of a Tovik document, never for the same text twice; its findings join the document's
// analysis and stay out of the problems hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/parser/analysis_result.h"
#include "editor/tests/widgets/code_editor/hosted_code_editor_fixture.h"

namespace tovik::editor {
namespace code_editor_model_analysis_test {

struct ModelAnalysisFixture : HostedCodeEditorFixture {
  int asked = 0;
  // What the model answers: none stands for a back end that is not ready.
  std::optional<agents::AgentAnalysisResult> answer =
      agents::AgentAnalysisResult{{agents::AgentDiagnostic{"The title says nothing.", 1, 2}}};
  std::shared_ptr<const analysis::AnalysisResult> shared;

  std::shared_ptr<EditorDocument> open(const std::string& name, const std::string& text) { return load(name, text); }
  void show() {
    showEditor([this](CodeEditorWidgetConfig& config) {
      config.context.analyzeWithModel = [this] {
        ++asked;
        return base::makeReadyFuture(answer);
      };
      config.context.setAnalysis = [this](std::shared_ptr<const analysis::AnalysisResult> result) {
        shared = result;
      };
    });
  }
  std::vector<std::string> sharedModelMessages() const {
    std::vector<std::string> messages;
    if (!shared) return messages;
    for (const analysis::Diagnostic& diagnostic : shared->diagnostics)
      if (diagnostic.code.rfind("ml:", 0) == 0) messages.push_back(diagnostic.message);
    return messages;
  }
};

TEST_F(ModelAnalysisFixture, TenChangesASecondApartAskTheModelOnceTwoSecondsAfterTheLast) {
  show();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n  Text \"a\"\n");
  advance(2500);
  const int afterOpening = asked;
  EXPECT_EQ(afterOpening, 0) << "opening a document sends it";
  for (int i = 0; i < 10; ++i) {
    doc->insertAtCursor("x");
    advance(1000);
  }
  EXPECT_EQ(asked, afterOpening);
  // The analysis and the autosave that follow the last edit are changes too; then one request.
  advance(6000);
  EXPECT_EQ(asked, afterOpening + 1);
  EXPECT_EQ(sharedModelMessages(), std::vector<std::string>{"The title says nothing."});
  for (const analysis::TovikIssue& issue : hub.all()) EXPECT_NE(issue.message, "The title says nothing.");
}

// A moved caret, a selection or a new analysis notifies as an edit does, but sends nothing; an
// edit that gives back the text last answered for sends nothing either.
TEST_F(ModelAnalysisFixture, OnlyAChangedTextIsSentAndNeverTheSameTextTwice) {
  show();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n  Text \"a\"\n");
  for (int line : {1, 0, 1}) {
    doc->setCursor({line, 1});
    advance(2500);
  }
  doc->setSelection({{0, 0}, {1, 2}});
  advance(6000);
  EXPECT_EQ(asked, 0);
  doc->setCursor({1, 0});
  doc->insertAtCursor("x");
  advance(6000);
  EXPECT_EQ(asked, 1);
  for (int line : {0, 1}) {
    doc->setCursor({line, 0});
    advance(2500);
  }
  EXPECT_EQ(asked, 1);
  doc->insertAtCursor("y");
  doc->deleteBackward();
  advance(6000);
  EXPECT_EQ(asked, 1) << "the text the model answered for went again";
  doc->insertAtCursor("z");
  advance(6000);
  EXPECT_EQ(asked, 2);
}

// Without a chosen back end or with the review off nothing is asked, and the text is sent once
// the review can go.
TEST_F(ModelAnalysisFixture, ATextNobodyWasAskedAboutGoesOnceTheReviewCanGo) {
  show();
  answer.reset();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n");
  doc->insertAtCursor("x");
  advance(6000);
  answer = agents::AgentAnalysisResult{{agents::AgentDiagnostic{"The title says nothing.", 1, 2}}};
  doc->insertAtCursor("y");
  doc->deleteBackward();
  advance(6000);
  EXPECT_EQ(sharedModelMessages(), std::vector<std::string>{"The title says nothing."});
}

// An analysis of the text the model answered for, landing after the answer (an edit and its
// undoing, a slow analysis), keeps the model's findings; a new text lets them go.
TEST_F(ModelAnalysisFixture, TheFindingsStayWithTheirTextThroughALaterAnalysis) {
  show();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n");
  doc->insertAtCursor("x");
  advance(6000);
  ASSERT_EQ(asked, 1);
  ASSERT_EQ(sharedModelMessages(), std::vector<std::string>{"The title says nothing."});
  doc->insertAtCursor("y");
  doc->deleteBackward();
  advance(6000);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sharedModelMessages(), std::vector<std::string>{"The title says nothing."});
  answer = agents::AgentAnalysisResult{};
  doc->insertAtCursor("z");
  // The new text's analysis comes from a worker: waited for, however loaded the machine.
  for (int round = 0; round < 3000 && !sharedModelMessages().empty(); ++round) advance(100);
  EXPECT_TRUE(sharedModelMessages().empty()) << "findings of another text stayed";
}

TEST_F(ModelAnalysisFixture, NoModelAnswerOrAnotherKindOfFileChangesNothing) {
  show();
  answer.reset();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n");
  doc->insertAtCursor("x");
  advance(6000);
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(sharedModelMessages().empty());
  const int before = asked;
  const std::shared_ptr<EditorDocument> data = open("data.json", "{}\n");
  data->insertAtCursor(" ");
  advance(6000);
  EXPECT_EQ(asked, before);
}

}  // namespace code_editor_model_analysis_test
}  // namespace tovik::editor
