#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tovik::guesthost {

// A guest preview process. It runs in a process group of its own, is killed by the system
// when the thread that started it ends (so it dies with the studio), and is killed with its
// group and reaped when this object goes.
class GuestProcess {
 public:
  // Starts `executable` with exactly `arguments`, no shell; `environment` is laid over the
  // parent's as a child inherits it (base/process/child_environment.h). Call it on the platform
  // thread: the death signal follows the thread that forked. `inheritedFd`, when not -1, stays
  // open in the child. Null when the program cannot be started.
  static std::unique_ptr<GuestProcess> start(const std::string& executable, const std::vector<std::string>& arguments,
                                             const std::map<std::string, std::string>& environment,
                                             int inheritedFd = -1);

  GuestProcess(const GuestProcess&) = delete;
  GuestProcess& operator=(const GuestProcess&) = delete;
  ~GuestProcess();

  pid_t pid() const { return pid_; }
  // Kills the group and reaps the child; later calls do nothing.
  void terminate();

 private:
  explicit GuestProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  bool reaped_ = false;
};

}  // namespace tovik::guesthost
