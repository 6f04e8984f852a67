#pragma once

#include <chrono>
#include <memory>
#include <set>

#include "app/debounce/debouncer.h"
#include "platform/client/account_model/publication_records.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

class TovikPlatformClient;
struct PublicationView;

// The account's publications: every page of the list, unpublishing with a watch of the takedown's
// tasks, and downloads of published packages. `load` and `clear` start a new generation.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PlatformPublicationsController final : public PublicationsController {
 public:
  static constexpr std::chrono::seconds kTakedownCheckInterval{3};
  static constexpr std::chrono::seconds kTakedownTimeLimit{300};

  // `downloads` is a plain client: it sends no token.
  PlatformPublicationsController(std::shared_ptr<TovikPlatformClient> client,
                                 std::shared_ptr<base::HttpClient> downloads);
  ~PlatformPublicationsController() override;

  const std::vector<Publication>& publications() const override { return publications_; }
  bool loading() const override { return loading_; }
  std::exception_ptr error() const override { return error_; }
  std::optional<std::string> errorText() const;

  base::Future<void> load() override;
  void clear() override;
  base::Future<void> unpublish(Publication publication) override;
  base::Future<bool> saveArtifactTo(PublicationApp app, std::string path, DownloadProgress onProgress) override;
  base::Future<std::optional<std::string>> artifactUrl(PublicationApp app) override;
  std::string artifactFileNameFor(const PublicationApp& app) const override;
  void dispose();

  static Publication toPublication(const PublicationView& view);
  bool takedownScheduled() const { return takedown_.isActive(); }

 private:
  struct Life {
    int generation = 0;
    bool disposed = false;
  };
  struct Ticket {
    std::shared_ptr<Life> life;
    int generation = 0;
    bool stale() const { return life->disposed || life->generation != generation; }
  };
  Ticket ticket_() const { return {life_, life_->generation}; }
  void notify_();
  void markUnpublishing_(const std::string& projectId);
  void watchTakedown_(std::vector<std::string> taskIds, Ticket ticket);
  void scheduleTakedownCheck_(Ticket ticket);
  base::Future<void> checkTakedown_(Ticket ticket);
  base::Future<void> finishTakedown_(Ticket ticket);

  std::shared_ptr<TovikPlatformClient> client_;
  std::shared_ptr<base::HttpClient> downloads_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  std::vector<Publication> publications_;
  bool loading_ = false;
  std::exception_ptr error_;
  app::Debouncer takedown_{kTakedownCheckInterval};
  std::set<std::string> pendingTasks_;
  base::TimePoint takedownDeadline_;
};

}  // namespace tovik::platform
