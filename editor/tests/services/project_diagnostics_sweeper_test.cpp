// The whole project's findings on the loop's hand-driven clock: debouncing, folding a request
// into a running sweep, the wait for the project's vocabulary, files that leave, and the watch.

#include "editor/services/project_diagnostics_sweeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "agent_tools/mcp/project_content.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "analysis/actions/project_auditor.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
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
  // Folded requests wait for the one more sweep they asked for, which sees what changed meanwhile.
  EXPECT_FALSE(second.isReady());
  EXPECT_FALSE(third.isReady());
  put("tovik/late.tovik", "Column\n  Blink \"late\"\n");
  base::waitFor(second);
  EXPECT_TRUE(third.isReady());
  EXPECT_TRUE(first.isReady());
  EXPECT_EQ(sweeper.completedSweeps(), 2);
  EXPECT_FALSE(hub.forFile("tovik/late.tovik").empty());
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
  base::waitFor(services.sweeper()->sweep());
  EXPECT_EQ(services.sweeper()->completedSweeps(), 0);
  EXPECT_TRUE(services.hub().all().empty());
  vocabularyOf = root;
  base::waitFor(services.sweeper()->sweep());
  EXPECT_EQ(services.sweeper()->completedSweeps(), 1);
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

// The loop answers what is posted while a sweep of many documents runs: before the sweep has read
// them, and again after the last document's findings, while the project is audited.
TEST_F(SweeperTest, TasksPostedDuringASweepOfManyDocumentsRunBeforeItEnds) {
  constexpr std::size_t kPages = 300;
  for (std::size_t i = 0; i < kPages; ++i) put("tovik/page" + std::to_string(i) + ".tovik", "Column\n  Blink \"x\"\n");
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  base::Future<void> swept = sweeper.sweep();
  ASSERT_TRUE(sweeper.running());
  // Each answer notes how many of the documents' findings the hub held then.
  std::vector<std::size_t> heldAtEachAnswer;
  std::function<void()> key = [&] {
    if (!sweeper.running()) return;
    heldAtEachAnswer.push_back(hub.issueCount());
    loop.post(key);
  };
  loop.post(key);
  settle(sweeper);
  ASSERT_TRUE(swept.isReady());
  swept.get();
  EXPECT_EQ(sweeper.completedSweeps(), 1);
  const std::size_t all = kPages + 1;  // and broken.tovik
  ASSERT_EQ(hub.issueCount(), all);
  ASSERT_FALSE(heldAtEachAnswer.empty());
  EXPECT_EQ(heldAtEachAnswer.front(), 0u);
  EXPECT_GT(std::count_if(heldAtEachAnswer.begin(), heldAtEachAnswer.end(),
                          [&](std::size_t held) { return held > 0 && held < all; }),
            0);
  EXPECT_EQ(heldAtEachAnswer.back(), all);
}

// The user opens another project while a sweep of a large one runs on the workers. The other
// project has documents of the same names: none of the first project's findings may appear under
// them, and "Ignore" on what the problem list shows then writes nothing into the new project.
// The last wait of a sweep is for the advisories; a switch that comes right after them (the
// sweep's own resumption is a turn later) must not let the project left clear the new project's
// findings of a file it no longer has.
TEST_F(SweeperTest, ASwitchAsTheAdvisoriesComeLeavesTheNewProjectsFindings) {
  std::optional<base::Promise<std::vector<VendoredArtifactStatus>>> held;
  bool asked = false;
  ProjectDiagnosticsSweeper::Inputs given = inputs();
  given.outdatedVendored = [&held, &asked](std::string) {
    if (!held) return base::makeReadyFuture(std::vector<VendoredArtifactStatus>{});
    asked = true;
    return held->future();
  };
  ProjectDiagnosticsSweeper sweeper(hub, std::move(given));
  sweeper.watchProject(root);
  base::waitFor(sweeper.sweep());
  ASSERT_FALSE(hub.forFile("tovik/broken.tovik").empty());

  // The next sweep no longer finds the file, and waits for the advisories.
  ASSERT_TRUE(base::removePath(project.file("tovik/broken.tovik")));
  held.emplace();
  base::Future<void> swept = sweeper.sweep();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!asked && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
    loop.runUntilIdle();
  }
  ASSERT_TRUE(asked) << "the sweep asks for the advisories";
  base::TempDir next;
  analysis::TovikIssue nexts;
  nexts.key = "tovik/broken.tovik";
  nexts.code = analysis::DiagnosticCode::unknownElement;
  nexts.message = "the new project's finding";
  held->setValue({});
  // What the studio does on a project switch, in the turn after the advisories came.
  loop.scheduleMicrotask([&] {
    root = next.path();
    hub.clearOrigin(analysis::IssueOrigin::analyzer);
    sweeper.watchProject(root);
    hub.publish(analysis::IssueOrigin::analyzer, "tovik/broken.tovik", {nexts});
  });
  settle(sweeper);
  ASSERT_TRUE(swept.isReady());
  const std::vector<analysis::TovikIssue> kept = hub.forFile("tovik/broken.tovik");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().message, "the new project's finding");
}

