/*
 * Finds out which build is running and from which folder, and feeds both to UpdateInstaller to
 * leave the confirm marker. When either is unknown, no marker is written.
 */
#include "app/update/running_build.h"

#include <filesystem>

#include "app/build_settings/table_data.h"
#include "app/logging/app_logger.h"
#include "app/update/update_installer.h"

namespace tovik::app::update {

std::optional<std::int64_t> runningBuildNumber() {
  try {
    return TableData::instance().getValue<std::int64_t>(TableKeys::buildNumber);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string runningBundleFolder() {
  std::error_code error;
  // On Linux this link names the running executable itself, so the result does not depend on the
  // working directory or argv.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

void confirmRunningBuild(const std::string& stateFolder) {
  const std::optional<std::int64_t> build = runningBuildNumber();
  const std::string bundle = runningBundleFolder();
  if (!build || bundle.empty()) return;
  // confirmRunning does its work before it returns, so the installer may be a local, and a failed
  // write is caught and logged here instead of reaching the caller.
  try {
    UpdateInstaller installer(InstallLayout::linuxDirectory(), stateFolder, *build, bundle);
    (void)installer.confirmRunning();
  } catch (const std::exception& error) {
    appLogger().error(std::string("[app_update] could not confirm the running build: ") + error.what());
  }
}

}  // namespace tovik::app::update
