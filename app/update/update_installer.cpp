/*
 * Starts the update by launching a copy of the updater helper with the paths it needs, and manages
 * marker files named by build number in the state folder. The process that applies an update
 * passes both marker paths to the helper; a later process writes the confirm marker through
 * confirmRunning or collects a failed one through takeFailedBuild. The methods work synchronously:
 * errors are thrown from the call itself, and returned futures are already complete.
 */
#include "app/update/update_installer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/process/launch_detached.h"

namespace tovik::app::update {
namespace {

// takeFailedBuild finds markers by this prefix, so failedMarkerFor has to build its names from it.
constexpr const char* kFailedPrefix = "update-failed-";

// A fresh 0700 folder "tovik_update" + a unique suffix in the temporary folder.
std::string freshHelperFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovik_updateXXXXXX";
  // mkdtemp replaces the six X characters in place, so the string must be writable and afterwards
  // holds the real folder name.
  if (!::mkdtemp(pattern.data())) throw base::FileError("mkdtemp", pattern, errno);
  return pattern;
}

}  // namespace

UpdateInstaller::UpdateInstaller(InstallLayout layout, std::string stateFolder, std::int64_t runningBuild,
                                 std::string runningBundle, Spawn spawn)
    : layout_(std::move(layout)),
      stateFolder_(std::move(stateFolder)),
      runningBuild_(runningBuild),
      runningBundle_(std::move(runningBundle)),
      pid_(static_cast<int>(::getpid())),
      spawn_(std::move(spawn)) {}

// The name must come out the same in two processes: applyAndRelaunch passes it for the new build,
// and that build creates it from its own number. For build 42 both give "update-confirmed-42".
std::string UpdateInstaller::confirmMarkerFor(std::int64_t build) const {
  return stateFolder_ + "/update-confirmed-" + std::to_string(build);
}

std::string UpdateInstaller::failedMarkerFor(std::int64_t build) const {
  return stateFolder_ + "/" + kFailedPrefix + std::to_string(build);
}

// Returns once the helper has started and does not end this process; quitting is left to the
// caller, and the helper gets the pid to know whom to wait for.
base::Future<void> UpdateInstaller::applyAndRelaunch(PreparedUpdate update) {
  const std::string helper = layout_.helperIn(runningBundle_);
  if (!base::isFile(helper))
    throw base::FileError("start", helper, ENOENT, "the bundle ships no updater helper");
  // The bundle's own helper is replaced with the bundle; a copy outside it does the work.
  const std::string copy = freshHelperFolder() + "/" + layout_.helper;
  std::filesystem::copy_file(helper, copy);
  ::chmod(copy.c_str(), 0700);
  // The folder that will hold the markers has to exist before the helper is given paths in it.
  base::makeDirectories(stateFolder_);
  // "--current" and "--launch" both name the running bundle's location, because the new build is
  // put in its place and started from there. The timeout is passed as a plain count of seconds,
  // 60.
  const std::vector<std::string> arguments{"--pid",     std::to_string(pid_),
                                           "--current", runningBundle_,
                                           "--new",     update.applicationFolder,
                                           "--confirm", confirmMarkerFor(update.updateBuild),
                                           "--failed",  failedMarkerFor(update.updateBuild),
                                           "--timeout", std::to_string(kConfirmTimeout.count()),
                                           "--launch",  layout_.executableIn(runningBundle_)};
  if (!spawn_(copy, arguments))
    throw base::FileError("start", copy, ECHILD, "the updater helper did not start");
  return base::makeReadyFuture();
}

base::Future<void> UpdateInstaller::confirmRunning() {
  base::makeDirectories(stateFolder_);
  base::writeFileAtomically(confirmMarkerFor(runningBuild_), "");
  return base::makeReadyFuture();
}

// Reports at most one failed build per call and removes its marker first, so it is normally
// reported once. Further markers wait for later calls.
base::Future<std::optional<std::int64_t>> UpdateInstaller::takeFailedBuild() {
  if (!base::isDirectory(stateFolder_)) return base::makeReadyFuture(std::optional<std::int64_t>());
  for (const base::DirectoryEntry& entry : base::listDirectory(stateFolder_)) {
    if (entry.type != base::FileType::file || entry.path.rfind(kFailedPrefix, 0) != 0) continue;
    const std::optional<std::int64_t> build =
        parseBuildNumber(entry.path.substr(std::string(kFailedPrefix).size()));
    try {
      base::removePath(stateFolder_ + "/" + entry.path);
    } catch (const std::exception&) {
      // A marker that stays is answered again next time.
    }
    // A marker whose suffix is no number, such as "update-failed-abc", has been removed by now,
    // and the search goes on.
    if (build) return base::makeReadyFuture(build);
  }
  return base::makeReadyFuture(std::optional<std::int64_t>());
}

bool UpdateInstaller::spawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
  return base::launchDetached(program, arguments, {});
}

}  // namespace tovik::app::update