TEST_F(SweeperTest, ASwitchDuringASweepPublishesNothingOfTheProjectLeft) {
  constexpr std::size_t kPages = 400;
  base::TempDir next;
  base::makeDirectories(next.file("tovik"));
  base::writeFileAtomically(next.file("project.json"), "{}");
  const std::string clean = "Column\n  Text \"fine\"\n";
  for (std::size_t i = 0; i < kPages; ++i) {
    const std::string page = "tovik/page" + std::to_string(i) + ".tovik";
    put(page, "Column\n  Blink \"x\"\n");
    base::writeFileAtomically(next.file(page), clean);
  }
  EditorDiagnosticsServices services([this] { return root; });
  services.setSweepRegistry(inputs().registry);
  services.setSweepRegistryRoot([this] { return registryRoot; });
  ProjectDiagnosticsSweeper& sweeper = *services.sweeper();
  sweeper.watchProject(root);
  base::Future<void> swept = sweeper.sweep();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (services.hub().issueCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
    loop.runUntilIdle();
  }
  ASSERT_GT(services.hub().issueCount(), 0u);
  ASSERT_LT(services.hub().issueCount(), kPages);

  // What the studio does on a project switch.
  root = next.path();
  registryRoot = next.path();
  services.hub().clearOrigin(analysis::IssueOrigin::analyzer);
  sweeper.watchProject(root);
  settle(sweeper);
  ASSERT_TRUE(swept.isReady());
  std::vector<std::string> left;
  for (const analysis::TovikIssue& issue : services.hub().all()) left.push_back(issue.toString());
  EXPECT_TRUE(left.empty()) << left.size() << " findings of the project left, first " << left.front();

  for (const analysis::TovikIssue& issue : services.hub().all()) {
    base::Future<bool> ignored = services.ignoreIssue(issue, "not mine");
    for (int turn = 0; turn < 1000 && !ignored.isReady(); ++turn) loop.runUntilIdle();
  }
  for (std::size_t i = 0; i < kPages; ++i)
    ASSERT_EQ(base::readTextFile(next.file("tovik/page" + std::to_string(i) + ".tovik")), clean) << i;

  // The new project's own sweep finds it clean.
  base::waitFor(sweeper.sweep());
  EXPECT_TRUE(services.hub().all().empty());
}

// An editor with one document unsaved, whose tree is the disk's and can be listed on a worker.
class EditorWithOneUnsavedDocument : public agent_tools::TovikContentProvider {
 public:
  EditorWithOneUnsavedDocument(std::string root, std::string path, std::string text)
      : root_(std::move(root)), path_(std::move(path)), text_(std::move(text)) {}

  std::optional<std::string> workspaceRoot() const override { return root_; }
  std::vector<std::string> projectFiles() const override {
    std::vector<std::string> files;
    for (const std::string& file : agent_tools::walkProjectFolder(root_, root_))
      if (file.ends_with(".tovik")) files.push_back(file);
    return files;
  }
  std::optional<std::string> getFileContent(const std::string& path) const override {
    if (path != path_) return std::nullopt;
    return text_;
  }
  base::Future<bool> writeFileContent(const std::string&, const std::string&) override {
    return base::makeReadyFuture(false);
  }
  std::vector<std::string> openFiles() const override { return {path_}; }
  std::optional<std::pair<std::string, std::string>> activeFile() const override {
    return std::make_pair(path_, text_);
  }

