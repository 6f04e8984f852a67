#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <future>
#include <thread>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/editor_document.h"

namespace tovik::editor {
namespace code_editor_analysis_test {

using std::chrono::milliseconds;

struct AnalysisFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::string text = "Column\n";
  std::optional<std::string> path = std::string("/p/main.tovik");
  int notified = 0;
  std::vector<base::Promise<std::optional<std::string>>> heldImports;
  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(
          analysis::BuilderRegistry::fromTovik("Builder Column\n"));
  std::shared_ptr<AnalysisScheduler> scheduler = std::make_shared<AnalysisScheduler>(
      AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr},
      [this] { return std::make_shared<const std::string>(text); },
      [this] { return path; },
      [this](const std::string&) {
        heldImports.emplace_back();
        return heldImports.back().future();
      },
      [this] { ++notified; });
  // The analyses sent off the loop: answered at once by a thread of their own, or held.
  struct HeldRun {
    std::function<OffLoopAnalysis()> work;
    base::Promise<OffLoopAnalysis> answer;
  };
  std::vector<std::shared_ptr<HeldRun>> heldRuns;
  bool holdRuns = false;

  void SetUp() override {
    scheduler->setOffLoopRunner([this](std::function<OffLoopAnalysis()> work) {
      if (!holdRuns) return base::makeReadyFuture(std::async(std::launch::async, work).get());
      heldRuns.push_back(std::make_shared<HeldRun>(HeldRun{std::move(work), {}}));
      return heldRuns.back()->answer.future();
    });
  }

  void advance(int ms) {
    clock.advance(milliseconds(ms));
    loop.runUntilIdle();
  }
  void release(HeldRun& run) {
    try {
      run.answer.setValue(std::async(std::launch::async, run.work).get());
    } catch (...) {
      run.answer.setError(std::current_exception());
    }
    loop.runUntilIdle();
  }
};

TEST_F(AnalysisFixture, RunsTwoHundredMillisecondsAfterTheLastChange) {
  scheduler->schedule();
  advance(150);
  scheduler->schedule();
  advance(199);
  EXPECT_FALSE(scheduler->analysisResult());
  advance(1);
  ASSERT_TRUE(scheduler->analysisResult());
  EXPECT_EQ(scheduler->importScope(), scheduler->analysisResult());
  EXPECT_EQ(notified, 1);
}

TEST_F(AnalysisFixture, AnOlderRunFinishingLaterNeverReplacesANewerResult) {
  text = "import \"slow.tovik\"\nColumn\n";
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(heldImports.size(), 1u);
  text = "Column\n";
  scheduler->schedule();
  advance(200);
  const auto newer = scheduler->analysisResult();
  ASSERT_TRUE(newer);
  heldImports[0].setValue(std::string("Row\n"));
  loop.runUntilIdle();
  EXPECT_EQ(scheduler->analysisResult(), newer);
  EXPECT_EQ(notified, 1);
}

// What a sweep may take in place of its own analysis: the analysis with imports of the text as
// it is now, with no change waiting and no run still going.
TEST_F(AnalysisFixture, TheResultIsCurrentOnlyWhenItIsTheAnalysisOfTheTextAsItIsNow) {
  EXPECT_FALSE(scheduler->isCurrent());
  scheduler->schedule();
  EXPECT_FALSE(scheduler->isCurrent());
  advance(200);
  EXPECT_TRUE(scheduler->isCurrent());
  text = "import \"slow.tovik\"\nColumn\n";
  scheduler->schedule();
  EXPECT_FALSE(scheduler->isCurrent());
  advance(200);
  ASSERT_EQ(heldImports.size(), 1u);
  EXPECT_FALSE(scheduler->isCurrent());
  heldImports[0].setValue(std::string("Row\n"));
  loop.runUntilIdle();
  EXPECT_TRUE(scheduler->isCurrent());
  // Without imports it is not what a sweep would have found.
  (void)scheduler->analyzeNow();
  EXPECT_FALSE(scheduler->isCurrent());
}

