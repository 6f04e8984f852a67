// The whole project's findings on the loop's hand-driven clock: debouncing, folding a request
// into a running sweep, the wait for the project's vocabulary, files that leave, and the watch.

#include "editor/services/project_diagnostics_sweeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/services/editor_diagnostics_services.h"

namespace tovik::editor {
namespace project_diagnostics_sweeper_test {

using namespace std::chrono_literals;

constexpr const char* kVocabulary =
    "Builder Column type: multiWidget\n"
    "Builder Text\n"
    "  Argument orvoType: \"String\"\n";

class SweeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("project.json"), "{}");
    put("tovik/main.tovik", "Column\n  Text \"hi\"\n");
    put("tovik/broken.tovik", "Column\n  Blink \"x\"\n");
  }

  void put(const std::string& relative, const std::string& text) {
    base::writeFileAtomically(project.file(relative), text);
  }

  ProjectDiagnosticsSweeper::Inputs inputs() {
    ProjectDiagnosticsSweeper::Inputs given;
    given.projectRoot = [this] { return root; };
    given.registryRoot = [this] { return registryRoot; };
    given.registry = [] {
      static const auto registry = std::make_shared<const analysis::BuilderRegistry>(
          analysis::BuilderRegistry::fromTovik(kVocabulary));
      return registry;
    };
    return given;
  }

  // Runs whatever the sweep awaits (file reads, analysis) without moving the clock.
  // Runs what is ready; a sweep that has started goes on until its documents, analysed on
  // workers, are all back.
  void settle(const ProjectDiagnosticsSweeper& sweeper) {
    loop.runUntilIdle();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sweeper.running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      loop.runUntilIdle();
    }
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project;
  std::optional<std::string> root = project.path();
  std::optional<std::string> registryRoot = project.path();
  DiagnosticsHub hub;
};

TEST_F(SweeperTest, TenRequestsAHundredMillisecondsApartMakeOneSweepAfterTheLast) {
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  for (int i = 0; i < 10; ++i) {
    sweeper.scheduleSweep();
    clock.advance(100ms);
    settle(sweeper);
  }
  EXPECT_EQ(sweeper.completedSweeps(), 0);
  clock.advance(599ms);
  settle(sweeper);
  EXPECT_EQ(sweeper.completedSweeps(), 0);
  clock.advance(1ms);
  settle(sweeper);
  EXPECT_EQ(sweeper.completedSweeps(), 1);
  // The unknown element of the document nobody opened is now listed.
  const std::vector<analysis::TovikIssue> broken = hub.forFile("tovik/broken.tovik");
  ASSERT_FALSE(broken.empty());
  EXPECT_EQ(broken.front().origin, analysis::IssueOrigin::analyzer);
  EXPECT_EQ(broken.front().range.start.line, 1);
  EXPECT_TRUE(hub.forFile("tovik/main.tovik").empty());
}

TEST_F(SweeperTest, RequestsDuringASweepFoldIntoExactlyOneMore) {
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  base::Future<void> first = sweeper.sweep();
  ASSERT_TRUE(sweeper.running());
  base::Future<void> second = sweeper.sweep();
  base::Future<void> third = sweeper.sweep();
  // Folded requests return at once; the running sweep carries them.
  EXPECT_TRUE(second.isReady());
  EXPECT_TRUE(third.isReady());
  base::waitFor(first);
  EXPECT_EQ(sweeper.completedSweeps(), 2);
  EXPECT_FALSE(sweeper.running());
}

TEST_F(SweeperTest, WaitsForTheProjectsVocabularyAndDropsFilesThatLeft) {
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  registryRoot = "/some/older/project";
  base::waitFor(sweeper.sweep());
  EXPECT_EQ(sweeper.completedSweeps(), 0);
  EXPECT_TRUE(hub.all().empty());

  registryRoot = root;
  base::waitFor(sweeper.sweep());
  ASSERT_FALSE(hub.forFile("tovik/broken.tovik").empty());
  base::removePath(project.file("tovik/broken.tovik"));
  base::waitFor(sweeper.sweep());
  EXPECT_TRUE(hub.forFile("tovik/broken.tovik").empty());
}