 private:
  std::string root_;
  std::string path_;
  std::string text_;
};

// What a sweep used to publish, all on the loop: every document the tools read analysed there,
// and the audit of them all.
std::vector<std::string> loopRoadFindings(const std::shared_ptr<agent_tools::TovikContentProvider>& provider,
                                          const std::string& root,
                                          const std::shared_ptr<const analysis::BuilderRegistry>& registry) {
  auto documents = std::make_shared<const agent_tools::ProjectDocuments>(
      base::waitFor(agent_tools::loadProjectContents(provider, root)));
  analysis::AnalyzerCollaborators collaborators;
  collaborators.registry = registry;
  const analysis::TovikDocumentAnalyzer analyzer(collaborators);
  std::vector<std::string> findings;
  for (const auto& [key, text] : *documents) {
    const analysis::AnalysisResult result =
        base::waitFor(analyzer.analyzeAsync(text, key, agent_tools::projectImportLoader(documents, root, provider)));
    for (const analysis::Diagnostic& diagnostic : result.diagnostics) {
      if (const std::optional<analysis::TovikIssue> issue =
              analysis::TovikIssue::fromDiagnostic(diagnostic, analysis::FindingText(key)))
        findings.push_back(issue->toString() + " " + issue->message.str());
    }
  }
  analysis::ProjectAuditInput input;
  input.documents = *documents;
  input.fixturePaths = agent_tools::projectDataFiles(root, "data/records", ".fixture.json");
  input.recordsSchema = base::readTextFile(root + "/data/records/schema.tovik");
  for (const analysis::AdvisoryRecord& record : analysis::ProjectAuditor().audit(input)) {
    const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire(analysis::advisoryWireCode(record.code));
    if (!spec) continue;
    findings.push_back(record.file.value_or("project.json") + " " + std::string(analysis::wireCode(spec->code)) + " " +
                       record.message + " " + record.suggestion);
  }
  std::sort(findings.begin(), findings.end());
  return findings;
}

std::vector<std::string> hubFindings(const DiagnosticsHub& hub) {
  std::vector<std::string> findings;
  for (const analysis::TovikIssue& issue : hub.all()) {
    if (issue.origin == analysis::IssueOrigin::analyzer) {
      findings.push_back(issue.toString() + " " + issue.message.str());
    } else {
      findings.push_back(issue.key.str() + " " + std::string(analysis::wireCode(issue.code)) + " " + issue.message.str());
    }
  }
  std::sort(findings.begin(), findings.end());
  return findings;
}

