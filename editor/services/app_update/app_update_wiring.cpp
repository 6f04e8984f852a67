/*
 * Decides whether the running installation can update itself and, if so, connects the update
 * service to an updater and an installer. The channel comes from an environment variable or a file
 * in the user's home, and becomes the last segment of the store address. A shared holder owns the
 * current updater: the service's operations look it up when called, so a rebuild after a channel
 * change takes effect without replacing the service. The installer does not depend on the channel
 * and is made once.
 */
#include "editor/services/app_update/app_update_wiring.h"

#include <cstdlib>
#include <filesystem>

#include "app/build_settings/table_data.h"
#include "app/content/app_content_source.h"
#include "app/storage/application_support.h"
#include "app/storage/argument_error.h"
#include "app/update/app_updater.h"
#include "app/update/bundle_verifier.h"
#include "app/update/running_build.h"
#include "app/update/update_installer.h"
#include "base/files/file_system.h"
#include "base/http/curl_http_client.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/app_update/app_update_service.h"
#include "platform/store/http_artifact_fetcher.h"
#include "platform/store/store_paths.h"
#include "platform/store/tovik_store.h"

namespace tovik::editor {
namespace {

using app::update::AppUpdater;
using app::update::InstallLayout;
using app::update::UpdateInstaller;

constexpr std::chrono::hours kPartialDownloadAge{24};

// Cuts white space at both ends only: for two spaces, "nightly" and a newline, first is 2 and last
// is 8, so 7 characters are kept. Text of nothing but white space gives an empty string, and past
// that test last is sure to be found.
std::string trimmedChannel(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// Plain ASCII ranges, so the result does not depend on the locale. Capitals do not count.
bool isChannelCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The updater for the channel chosen now, and the installation it serves.
struct UpdaterHolder {
  std::string baseUrl;
  AppUpdateWiring::Installation installation;
  InstallLayout layout = InstallLayout::linuxDirectory();
  std::shared_ptr<AppUpdater> updater;

  // Reads the channel anew and builds the fetcher, store and updater from scratch. The build
  // number and the roots are dereferenced here without a test, so they must be present before the
  // first call. An operation still running on the old updater holds its own reference.
  void rebuild() {
    // A client supplied with the installation is shared by each updater built; otherwise each gets
    // its own.
    std::shared_ptr<base::HttpClient> http =
        installation.http ? installation.http : std::make_shared<base::CurlHttpClient>();
    auto fetcher = std::make_shared<platform::HttpArtifactFetcher>(std::move(http));
    AppUpdater::Settings settings;
    settings.store = std::shared_ptr<platform::TovikStore>(platform::TovikStore::forUrl(
        baseUrl + "/" + AppUpdateWiring::updateChannel(), installation.storeCacheRoot, std::move(fetcher)));
    // The verifier is moved into the lambda, so the settings own it and need nothing from this
    // function's frame later.
    settings.verifier = [verifier = app::update::BundleVerifier(*installation.roots)](
                            const std::string& candidate, const std::string& running,
                            std::int64_t runningBuild, std::int64_t candidateBuild) {
      return verifier.verify(candidate, running, runningBuild, candidateBuild);
    };
    settings.runningBuild = *installation.build;
    settings.runningBundle = installation.bundle;
    settings.supportedVariants = {layout.variant};
    settings.stagingFolder = installation.supportFolder + "/updates";
    settings.layout = layout;
    settings.storeCacheRoot = installation.storeCacheRoot;
    settings.partialDownloadAge = kPartialDownloadAge;
    updater = std::make_shared<AppUpdater>(std::move(settings));
  }
};

// The future, with the updater that runs it kept alive until it completes: a channel change may
// replace the updater meanwhile.
template <class T>
base::Future<T> keptAlive(std::shared_ptr<AppUpdater> updater, base::Future<T> running) {
  // A void future passes no value to its continuation, so it needs a lambda without a parameter.
  // In both cases the capture is what keeps the updater alive.
  if constexpr (std::is_void_v<T>) {
    return running.then([updater] {});
  } else {
    return running.then([updater](T value) { return value; });
  }
}

}  // namespace

bool AppUpdateWiring::isChannelName(const std::string& name) {
  // The name becomes a path segment, so the first character must be a letter or digit, which rules
  // out "..", and a slash is refused anywhere. "beta-2" passes; "-beta", "Beta" and "a/b" do not.
  if (name.empty() || !isChannelCharacter(name.front())) return false;
  for (char c : name) {
    if (!isChannelCharacter(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

std::string AppUpdateWiring::channelFile() {
  std::string home;
  // The first variable with a non-empty value wins; one that is set but empty is treated as unset.
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (const char* value = std::getenv(name); value && *value) {
      home = value;
      break;
    }
  }
  if (home.empty()) home = std::filesystem::current_path().string();
  return home + "/.tovik/update-channel";
}

std::string AppUpdateWiring::updateChannel() {
  std::string value;
  // A variable that is set wins even when its value is empty or no channel name: the file is then
  // not read and the result is "stable".
  if (const char* variable = std::getenv(kChannelVariable)) {
    value = variable;
  } else if (const std::string file = channelFile(); base::isFile(file)) {
    try {
      value = base::readFile(file);
    } catch (const std::exception&) {
      // A file that cannot be read counts as no choice, which ends in "stable" below.
      value.clear();
    }
  }
  value = trimmedChannel(value);
  return isChannelName(value) ? value : kStable;
}

base::Future<void> AppUpdateWiring::setUpdateChannel(const std::string& channel) {
  const std::string name = trimmedChannel(channel);
  // This function is not a coroutine, so the error is thrown straight at the caller and does not
  // wait in the returned future.
  if (name != kStable && !isChannelName(name))
    throw app::ArgumentError("channel", "not a channel name", channel);
  const std::string file = channelFile();
  // Choosing "stable" removes the file, since no file already means "stable". Either way an
  // environment variable that is set still overrides the choice on the next read.
  if (name == kStable) return LocalEditorFileSystem::shared()->deletePath(file);
  return LocalEditorFileSystem::shared()->writeBytes(file, name + "\n");
}

bool AppUpdateWiring::bundleCanSelfUpdate(const std::string& bundle, const InstallLayout& layout) {
  // The helper program inside the bundle is the sign: a bundle without it cannot be replaced by an
  // update.
  return base::isFile(layout.helperIn(bundle));
}

base::Future<AppUpdateWiring::Installation> AppUpdateWiring::runningInstallation() {
  Installation installation;
  installation.build = app::update::runningBuildNumber();
  installation.bundle = app::update::runningBundleFolder();
  installation.supportFolder = app::applicationSupportDirectory();
  installation.storeCacheRoot = platform::defaultStoreCacheRoot();
  base::Future<std::optional<app::RuntimeContentConfig>> loading = app::AppContentSource::bundledConfig();
  const std::optional<app::RuntimeContentConfig> config = co_await loading;
  // An empty set of roots is treated like none, so createFor refuses such an installation.
  if (config && !config->trustedRoots.empty()) installation.roots = config->trustedRoots;
  co_return installation;
}

base::Future<std::unique_ptr<AppUpdateService>> AppUpdateWiring::create(std::string storeManifestsBaseUrl) {
  if (storeManifestsBaseUrl.empty()) co_return nullptr;
  base::Future<Installation> reading = runningInstallation();
  Installation installation = co_await reading;
  co_return createFor(storeManifestsBaseUrl, std::move(installation));
}

std::unique_ptr<AppUpdateService> AppUpdateWiring::createFor(const std::string& storeManifestsBaseUrl,
                                                             Installation installation) {
  // These tests, with the one for roots below, are what allow the build and the roots to be
  // dereferenced further down and in the holder's rebuild.
  if (storeManifestsBaseUrl.empty() || !installation.build || installation.bundle.empty()) return nullptr;
  const InstallLayout layout = InstallLayout::linuxDirectory();
  if (!bundleCanSelfUpdate(installation.bundle, layout) || !installation.roots) return nullptr;

  auto holder = std::make_shared<UpdaterHolder>();
  // Trailing slashes are stripped because the rebuild adds its own before the channel: a base
  // ending in "store//" leads to "store/stable".
  holder->baseUrl = storeManifestsBaseUrl;
  while (!holder->baseUrl.empty() && holder->baseUrl.back() == '/') holder->baseUrl.pop_back();
  holder->installation = installation;
  holder->layout = layout;
  // Comes after the fields are set, since it reads them, and before any operation runs, since the
  // updater is null until then.
  holder->rebuild();
  auto installer = std::make_shared<UpdateInstaller>(layout, installation.supportFolder, *installation.build,
                                                     installation.bundle);

  AppUpdateService::Operations operations;
  // The lambda captures the holder, not the updater, so each call uses the updater of the channel
  // chosen by then. The call's own future keeps that updater alive if a rebuild replaces it
  // meanwhile.
  operations.check = [holder] { return keptAlive(holder->updater, holder->updater->check()); };
  operations.prepare = [holder](app::update::AvailableUpdate offer) {
    return keptAlive(holder->updater, holder->updater->prepare(std::move(offer)));
  };
  operations.tidy = [holder] { return keptAlive(holder->updater, holder->updater->tidy()); };
  operations.rebuildUpdater = [holder] { holder->rebuild(); };
  // The three operations on the installer share one object, which a channel change leaves alone.
  operations.applyAndRelaunch = [installer](app::update::PreparedUpdate update) {
    return installer->applyAndRelaunch(std::move(update));
  };
  operations.confirmRunning = [installer] { return installer->confirmRunning(); };
  operations.takeFailedBuild = [installer] { return installer->takeFailedBuild(); };
  return std::make_unique<AppUpdateService>(std::move(operations));
}

}  // namespace tovik::editor
