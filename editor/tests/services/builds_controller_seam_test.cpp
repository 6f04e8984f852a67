// The builds window's session over a builds controller of its own making: the session needs only
// the abstract controller, not the platform's.

#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/services/project_builds_session.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/builds_controller.h"
#include "platform/client/account_model/transfers.h"
#include "project/manifest/manifest_io.h"

namespace tovik::editor {
namespace builds_controller_seam_test {

using platform::ProjectBuild;

// Starts builds of the names asked, the Site one refused; saves artifacts as told.
class ScriptedBuilds final : public platform::BuildsController {
 public:
  // Returns the live list by reference, so an entry needed across later calls has to be copied
  // out, as the test does with the Android build.
  const std::vector<ProjectBuild>& builds() const override { return builds_; }
  bool loading() const override { return false; }
  bool busy() const override { return false; }
  bool historyUnavailable() const override { return false; }
  std::exception_ptr error() const override { return error_; }
  std::optional<std::string> errorText() const override { return std::nullopt; }
  platform::BuildsAccess access() const override { return platform::BuildsAccess::ok; }
  std::int64_t publicationLimit() const override { return 0; }
  std::int64_t publicationsUsed() const override { return 0; }
  bool watching() const override { return false; }
  // Only records the request: the list stays as it was and the future is already complete.
  base::Future<void> load() override {
    asked.push_back("load");
    return base::makeReadyFuture();
  }
  void clear() override { builds_.clear(); }
  // The name goes into the log before the refusal check, so a refused start still shows up in
  // `asked`. Refusal is an empty optional with `error_` set, not a failed future, and it neither
  // adds a build nor notifies the listeners.
  base::Future<std::optional<ProjectBuild>> start(std::string name) override {
    asked.push_back("start " + name);
    if (name == "Site") {
      error_ = std::make_exception_ptr(std::runtime_error("refused"));
      return base::makeReadyFuture(std::optional<ProjectBuild>());
    }
    ProjectBuild build;
    build.taskId = "t-" + name;
    build.configurationName = name;
    build.target = "android";
    build.revisionId = "r1";
    builds_.push_back(build);
    // Comes after the push, so a listener that reads `builds()` in response already finds the new
    // entry.
    notifyListeners();
    return base::makeReadyFuture(std::optional<ProjectBuild>(build));
  }
  base::Future<std::optional<ProjectBuild>> publishContent() override {
    return base::makeReadyFuture(std::optional<ProjectBuild>());
  }
  base::Future<platform::ProjectBuildReadiness> readinessFor(std::string) override {
    return base::makeReadyFuture(platform::ProjectBuildReadiness{});
  }
  // Progress is reported once, half done, before the future is handed back, so the caller's
  // callback must cope with running inside this call. The outcome comes from `saves`; no file is
  // written.
  base::Future<bool> saveArtifactTo(ProjectBuild build, std::string path,
                                    platform::DownloadProgress progress) override {
    asked.push_back("save " + build.taskId + " " + path);
    progress(5, 10);
    return base::makeReadyFuture(saves);
  }
  // Built from the task id and not the configuration name, so the Android build gives
  // "t-Android.apk".
  std::string artifactFileNameFor(const ProjectBuild& build) const override { return build.taskId + ".apk"; }
  bool canPublishContent() const override { return true; }

  // One log shared by load, start and save, in call order, which lets the test compare the whole
  // sequence and not just the set of calls.
  std::vector<std::string> asked;
  bool saves = true;

 private:
  std::vector<ProjectBuild> builds_;
  // Null until a start is refused.
  std::exception_ptr error_;
};

// Wires a session to the scripted controller with fixed answers in place of a real project. The
// session is built from `builds` and `transfers`, so it is declared after them and, members being
// destroyed in reverse, goes away first.
struct SeamFixture {
  SeamFixture() {
    PlatformProjectBuildsSync view;
    // Decodes the text afresh on each call. The two configurations differ in target, and "Site" is
    // the name the scripted controller refuses.
    view.manifest = [] {
      return project::decodeManifest(
          R"({"schemaVersion": 1, "configurations": [{"name": "Android", "target": "android"},
              {"name": "Site", "target": "web", "kind": "website"}]})");
    };
    // No configuration is preselected, so the session itself settles what is chosen when it opens.
    view.selectedConfigurationName = [] { return std::optional<std::string>(); };
    view.isLinked = [] { return true; };
    view.servedDomains = [] { return std::optional<std::set<std::string>>(); };
    view.ownerUserId = [] { return std::optional<std::string>(); };
    view.canAddStoreConfiguration = [] { return false; };
    view.addStoreConfiguration = [] { return base::makeReadyFuture(std::optional<std::string>()); };
    view.refreshOwner = [] { return base::makeReadyFuture(); };
    view.refreshServedDomains = [] { return base::makeReadyFuture(); };
    view.restampRuntimeRequirement = [] { return base::makeReadyFuture(std::optional<analysis::RuntimeStamp>()); };
    // The last argument stands in for a save dialog: it turns a suggested name into a path at
    // once, so "t-Android.apk" becomes "/tmp/t-Android.apk".
    session = std::make_unique<ProjectBuildsSession>(std::move(view), builds, transfers, [](std::string name) {
      return base::makeReadyFuture(std::optional<std::string>("/tmp/" + name));
    });
  }
  base::EventLoop loop;
  ScriptedBuilds builds;
  platform::Transfers transfers;
  std::unique_ptr<ProjectBuildsSession> session;
};

TEST(BuildsControllerSeam, TheSessionStartsTheChosenConfigurationsAndSavesArtifactsThroughAnyController) {
  SeamFixture f;
  const auto english = editor_ui::lookupEditorLocalizationsByName("en");
  base::waitFor(f.session->open(english));
  // Adds Site to the choice. Android needs no toggle, as the expected log below shows it started
  // too.
  f.session->toggleConfiguration("Site");
  base::waitFor(f.session->start(english));
  // "load" comes from opening the session; the two starts follow in manifest order, and both are
  // asked although the second is refused.
  EXPECT_EQ(f.builds.asked, (std::vector<std::string>{"load", "start Android", "start Site"}));
  EXPECT_TRUE(f.session->actionError().has_value()) << "the refused configuration is said";

  // A copy, taken at index 0 because the refused Site never entered the list.
  ProjectBuild android = f.builds.builds().at(0);
  EXPECT_TRUE(base::waitFor(f.session->download(android)));
  EXPECT_EQ(f.builds.asked.back(), "save t-Android /tmp/t-Android.apk");
  EXPECT_EQ(f.session->savedPathOf("t-Android"), std::optional<std::string>("/tmp/t-Android.apk"));

  // The same build is downloaded again with only the outcome changed. The controller answers false
  // without throwing, and the session has to turn that into a failure kept under the task id.
  f.builds.saves = false;
  EXPECT_FALSE(base::waitFor(f.session->download(android)));
  EXPECT_TRUE(f.session->downloadFailedFor("t-Android"));
}

}  // namespace builds_controller_seam_test
}  // namespace tovik::editor