// The sweep's findings, with the editor's tree listed on a worker, are what analysing every
// document and auditing the project on the loop finds: the unsaved text wins over the disk, tool
// folders and text that is not UTF-8 stay out, and the project's advisories are there.
TEST_F(SweeperTest, FindingsOffTheLoopAreTheLoopsFindings) {
  put("tovik/main.tovik",
      "AppMainBuilder initialRoute: /home\n  AppRoute /home\n  AppRoute /missing\n  AppRoute /team\n");
  put("tovik/home.tovik", "Column\n  Text \"home\"\n  Blink \"y\"\n");
  put("tovik/team.tovik", "Records collection: \"orders\"\n");
  put("tovik/orphan.tovik", "Text \"left over\"\n");
  put("tovik/widgets.tovik", "@Card\n  Text \"x\"\n  Blink \"z\"\n");
  put("tovik/uses.tovik", "import widgets\nColumn\n  $Card\n  $Nothing\n");
  base::makeDirectories(project.file("tovik/sub"));
  put("tovik/sub/deep.tovik", "Column\n  Blink \"deep\"\n");
  base::makeDirectories(project.file("build"));
  put("build/out.tovik", "Blink \"built\"\n");
  put("tovik/latin1.tovik", std::string("Text \"caf\xE9\"\n"));
  base::makeDirectories(project.file("data/records"));
  put("data/records/schema.tovik", "Collection \"orders\"\n  Field \"id\"\n");
  put("data/records/people.fixture.json", "[]");
  auto editor = std::make_shared<EditorWithOneUnsavedDocument>(*root, project.file("tovik/main.tovik"),
                                                               "AppMainBuilder initialRoute: /home\n"
                                                               "  AppRoute /home\n  AppRoute /team\n  Blink \"unsaved\"\n");
  std::mutex listedMutex;
  std::vector<std::thread::id> listedOn;
  ProjectDiagnosticsSweeper::Inputs given = inputs();
  given.contentProvider = [editor] { return editor; };
  given.projectFilesAway = [&]() -> std::function<std::vector<std::string>()> {
    return [&, editor] {
      std::lock_guard lock(listedMutex);
      listedOn.push_back(std::this_thread::get_id());
      return editor->projectFiles();
    };
  };
  ProjectDiagnosticsSweeper sweeper(hub, std::move(given));
  base::waitFor(sweeper.sweep());

  ASSERT_EQ(listedOn.size(), 1u);
  EXPECT_NE(listedOn.front(), std::this_thread::get_id());
  const std::vector<std::string> swept = hubFindings(hub);
  EXPECT_EQ(swept, loopRoadFindings(editor, *root, inputs().registry()));
  // Both roads found these; they say the fixture holds what the comment above names.
  const auto has = [&](const std::string& part) {
    return std::any_of(swept.begin(), swept.end(), [&](const std::string& each) { return each.find(part) != std::string::npos; });
  };
  // The unsaved text of main.tovik: a finding on its fourth line, and no route to a missing screen.
  EXPECT_TRUE(has("tovik/main.tovik:4:"));
  EXPECT_FALSE(has("tovik/missing.tovik"));
  EXPECT_TRUE(has("tovik/sub/deep.tovik:2:"));
  EXPECT_TRUE(has("orphan_screen"));
  EXPECT_TRUE(has("collection_no_fixture"));
  EXPECT_FALSE(has("build/out.tovik"));
  EXPECT_FALSE(has("latin1"));
}

// A sweep that fails (its listing of the project threw) still owes the requests folded into it
// the further sweep they asked for: they are answered by it, and it lists what was added.
TEST_F(SweeperTest, RequestsFoldedIntoASweepThatFailsGetTheirFurtherSweep) {
  auto editor = std::make_shared<EditorWithOneUnsavedDocument>(*root, project.file("tovik/main.tovik"),
                                                               "Column\n  Text \"hi\"\n");
  std::atomic<int> listings{0};
  ProjectDiagnosticsSweeper::Inputs given = inputs();
  given.contentProvider = [editor] { return editor; };
  given.projectFilesAway = [&]() -> std::function<std::vector<std::string>()> {
    return [&, editor] {
      // The first listing fails as a walk fails when a file goes while it is read.
      if (listings++ == 0) throw std::runtime_error("the project's folder changed while it was listed");
      return editor->projectFiles();
    };
  };
  ProjectDiagnosticsSweeper sweeper(hub, std::move(given));
  base::Future<void> first = sweeper.sweep();
  ASSERT_TRUE(sweeper.running());
  base::Future<void> second = sweeper.sweep();
  put("tovik/late.tovik", "Column\n  Blink \"late\"\n");
  settle(sweeper);
  ASSERT_TRUE(second.isReady());
  EXPECT_TRUE(first.isReady());
  EXPECT_FALSE(sweeper.running());
  EXPECT_EQ(listings.load(), 2);
  EXPECT_EQ(sweeper.completedSweeps(), 1);
  EXPECT_FALSE(hub.forFile("tovik/late.tovik").empty());
  // Alone, a failed sweep fails its caller, and the next request sweeps again.
  listings = 0;
  EXPECT_THROW(base::waitFor(sweeper.sweep()), std::runtime_error);
  EXPECT_FALSE(sweeper.running());
  base::waitFor(sweeper.sweep());
  EXPECT_EQ(sweeper.completedSweeps(), 2);
}