// The editor's diagnostics hand the sweeper the project whose vocabulary is in force, not the
// open project's path, which would let a sweep run on the previous project's vocabulary.
TEST_F(SweeperTest, TheEditorsSweeperWaitsForTheVocabularyItIsGiven) {
  EditorDiagnosticsServices services([this] { return root; });
  services.setSweepRegistry(inputs().registry);
  std::optional<std::string> vocabularyOf = "/some/older/project";
  services.setSweepRegistryRoot([&vocabularyOf] { return vocabularyOf; });
  base::waitFor(services.sweeper().sweep());
  EXPECT_EQ(services.sweeper().completedSweeps(), 0);
  EXPECT_TRUE(services.hub().all().empty());
  vocabularyOf = root;
  base::waitFor(services.sweeper().sweep());
  EXPECT_EQ(services.sweeper().completedSweeps(), 1);
  EXPECT_FALSE(services.hub().forFile("tovik/broken.tovik").empty());
}

// The open document the editor has analysed keeps the editor's findings; once its text differs
// from what the editor analysed, the sweep analyses it again.
TEST_F(SweeperTest, AFileTheEditorAnalysedAsItIsKeepsTheEditorsFindings) {
  const std::string opened = "Column\n  Blink \"x\"\n";
  ProjectDiagnosticsSweeper::Inputs given = inputs();
  std::vector<std::string> asked;
  given.analysedInEditor = [&](const std::string& key, const std::string& text) {
    asked.push_back(key);
    return key == "tovik/broken.tovik" && text == opened;
  };
  analysis::TovikIssue editors;
  editors.key = "tovik/broken.tovik";
  editors.code = analysis::DiagnosticCode::unknownElement;
  editors.range.start.line = 1;
  editors.message = "the editor's finding";
  hub.publish(analysis::IssueOrigin::analyzer, "tovik/broken.tovik", {editors});
  ProjectDiagnosticsSweeper sweeper(hub, std::move(given));

  base::waitFor(sweeper.sweep());
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "tovik/broken.tovik"), 1);
  ASSERT_EQ(hub.forFile("tovik/broken.tovik").size(), 1u);
  EXPECT_EQ(hub.forFile("tovik/broken.tovik").front().message, "the editor's finding");

  put("tovik/broken.tovik", "Column\n  Blink \"y\"\n");
  base::waitFor(sweeper.sweep());
  const std::vector<analysis::TovikIssue> swept = hub.forFile("tovik/broken.tovik");
  ASSERT_FALSE(swept.empty());
  EXPECT_NE(swept.front().message, "the editor's finding");
  EXPECT_EQ(swept.front().range.start.line, 1);
}

TEST_F(SweeperTest, OutdatedVendoredCopiesBecomeAdvisoriesWithTheirPath) {
  ProjectDiagnosticsSweeper::Inputs given = inputs();
  given.outdatedVendored = [](std::string) {
    return base::makeReadyFuture(
        std::vector<VendoredArtifactStatus>{{"Inter", "assets/fonts/Inter.ttf", "1.0", "1.2"}});
  };
  ProjectDiagnosticsSweeper sweeper(hub, std::move(given));
  base::waitFor(sweeper.sweep());
  const std::vector<analysis::TovikIssue> advisories = hub.forFile("assets/fonts/Inter.ttf");
  ASSERT_EQ(advisories.size(), 1u);
  EXPECT_EQ(advisories[0].origin, analysis::IssueOrigin::advisory);
  EXPECT_EQ(advisories[0].message,
            "Inter in this project is version 1.0; the catalogue now publishes 1.2. Re-vendor it from the "
            "library so "
            "the build carries the corrected file.");
}

TEST_F(SweeperTest, OnlyDocumentChangesBelowTheWatchedFolderAskForASweep) {
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  sweeper.watchProject(root);
  settle(sweeper);
  put("data.json", "{}");
  // The system's events come on their own time; a .json one, once in, must not ask for a sweep.
  for (int i = 0; i < 40; ++i) {
    ::usleep(5000);
    settle(sweeper);
  }
  clock.advance(2s);
  settle(sweeper);
  EXPECT_EQ(sweeper.completedSweeps(), 0);

  put("tovik/new.tovik", "Column\n");
  // The watch reports on the loop; give it a few turns before moving time past the debounce.
  for (int i = 0; i < 2000 && sweeper.completedSweeps() == 0; ++i) {
    ::usleep(5000);
    settle(sweeper);
    clock.advance(100ms);
    settle(sweeper);
  }
  clock.advance(1s);
  settle(sweeper);
  EXPECT_GE(sweeper.completedSweeps(), 1);
}

}  // namespace project_diagnostics_sweeper_test
}  // namespace tovik::editor
