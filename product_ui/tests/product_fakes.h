#pragma once

#include "base/async/stream_controller.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/account_model/publication_records.h"
#include "platform/client/account_model/workspace_controller.h"

// Controllers the product elements read, held by hand.
namespace tovik::product_ui::testing_fakes {

class FakeAuth final : public platform::AuthCubit {
 public:
  platform::AccountState current;
  std::vector<std::string> stored;
  base::StreamController<platform::AccountState> changes;

  const platform::AccountState& state() const override { return current; }
  base::Stream<platform::AccountState> states() const override { return changes.stream(); }
  const std::vector<std::string>& accounts() const override { return stored; }
  bool remembersSignIn() const override { return remembered; }
  bool remembered = true;
  base::Future<void> restoreSession() override { return base::makeReadyFuture(); }
  base::Future<bool> login(std::string, std::string) override { return base::makeReadyFuture(false); }
  base::Future<bool> signup(std::string, std::string) override { return base::makeReadyFuture(false); }
  base::Future<void> signOut() override { return base::makeReadyFuture(); }
  base::Future<void> switchAccount(std::string) override { return base::makeReadyFuture(); }
  base::Future<bool> forgotPassword(std::string) override { return base::makeReadyFuture(false); }
  base::Future<bool> resendVerification(std::string) override { return base::makeReadyFuture(false); }
  base::Future<bool> resetPassword(std::string, std::string) override { return base::makeReadyFuture(false); }
  base::Future<bool> changePassword(std::string, std::string) override {
    return base::makeReadyFuture(false);
  }
  std::chrono::milliseconds emailCooldown() const override { return {}; }
  void markNeedsReauth() override {}
};

using FakeWorkspaces = fakes::FakeWorkspaces;

class FakePublications final : public platform::PublicationsController {
 public:
  std::vector<platform::Publication> list;
  bool busy = false;
  std::exception_ptr failure;
  const std::vector<platform::Publication>& publications() const override { return list; }
  bool loading() const override { return busy; }
  std::exception_ptr error() const override { return failure; }
  base::Future<void> load() override { return base::makeReadyFuture(); }
  void clear() override {
    list.clear();
    notifyListeners();
  }
  base::Future<void> unpublish(platform::Publication) override { return base::makeReadyFuture(); }
  base::Future<bool> saveArtifactTo(platform::PublicationApp, std::string,
                                    platform::DownloadProgress) override {
    return base::makeReadyFuture(false);
  }
  base::Future<std::optional<std::string>> artifactUrl(platform::PublicationApp) override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  std::string artifactFileNameFor(const platform::PublicationApp& app) const override {
    return platform::artifactFileName(app.revision, app.projectSlug, app.target);
  }
};

}  // namespace tovik::product_ui::testing_fakes