// After a whole sweep of the watched project, a sweep of what changed analyses again only the
// documents a change reaches (its own, those whose imports now find another text or a new
// document, those whose findings someone else wrote), and leaves the problems list that a whole
// sweep of the changed project gives.
TEST_F(SweeperTest, ASweepOfChangesAnalysesWhatTheyReachAndListsWhatAWholeSweepLists) {
  put("tovik/widgets.tovik", "@Card\n  Text \"card\"\n");
  put("tovik/uses.tovik", "import widgets\nColumn\n  $Card\n");
  put("tovik/later.tovik", "import pieces\nColumn\n  $Piece\n");
  put("tovik/alone.tovik", "Column\n  Blink \"alone\"\n");
  put("tovik/quiet.tovik", "Column\n  Text \"quiet\"\n");
  ProjectDiagnosticsSweeper sweeper(hub, inputs());
  sweeper.watchProject(root);
  base::waitFor(sweeper.sweep());
  EXPECT_EQ(sweeper.analysedInLastSweep(), 7u);
  const std::vector<std::string> first = hubFindings(hub);
  const auto sweepOfChanges = [&] {
    const int completed = sweeper.completedSweeps();
    sweeper.scheduleSweepOfChanges();
    clock.advance(ProjectDiagnosticsSweeper::kDebounce);
    settle(sweeper);
    EXPECT_EQ(sweeper.completedSweeps(), completed + 1);
  };
  const auto wholeSweep = [&] {
    DiagnosticsHub fresh;
    ProjectDiagnosticsSweeper whole(fresh, inputs());
    base::waitFor(whole.sweep());
    return hubFindings(fresh);
  };

  // Saved again as it was: nothing to analyse.
  put("tovik/uses.tovik", "import widgets\nColumn\n  $Card\n");
  sweepOfChanges();
  EXPECT_EQ(sweeper.analysedInLastSweep(), 0u);
  EXPECT_EQ(hubFindings(hub), first);

  struct Change {
    const char* what;
    std::function<void()> make;
    // The documents analysed again.
    std::size_t analysed;
  };
  analysis::TovikIssue stale;
  stale.key = "tovik/quiet.tovik";
  stale.code = analysis::DiagnosticCode::unknownElement;
  stale.message = "an older finding";
  const Change changes[] = {
      {"an imported macro goes", [&] { put("tovik/widgets.tovik", "@Other\n  Text \"card\"\n"); }, 2},
      {"a missing import arrives", [&] { put("tovik/pieces.tovik", "@Piece\n  Text \"p\"\n"); }, 2},
      {"a document goes", [&] { base::removePath(project.file("tovik/broken.tovik")); }, 0},
      {"a document changes", [&] { put("tovik/alone.tovik", "Column\n  Text \"fine\"\n"); }, 1},
      {"its findings were written by another", [&] { hub.publish(analysis::IssueOrigin::analyzer, stale.key.str(), {stale}); }, 1},
      {"the import's document moves",
       [&] { base::renamePath(project.file("tovik/pieces.tovik"), project.file("tovik/parts.tovik")); }, 2},
  };
  for (const Change& change : changes) {
    change.make();
    sweepOfChanges();
    EXPECT_EQ(sweeper.analysedInLastSweep(), change.analysed) << change.what;
    EXPECT_EQ(hubFindings(hub), wholeSweep()) << change.what;
  }
  EXPECT_NE(hubFindings(hub), first);
}

// Random edits, renames, deletions, import changes and folders moved in and out of a small
// project with imports: after each, the sweep of changes lists what a fresh whole sweep lists.
class RandomChangesTest : public SweeperTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::string randomDocument() {
    static const char* const kImports[] = {"a", "b", "sub/c", "c", "deep/d", "e", "missing"};
    static const char* const kChildren[] = {"Text \"x\"", "Blink \"y\"", "$Card", "$Piece", "$Gone"};
    std::string text;
    for (int i = pick(3); i > 0; --i) text += std::string("import ") + kImports[pick(std::size(kImports))] + "\n";
    if (pick(2)) text += std::string(pick(2) ? "@Card" : "@Piece") + "\n  " + (pick(3) ? "Text \"m\"" : "Blink \"m\"") + "\n";
    if (pick(3)) text += std::string("Column\n  ") + kChildren[pick(std::size(kChildren))] + "\n";
    return text;
  }
  std::size_t pick(std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); }
  std::string pickDocument() {
    std::vector<std::string> names;
    for (const base::DirectoryEntry& entry : base::listDirectory(project.file("tovik"), base::Recursion::recursive))
      if (entry.path.ends_with(".tovik")) names.push_back(project.file("tovik/" + entry.path));
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : names[pick(names.size())];
  }
  void write(const std::string& relative, const std::string& text) {
    const std::string path = project.file(relative);
    base::makeDirectories(path.substr(0, path.rfind('/')));
    base::writeFileAtomically(path, text);
  }

  ProjectDiagnosticsSweeper::Inputs withEditor() {
    ProjectDiagnosticsSweeper::Inputs given = inputs();
    given.contentProvider = [this]() -> std::shared_ptr<agent_tools::TovikContentProvider> { return editor; };
    return given;
  }

  std::mt19937 random{GetParam()};
  base::TempDir outside;
  // The editor, showing at most one document's unsaved text.
  std::shared_ptr<EditorWithOneUnsavedDocument> editor =
      std::make_shared<EditorWithOneUnsavedDocument>(*root, std::string(), std::string());
};

