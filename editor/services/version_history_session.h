#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "platform/client/api/project_views.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// What the version history needs of the open project's cloud sync.
struct PlatformVersionHistorySync {
  std::function<bool()> isLinked;
  // The committed revisions; an empty list when not linked or on a platform error.
  std::function<base::Future<std::vector<platform::RevisionSummary>>()> revisionHistory;
  std::function<base::Future<std::optional<std::string>>()> syncedRevisionId;
  // Writes every file of the revision into the project; false when it could not.
  std::function<base::Future<bool>(const std::string& revisionId, const std::string& label)> checkoutRevision;
};

enum class RestoreOutcome { none, restored, failed };

// The version history window's state, shared by its document and kept between openings: the
// revisions, the one the project is synced to, and the restore the user asked for.
class VersionHistorySession : public quillon::ChangeNotifier {
 public:
  explicit VersionHistorySession(PlatformVersionHistorySync sync) : sync_(std::move(sync)) {}

  base::Future<void> open();
  void askRestore(const std::string& revisionId);
  void cancelRestore();
  base::Future<void> confirmRestore();
  void dismissOutcome();
  void toggleWindowSize();
  void resetWindowSize() { maximized_ = false; }

  bool isLinked() const { return sync_.isLinked && sync_.isLinked(); }
  const std::vector<platform::RevisionSummary>& revisions() const { return revisions_; }
  const std::optional<std::string>& currentRevisionId() const { return currentRevisionId_; }
  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  bool restoring() const { return restoring_; }
  bool maximized() const { return maximized_; }
  const std::optional<platform::RevisionSummary>& pending() const { return pending_; }
  RestoreOutcome outcome() const { return outcome_; }
  const std::optional<std::string>& outcomeLabel() const { return outcomeLabel_; }

  // The revision number in decimal, else its id.
  static std::string labelOf(const platform::RevisionSummary& revision);
  // Day.month.year of an ISO-8601 time in the zone the text gives, without leading zeros;
  // empty when absent or unreadable.
  static std::string dateOf(const std::optional<std::string>& committedAt);

 private:
  PlatformVersionHistorySync sync_;
  std::vector<platform::RevisionSummary> revisions_;
  std::optional<std::string> currentRevisionId_;
  bool loading_ = false, loaded_ = false, restoring_ = false, maximized_ = false;
  std::optional<platform::RevisionSummary> pending_;
  RestoreOutcome outcome_ = RestoreOutcome::none;
  std::optional<std::string> outcomeLabel_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
