#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::app::update {

// The build number this program was built with (the build setting), none when unknown.
std::optional<std::int64_t> runningBuildNumber();
// The folder of the running program.
std::string runningBundleFolder();

// After the first frame of a healthy start: the confirm marker of the running build, which the
// updater helper waits for after it installed this build, in the application-support folder.
void confirmRunningBuild(const std::string& stateFolder);

}  // namespace tovik::app::update