TEST_P(RandomChangesTest, TheSweepOfChangesListsWhatAWholeSweepLists) {
  static const char* const kPlaces[] = {"tovik/a.tovik", "tovik/b.tovik", "tovik/sub/c.tovik",
                                        "tovik/deep/d.tovik", "tovik/e.tovik", "tovik/other/c.tovik"};
  for (const char* place : kPlaces)
    if (pick(3)) write(place, randomDocument());
  ProjectDiagnosticsSweeper sweeper(hub, withEditor());
  sweeper.watchProject(root);
  base::waitFor(sweeper.sweep());
  const auto wholeSweep = [&] {
    DiagnosticsHub fresh;
    ProjectDiagnosticsSweeper whole(fresh, withEditor());
    base::waitFor(whole.sweep());
    return hubFindings(fresh);
  };
  for (int round = 0; round < 25; ++round) {
    std::string what;
    const std::string some = pickDocument();
    switch (pick(9)) {
      case 0:
        what = "edit";
        write(kPlaces[pick(std::size(kPlaces))], randomDocument());
        break;
      case 1:
        what = "imports change";
        if (some.empty()) break;
        base::writeFileAtomically(some, "import " + std::string(pick(2) ? "a" : "sub/c") + "\n" +
                                            base::readFile(some));
        break;
      case 2:
        what = "delete";
        if (!some.empty()) base::removePath(some);
        break;
      case 3:
        what = "rename";
        if (!some.empty()) {
          const std::string to = project.file(kPlaces[pick(std::size(kPlaces))]);
          base::makeDirectories(to.substr(0, to.rfind('/')));
          if (to != some) base::renamePath(some, to);
        }
        break;
      case 4:
        what = "a folder moved out, changed and moved back";
        if (base::isDirectory(project.file("tovik/sub"))) {
          base::renamePath(project.file("tovik/sub"), outside.file("sub"));
          base::writeFileAtomically(outside.file("sub/c.tovik"), randomDocument());
          base::renamePath(outside.file("sub"), project.file("tovik/sub"));
        }
        break;
      case 5:
        what = "a folder made with its documents";
        base::removeAll(outside.file("made"));
        base::makeDirectories(outside.file("made"));
        base::writeFileAtomically(outside.file("made/d.tovik"), randomDocument());
        base::removeAll(project.file("tovik/deep"));
        base::renamePath(outside.file("made"), project.file("tovik/deep"));
        break;
      case 6:
        what = "a document's unsaved text shown";
        if (!some.empty()) editor = std::make_shared<EditorWithOneUnsavedDocument>(*root, some, randomDocument());
        break;
      case 7:
        what = "the editor leaves its text unsaved";
        editor = std::make_shared<EditorWithOneUnsavedDocument>(*root, std::string(), std::string());
        break;
      default:
        what = "saved as it was";
        if (!some.empty()) base::writeFileAtomically(some, base::readFile(some));
        break;
    }
    const int completed = sweeper.completedSweeps();
    sweeper.scheduleSweepOfChanges();
    clock.advance(ProjectDiagnosticsSweeper::kDebounce);
    settle(sweeper);
    ASSERT_EQ(sweeper.completedSweeps(), completed + 1) << what;
    ASSERT_EQ(hubFindings(hub), wholeSweep()) << "round " << round << ": " << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChangesTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace project_diagnostics_sweeper_test
}  // namespace tovik::editor
