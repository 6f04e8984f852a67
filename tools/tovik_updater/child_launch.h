#pragma once

#include <chrono>
#include <string>

namespace tovik::updater {

// Starts the program in a session of its own with its streams on /dev/null; its process id, or
// -1 when it did not start. No shell is involved.
int launch(const std::string& program);
// True once no process has the id (an ended child of ours is reaped).
bool hasEnded(int pid);
// SIGTERM to its process group, then SIGKILL when it is still there after `grace`.
void stop(int pid, std::chrono::milliseconds grace);

}  // namespace tovik::updater