// The analysis off the loop is of the text it was given: after a change it would misplace its
// findings, so the change's own run brings the result.
TEST_F(AnalysisFixture, AResultFromOffTheLoopIsDroppedWhenTheTextChangedMeanwhile) {
  holdRuns = true;
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(heldRuns.size(), 1u);
  EXPECT_FALSE(scheduler->isCurrent());
  EXPECT_TRUE(scheduler->isCurrentOrComing());
  text = "Row\n";
  scheduler->schedule();
  release(*heldRuns[0]);
  EXPECT_FALSE(scheduler->analysisResult());
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(scheduler->isCurrentOrComing());
  advance(200);
  ASSERT_EQ(heldRuns.size(), 2u);
  release(*heldRuns[1]);
  ASSERT_TRUE(scheduler->analysisResult());
  // "Row" is not in the vocabulary: the findings are those of the new text.
  EXPECT_FALSE(scheduler->analysisResult()->diagnostics.empty());
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_EQ(notified, 1);
  // Unchanged text keeps what comes back.
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(heldRuns.size(), 3u);
  release(*heldRuns[2]);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_EQ(scheduler->runsGoing(), 0);
}

TEST_F(AnalysisFixture, ADocumentThatReadsFilesIsAnalysedOnTheLoopWithItsImports) {
  text = "import \"part.tovik\"\nColumn\n";
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(heldImports.size(), 1u);
  EXPECT_FALSE(scheduler->analysisResult());
  heldImports[0].setValue(std::string("Row\n"));
  loop.runUntilIdle();
  ASSERT_TRUE(scheduler->analysisResult());
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_EQ(notified, 1);
}

TEST(CodeEditorAnalysisOffTheLoop, TheWorkerAnalysesWhileTheProvidersAreAskedOnTheLoopOnly) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  const std::thread::id loopThread = std::this_thread::get_id();
  std::vector<std::thread::id> askedOn;
  auto registry = std::make_shared<const analysis::BuilderRegistry>(
      analysis::BuilderRegistry::fromTovik("Builder Column\n"));
  AnalysisProviders providers;
  providers.registry = [&] {
    askedOn.push_back(std::this_thread::get_id());
    return registry;
  };
  providers.projectKinds = [&] {
    askedOn.push_back(std::this_thread::get_id());
    return std::set<std::string>{"website"};
  };
  int notified = 0;
  auto scheduler = std::make_shared<AnalysisScheduler>(
      providers, [] { return std::make_shared<const std::string>("Column\nRow\n"); },
      [] { return std::optional<std::string>("/p/main.tovik"); },
      [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); },
      [&] { ++notified; });
  scheduler->schedule();
  clock.advance(milliseconds(200));
  loop.runUntilIdle();
  while (scheduler->runsGoing() != 0) {
    std::this_thread::yield();
    loop.runUntilIdle();
  }
  ASSERT_TRUE(scheduler->analysisResult());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_FALSE(scheduler->analysisResult()->diagnostics.empty());
  ASSERT_FALSE(askedOn.empty());
  for (const std::thread::id& thread : askedOn) EXPECT_EQ(thread, loopThread);
}

TEST_F(AnalysisFixture, TheAnalyzerIsRebuiltOnlyForANewRegistryObject) {
  for (int i = 0; i < 3; ++i) (void)scheduler->analyzeNow();
  EXPECT_EQ(scheduler->analyzersBuilt(), 1);
  registry = std::make_shared<const analysis::BuilderRegistry>(*registry);
  (void)scheduler->analyzeNow();
  EXPECT_EQ(scheduler->analyzersBuilt(), 2);
  EXPECT_EQ(notified, 0);
}

TEST_F(AnalysisFixture, OtherLanguagesClearTheResults) {
  scheduler->schedule();
  advance(200);
  ASSERT_TRUE(scheduler->analysisResult());
  path = "/p/theme.json";
  scheduler->schedule();
  advance(200);
  EXPECT_FALSE(scheduler->analysisResult());
  EXPECT_FALSE(scheduler->importScope());
  EXPECT_EQ(notified, 2);
}

TEST_F(AnalysisFixture, WithoutAPathTheAnalysisIsSynchronousAndKeepsTheImportScope) {
  scheduler->schedule();
  advance(200);
  const auto scope = scheduler->importScope();
  path.reset();
  text = "Row\n";
  scheduler->schedule();
  advance(200);
  EXPECT_NE(scheduler->analysisResult(), scope);
  EXPECT_EQ(scheduler->importScope(), scope);
  EXPECT_TRUE(heldImports.empty());
}

TEST_F(AnalysisFixture, ADisposedSchedulerStoresNothing) {
  scheduler->schedule();
  scheduler->dispose();
  advance(500);
  EXPECT_FALSE(scheduler->analysisResult());
  EXPECT_FALSE(scheduler->isScheduled());
}

