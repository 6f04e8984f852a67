#pragma once

namespace tovik::app {

// What one update check gave; its name is what the content status shows.
enum class UpdateOutcome { installed, upToDate, unavailable, refused, needsAppUpdate, stillRunning };

const char* nameOf(UpdateOutcome outcome);

}  // namespace tovik::app
