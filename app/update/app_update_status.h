#pragma once

namespace tovik::app::update {

// Where the studio's own self-update stands: looking for a build, downloading one, one waiting to
// be installed, or the last downloaded build refused.
enum class AppUpdateStatus { idle, checking, downloading, ready, failed };

const char* nameOf(AppUpdateStatus status);

}  // namespace tovik::app::update
