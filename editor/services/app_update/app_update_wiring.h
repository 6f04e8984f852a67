#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/update/install_layout.h"
#include "base/async/future.h"
#include "platform/content_crypto/signed_revision_manifest.h"

namespace base {
class HttpClient;
}

namespace tovik::editor {

class AppUpdateService;

// Whether this installation can update itself, and the self-update service for the chosen
// channel ("stable" unless TOVIK_UPDATE_CHANNEL or ~/.tovik/update-channel names another).
class AppUpdateWiring {
 public:
  static constexpr const char* kChannelVariable = "TOVIK_UPDATE_CHANNEL";
  static constexpr const char* kStable = "stable";

  // What the service needs to know of the running program.
  struct Installation {
    std::optional<std::int64_t> build;
    // The absolute folder of the running program.
    std::string bundle;
    std::string supportFolder;
    std::string storeCacheRoot;
    // Whose signature a downloaded build must carry; none when the installed configuration
    // could not be read, so nothing could ever be accepted.
    std::optional<platform::TrustedRoots> roots;
    // A fresh client per updater when none.
    std::shared_ptr<base::HttpClient> http;
  };

  static std::string updateChannel();
  // Throws ArgumentError ("channel", "not a channel name") before writing anything.
  static base::Future<void> setUpdateChannel(const std::string& channel);
  static bool isChannelName(const std::string& name);
  // "update-channel" in ".tovik" of HOME, else USERPROFILE, else the current folder.
  static std::string channelFile();

  // None when the address is empty or this installation cannot update itself.
  static base::Future<std::unique_ptr<AppUpdateService>> create(std::string storeManifestsBaseUrl);
  static std::unique_ptr<AppUpdateService> createFor(const std::string& storeManifestsBaseUrl,
                                                     Installation installation);
  static bool bundleCanSelfUpdate(const std::string& bundle, const app::update::InstallLayout& layout);
  // The running program as it is installed.
  static base::Future<Installation> runningInstallation();
};

}  // namespace tovik::editor