// A run whose result would be dropped stops instead of finishing: the text changed, or the
// document went (the studio closing waits for no stale analysis).
TEST_F(AnalysisFixture, ARunWhoseResultWouldBeDroppedStopsEarly) {
  holdRuns = true;
  scheduler->schedule();
  advance(200);
  text = "Row\n";
  scheduler->schedule();
  advance(200);
  scheduler->dispose();
  ASSERT_EQ(heldRuns.size(), 1u);
  EXPECT_THROW(std::async(std::launch::async, heldRuns[0]->work).get(), analysis::AnalysisAbandoned);
  release(*heldRuns[0]);
  // The run that came due meanwhile does not start for a document that went.
  EXPECT_EQ(heldRuns.size(), 1u);
  EXPECT_FALSE(scheduler->analysisResult());
  EXPECT_EQ(notified, 0);
}

// A typist's letters each bring a run due while the last one still works away from the loop:
// each would hold a whole tree of a large document. One goes at a time, and the latest text's
// run starts as it ends.
TEST_F(AnalysisFixture, OneAnalysisAwayFromTheLoopAtATimeTheLatestTextFollows) {
  holdRuns = true;
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(heldRuns.size(), 1u);
  for (const char* typed : {"Ro\n", "Row\n"}) {
    text = typed;
    scheduler->schedule();
    advance(200);
  }
  EXPECT_EQ(heldRuns.size(), 1u);
  EXPECT_TRUE(scheduler->isCurrentOrComing());
  release(*heldRuns[0]);
  ASSERT_EQ(heldRuns.size(), 2u);
  EXPECT_FALSE(scheduler->analysisResult());
  release(*heldRuns[1]);
  ASSERT_TRUE(scheduler->analysisResult());
  // "Row" is not in the vocabulary: the findings are those of the last text.
  EXPECT_FALSE(scheduler->analysisResult()->diagnostics.empty());
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(scheduler->runsGoing(), 0);
}

// A run with a path takes its text from the join away from the loop and waits for it, so no
// letter waits on a large document's join; a text joined before a change is not analysed.
TEST_F(AnalysisFixture, ARunWaitsForTheTextJoinedAwayFromTheLoopAndNeverJoinsOnIt) {
  holdRuns = true;
  int loopJoins = 0;
  std::deque<base::Promise<std::shared_ptr<const std::string>>> joins;
  scheduler = std::make_shared<AnalysisScheduler>(
      AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr},
      [&loopJoins, this] {
        ++loopJoins;
        return std::make_shared<const std::string>(text);
      },
      [this] { return path; }, nullptr, [this] { ++notified; });
  SetUp();
  scheduler->setOffLoopTextProvider([&joins] {
    joins.emplace_back();
    return joins.back().future();
  });
  scheduler->schedule();
  advance(200);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_TRUE(heldRuns.empty()) << "analysed before its text was joined";
  EXPECT_TRUE(scheduler->isCurrentOrComing());
  // A letter during the join: that join's text goes unanalysed, the letter's run follows it.
  scheduler->schedule();
  advance(200);
  EXPECT_EQ(joins.size(), 1u) << "a second run beside the first";
  joins[0].setValue(std::make_shared<const std::string>("Column\n"));
  loop.runUntilIdle();
  EXPECT_TRUE(heldRuns.empty());
  ASSERT_EQ(joins.size(), 2u);
  joins[1].setValue(std::make_shared<const std::string>("Row\n"));
  loop.runUntilIdle();
  ASSERT_EQ(heldRuns.size(), 1u);
  release(*heldRuns[0]);
  ASSERT_TRUE(scheduler->analysisResult());
  // "Row" is not in the vocabulary: the findings are those of the joined text.
  EXPECT_FALSE(scheduler->analysisResult()->diagnostics.empty());
  EXPECT_TRUE(scheduler->isCurrent());
  EXPECT_EQ(loopJoins, 0);
}

TEST(CodeEditorDocumentAnalysis, EditsScheduleTheAnalysisOfTheText) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  auto document = EditorDocument::create();
  document->insertAtCursor("Column");
  clock.advance(milliseconds(200));
  loop.runUntilIdle();
  ASSERT_TRUE(document->analysisResult());
  EXPECT_FALSE(document->importScope());
  EXPECT_TRUE(document->analyzeNow());
}

}  // namespace code_editor_analysis_test
}  // namespace tovik::editor
