/*
 * Gathers what the builds window shows into one object that listeners can watch through its
 * ChangeNotifier base. The project is reached through a bundle of callbacks, builds and transfers
 * through references the session does not own, and the place to save a file through one more
 * callback. Commands that may have to wait return futures, while the const getters give access to
 * the state already held. Handles for listening to builds and transfers are kept beside that
 * state.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "editor/services/pre_publish_checklist.h"
#include "platform/client/account_model/build_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {
class BuildsController;
class Transfers;
}  // namespace tovik::platform

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// The builds window's view of the sync service.
struct PlatformProjectBuildsSync {
  // Callers must allow for none: the type lets the project have no manifest to give at this
  // moment.
  std::function<std::optional<project::ProjectManifest>()> manifest;
  std::function<std::optional<std::string>()> selectedConfigurationName;
  // Must be set: the session's isLinked() calls it without testing for an empty function, and
  // calling an empty std::function throws std::bad_function_call.
  std::function<bool()> isLinked;
  // The optional keeps "no answer" apart from an answer that holds zero domains, so the two must
  // not be treated alike.
  std::function<std::optional<std::set<std::string>>()> servedDomains;
  std::function<std::optional<std::string>()> ownerUserId;
  std::function<bool()> canAddStoreConfiguration;
  std::function<base::Future<std::optional<std::string>>()> addStoreConfiguration;
  std::function<base::Future<void>()> refreshOwner;
  // Carries no domains itself; after awaiting it, read servedDomains again for the current set.
  std::function<base::Future<void>()> refreshServedDomains;
  // The stamp the next build would bring, not saved.
  std::function<base::Future<std::optional<analysis::RuntimeStamp>>()> restampRuntimeRequirement;
};

// The state behind the builds window: the chosen configurations and their readiness, the cloud
// builds and their downloads, the pre-publish checklist and its consents, the last action's error.
// survives-wait(this): the plug-in makes it once, on first use, and keeps it for the studio's whole run.
class ProjectBuildsSession final : public quillon::ChangeNotifier {
 public:
  using Localizations = std::shared_ptr<const editor_ui::EditorLocalizations>;
  using SaveLocation = std::function<base::Future<std::optional<std::string>>(std::string proposedName)>;
  static constexpr std::chrono::milliseconds kRecheckIndicator{1200};

  // The controller and the transfers are kept by reference, so both must outlive the session; the
  // callbacks are taken by value and belong to it.
  ProjectBuildsSession(PlatformProjectBuildsSync sync, platform::BuildsController& builds,
                       platform::Transfers& transfers, SaveLocation saveLocation);
  ~ProjectBuildsSession() override;

  base::Future<void> open(Localizations localizations);
  base::Future<void> refreshReadiness(Localizations localizations);
  base::Future<void> start(Localizations localizations);
  base::Future<void> publishContent(Localizations localizations);
  base::Future<void> addStoreConfiguration(Localizations localizations);
  // Takes the build by value, so the call does not depend on an element of a list that may change
  // while the download runs.
  base::Future<bool> download(platform::ProjectBuild build);
  void consent(const std::string& checkId, bool consented);
  void toggleConfiguration(const std::string& name);
  void toggleRevision(const std::string& revision);
  void setFilter(std::optional<std::string> filter);
  void clearSelectedRevision();
  base::Future<void> recheckDomains();
  void toggleWindowSize();
  // Only writes the flag and notifies no listener from here.
  void resetWindowSize() { maximized_ = false; }
  void dispose();

  // Hands out the session's own vector, not a snapshot: copy it before changing the choice if the
  // old names are still needed.
  const std::vector<std::string>& chosen() const { return chosen_; }
  const PrePublishChecklist& checklist() const { return checklist_; }
  bool canPublish() const { return checklist_.canPublish(); }
  bool isConsented(const PrePublishCheck& check) const { return checklist_.isConsented(check); }
  // Returns a new vector, which the caller may keep while the session's state moves on.
  std::vector<platform::ProjectBuild> visible() const;
  std::vector<platform::ProjectBuild> buildsOf(const std::string& revision) const;
  std::optional<platform::ProjectBuildReadiness> readinessOf(const std::string& configuration) const;
  bool isBuilding(const std::string& configuration) const;
  std::optional<platform::ProjectBuildReadiness> readiness() const;
  std::string readinessName() const;
  std::optional<std::string> savedPathOf(const std::string& taskId) const;
  bool downloadFailedFor(const std::string& taskId) const;
  std::optional<int> percentFor(const std::string& taskId) const;
  const std::optional<std::string>& filter() const { return filter_; }
  const std::optional<std::string>& selectedRevision() const { return selectedRevision_; }
  const std::optional<std::string>& actionError() const { return actionError_; }
  const std::optional<std::string>& storeConfigurationAdded() const { return storeConfigurationAdded_; }
  bool maximized() const { return maximized_; }
  bool checking() const { return checking_; }
  bool isLinked() const { return sync_.isLinked(); }
  const platform::BuildsController& controller() const { return builds_; }
  platform::BuildsController& controller() { return builds_; }
  const PlatformProjectBuildsSync& sync() const { return sync_; }
  const std::map<std::string, platform::ProjectBuildReadiness>& readinessByName() const { return readiness_; }
  // The proposed name is moved onwards, and the callback must be set, since it is called untested.
  base::Future<std::optional<std::string>> saveLocationFor(std::string proposedName) const {
    return saveLocation_(std::move(proposedName));
  }

  static std::string stateNameOf(const std::optional<platform::ProjectBuildReadiness>& readiness);
  // The first of the chosen configurations' entries that is not linked, else dirty, else
  // building; the first when all are built; else the first synced, else the first.
  static std::optional<platform::ProjectBuildReadiness> overallReadiness(
      const std::vector<std::string>& chosen,
      const std::map<std::string, platform::ProjectBuildReadiness>& map);
  // Takes an exception pointer, so an error of whatever type can be carried out of its catch block
  // and described later; none leaves room for an error without a text.
  static std::optional<std::string> describeFailure(std::exception_ptr error);
  // Done over total in whole percent, capped at 100; none without a total of at least 1.
  static std::optional<int> percentOf(std::int64_t done, std::optional<std::int64_t> total);

 private:
  void buildsChanged_();
  base::Future<void> refreshAfterABuild_();
  std::set<std::string> unfinished_() const;

  PlatformProjectBuildsSync sync_;
  // A reference member cannot be pointed elsewhere, so one session stays with one controller and
  // cannot be copy-assigned.
  platform::BuildsController& builds_;
  platform::Transfers& transfers_;
  SaveLocation saveLocation_;
  quillon::ListenerHandle buildsListening_, transfersListening_;
  std::optional<std::string> filter_, selectedRevision_, storeConfigurationAdded_, actionError_;
  std::map<std::string, std::string> savedPaths_;
  // A vector, because order counts: overallReadiness picks the first match in the order of the
  // names it is given.
  std::vector<std::string> chosen_;
  // Keyed by configuration name. A name may lack an entry, which is why readinessOf answers an
  // optional.
  std::map<std::string, platform::ProjectBuildReadiness> readiness_;
  PrePublishChecklist checklist_;
  // Shared ownership keeps the texts alive after the call that brought them has ended.
  Localizations localizations_;
  // Has the type unfinished_() returns, so a remembered set can be compared with a fresh one.
  std::set<std::string> unfinishedTasks_;
  bool refreshing_ = false, maximized_ = false, checking_ = false;
  // Declared last and therefore destroyed first, while the other fields still exist; keep new
  // fields above it.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
